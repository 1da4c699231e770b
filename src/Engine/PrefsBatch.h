#pragma once
// Stored values that belong to one event (a win's progress and its reward) and must reach the
// store together: IPrefsStore::Apply writes all of them or none. A later entry for the same key
// replaces an earlier one.

#include <string>
#include <variant>
#include <vector>

namespace Engine {

class PrefsBatch {
  public:
    struct Entry {
        std::string key;
        std::variant<int, std::string> value;
    };

    PrefsBatch& SetInt(const std::string& key, int value);
    PrefsBatch& SetString(const std::string& key, const std::string& value);

    const std::vector<Entry>& Entries() const { return entries; }
    bool Empty() const { return entries.empty(); }

  private:
    void Put(const std::string& key, std::variant<int, std::string> value);

    std::vector<Entry> entries;
};

}  // namespace Engine

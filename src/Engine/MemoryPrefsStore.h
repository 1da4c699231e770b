#pragma once
// A settings store in memory: the fallback when the App has no store, and the tests' store.
// Tests can make every write fail, as a full disk would.

#include <map>
#include <string>
#include <variant>

#include "Engine/IPrefsStore.h"

namespace Engine {

class MemoryPrefsStore : public IPrefsStore {
  public:
    std::optional<int> GetInt(const std::string& key) override;
    std::optional<std::string> GetString(const std::string& key) override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Apply(const PrefsBatch& batch) override;
    bool CopyKey(const std::string& from, const std::string& to) override;
    void Save() override;
    std::string LastWriteProblem() const override;
    int SaveCount() const { return saves_; }

    // While set, every write changes nothing and says so in a warning.
    void SetWritesFail(bool fail) { writesFail_ = fail; }

  private:
    bool Writable(const std::string& what) const;

    std::map<std::string, std::variant<int, std::string>> values_;
    int saves_ = 0;
    bool writesFail_ = false;
};

}  // namespace Engine

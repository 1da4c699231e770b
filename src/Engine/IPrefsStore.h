#pragma once
// A key/value settings store with integer and string values. Implementations: SQLite on disk
// (every write durable when the call returns), and in memory for tests.

#include <optional>
#include <string>

namespace Engine {

class IPrefsStore {
  public:
    virtual ~IPrefsStore() = default;
    virtual std::optional<int> GetInt(const std::string& key) = 0;
    virtual std::optional<std::string> GetString(const std::string& key) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Removes every key at once: a crash during the call leaves either all of them or none.
    virtual void DeleteAll() = 0;
    // A checkpoint; writes are durable already.
    virtual void Save() = 0;
};

}  // namespace Engine

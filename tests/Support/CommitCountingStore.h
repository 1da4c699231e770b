#pragma once
// A settings store that passes every call on to another store and writes down each commit it
// asked for: one per single-value write, deletion, copy or batch. A test reads the list to see
// how many writes an event made and which keys went together in each.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/IPrefsStore.h"

namespace TestSupport {

class CommitCountingStore : public Engine::IPrefsStore {
  public:
    struct Commit {
        std::string call;               // "SetInt", "SetString", "DeleteKey", "Apply", ...
        std::vector<std::string> keys;  // the keys it wrote, in order ("*" for DeleteAll)
    };

    // Over an in-memory store unless given another.
    explicit CommitCountingStore(std::unique_ptr<Engine::IPrefsStore> inner = nullptr);

    const std::vector<Commit>& Commits() const { return commits; }
    // The keys read (a value or whether it is there) since the last ForgetReads.
    const std::set<std::string>& KeysRead() const { return keysRead; }
    void ForgetReads() { keysRead.clear(); }
    // The commits made since `from` (a count read earlier from Commits().size()).
    std::vector<Commit> CommitsSince(size_t from) const;
    Engine::IPrefsStore& Inner() { return *inner; }

    std::optional<int> GetInt(const std::string& key) override;
    std::optional<std::string> GetString(const std::string& key) override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Apply(const Engine::PrefsBatch& batch) override;
    bool CopyKey(const std::string& from, const std::string& to) override;
    void Save() override;

  private:
    std::unique_ptr<Engine::IPrefsStore> inner;
    std::vector<Commit> commits;
    std::set<std::string> keysRead;
};

}  // namespace TestSupport

#pragma once
// A store in memory that keeps every batch it was given and every key written one at a time,
// so a test can tell a single write from several.

#include <string>
#include <vector>

#include "Engine/MemoryPrefsStore.h"
#include "Engine/PrefsBatch.h"

namespace Tolvar::Tests {

class RecordingStore : public Engine::MemoryPrefsStore {
  public:
    bool Apply(const Engine::PrefsBatch& batch) override {
        std::vector<std::string> keys;
        for (const Engine::PrefsBatch::Entry& entry : batch.Entries()) keys.push_back(entry.key);
        batches.push_back(keys);
        return MemoryPrefsStore::Apply(batch);
    }
    void SetInt(const std::string& key, int value) override {
        single.push_back(key);
        MemoryPrefsStore::SetInt(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        single.push_back(key);
        MemoryPrefsStore::SetString(key, value);
    }

    std::vector<std::vector<std::string>> batches;  // the keys of each batch, in order
    std::vector<std::string> single;
};

}  // namespace Tolvar::Tests

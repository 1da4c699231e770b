/*
 * Keeps settings in a map whose values are either an int or a string, gone when the object is.
 * Each change to the map first asks Writable, which warns and refuses while writes are set to
 * fail; reads skip that check, so earlier values stay readable meanwhile.
 */
#include "Engine/MemoryPrefsStore.h"

#include "Engine/Log.h"
#include "Engine/PrefsBatch.h"
#include "Engine/TextNumber.h"

namespace Engine {

bool MemoryPrefsStore::Writable(const std::string& what) const {
    if (writesFail_) Log::Warning("settings in memory: " + what + " failed: writes fail");
    return !writesFail_;
}

std::optional<int> MemoryPrefsStore::GetInt(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    // The variant has just two types, so a value that is not an int must be a string and std::get
    // cannot throw. The stored text stays a string.
    return TextNumber::ParseInt(std::get<std::string>(it->second));
}

std::optional<std::string> MemoryPrefsStore::GetString(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    return std::nullopt;
}

void MemoryPrefsStore::SetInt(const std::string& key, int value) {
    // Replaces an old value of either type, so a key that held a string holds an int afterwards.
    if (Writable("writing '" + key + "'")) values_[key] = value;
}

void MemoryPrefsStore::SetString(const std::string& key, const std::string& value) {
    if (Writable("writing '" + key + "'")) values_[key] = value;
}

bool MemoryPrefsStore::HasKey(const std::string& key) {
    return values_.count(key) != 0;
}

void MemoryPrefsStore::DeleteKey(const std::string& key) {
    if (Writable("deleting '" + key + "'")) values_.erase(key);
}

void MemoryPrefsStore::DeleteAll() {
    if (Writable("deleting every key")) values_.clear();
}

bool MemoryPrefsStore::Apply(const PrefsBatch& batch) {
    // The single check before the loop makes the batch all or nothing. Should a key occur twice,
    // the later entry stays.
    if (!Writable("writing " + std::to_string(batch.Entries().size()) + " values together")) {
        return false;
    }
    for (const PrefsBatch::Entry& entry : batch.Entries()) values_[entry.key] = entry.value;
    return true;
}

bool MemoryPrefsStore::CopyKey(const std::string& from, const std::string& to) {
    auto it = values_.find(from);
    // A missing source returns before Writable is asked, so it gives no warning.
    if (it == values_.end()) return false;
    if (!Writable("copying '" + from + "' to '" + to + "'")) return false;
    // The whole variant is copied, so an int stays an int and a string is not parsed.
    const auto value = it->second;
    values_[to] = value;
    return true;
}

std::string MemoryPrefsStore::LastWriteProblem() const {
    return writesFail_ ? "writes fail" : "";
}

void MemoryPrefsStore::Save() {
    // Counts calls even while writes fail.
    ++saves_;
}

}  // namespace Engine

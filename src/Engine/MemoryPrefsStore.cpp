#include "Engine/MemoryPrefsStore.h"

namespace Engine {

std::optional<int> MemoryPrefsStore::GetInt(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    return std::nullopt;  // a string under this key: the caller's default
}

std::optional<std::string> MemoryPrefsStore::GetString(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    return std::nullopt;
}

void MemoryPrefsStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

void MemoryPrefsStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

bool MemoryPrefsStore::HasKey(const std::string& key) {
    return values_.count(key) != 0;
}

void MemoryPrefsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
}

void MemoryPrefsStore::DeleteAll() {
    values_.clear();
}

void MemoryPrefsStore::Save() {
    ++saves_;
}

}  // namespace Engine

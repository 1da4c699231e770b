/*
 * Collects values to be stored together, keeping one entry for each key in the order the keys were
 * first set.
 */
#include "Engine/PrefsBatch.h"

namespace Engine {

PrefsBatch& PrefsBatch::SetInt(const std::string& key, int value) {
    Put(key, value);
    return *this;
}

PrefsBatch& PrefsBatch::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
    return *this;
}

void PrefsBatch::Put(const std::string& key, std::variant<int, std::string> value) {
    for (Entry& entry : entries) {
        if (entry.key == key) {
            // The old place is kept but the type may change: SetInt("a", 1) then SetString("a",
            // "x") leaves one string entry.
            entry.value = std::move(value);
            return;
        }
    }
    entries.push_back({key, std::move(value)});
}

}  // namespace Engine

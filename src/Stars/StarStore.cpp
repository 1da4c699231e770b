/*
 * Reads a level's best stars, sets aside stored values it cannot accept, and queues a better
 * result in the caller's batch. Read settles both the count and whether the key may be written
 * over, and AddBetterTo obeys it. Reading can therefore write as well, when it makes a backup.
 */
#include "Stars/StarStore.h"

#include <optional>

#include "Engine/IPrefsStore.h"
#include "Engine/Log.h"
#include "Engine/Prefs.h"
#include "Engine/PrefsBatch.h"
#include "Stars/StarRule.h"

namespace Tolvar::Stars {

std::string StarStore::Key(int levelId) {
    return KeyPrefix + std::to_string(levelId);
}

std::string StarStore::BackupKey(int levelId) {
    return Key(levelId) + BackupSuffix;
}

StarStore::Stored StarStore::Read(int levelId) {
    const std::string key = Key(levelId);
    if (!Engine::Prefs::HasKey(key)) return {};
    Engine::IPrefsStore& store = Engine::Prefs::Store();
    const std::optional<int> stored = store.GetInt(key);
    const std::optional<std::string> text = store.GetString(key);
    if (stored && !text && *stored >= 1 && *stored <= StarRule::MaxStars) return {*stored, true};
    // Kept aside once: a backup that already holds this very value needs no second copy.
    const std::string backup = BackupKey(levelId);
    // Both kinds are compared, and two empty optionals are equal, so a text value matches on its
    // text and a number on its number.
    if (store.HasKey(backup) && store.GetInt(backup) == stored && store.GetString(backup) == text) {
        return {0, true};
    }
    if (Engine::Prefs::CopyKey(key, backup)) {
        Engine::Log::Warning("the stored stars \"" + key + "\" are not a value the game wrote; " +
                             "they read as none and were copied to \"" + backup + "\"");
        // The copy holds the old value now, so the next win may replace it.
        return {0, true};
    }
    Engine::Log::Warning("the stored stars \"" + key + "\" are not a value the game wrote and " +
                         "no copy could be stored; they read as none and are left as they are");
    return {0, false};
}

int StarStore::AddBetterTo(Engine::PrefsBatch& batch, int levelId, int earned) {
    const Stored stored = Read(levelId);
    if (earned <= stored.stars) return stored.stars;
    if (stored.writable) batch.SetInt(Key(levelId), earned);
    // Returned even when the key is not writable: the player sees the stars just earned although
    // they are not stored.
    return earned;
}

}  // namespace Tolvar::Stars

#pragma once
// The best stars of each level in the settings store, under keys of their own: "Stars12" for
// level id 12, an integer 1 to 3; no key is no star yet. A stored value the game does not write
// (text, a number out of 1..3) reads as no star; it is first copied to "Stars12.backup" so the
// next win's value does not destroy it, and when even that copy fails the value is left alone.

#include <string>

namespace Engine {
class PrefsBatch;
}

namespace Tolvar::Stars {

class StarStore {
  public:
    static constexpr const char* KeyPrefix = "Stars";
    static constexpr const char* BackupSuffix = ".backup";

    static std::string Key(int levelId);
    static std::string BackupKey(int levelId);

    struct Stored {
        int stars = 0;         // 0 to 3; 0 is none
        bool writable = true;  // false: a value kept from being written over
    };
    static Stored Read(int levelId);
    // Stars of a level: 0 when none.
    static int Best(int levelId) { return Read(levelId).stars; }
    // Adds the level's new best to `batch` when `earned` beats what is stored (the store
    // writes it with the rest of the win); returns the best after the win.
    static int AddBetterTo(Engine::PrefsBatch& batch, int levelId, int earned);
};

}  // namespace Tolvar::Stars

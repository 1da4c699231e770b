#pragma once
// The level list by pack: a heading with the pack's name and its star total before the first
// entry of each pack, and the stars won on each entry that is not locked.

namespace Engine {
class GameObject;
}

namespace Tolvar::Stars {

class LevelListPacks {
  public:
    static constexpr const char* EntryStarsName = "EntryStars";

    static void BeforeEntry(Engine::GameObject* content, int levelId);
    static void AfterEntry(Engine::GameObject* entry, int levelId);
    // The catalogue's level count, which the packs must cover.
    static int CatalogueLevelCount();
};

}  // namespace Tolvar::Stars

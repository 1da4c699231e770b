#pragma once
// The player's levels in the settings store, under keys of their own:
//   "MyLevels"     the ids of the stored levels, newest first, as "3,2,1";
//   "MyLevel<id>"  one level (its catalogue line, the proof and what it was about, its stars,
//                  whether it was received and the maker's claim), as lines "name=value".
// A new level is one write (the level and the list together); each change of a level is one
// write of its own value. A value the game cannot read is copied to "<key>.backup" once and left
// out of the list, and its id is never given again. A level the player removes leaves its key
// with an empty text (removed in the same one write as the list's entry).

#include <optional>
#include <string>
#include <vector>

#include "Editor/EditorLevel.h"

namespace Tolvar::Editor {

class MyLevelStore {
  public:
    static constexpr const char* IndexKey = "MyLevels";
    static constexpr const char* KeyPrefix = "MyLevel";
    static constexpr const char* BackupSuffix = ".backup";
    // A player's list is long before this; a stored list past it is not one the game wrote.
    static constexpr int MaxLevels = 2000;

    static std::string Key(int id);

    // The stored text of a level and back; a text the game did not write gives none.
    static std::string Encode(const EditorLevel& level);
    static std::optional<EditorLevel> Decode(const std::string& text);

    struct Entry {
        int id = 0;
        EditorLevel level;
    };
    // Every readable level, newest first.
    static std::vector<Entry> List();
    // The ids the list holds, newest first, readable or not.
    static std::vector<int> Ids();
    static std::optional<EditorLevel> Read(int id);

    // A new level: its id, stored with the list in one write (kept by the store's policy when
    // that write fails, like every write).
    static int Create(const EditorLevel& level);
    // Removes a level and its entry of the list in one write; its id is never given again.
    static void Remove(int id);
    // One write of the changed level.
    static void Save(int id, const EditorLevel& level);

  private:
    static void KeepAside(const std::string& key);
};

}  // namespace Tolvar::Editor

#pragma once
// The running App's settings store. Without an App (or store), an in-memory store serves.
// A key holding an integer reads as the default through GetString; a string reads through
// GetInt only when it holds a whole number.
//
// One policy for writes that fail (a full disk, a store another program holds): the values are
// kept here, read back as if stored, and written again with the next write and by Flush() at
// exit; SaveProblem() says why until a write succeeds, so the player can be told. Nothing is
// dropped and nothing stops the game.
//
// While writes are held (from the start of the game until its stored values have been read
// whole), every write is refused: a start that fails before then leaves the store as it was.

#include <optional>
#include <string>

namespace Engine {

class IPrefsStore;
class PrefsBatch;

class Prefs {
  public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // Each is one write of one value, under the policy above.
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
    // All of the batch, with whatever earlier writes left unstored, in one transaction.
    // True when all of it is stored; false when none is (it is kept and tried again).
    static bool Apply(const PrefsBatch& batch);
    static bool CopyKey(const std::string& from, const std::string& to);
    // Tries the values left unstored again; true when nothing is left unstored.
    static bool Flush();
    // Why the last write failed, while values are left unstored.
    static std::optional<std::string> SaveProblem();
    static bool HasUnstored();

    static void HoldWrites();
    static void ReleaseWrites();
    static bool WritesHeld();

    static IPrefsStore& Store();
};

}  // namespace Engine

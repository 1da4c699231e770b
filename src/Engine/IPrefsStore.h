#pragma once
// A key/value settings store with integer and string values. Implementations: SQLite on disk
// (every write durable when the call returns), and in memory for tests.

#include <optional>
#include <string>

namespace Engine {

class PrefsBatch;

// What the opening of a store had to do to a file it found: move a damaged file aside (keeping
// what could still be read) or, with the file gone, move aside the journal files left of it.
struct PrefsRecovery {
    enum class Cause { None, Damaged, Missing };
    Cause cause = Cause::None;
    int kept = 0;         // values carried over into the fresh store
    std::string movedTo;  // where the old file (or its leftovers) now is
};

class IPrefsStore {
  public:
    virtual ~IPrefsStore() = default;
    // An integer value; a string that holds a decimal 32-bit integer (white space around it
    // allowed) reads as that number. Anything else is no integer.
    virtual std::optional<int> GetInt(const std::string& key) = 0;
    // A string value; an integer value is no string.
    virtual std::optional<std::string> GetString(const std::string& key) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Removes every key at once: a crash during the call leaves either all of them or none.
    virtual void DeleteAll() = 0;
    // Writes every entry of the batch in one transaction. True: all of them are stored (and
    // durable); false: none is, and the store said why in a warning.
    virtual bool Apply(const PrefsBatch& batch) = 0;
    // Copies whatever `from` holds, exactly as stored and of whatever kind, to `to` (a backup
    // before a value the game cannot read is written over). False when `from` holds nothing or
    // the copy could not be stored.
    virtual bool CopyKey(const std::string& from, const std::string& to) = 0;
    // A checkpoint; writes are durable already.
    virtual void Save() = 0;
    // Why the last write failed, in a few words for the player ("the disk is full"); empty
    // when the store cannot tell.
    virtual std::string LastWriteProblem() const { return {}; }
    virtual PrefsRecovery Recovery() const { return {}; }
};

}  // namespace Engine

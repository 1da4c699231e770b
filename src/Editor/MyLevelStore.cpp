/*
 * Keeps levels as text in the settings store, one value per level plus an index of ids. Reading
 * goes from the index through Read to Decode; a level value that cannot be decoded is set aside
 * and the caller gets none. Writing goes through Encode and a batch, so that a new or removed
 * level and its index entry change in a single Apply. Nothing is cached here: each call reads the
 * store again.
 */
#include "Editor/MyLevelStore.h"

#include <algorithm>
#include <sstream>

#include "Engine/IPrefsStore.h"
#include "Engine/Log.h"
#include "Engine/Prefs.h"
#include "Engine/PrefsBatch.h"

namespace Tolvar::Editor {

namespace {

// Decode compares this first line whole, so changing it would make the levels already stored
// unreadable.
constexpr const char* kHeader = "lumora-level 1";
// Longer than any level the editor makes (100 cells, 20 gates) can be written.
constexpr std::size_t kMostText = 16 * 1024;

// A stored text, read as the game set it (a value left unstored by a failed write included); an
// integer or nothing is none.
std::optional<std::string> StoredText(const std::string& key) {
    // The fallback is a text of one zero character, which differs from any text written here; an
    // empty text could not serve, as it marks a removed level.
    static const std::string none(1, '\0');
    if (!Engine::Prefs::HasKey(key)) return std::nullopt;
    std::string text = Engine::Prefs::GetString(key, none);
    if (text == none) return std::nullopt;
    return text;
}

// These words stand in the players' stored levels: renaming one makes Decode refuse the texts that
// hold it.
const char* VerdictName(EditorLevel::Verdict verdict) {
    switch (verdict) {
        case EditorLevel::Verdict::Proven:
            return "proven";
        case EditorLevel::Verdict::NoWin:
            return "nowin";
        case EditorLevel::Verdict::TooHard:
            return "toohard";
        case EditorLevel::Verdict::WonAtStart:
            return "wonatstart";
        case EditorLevel::Verdict::None:
            break;
    }
    return "none";
}

// Compares against VerdictName so that the words live in one place; a new verdict must join this
// list too, or it could be written but not read back.
std::optional<EditorLevel::Verdict> VerdictOf(const std::string& name) {
    for (EditorLevel::Verdict verdict :
         {EditorLevel::Verdict::None, EditorLevel::Verdict::Proven, EditorLevel::Verdict::NoWin,
          EditorLevel::Verdict::TooHard, EditorLevel::Verdict::WonAtStart}) {
        if (name == VerdictName(verdict)) return verdict;
    }
    return std::nullopt;
}

std::optional<int> NumberIn(const std::string& text, int lowest, int highest) {
    int value = 0;
    if (!LevelData::TryParseNumber(text, value) || value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

std::string IndexText(const std::vector<int>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += ",";
        text += std::to_string(ids[i]);
    }
    return text;
}

// One bad piece refuses the whole list: "3,2,2" gives none for the repeated id, and "3,0" gives
// none because ids start at 1. A blank text is a valid, empty list.
std::optional<std::vector<int>> ParseIndex(const std::string& text) {
    std::vector<int> ids;
    if (LevelData::IsBlank(text)) return ids;
    for (const std::string& piece : LevelData::Split(text, ",")) {
        // The upper limit leaves room for Create to add one to the highest id without overflowing
        // an int.
        const std::optional<int> id = NumberIn(piece, 1, 1 << 30);
        if (!id || std::find(ids.begin(), ids.end(), *id) != ids.end()) return std::nullopt;
        ids.push_back(*id);
        if (ids.size() > static_cast<std::size_t>(MyLevelStore::MaxLevels)) return std::nullopt;
    }
    return ids;
}

// The list as stored, or, when it cannot be read, as found by looking for the levels' keys (it
// is kept aside first and written again with the next new level).
std::vector<int> ReadIndex(bool keepAside) {
    // No index at all means no levels; the search below is for an index that exists but cannot be
    // read.
    if (!Engine::Prefs::HasKey(MyLevelStore::IndexKey)) return {};
    const std::optional<std::string> text = StoredText(MyLevelStore::IndexKey);
    if (text) {
        if (std::optional<std::vector<int>> ids = ParseIndex(*text)) return *ids;
    }
    if (keepAside) {
        const std::string backup = std::string(MyLevelStore::IndexKey) + MyLevelStore::BackupSuffix;
        if (!Engine::Prefs::HasKey(backup)) Engine::Prefs::CopyKey(MyLevelStore::IndexKey, backup);
        Engine::Log::Warning(std::string("the stored list \"") + MyLevelStore::IndexKey +
                             "\" is not one the game wrote; the levels were looked for one by "
                             "one and the list was copied to \"" +
                             backup + "\"");
    }
    // With keys 1, 2 and 3 stored, the loop counts 64 misses from 4 to 67, stops, and returns 3,
    // 2, 1.
    std::vector<int> found;
    // Ids are given in order from 1; a long run with none means no more.
    for (int id = 1, missing = 0; missing < 64 && id <= MyLevelStore::MaxLevels; ++id) {
        if (Engine::Prefs::HasKey(MyLevelStore::Key(id))) {
            // A value that is not text differs from the empty text as well, so it stays listed and
            // Read can set it aside.
            if (StoredText(MyLevelStore::Key(id)) != std::string()) found.insert(found.begin(), id);
            missing = 0;  // a removed level still marks its id as given
        } else {
            ++missing;
        }
    }
    return found;
}

}  // namespace

std::string MyLevelStore::Key(int id) {
    return KeyPrefix + std::to_string(id);
}

std::string MyLevelStore::Encode(const EditorLevel& level) {
    std::string text = std::string(kHeader) + "\n";
    text += "board=" + level.CatalogueLine() + "\n";
    text += std::string("proof=") + VerdictName(level.proof.verdict) + "\n";
    text += "taps=" + std::to_string(level.proof.taps) + "\n";
    text += "provenOf=" + level.proof.provenOf + "\n";
    text += "stars=" + std::to_string(level.stars) + "\n";
    text += std::string("received=") + (level.received ? "1" : "0") + "\n";
    // Written just when there is a claim, so that a missing line means none and 0 stays a real
    // claim.
    if (level.claimedTaps) text += "claim=" + std::to_string(*level.claimedTaps) + "\n";
    return text;
}

std::optional<EditorLevel> MyLevelStore::Decode(const std::string& text) {
    if (text.size() > kMostText) return std::nullopt;
    std::vector<std::string> lines = LevelData::Split(text, "\n");
    if (lines.empty() || lines[0] != kHeader) return std::nullopt;
    std::optional<EditorLevel> level;
    // These defaults stand for missing lines: a header and a board alone decode as unproven, 0
    // taps, 0 stars, not received. A bad value puts none in place of the default, which the check
    // after the loop refuses: "stars=4" is not cut to 3 but loses the whole text.
    std::optional<EditorLevel::Verdict> verdict = EditorLevel::Verdict::None;
    std::optional<int> taps = 0;
    std::optional<int> stars = 0;
    std::optional<int> received = 0;
    std::optional<int> claim;
    std::string provenOf;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty()) continue;
        // Splits at the first equals sign, so a value may hold more of them.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) return std::nullopt;
        const std::string name = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (name == "board") {
            level = EditorLevel::FromCatalogueLine(value);
            if (!level) return std::nullopt;
        } else if (name == "proof") {
            verdict = VerdictOf(value);
        } else if (name == "taps") {
            taps = NumberIn(value, 0, 1 << 20);
        } else if (name == "provenOf") {
            provenOf = value;
        } else if (name == "stars") {
            stars = NumberIn(value, 0, 3);
        } else if (name == "received") {
            received = NumberIn(value, 0, 1);
        } else if (name == "claim") {
            claim = NumberIn(value, 0, 1 << 20);
            // For a claim, none is a lawful result, so a bad number must be refused here; the
            // check after the loop could not tell the two apart.
            if (!claim) return std::nullopt;
        }
        // Names of a later version are passed over.
    }
    if (!level || !verdict || !taps || !stars || !received) return std::nullopt;
    level->proof = {*verdict, *taps, provenOf};
    level->stars = *stars;
    level->received = *received == 1;
    level->claimedTaps = claim;
    return level;
}

void MyLevelStore::KeepAside(const std::string& key) {
    const std::string backup = key + BackupSuffix;
    Engine::IPrefsStore& store = Engine::Prefs::Store();
    // Compared as text and as integer, since the value may be either. An equal copy ends it here,
    // so reading the same bad level again brings no new copy or warning.
    if (store.HasKey(backup) && store.GetString(backup) == store.GetString(key) &&
        store.GetInt(backup) == store.GetInt(key)) {
        return;  // kept already
    }
    if (Engine::Prefs::CopyKey(key, backup)) {
        Engine::Log::Warning("the stored level \"" + key + "\" is not one the game wrote; " +
                             "it is left out of the list and was copied to \"" + backup + "\"");
    } else {
        Engine::Log::Warning("the stored level \"" + key + "\" is not one the game wrote and " +
                             "no copy could be stored; it is left out of the list");
    }
}

std::vector<int> MyLevelStore::Ids() {
    return ReadIndex(true);
}

std::optional<EditorLevel> MyLevelStore::Read(int id) {
    const std::string key = Key(id);
    if (!Engine::Prefs::HasKey(key)) return std::nullopt;
    const std::optional<std::string> text = StoredText(key);
    if (text && text->empty()) return std::nullopt;  // removed by the player
    std::optional<EditorLevel> level = text ? Decode(*text) : std::nullopt;
    if (!level) KeepAside(key);
    return level;
}

std::vector<MyLevelStore::Entry> MyLevelStore::List() {
    std::vector<Entry> entries;
    for (int id : Ids()) {
        if (std::optional<EditorLevel> level = Read(id)) entries.push_back({id, std::move(*level)});
    }
    return entries;
}

int MyLevelStore::Create(const EditorLevel& level) {
    std::vector<int> ids = ReadIndex(false);
    // Removing 3 from "3,2,1" leaves "2,1"; the next new level then tries 3, finds that key still
    // there with its empty text, and gets 4.
    int id = 1;
    for (int listed : ids) id = std::max(id, listed + 1);
    // A key left by a list that was lost is never written over.
    while (Engine::Prefs::HasKey(Key(id)) || Engine::Prefs::HasKey(Key(id) + BackupSuffix)) ++id;
    ids.insert(ids.begin(), id);
    Engine::PrefsBatch batch;
    batch.SetString(Key(id), Encode(level));
    batch.SetString(IndexKey, IndexText(ids));
    Engine::Prefs::Apply(batch);
    return id;
}

void MyLevelStore::Remove(int id) {
    std::vector<int> ids = ReadIndex(false);
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    // One write: a batch sets values and cannot delete, so the level's key is left empty, which
    // also keeps its id from being given again.
    Engine::PrefsBatch batch;
    batch.SetString(Key(id), "");
    batch.SetString(IndexKey, IndexText(ids));
    Engine::Prefs::Apply(batch);
}

// The index is not touched, so saving under an id that is not listed would store a level the list
// does not show.
void MyLevelStore::Save(int id, const EditorLevel& level) {
    Engine::PrefsBatch batch;
    batch.SetString(Key(id), Encode(level));
    Engine::Prefs::Apply(batch);
}

}  // namespace Tolvar::Editor

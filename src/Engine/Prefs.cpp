/*
 * Settings are read and written through a layer of values the store has not accepted yet. A read
 * looks in that layer first and asks the store only when the key is not there, so a failed write
 * is still seen. The setters and Flush all go through Apply, which merges the layer with the new
 * batch and hands the store everything at once. The layer, the last problem and the hold flag are
 * process state, apart from the App whose store is used.
 */
#include "Engine/Prefs.h"

#include <variant>

#include "Engine/App.h"
#include "Engine/IPrefsStore.h"
#include "Engine/Log.h"
#include "Engine/MemoryPrefsStore.h"
#include "Engine/PrefsBatch.h"
#include "Engine/ProcessState.h"
#include "Engine/TextNumber.h"

namespace Engine {

namespace {

struct WriteState {
    // Values the game holds that the store does not have yet, in the order they were set.
    PrefsBatch unstored;
    std::optional<std::string> problem;
    bool held = false;
};

WriteState& W() {
    return ProcessState::Get<WriteState>();
}

// The pointer goes into the pending batch itself, so it is good only until that batch is next
// replaced; callers read from it at once.
const PrefsBatch::Entry* Unstored(const std::string& key) {
    for (const PrefsBatch::Entry& entry : W().unstored.Entries()) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

bool Refused(const std::string& what) {
    if (!W().held) return false;
    Log::Error("settings store: " + what +
               " refused: the stored values have not been read yet, nothing may be written");
    return true;
}

// A batch has no way to remove an entry, so the others are copied in order into a new one that
// replaces it.
void Forget(const std::string& key) {
    PrefsBatch kept;
    for (const PrefsBatch::Entry& entry : W().unstored.Entries()) {
        if (entry.key == key) continue;
        if (const int* number = std::get_if<int>(&entry.value)) {
            kept.SetInt(entry.key, *number);
        } else {
            kept.SetString(entry.key, std::get<std::string>(entry.value));
        }
    }
    W().unstored = kept;
}

// A stored value that the write would change in a way no rewrite can undo (another kind, text
// holding a NUL and whatever follows it) is copied whole to "<key>.backup" first. Values the
// game wrote itself never need it.
void KeepOddValue(IPrefsStore& store, const PrefsBatch::Entry& entry) {
    static const std::string suffix = ".backup";
    const std::string& key = entry.key;
    // A key that is itself a backup is left alone, or writing "a.backup" could create
    // "a.backup.backup".
    if (key.size() >= suffix.size() &&
        key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return;
    }
    // An absent key also reads as no text, which the test below would take for a value of another
    // kind when a string is written.
    if (!store.HasKey(key)) return;
    const std::optional<std::string> text = store.GetString(key);
    const bool writesInt = std::holds_alternative<int>(entry.value);
    // Writing an int over stored text is odd; writing a string is odd over a value that does not
    // read as text, or over text with a NUL in it.
    const bool odd =
        writesInt ? text.has_value() : (!text.has_value() || text->find('\0') != std::string::npos);
    if (!odd) return;
    if (store.CopyKey(key, key + suffix)) {
        Log::Warning("settings store: the stored \"" + key +
                     "\" is not a value the game writes; it was copied to \"" + key + suffix +
                     "\" before being written over");
    }
}

}  // namespace

IPrefsStore& Prefs::Store() {
    if (App* app = App::Current()) return app->Prefs();
    // No App: settings live for the process only, until the process state is reset.
    return ProcessState::Get<MemoryPrefsStore>();
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    if (const PrefsBatch::Entry* entry = Unstored(key)) {
        if (const int* number = std::get_if<int>(&entry->value)) return *number;
        return TextNumber::ParseInt(std::get<std::string>(entry->value)).value_or(defaultValue);
    }
    return Store().GetInt(key).value_or(defaultValue);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    if (const PrefsBatch::Entry* entry = Unstored(key)) {
        // A pending int gives the default here, not the older string the store may still hold
        // under that key.
        const std::string* text = std::get_if<std::string>(&entry->value);
        return text != nullptr ? *text : defaultValue;
    }
    return Store().GetString(key).value_or(defaultValue);
}

void Prefs::SetInt(const std::string& key, int value) {
    Apply(PrefsBatch().SetInt(key, value));
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Apply(PrefsBatch().SetString(key, value));
}

bool Prefs::HasKey(const std::string& key) {
    return Unstored(key) != nullptr || Store().HasKey(key);
}

void Prefs::DeleteKey(const std::string& key) {
    if (Refused("deleting '" + key + "'")) return;
    // The pending value has to go too, or the next Apply would write the deleted key back.
    Forget(key);
    Store().DeleteKey(key);
}

void Prefs::DeleteAll() {
    if (Refused("deleting every key")) return;
    // What was never stored goes with everything else.
    W().unstored = PrefsBatch();
    W().problem.reset();
    Store().DeleteAll();
}

void Prefs::Save() {
    // Unlike the writes and deletes, this is skipped without an error in the log.
    if (W().held) return;
    Store().Save();
}

bool Prefs::Apply(const PrefsBatch& batch) {
    if (Refused("writing " + std::to_string(batch.Entries().size()) + " values")) return false;
    WriteState& w = W();
    // Works on a copy, so the pending values stay as they were until the store has answered. With
    // a=1 pending and a batch of a=2, b=3, the store is given a=2 and b=3.
    PrefsBatch all = w.unstored;
    for (const PrefsBatch::Entry& entry : batch.Entries()) {
        if (const int* number = std::get_if<int>(&entry.value)) {
            all.SetInt(entry.key, *number);
        } else {
            all.SetString(entry.key, std::get<std::string>(entry.value));
        }
    }
    if (all.Empty()) return true;
    IPrefsStore& store = Store();
    // Must run before the store's Apply, while the old values are still there to copy. Only the
    // new batch is checked: entries pending from before were checked by the Apply that brought
    // them.
    for (const PrefsBatch::Entry& entry : batch.Entries()) KeepOddValue(store, entry);
    if (store.Apply(all)) {
        w.unstored = PrefsBatch();
        w.problem.reset();
        return true;
    }
    w.unstored = all;
    std::string why = store.LastWriteProblem();
    // Keeps a reason even when the store names none, so SaveProblem() is not blank after a failed
    // write.
    w.problem = why.empty() ? std::string("the store refused the write") : why;
    return false;
}

bool Prefs::CopyKey(const std::string& from, const std::string& to) {
    if (Refused("copying '" + from + "'")) return false;
    return Store().CopyKey(from, to);
}

bool Prefs::Flush() {
    if (W().unstored.Empty()) return true;
    // An empty batch adds nothing, so this writes just the pending values; while writes are held
    // it is refused and returns false.
    return Apply(PrefsBatch());
}

std::optional<std::string> Prefs::SaveProblem() {
    return W().problem;
}

bool Prefs::HasUnstored() {
    return !W().unstored.Empty();
}

void Prefs::HoldWrites() {
    W().held = true;
}

void Prefs::ReleaseWrites() {
    W().held = false;
}

bool Prefs::WritesHeld() {
    return W().held;
}

}  // namespace Engine

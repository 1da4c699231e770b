/*
 * Forwards each settings call to a store that Store() looks up anew every time, so the same key
 * may read differently once an App starts or ends. Nothing here moves values between the two
 * stores.
 */
#include "Engine/Prefs.h"

#include "Engine/App.h"
#include "Engine/IPrefsStore.h"
#include "Engine/MemoryPrefsStore.h"
#include "Engine/ProcessState.h"

namespace Engine {

// Fetch the store again instead of keeping the reference: ProcessState::Reset destroys the
// in-memory one, and the next call makes an empty one.
IPrefsStore& Prefs::Store() {
    if (App* app = App::Current()) return app->Prefs();
    // No App: settings live for the process only, until the process state is reset.
    return ProcessState::Get<MemoryPrefsStore>();
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    // The default stands in when the store returns no value; it is not written back.
    return Store().GetInt(key).value_or(defaultValue);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key).value_or(defaultValue);
}

void Prefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}

bool Prefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}

void Prefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}

void Prefs::DeleteAll() {
    Store().DeleteAll();
}

void Prefs::Save() {
    Store().Save();
}

bool Prefs::Apply(const PrefsBatch& batch) {
    return Store().Apply(batch);
}

bool Prefs::CopyKey(const std::string& from, const std::string& to) {
    return Store().CopyKey(from, to);
}

}  // namespace Engine

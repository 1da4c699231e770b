/*
 * Keeps two logs around the wrapped store: writing calls append a commit, and reading calls add
 * their key to a set. Logging comes before forwarding, so the logs show what was asked for even if
 * the store then refuses it.
 */
#include "Support/CommitCountingStore.h"

#include "Engine/MemoryPrefsStore.h"
#include "Engine/PrefsBatch.h"

namespace TestSupport {

// The parameter hides the member of the same name, so both the null test and the move act on the
// argument.
CommitCountingStore::CommitCountingStore(std::unique_ptr<Engine::IPrefsStore> inner)
    : inner(inner != nullptr ? std::move(inner) : std::make_unique<Engine::MemoryPrefsStore>()) {}

std::vector<CommitCountingStore::Commit> CommitCountingStore::CommitsSince(size_t from) const {
    // Also keeps the iterator arithmetic below in range: with 3 commits, a `from` of 3 or more
    // gives an empty list, while 1 gives the last two.
    if (from >= commits.size()) return {};
    return {commits.begin() + static_cast<std::ptrdiff_t>(from), commits.end()};
}

std::optional<int> CommitCountingStore::GetInt(const std::string& key) {
    keysRead.insert(key);
    return inner->GetInt(key);
}

std::optional<std::string> CommitCountingStore::GetString(const std::string& key) {
    keysRead.insert(key);
    return inner->GetString(key);
}

void CommitCountingStore::SetInt(const std::string& key, int value) {
    commits.push_back({"SetInt", {key}});
    inner->SetInt(key, value);
}

void CommitCountingStore::SetString(const std::string& key, const std::string& value) {
    commits.push_back({"SetString", {key}});
    inner->SetString(key, value);
}

bool CommitCountingStore::HasKey(const std::string& key) {
    keysRead.insert(key);
    return inner->HasKey(key);
}

void CommitCountingStore::DeleteKey(const std::string& key) {
    commits.push_back({"DeleteKey", {key}});
    inner->DeleteKey(key);
}

void CommitCountingStore::DeleteAll() {
    commits.push_back({"DeleteAll", {"*"}});
    inner->DeleteAll();
}

// A batch of three entries is one commit with three keys, and an empty batch still counts as one
// with none.
bool CommitCountingStore::Apply(const Engine::PrefsBatch& batch) {
    Commit commit{"Apply", {}};
    for (const Engine::PrefsBatch::Entry& entry : batch.Entries()) commit.keys.push_back(entry.key);
    commits.push_back(std::move(commit));
    return inner->Apply(batch);
}

// Only the destination is logged; the source does not enter the set of keys read.
bool CommitCountingStore::CopyKey(const std::string& from, const std::string& to) {
    commits.push_back({"CopyKey", {to}});
    return inner->CopyKey(from, to);
}

// A checkpoint writes no value: it is passed on and not counted.
void CommitCountingStore::Save() {
    inner->Save();
}

}  // namespace TestSupport

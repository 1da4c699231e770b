/*
 * Takes a level from pasted or linked text into the store, and later records what a proof said
 * about it. Receive extracts the code, decodes it, converts it to an editor level and looks for a
 * copy already kept; a refusal at any of the first three steps returns before the store is
 * touched. StoreProof runs separately, once a proof has an outcome, and finds the level by its id.
 */
#include "Editor/ReceivedLevels.h"

#include "Editor/LevelEditing.h"
#include "Editor/MyLevelStore.h"
#include "Share/LevelCode.h"
#include "Share/LevelLink.h"

namespace Tolvar::Editor {

ReceivedLevels::Received ReceivedLevels::Receive(std::string_view text) {
    Received received;
    const std::optional<std::string> code = Share::LevelLink::CodeFrom(text);
    if (!code) {
        received.refusal = NotALink;
        return received;
    }
    std::string error;
    const std::optional<Share::DecodedLevel> decoded = Share::LevelCode::Decode(*code, &error);
    if (!decoded) {
        received.refusal = error;
        return received;
    }
    std::optional<EditorLevel> level = EditorLevel::FromLevelData(decoded->level);
    if (!level) {
        received.refusal = "This level does not fit the editor.";
        return received;
    }
    level->received = true;
    // Set before the search below, which compares claims as well.
    if (decoded->claimedFewest > 0) level->claimedTaps = decoded->claimedFewest;
    // The same link opened again (a reload, a second paste) is the level kept already.
    for (const MyLevelStore::Entry& entry : MyLevelStore::List()) {
        // The player's own level with the same board is no match, and neither is a received one
        // with another claim: claims of 5 and 7 taps are kept as two levels.
        if (entry.level.received && entry.level.CatalogueLine() == level->CatalogueLine() &&
            entry.level.claimedTaps == level->claimedTaps) {
            received.id = entry.id;
            received.alreadyKept = true;
            return received;
        }
    }
    received.id = MyLevelStore::Create(*level);
    return received;
}

std::optional<EditorLevel::Verdict> ReceivedLevels::VerdictOf(const ProofOutcome& outcome) {
    switch (outcome.kind) {
        case ProofOutcome::Kind::Proven:
            return EditorLevel::Verdict::Proven;
        case ProofOutcome::Kind::NoWayToWin:
            return EditorLevel::Verdict::NoWin;
        case ProofOutcome::Kind::TooHard:
            return EditorLevel::Verdict::TooHard;
        case ProofOutcome::Kind::WonAtStart:
            return EditorLevel::Verdict::WonAtStart;
        case ProofOutcome::Kind::Unsupported:
        case ProofOutcome::Kind::Cancelled:
            break;
    }
    return std::nullopt;
}

bool ReceivedLevels::StoreProof(int id, const ProofOutcome& outcome, const std::string& provenOf) {
    const std::optional<EditorLevel::Verdict> verdict = VerdictOf(outcome);
    // An outcome without a verdict leaves before the level is opened, so a cancelled proof keeps
    // whatever verdict was stored earlier.
    if (!verdict) return false;
    std::optional<LevelEditing> editing = LevelEditing::Open(id);
    if (!editing) return false;
    editing->SetProof(*verdict, outcome.fewest, provenOf);
    return true;
}

}  // namespace Tolvar::Editor

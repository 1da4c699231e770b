#pragma once
// Levels that come from outside (a link the game was opened with, a pasted code or link): read
// with the level code's own bounds and checks, kept in My levels as received with the maker's
// claim, and never shown as proven until this device's own proof finds that claim. A code that
// is refused is told in one message and stores nothing.

#include <optional>
#include <string>
#include <string_view>

#include "Editor/EditorLevel.h"
#include "Editor/ProofOutcome.h"

namespace Tolvar::Editor {

class ReceivedLevels {
  public:
    static constexpr const char* NotALink = "This is not a level code or link.";

    struct Received {
        int id = 0;                // the stored level; 0 when refused
        std::string refusal;       // why not, for the player
        bool alreadyKept = false;  // the same board was received before: that one is reused
    };
    // A bare code, "#l=CODE" or a whole link, as pasted or as the link gave it.
    static Received Receive(std::string_view text);

    // The verdict a proof's answer is stored as; none for an answer that proves nothing
    // (cancelled, a board the rule model cannot play).
    static std::optional<EditorLevel::Verdict> VerdictOf(const ProofOutcome& outcome);
    // Stores a proof's answer with level `id`, as being about `provenOf`; false when there is
    // nothing to store or no such level.
    static bool StoreProof(int id, const ProofOutcome& outcome, const std::string& provenOf);
};

}  // namespace Tolvar::Editor

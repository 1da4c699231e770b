#include "Stars/WinPopupStars.h"

#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Stars/StarAttempt.h"
#include "Stars/StarRow.h"
#include "UI/ScreenBuilder.h"

namespace Tolvar::Stars {

namespace {
using W = UI::ScreenKit;

// The room the win popup leaves under its caption and above its reward, in the panel's
// reference pixels.
constexpr Engine::Vec2 kRowPosition{0, 300};
constexpr float kStarSize = 124;
constexpr float kStarGap = 26;
constexpr Engine::Vec2 kTapsPosition{0, -268};
constexpr Engine::Vec2 kTapsSize{820, 70};
constexpr float kTapsFont = 50;
}  // namespace

std::string WinPopupStars::TapsText(const StarAttempt& attempt) {
    std::string text = "Taps: " + std::to_string(attempt.Taps());
    if (attempt.FewestTaps()) text += " (fewest " + std::to_string(*attempt.FewestTaps()) + ")";
    return text;
}

void WinPopupStars::Show(Engine::GameObject* panel, const StarAttempt& attempt) {
    if (panel == nullptr) return;
    if (panel->FindChild(RowName) == nullptr) {
        UI::ScreenBuilder screen("WinPopupStars");
        StarRow::Declare(screen, RowName, "", kRowPosition, kStarSize, kStarGap);
        screen.AddText(TapsName, "")
            .At(kTapsPosition)
            .Size(kTapsSize)
            .Font(kTapsFont)
            .Color(W::TextSoft)
            .Bold();
        StarRow::Attach(screen.Build(panel), RowName);
    }
    StarRow* row = panel->FindChild(RowName)->GetComponent<StarRow>();
    Engine::Text* taps = panel->FindChild(TapsName)->GetComponent<Engine::Text>();
    // A popup opened without a win of this attempt (a test control) shows no stars.
    row->gameObject().SetActive(attempt.IsWon());
    taps->gameObject().SetActive(attempt.IsWon());
    if (!attempt.IsWon()) return;
    row->Show(attempt.EarnedStars());
    row->PopIn(0.35f, 0.2f);
    taps->text = TapsText(attempt);
}

}  // namespace Tolvar::Stars

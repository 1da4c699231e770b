#include "Daily/DailyPopup.h"

#include "Daily/DailyAttempt.h"
#include "Daily/DailyClock.h"
#include "Daily/DailyPlay.h"
#include "Daily/DailyResultStore.h"
#include "Daily/DailyShareText.h"
#include "Daily/DailyStreak.h"
#include "Engine/GameObject.h"
#include "Engine/RectTransform.h"

namespace Tolvar::Daily {

namespace {
// "3" of "2027-01-03".
std::string DayOfMonth(const DailyDate& date) {
    const std::string text = date.Text();
    const std::string day = text.substr(text.size() - 2);
    return day[0] == '0' ? day.substr(1) : day;
}
}  // namespace

void DailyPopup::Start() {
    Refresh();
    OnOpenImmediately(SceneName);
}

void DailyPopup::Refresh() {
    today = DailyDays::FromClock(DailyClock::Active());
    days = DailyDays::Calendar(today.date);
    streak = DailyDays::Streak(today.date);
    selected = days.empty() ? 0 : days.size() - 1;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Cell& cell = cells[i];
        const bool shown = i < days.size();
        cell.object->SetActive(shown);
        if (!shown) continue;
        const std::optional<DailyResult> result = DailyResultStore::Read(days[i].Text()).result;
        const bool solved = result && result->solved;
        cell.image->sprite =
            Engine::Sprite(!solved ? OpenSprite : (result->onTheDay ? SolvedSprite : LateSprite));
        cell.label->text = DayOfMonth(days[i]);
    }
    if (textStreak != nullptr) {
        textStreak->text = "Streak " + std::to_string(streak);
    }
    if (textMessage != nullptr) textMessage->text = DailyDays::OutOfRangeMessage(today);
    if (textShared != nullptr) textShared->text.clear();
    ShowSelected();
}

void DailyPopup::Select(std::size_t index) {
    if (index >= days.size()) return;
    selected = index;
    if (textShared != nullptr) textShared->text.clear();
    ShowSelected();
}

void DailyPopup::ShowSelected() {
    if (days.empty()) return;
    const DailyDate& date = days[selected];
    const std::optional<DailyResult> result = DailyResultStore::Read(date.Text()).result;
    const bool solved = result && result->solved;
    if (textDay != nullptr) {
        textDay->text = (selected + 1 == days.size() ? "Today, " : "") + date.Text();
    }
    if (textState != nullptr) {
        textState->text = solved ? "Solved: " + std::to_string(result->stars) +
                                       (result->stars == 1 ? " star, " : " stars, ") +
                                       std::to_string(result->taps) +
                                       (result->taps == 1 ? " tap, " : " taps, ") +
                                       DailyShareText::Duration(result->seconds)
                                 : "Not played yet";
    }
    if (buttonShare != nullptr) buttonShare->SetActive(solved);
    if (selectedMark != nullptr && selected < cells.size()) {
        auto* mark = selectedMark->GetComponent<Engine::RectTransform>();
        auto* cell = cells[selected].object->GetComponent<Engine::RectTransform>();
        if (mark != nullptr && cell != nullptr) mark->anchoredPosition = cell->anchoredPosition;
    }
}

void DailyPopup::OnButtonPlayClicked() {
    if (days.empty()) return;
    const DailyDate date = days[selected];
    DailyAttempt::Current().Choose(DailyDays::PuzzleOf(date), selected + 1 == days.size());
    DailyPlay::Start();
}

void DailyPopup::OnButtonShareClicked() {
    if (days.empty()) return;
    const std::string day = days[selected].Text();
    const std::optional<DailyResult> result = DailyResultStore::Read(day).result;
    if (!result || !result->solved) return;
    const std::string text = DailyShareText::For(day, *result, streak);
    const bool offered = DailyPlay::Share(text, DailyShareText::LinkFor(day));
    if (textShared != nullptr) {
        textShared->text = offered ? "Shared: " + text : "Could not share the result";
    }
}

void DailyPopup::OnButtonCloseClicked() {
    OnCloseImmediately();
}

}  // namespace Tolvar::Daily

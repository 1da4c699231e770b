/*
 * Shows the calendar of dailies and plays or shares the chosen one. Refresh rebuilds the days, the
 * streak and the selection; Select only moves the selection, and both end in ShowSelected. Play
 * starts a won day's stored level at once; for another day it begins a search that Update advances
 * over several frames. Either way the puzzle goes to DailyAttempt first and then to DailyPlay.
 */
#include "Daily/DailyPopup.h"

#include <chrono>

#include "Daily/DailyAttempt.h"
#include "Daily/DailyClock.h"
#include "Daily/DailyPlay.h"
#include "Daily/DailyResultStore.h"
#include "Daily/DailyShareText.h"
#include "Daily/DailyStreak.h"
#include "Engine/GameObject.h"
#include "Engine/ProcessState.h"
#include "Engine/RectTransform.h"
#include "Engine/Ref.h"
#include "Engine/ShareSheet.h"
#include "Engine/Time.h"

namespace Tolvar::Daily {

namespace {
// "3" of "2027-01-03".
std::string DayOfMonth(const DailyDate& date) {
    const std::string text = date.Text();
    // Taken from the end of the text, so a year of more than four digits does no harm.
    const std::string day = text.substr(text.size() - 2);
    return day[0] == '0' ? day.substr(1) : day;
}

// Kept in process state rather than in the popup, so a day can be chosen before the screen that
// will show it exists.
struct NextChoice {
    std::optional<DailyDate> date;
};
}  // namespace

void DailyPopup::ChooseNext(const DailyDate& date) {
    Engine::ProcessState::Get<NextChoice>().date = date;
}

void DailyPopup::Start() {
    Refresh();
    OnOpenImmediately(SceneName);
}

void DailyPopup::Refresh() {
    shown = true;
    today = DailyDays::FromClock(DailyClock::Active());
    days = DailyDays::Calendar(today.date);
    streak = DailyDays::Streak(today.date);
    // The calendar runs oldest first, so its last entry is today.
    selected = days.empty() ? 0 : days.size() - 1;
    chosen = today.date;
    std::string message = DailyDays::OutOfRangeMessage(today);
    std::optional<DailyDate>& next = Engine::ProcessState::Get<NextChoice>().date;
    if (next) {
        // A day still to come or before the first daily leaves today selected; only the message
        // changes, replacing any out-of-range one.
        if (next->DayNumber() > today.date.DayNumber()) {
            message = "The daily of " + next->Text() + " is not out yet";
        } else if (next->DayNumber() < DailyDate::First().DayNumber()) {
            message = "The daily puzzles begin on " + DailyDate::First().Text();
        } else {
            chosen = *next;
            const std::int64_t back = today.date.DayNumber() - next->DayNumber();
            // With 30 days listed, a day 2 back is index 27. One 30 or more back has no cell:
            // selected becomes days.size(), which ShowSelected takes as "no mark", while chosen
            // still holds the day.
            selected = back < static_cast<std::int64_t>(days.size())
                           ? days.size() - 1 - static_cast<std::size_t>(back)
                           : days.size();
        }
        // Used once, so a later Refresh goes back to today.
        next.reset();
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Cell& cell = cells[i];
        const bool inCalendar = i < days.size();
        cell.object->SetActive(inCalendar);
        if (!inCalendar) continue;
        const std::optional<DailyResult> result = DailyResultStore::Read(days[i].Text()).result;
        const bool solved = result && result->solved;
        // A solved day has two looks, one for a win started on its own day and one for a late win.
        cell.image->sprite =
            Engine::Sprite(!solved ? OpenSprite : (result->onTheDay ? SolvedSprite : LateSprite));
        cell.label->text = DayOfMonth(days[i]);
    }
    if (textStreak != nullptr) {
        textStreak->text = "Streak " + std::to_string(streak);
    }
    if (textMessage != nullptr) textMessage->text = message;
    if (textShared != nullptr) textShared->text.clear();
    ShowSelected();
}

void DailyPopup::Select(std::size_t index) {
    // Cells past the end of the calendar are hidden and have no day to select.
    if (index >= days.size()) return;
    selected = index;
    chosen = days[index];
    if (textShared != nullptr) textShared->text.clear();
    ShowSelected();
}

void DailyPopup::ShowSelected() {
    const DailyDate& date = chosen;
    const std::optional<DailyResult> result = DailyResultStore::Read(date.Text()).result;
    const bool solved = result && result->solved;
    const bool isToday = date.DayNumber() == today.date.DayNumber();
    if (textDay != nullptr) textDay->text = (isToday ? "Today, " : "") + date.Text();
    if (textState != nullptr) {
        textState->text = solved ? "Solved: " + std::to_string(result->stars) +
                                       (result->stars == 1 ? " star, " : " stars, ") +
                                       std::to_string(result->taps) +
                                       (result->taps == 1 ? " tap, " : " taps, ") +
                                       DailyShareText::Duration(result->seconds)
                                 : "Not played yet";
    }
    if (buttonShare != nullptr) buttonShare->SetActive(solved);
    if (auto* play =
            buttonPlay != nullptr ? buttonPlay->GetComponent<Engine::RectTransform>() : nullptr) {
        // Play moves aside only while the share button is showing beside it.
        play->anchoredPosition.x = solved ? PlayBesideShareX : 0;
    }
    if (selectedMark != nullptr) selectedMark->SetActive(selected < days.size());
    if (selectedMark != nullptr && selected < cells.size()) {
        auto* mark = selectedMark->GetComponent<Engine::RectTransform>();
        auto* cell = cells[selected].object->GetComponent<Engine::RectTransform>();
        if (mark != nullptr && cell != nullptr) mark->anchoredPosition = cell->anchoredPosition;
    }
}

void DailyPopup::OnButtonPlayClicked() {
    if (search) return;  // already on its way
    // The clock read again: a screen left open past midnight plays the day it shows as a late one.
    const bool isToday =
        chosen.DayNumber() == DailyDays::FromClock(DailyClock::Active()).date.DayNumber();
    if (std::optional<DailyPuzzle::Day> stored = DailyDays::StoredPuzzleOf(chosen)) {
        // Choose has to come before DailyPlay::Start, which plays nothing unless the attempt holds
        // a day.
        DailyAttempt::Current().Choose(*stored, isToday);
        DailyPlay::Start();
        return;
    }
    // A day not won yet is generated over the next frames, so none of them stalls.
    search.emplace(chosen);
    // Remembered from the press, so a search that runs past midnight still counts as started on
    // the day. Selecting another cell meanwhile does not change the search.
    searchOnTheDay = isToday;
    Engine::Time::RequestFrame();
}

void DailyPopup::Update() {
    if (!search) return;
    using Clock = std::chrono::steady_clock;
    // A steady clock, so setting the device's time cannot stretch or cut the slice.
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(SliceSeconds));
    // The step comes before the time check, so each frame advances the search by at least one step
    // however short the slice.
    while (!search->Step(1) && Clock::now() < end) {
    }
    if (!search->Done()) {
        Engine::Time::RequestFrame();
        return;
    }
    // Copied out before the reset destroys the search; once it is empty, Update idles and Play can
    // be pressed again.
    const DailyPuzzle::Day day = search->Result();
    search.reset();
    DailyAttempt::Current().Choose(day, searchOnTheDay);
    DailyPlay::Start();
}

void DailyPopup::OnButtonShareClicked() {
    const std::string day = chosen.Text();
    const std::optional<DailyResult> result = DailyResultStore::Read(day).result;
    if (!result || !result->solved) return;
    // The streak is the one counted up to today at the last Refresh, even when the shared day is
    // an older one.
    const std::string text = DailyShareText::For(day, *result, streak);
    // The answer may come frames later, after the screen is gone.
    Engine::Ref<DailyPopup> self(this);
    Engine::ShareSheet::Offer(text, DailyShareText::LinkFor(day),
                              [self, text](Engine::ShareResult outcome) {
                                  if (self && self->textShared != nullptr) {
                                      self->textShared->text = SharedMessage(outcome, text);
                                  }
                              });
}

std::string DailyPopup::SharedMessage(Engine::ShareResult outcome, const std::string& text) {
    // Failed breaks out to the final return, which also answers for a value outside the enum.
    switch (outcome) {
        case Engine::ShareResult::Shared:
            return "Shared: " + text;
        case Engine::ShareResult::Copied:
            return "Copied: " + text;
        case Engine::ShareResult::Dropped:
            return "Not shared";
        case Engine::ShareResult::Failed:
            break;
    }
    return "Could not share the result";
}

void DailyPopup::OnButtonCloseClicked() {
    OnCloseImmediately();
}

}  // namespace Tolvar::Daily

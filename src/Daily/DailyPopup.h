#pragma once
// The daily screen, over home: the chosen day (today when it opens) and its state (not played,
// or solved with stars, taps and time), the streak, a calendar of the last 30 days (each solved
// or not; any of them can be chosen and played), PLAY and, once the chosen day is solved, SHARE.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Daily/DailyDays.h"
#include "Daily/DailySearch.h"
#include "Engine/IShareBackend.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "Popup/ScenePopup.h"

namespace Tolvar::Daily {

class DailyPopup : public UI::ScenePopup {
  public:
    static constexpr const char* SceneName = "DailyPopup";
    static constexpr int Columns = 6;

    struct Cell {
        Engine::GameObject* object = nullptr;
        Engine::Image* image = nullptr;
        Engine::Text* label = nullptr;
    };

    // Set by the scene builder.
    Engine::Text* textDay = nullptr;
    Engine::Text* textState = nullptr;
    Engine::Text* textStreak = nullptr;
    Engine::Text* textMessage = nullptr;
    Engine::Text* textShared = nullptr;
    Engine::GameObject* buttonPlay = nullptr;
    Engine::GameObject* buttonShare = nullptr;
    // Where PLAY stands beside SHARE; alone, it stands in the middle.
    static constexpr float PlayBesideShareX = -220;
    Engine::GameObject* selectedMark = nullptr;
    std::vector<Cell> cells;  // DailyDays::CalendarDays of them, oldest first

    // Reads the clock and the store again and shows what they hold, today chosen (or the day a
    // link asked for, ChooseNext).
    void Refresh();
    // The day the next Refresh chooses (a link's day): one of the calendar's, an earlier one
    // (shown without a cell) or, when it has no puzzle yet, today with a word why.
    static void ChooseNext(const DailyDate& date);
    // Chooses the calendar's `index`-th day (0 the oldest shown).
    void Select(std::size_t index);
    void OnButtonPlayClicked();
    // The chosen day's result and link to the system's share sheet, or the clipboard.
    void OnButtonShareClicked();
    // What the screen says of a share's outcome.
    static std::string SharedMessage(Engine::ShareResult outcome, const std::string& text);
    void OnButtonCloseClicked();
    void OnBackKey() override { OnButtonCloseClicked(); }

    // PLAY was pressed and the day's level is being generated, a slice a frame.
    bool Generating() const { return search.has_value(); }
    // The most a frame gives the generator.
    static constexpr double SliceSeconds = 0.004;
    // It has read the clock and the store (from its first frame on).
    bool Shown() const { return shown; }
    const DailyDays::Today& Today() const { return today; }
    const std::vector<DailyDate>& Days() const { return days; }
    // The calendar's index of the chosen day; Days().size() for a day before the calendar.
    std::size_t Selected() const { return selected; }
    const DailyDate& ChosenDate() const { return chosen; }
    int Streak() const { return streak; }

    // Picture names of a calendar day.
    static constexpr const char* SolvedSprite = "button_green";
    static constexpr const char* LateSprite = "button_blue";  // solved, but after its day
    static constexpr const char* OpenSprite = "button_grey";
    // Under the calendar: what its colours say.
    static constexpr const char* LegendText = "Green: solved on its day. Blue: solved later.";

  protected:
    void Start() override;
    void Update() override;

  private:
    void ShowSelected();

    DailyDays::Today today;
    std::vector<DailyDate> days;
    std::size_t selected = 0;
    DailyDate chosen;
    int streak = 0;
    bool shown = false;
    std::optional<DailySearch> search;
    bool searchOnTheDay = false;
};

}  // namespace Tolvar::Daily

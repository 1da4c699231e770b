/*
 * Lays out the daily screen and connects it to its popup component. The popup is created first,
 * because the button callbacks capture its pointer; the widgets are then declared, built in one
 * go, and looked up by path to fill the popup's fields. The calendar's index ties the parts
 * together: the same number gives a cell its place, its name, the day it selects and its slot in
 * the popup's list.
 */
#include "Daily/DailyScreen.h"

#include <string>

#include "Daily/DailyPopup.h"
#include "UI/SafeArea.h"
#include "UI/ScreenBuilder.h"

namespace Tolvar::Daily {

using W = UI::ScreenKit;

namespace {
// The calendar: 5 rows of 6 days, 130-pixel cells (44 pixels on a 360 x 640 phone).
constexpr float kCell = 130;
constexpr float kPitch = 146;
// Centre of the top row. The fifth row is then centred at 250 - 4 * 146 = -334 and its cells end
// at -399, just above the legend, whose box starts at -406.
constexpr float kCalendarTop = 250;

Engine::Vec2 CellPosition(int index) {
    const int column = index % DailyPopup::Columns;
    const int row = index / DailyPopup::Columns;
    // Centres the six columns on x = 0: index 0 lands at (-365, 250), index 29 at (365, -334). The
    // 2.0f matters, since integer division would turn 2.5 into 2 and shift the grid by half a
    // pitch.
    return {(static_cast<float>(column) - (DailyPopup::Columns - 1) / 2.0f) * kPitch,
            kCalendarTop - static_cast<float>(row) * kPitch};
}

// Used both to declare a cell and to find it after the build, so the two cannot drift apart.
std::string CellName(int index) {
    return "Day" + std::to_string(index);
}
}  // namespace

void DailyScreen::Build(Engine::Scene& scene) {
    Engine::Camera* camera = W::CreatePopupCamera(scene);
    Engine::Canvas* canvas = W::CreateCanvas(scene, "Canvas", "Popup", 40);
    Engine::GameObject* root = &canvas->gameObject();
    auto* popup = root->AddComponent<DailyPopup>();
    popup->mainCamera = camera;

    UI::ScreenBuilder screen("Daily");
    screen.AddTallPanel("DAILY", [popup] { popup->OnButtonCloseClicked(); });
    const std::string panel = "SafeArea/Panel";
    screen.AddText("Day", "").In(panel).At({0, 575}).Size({860, 90}).Font(64).Bold();
    screen.AddText("State", "").In(panel).At({0, 490}).Size({860, 80}).Font(50).Color(W::TextSoft);
    screen.AddText("Streak", "")
        .In(panel)
        .At({0, 395})
        .Size({860, 90})
        .Font(62)
        .Color(W::Gold)
        .Bold();
    screen.AddRect("Calendar").In(panel).At({0, 0}).Size({900, 760});
    // Behind the chosen day: a ring a little larger than a cell.
    screen.AddImage("Selected", "tap_ring")
        .In(panel + "/Calendar")
        .Size({kCell + 34, kCell + 34})
        .Color(W::Gold);
    for (int i = 0; i < DailyDays::CalendarDays; ++i) {
        screen.AddButton(CellName(i), DailyPopup::OpenSprite)
            .In(panel + "/Calendar")
            .At(CellPosition(i))
            .Size({kCell, kCell})
            .Label("0")
            .OnPressAtOnce([popup, i] { popup->Select(static_cast<std::size_t>(i)); });
    }
    screen.AddText("Legend", DailyPopup::LegendText)
        .In(panel)
        .At({0, -428})
        .Size({880, 44})
        .Font(32)
        .Color(W::TextSoft);
    screen.AddText("Message", "").In(panel).At({0, -470}).Size({880, 44}).Font(34).Color(W::Gold);
    screen.AddButton("ButtonDailyPlay", "button_green")
        .In(panel)
        .At({DailyPopup::PlayBesideShareX, -580})
        .Size({400, 170})
        .Label("PLAY")
        .OnPress([popup] { popup->OnButtonPlayClicked(); });
    screen.AddButton("ButtonDailyShare", "button_blue")
        .In(panel)
        .At({-DailyPopup::PlayBesideShareX, -580})
        .Size({400, 170})
        .Label("SHARE")
        .OnPress([popup] { popup->OnButtonShareClicked(); });
    screen.AddText("Shared", "")
        .In(panel)
        .At({0, -710})
        .Size({900, 70})
        .Font(34)
        .Color(W::TextSoft);
    // Objects can be looked up only from here on. Each path below must match a name declared
    // above.
    const UI::ScreenBuilder::Built built = screen.Build(root);

    built.Object("SafeArea")->AddComponent<UI::SafeArea>();
    popup->popupPanelGO = built.Object(panel);
    popup->textDay = built.Get<Engine::Text>(panel + "/Day");
    popup->textState = built.Get<Engine::Text>(panel + "/State");
    popup->textStreak = built.Get<Engine::Text>(panel + "/Streak");
    popup->textMessage = built.Get<Engine::Text>(panel + "/Message");
    popup->textShared = built.Get<Engine::Text>(panel + "/Shared");
    popup->buttonPlay = built.Object(panel + "/ButtonDailyPlay");
    popup->buttonShare = built.Object(panel + "/ButtonDailyShare");
    popup->selectedMark = built.Object(panel + "/Calendar/Selected");
    for (int i = 0; i < DailyDays::CalendarDays; ++i) {
        Engine::GameObject* cell = built.Object(panel + "/Calendar/" + CellName(i));
        Engine::GameObject* label = cell->FindChild("Label");
        // Added in index order, so cells[i] is the button that calls Select(i). The label may be
        // null.
        popup->cells.push_back({cell, cell->GetComponent<Engine::Image>(),
                                label != nullptr ? label->GetComponent<Engine::Text>() : nullptr});
    }
}

}  // namespace Tolvar::Daily

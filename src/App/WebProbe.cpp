/*
 * Reports the running game to the page as JSON text. State takes one snapshot across the game's
 * controllers and screens, while Cell and Widget find a board square or a named object so that a
 * test can aim at it. In State, a key whose source is absent is often left out, so a missing key
 * differs from a false or zero one. The C functions at the end wrap these methods and keep each
 * text in a static string, so the returned pointer outlasts the call.
 */
#include "App/WebProbe.h"

#include <emscripten.h>

#include "App/StartupTimer.h"
#include "BaseControllers/CoinManager.h"
#include "Daily/DailyAttempt.h"
#include "Daily/DailyPopup.h"
#include "Data/GameData.h"
#include "Editor/EditorScreen.h"
#include "Editor/MyLevelsScreen.h"
#include "Engine/App.h"
#include "Engine/Camera.h"
#include "Engine/FocusRing.h"
#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/Json.h"
#include "Engine/Prefab.h"
#include "Engine/RectTransform.h"
#include "Engine/ReducedMotion.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/ScrollRect.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "Keyboard/KeyboardNavigator.h"
#include "Popup/LevelListPopup.h"
#include "Popup/LevelWinPopup.h"
#include "UI/UIHome.h"

namespace Lumora {

std::string WebProbe::State() {
    Engine::Json state = Engine::Json::object();
    Engine::Scene* active = Engine::SceneManager::GetActiveScene();
    state["scene"] = active != nullptr ? active->Name() : "";
    state["touches"] = Engine::Input::TouchCount();
    auto* board = Tolvar::Controller::BoardController::Instance();
    auto* target = Tolvar::Controller::TargetController::Instance();
    // "settled" below is stricter: a built board with pending work is playable but not settled. A
    // missing target controller counts as no win pending.
    state["playable"] = StartupTimer::BoardIsPlayable();
    // Built, nothing moving or waiting, no win on its way: a tap now is taken and judged.
    state["settled"] = StartupTimer::BoardIsPlayable() && board != nullptr &&
                       !board->HasPendingWork() && (target == nullptr || !target->IsWinPending());
    // Left out without a target controller, so a reader must not take a missing key for false.
    if (target != nullptr) state["timerStarted"] = target->TimerStarted();
    if (Tolvar::Data::GameData::CurrentLevelData() != nullptr)
        state["level"] = Tolvar::Data::GameData::CurrentLevelIdDisplay();
    if (auto* coins = Tolvar::Controller::CoinManager::Instance()) state["coins"] = coins->Coin();
    // Comparing these counts between two snapshots shows whether frames were stepped or drawn in
    // between.
    if (Engine::App* app = Engine::App::Current()) {
        const Engine::App::LoopStats loop = app->Loop();
        state["framesStepped"] = loop.frames;
        state["framesDrawn"] = loop.framesDrawn;
    }
    state["winPopup"] = Engine::FindObjectOfType<Tolvar::UI::LevelWinPopup>() != nullptr;
    auto* home = Tolvar::UI::UIHome::Instance();
    state["quitPopup"] = home != nullptr && home->CurrentQuitPopup() != nullptr;
    if (auto* list = Engine::FindObjectOfType<Tolvar::UI::LevelListPopup>();
        list != nullptr && list->scrollRect != nullptr) {
        state["listScroll"] = list->scrollRect->VerticalNormalizedPosition();
    }
    state["reducedMotion"] = Engine::ReducedMotion::On();
    // The daily screen's chosen day and what it shows, and the daily in play.
    if (auto* daily = Engine::FindObjectOfType<Tolvar::Daily::DailyPopup>();
        daily != nullptr && daily->Shown()) {
        // A label that is not set reads as empty text, so all four keys are there whenever
        // "dailyScreen" is.
        state["dailyScreen"] = {
            {"day", daily->ChosenDate().Text()},
            {"streak", daily->Streak()},
            {"state", daily->textState != nullptr ? daily->textState->text : ""},
            {"shared", daily->textShared != nullptr ? daily->textShared->text : ""}};
    }
    // Independent of the daily screen above: either key can appear without the other.
    if (const auto& attempt = Tolvar::Daily::DailyAttempt::Current(); attempt.Active()) {
        state["daily"] = {{"day", attempt.Day().date.Text()},
                          {"line", attempt.Day().line},
                          {"version", attempt.Day().version}};
    }
    // The player's own levels as My levels lists them, and the proof the editor shows.
    if (auto* mine = Tolvar::Editor::MyLevelsScreen::Instance();
        mine != nullptr && mine->IsListed()) {
        // Starting from an array makes an empty list come out as [], while a missing key means
        // that the levels are not listed.
        Engine::Json entries = Engine::Json::array();
        for (const auto& entry : mine->Entries()) {
            entries.push_back(
                {{"id", entry.id}, {"received", entry.received}, {"proof", entry.proof}});
        }
        state["myLevels"] = entries;
    }
    if (auto* editor = Tolvar::Editor::EditorScreen::Instance();
        editor != nullptr && editor->Editing() != nullptr) {
        state["editorProof"] = editor->Editing()->Level().ProofText();
    }
    // Where the keyboard's focus ring stands, in canvas pixels, while it shows.
    if (auto* keys = Tolvar::Keyboard::KeyboardNavigator::Instance();
        keys != nullptr && keys->Focused() != nullptr) {
        const Engine::Rect ring = keys->Ring()->Target();
        // This is the ring's centre: x 100 with width 40 gives 120.
        state["focus"] = {{"x", ring.x + ring.w / 2}, {"y", ring.y + ring.h / 2}};
    }
    return state.dump();
}

std::string WebProbe::Cell(int row, int column) {
    auto* board = Tolvar::Controller::BoardController::Instance();
    Engine::Camera* camera = Engine::Camera::Main();
    // The text "null" is itself valid JSON, so the page can parse every answer the same way.
    if (board == nullptr || camera == nullptr) return "null";
    // The square's board position goes through the main camera, so the point holds only while the
    // camera and the canvas size stay as they are; ask again after a change.
    const Engine::Vec2 point = camera->WorldToScreen(board->GetPositionInTileGrid(row, column));
    Engine::Json cell = Engine::Json::object();
    cell["x"] = point.x;
    cell["y"] = point.y;
    // A square without a block still gets x and y, but neither "facing" nor "idle".
    if (Tolvar::Controller::BlockBase* block = board->GetBlock(row, column)) {
        // The direction leaves as its enumerator's number, so renumbering the enum changes what
        // the page reads.
        cell["facing"] = static_cast<int>(block->CurrentDirection());
        // A press now turns it (a tutorial holds the blocks it does not point at).
        cell["idle"] = block->CurrentState() == Tolvar::Data::BlockState::Idle;
    }
    return cell.dump();
}

std::string WebProbe::Widget(const std::string& name) {
    // Searches every loaded scene, not just the active one, and the first match wins when names
    // repeat.
    for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
        for (Engine::GameObject* object : scene->AllObjects()) {
            if (object->Name() != name || !object->ActiveInHierarchy()) continue;
            auto* rect = object->GetComponent<Engine::RectTransform>();
            // An object without a RectTransform does not end the search; a later one of the same
            // name can still answer.
            if (rect == nullptr) continue;
            const Engine::Rect screen = rect->ScreenRect();
            Engine::Json widget = Engine::Json::object();
            // x and y are the rectangle's origin, not its centre as in State's "focus": for x 100
            // and w 40, a tap in the middle goes to 120.
            widget["x"] = screen.x;
            widget["y"] = screen.y;
            widget["w"] = screen.w;
            widget["h"] = screen.h;
            return widget.dump();
        }
    }
    return "null";
}

}  // namespace Lumora

// The page's entry points for the test. The texts live until the next call.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* lumora_probe() {
    // Each entry point has its own string, so calling lumora_cell leaves the text from
    // lumora_probe intact.
    static std::string text;
    text = Lumora::WebProbe::State();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* lumora_cell(int row, int column) {
    static std::string text;
    text = Lumora::WebProbe::Cell(row, column);
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* lumora_widget(const char* name) {
    static std::string text;
    // A null name becomes empty text, because a std::string must not be built from a null pointer.
    text = Lumora::WebProbe::Widget(name != nullptr ? name : "");
    return text.c_str();
}
}

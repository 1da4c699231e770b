#include "Scenes/GamePlayHud.h"

#include <string>

#include "Data/Const.h"
#include "Engine/Camera.h"
#include "Engine/Canvas.h"
#include "Engine/Prefab.h"
#include "Engine/RectTransform.h"
#include "Engine/SpriteRenderer.h"
#include "GamePlay/Controllers/HintController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "Popup/LevelWinPopup.h"
#include "Prefabs/PopupPrefabs.h"
#include "Prefabs/TutorialPrefabs.h"
#include "Scenes/ScreenBackground.h"
#include "UI/LowTimeWarning.h"
#include "UI/SafeArea.h"
#include "UI/ScreenKit.h"
#include "UI/UICoin.h"
#include "UI/UIGamePlay.h"

namespace Tolvar::Scenes {

using W = UI::ScreenKit;

namespace {

constexpr Engine::Color kCaption{1.0f, 0.93f, 0.62f, 1};
constexpr Engine::Color kTimeText{0.95f, 0.97f, 1.0f, 1};
// The level title's clearance from each side of the screen: past the second button of each
// corner (its centre at 295, half its width 80) and a small gap.
constexpr float kTitleSideClearance = 295 + 80 + 10;

// The camera the board helper placed in the scene (the one tagged as main, else the first).
Engine::Camera* FindGameplayCamera(Engine::Scene& scene) {
    Engine::Camera* first = nullptr;
    for (Engine::GameObject* object : scene.AllObjects()) {
        auto* camera = object->GetComponent<Engine::Camera>();
        if (camera == nullptr) continue;
        if (object->CompareTag("MainCamera")) return camera;
        if (first == nullptr) first = camera;
    }
    return first;
}

Controller::TargetController* FindTargetController(Engine::Scene& scene) {
    for (Engine::GameObject* object : scene.AllObjects()) {
        if (auto* target = object->GetComponent<Controller::TargetController>()) return target;
    }
    return nullptr;
}

}  // namespace

void GamePlayHud::Build(Engine::Scene& scene) {
    Engine::Camera* camera = FindGameplayCamera(scene);
    ScreenBackground::Create(scene, camera);

    Engine::Canvas* canvas = W::CreateCanvas(scene, "HudCanvas");
    Engine::GameObject* root = &canvas->gameObject();
    auto* hud = root->AddComponent<UI::UIGamePlay>();
    hud->mainCamera = camera;

    Engine::RectTransform* safe = W::Stretched(root, "SafeArea");
    safe->gameObject().AddComponent<UI::SafeArea>();
    Engine::GameObject* panel = &safe->gameObject();

    // Everything the show/hide button switches sits in the top bar.
    Engine::GameObject* topBar = &W::Stretched(panel, "TopBar")->gameObject();
    hud->listUIObjects.push_back(topBar);

    W::IconButton(
        topBar, "ButtonHome", "button_round", "icon_home", {115, -115}, {160, 160},
        [hud] { hud->OnButtonHomeClicked(); }, W::TopLeft);
    W::IconButton(
        topBar, "ButtonReload", "button_round", "icon_reload", {295, -115}, {160, 160},
        [hud] { hud->OnButtonReloadCurrentLevelClicked(); }, W::TopLeft);
    // Spans the gap between the reload and the hint buttons, which narrows on tall phones; the
    // text shrinks to fit it rather than run under the buttons.
    hud->textLevelIdNormal = W::Caption(topBar, "TextLevel", "Level 1", {0, -115}, {320, 120}, 76,
                                        kCaption, true, W::Top);
    if (auto* title = hud->textLevelIdNormal->GetComponent<Engine::RectTransform>()) {
        title->anchorMin.x = 0;
        title->anchorMax.x = 1;
        title->sizeDelta.x = -2 * kTitleSideClearance;
    }

    // The countdown, mirrored across from the coin counter.
    Engine::Image* timerBox = W::Picture(topBar, "Timer", "timer_bg", {250, -240}, {330, 110},
                                         Engine::Color::White(), W::TopLeft);
    Engine::Image* clock =
        W::Picture(&timerBox->gameObject(), "Clock", "clock", {-110, 2}, {96, 96});
    Engine::Text* textTime = W::Caption(&timerBox->gameObject(), "TextTime", "05:00", {40, 0},
                                        {220, 90}, 64, kTimeText, true);
    if (auto* target = FindTargetController(scene)) target->textTime = textTime;
    auto* lowTime = timerBox->gameObject().AddComponent<UI::LowTimeWarning>();
    lowTime->tinted = {textTime, clock};
    lowTime->pulseTransform = &timerBox->transform();

    Engine::GameObject* coinCounter =
        Engine::Instantiate(Prefabs::PopupPrefabs::CoinCounter(true), topBar);

    // The settings button has a canvas of its own so that it can be lifted above the settings
    // popup while that is open, staying visible and pressable as its close control. Until then
    // it draws with the rest of the HUD, under any popup.
    Engine::GameObject* settings = W::IconButton(
        topBar, "ButtonSettings", "button_round", "icon_settings", {-115, -115}, {160, 160},
        [hud] { hud->OnButtonSettingsClicked(); }, W::TopRight);
    auto* settingsCanvas = settings->AddComponent<Engine::Canvas>();
    settingsCanvas->overrideSorting = false;
    hud->canvasButtonSettings = settingsCanvas;

    // The hint's bulb beside the settings button, in the same look.
    auto* hint = root->AddComponent<Controller::HintController>();
    W::IconButton(
        topBar, "ButtonHint", "button_round", "icon_bulb", {-295, -115}, {160, 160},
        [hint] { hint->OnButtonHintClicked(); }, W::TopRight);
    hint->handTemplate = Prefabs::TutorialPrefabs::PointingHand();
    hint->noWinPopupTemplate = Prefabs::PopupPrefabs::HintNoWinPopup();
    hint->coinCounter = coinCounter != nullptr ? coinCounter->GetComponent<UI::UICoin>() : nullptr;
    hint->textNotice =
        W::Caption(panel, "TextHintNotice", "", {0, -380}, {900, 110}, 64, kCaption, true, W::Top);
    hint->textNotice->gameObject().SetActive(false);

    W::IconButton(
        panel, "ButtonShowHide", "button_round", "icon_eye", {-115, 125}, {150, 150},
        [hud] { hud->OnButtonShowHideUIClicked(); }, W::BottomRight);

    // Test controls; the HUD removes the whole group in a player's build.
    Engine::GameObject* tests = &W::Stretched(panel, "ButtonTests")->gameObject();
    hud->buttonTests = tests;
    W::LabelButton(
        tests, "ButtonTestWin", "button_green", "WIN", {150, 125}, {240, 132},
        [hud] { hud->OnButtonTestWinClicked(); }, W::BottomLeft);
    W::LabelButton(
        tests, "ButtonTestLose", "button_grey", "LOSE", {410, 125}, {240, 132},
        [hud] { hud->OnButtonTestLoseClicked(); }, W::BottomLeft);
    W::LabelButton(
        tests, "ButtonAddCoins", "button_blue", "+" + std::to_string(Data::Const::CoinNumAddTest),
        {670, 125}, {240, 132}, [hud] { hud->OnButtonAddCoinTestClicked(); }, W::BottomLeft);

    hud->winPopupTemplate = Prefabs::PopupPrefabs::LevelWinPopup();
    hud->losePopupTemplate = Prefabs::PopupPrefabs::LevelLosePopup();
    hud->settingsPopupTemplate = Prefabs::PopupPrefabs::SettingBoxPopup();
    // The pictures of the popups that grow in are made while the scene loads, not in their
    // first frames. (The lose popup shows at once, still: its first frame may take its time
    // unseen, and the memory stays free.)
    Engine::Prewarm(hud->winPopupTemplate, &hud->gameObject(), [](Engine::GameObject& popup) {
        if (auto* win = popup.GetComponent<UI::LevelWinPopup>())
            win->ShowUnlockPicturesOfTheComingWin();
    });
    Engine::Prewarm(hud->settingsPopupTemplate, &hud->gameObject());
}

}  // namespace Tolvar::Scenes

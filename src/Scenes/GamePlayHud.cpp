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
#include "UI/LowTimeWarning.h"
#include "UI/SafeArea.h"
#include "UI/ScreenBackground.h"
#include "UI/ScreenBuilder.h"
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
    UI::ScreenBackground::Create(scene, camera);

    Engine::Canvas* canvas = W::CreateCanvas(scene, "HudCanvas");
    Engine::GameObject* root = &canvas->gameObject();
    auto* hud = root->AddComponent<UI::UIGamePlay>();
    hud->mainCamera = camera;

    // The hint's bulb sits in the top bar; its controller is on the HUD's root.
    auto* hint = root->AddComponent<Controller::HintController>();

    UI::ScreenBuilder screen("GamePlayHud");
    screen.AddFill("SafeArea");
    // Everything the show/hide button switches sits in the top bar.
    screen.AddFill("TopBar").In("SafeArea");
    const std::string top = "SafeArea/TopBar";
    screen.AddButton("ButtonHome", "button_round")
        .In(top)
        .Anchor(W::TopLeft)
        .At({115, -115})
        .Size({160, 160})
        .Icon("icon_home")
        .OnPress([hud] { hud->OnButtonHomeClicked(); });
    screen.AddButton("ButtonReload", "button_round")
        .In(top)
        .Anchor(W::TopLeft)
        .At({295, -115})
        .Size({160, 160})
        .Icon("icon_reload")
        .OnPress([hud] { hud->OnButtonReloadCurrentLevelClicked(); });
    screen.AddText("TextLevel", "Level 1")
        .In(top)
        .Anchor(W::Top)
        .At({0, -115})
        .Size({320, 120})
        .Font(76)
        .Color(kCaption)
        .Bold();
    // The countdown, mirrored across from the coin counter.
    screen.AddImage("Timer", "timer_bg")
        .In(top)
        .Anchor(W::TopLeft)
        .At({250, -240})
        .Size({330, 110});
    screen.AddImage("Clock", "clock").In(top + "/Timer").At({-110, 2}).Size({96, 96});
    screen.AddText("TextTime", "05:00")
        .In(top + "/Timer")
        .At({40, 0})
        .Size({220, 90})
        .Font(64)
        .Color(kTimeText)
        .Bold();
    screen.AddTemplate("CoinCounter", Prefabs::PopupPrefabs::CoinCounter(true)).In(top);
    screen.AddButton("ButtonSettings", "button_round")
        .In(top)
        .Anchor(W::TopRight)
        .At({-115, -115})
        .Size({160, 160})
        .Icon("icon_settings")
        .OnPress([hud] { hud->OnButtonSettingsClicked(); });
    // The hint's bulb beside the settings button, in the same look.
    screen.AddButton("ButtonHint", "button_round")
        .In(top)
        .Anchor(W::TopRight)
        .At({-295, -115})
        .Size({160, 160})
        .Icon("icon_bulb")
        .OnPress([hint] { hint->OnButtonHintClicked(); });
    screen.AddText("TextHintNotice", "")
        .In("SafeArea")
        .Anchor(W::Top)
        .At({0, -380})
        .Size({900, 110})
        .Font(64)
        .Color(kCaption)
        .Bold();
    screen.AddButton("ButtonShowHide", "button_round")
        .In("SafeArea")
        .Anchor(W::BottomRight)
        .At({-115, 125})
        .Size({150, 150})
        .Icon("icon_eye")
        .OnPress([hud] { hud->OnButtonShowHideUIClicked(); });
    // Test controls; the HUD removes the whole group in a player's build.
    screen.AddFill("ButtonTests").In("SafeArea");
    const struct {
        const char* name;
        const char* sprite;
        std::string label;
        float x;
        void (UI::UIGamePlay::*pressed)();
    } testControls[] = {
        {"ButtonTestWin", "button_green", "WIN", 150, &UI::UIGamePlay::OnButtonTestWinClicked},
        {"ButtonTestLose", "button_grey", "LOSE", 410, &UI::UIGamePlay::OnButtonTestLoseClicked},
        {"ButtonAddCoins", "button_blue", "+" + std::to_string(Data::Const::CoinNumAddTest), 670,
         &UI::UIGamePlay::OnButtonAddCoinTestClicked},
    };
    for (const auto& control : testControls) {
        const auto pressed = control.pressed;
        screen.AddButton(control.name, control.sprite)
            .In("SafeArea/ButtonTests")
            .Anchor(W::BottomLeft)
            .At({control.x, 125})
            .Size({240, 132})
            .Label(control.label)
            .OnPress([hud, pressed] { (hud->*pressed)(); });
    }
    const UI::ScreenBuilder::Built built = screen.Build(root);

    built.Object("SafeArea")->AddComponent<UI::SafeArea>();
    hud->listUIObjects.push_back(built.Object(top));
    // Spans the gap between the reload and the hint buttons, which narrows on tall phones; the
    // text shrinks to fit it rather than run under the buttons.
    hud->textLevelIdNormal = built.Get<Engine::Text>(top + "/TextLevel");
    if (auto* title = hud->textLevelIdNormal->GetComponent<Engine::RectTransform>()) {
        title->anchorMin.x = 0;
        title->anchorMax.x = 1;
        title->sizeDelta.x = -2 * kTitleSideClearance;
    }
    Engine::GameObject* timerBox = built.Object(top + "/Timer");
    auto* textTime = built.Get<Engine::Text>(top + "/Timer/TextTime");
    if (auto* target = FindTargetController(scene)) target->textTime = textTime;
    auto* lowTime = timerBox->AddComponent<UI::LowTimeWarning>();
    lowTime->tinted = {textTime, built.Get<Engine::Image>(top + "/Timer/Clock")};
    lowTime->pulseTransform = &timerBox->transform();

    // The settings button has a canvas of its own so that it can be lifted above the settings
    // popup while that is open, staying visible and pressable as its close control. Until then
    // it draws with the rest of the HUD, under any popup.
    auto* settingsCanvas = built.Object(top + "/ButtonSettings")->AddComponent<Engine::Canvas>();
    settingsCanvas->overrideSorting = false;
    hud->canvasButtonSettings = settingsCanvas;

    hint->handTemplate = Prefabs::TutorialPrefabs::PointingHand();
    hint->noWinPopupTemplate = Prefabs::PopupPrefabs::HintNoWinPopup();
    hint->coinCounter = built.Get<UI::UICoin>(top + "/CoinCounter");
    hint->textNotice = built.Get<Engine::Text>("SafeArea/TextHintNotice");
    hint->textNotice->gameObject().SetActive(false);
    hud->buttonTests = built.Object("SafeArea/ButtonTests");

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

#include "Scenes/HomeScene.h"

#include "Data/Const.h"
#include "Engine/Camera.h"
#include "Engine/Prefab.h"
#include "Prefabs/HomePrefabs.h"
#include "Prefabs/PopupPrefabs.h"
#include "Scenes/ScreenBackground.h"
#include "UI/HomeLayout.h"
#include "UI/SafeArea.h"
#include "UI/ScreenKit.h"
#include "UI/UIHome.h"

namespace Tolvar::Scenes {

using W = UI::ScreenKit;

namespace {
constexpr Engine::Color kTitle{1.0f, 0.9f, 0.55f, 1};
constexpr Engine::Color kTagline{0.72f, 0.78f, 0.98f, 1};
constexpr Engine::Color kPlayLevel{1.0f, 0.97f, 0.8f, 1};
}  // namespace

void HomeScene::Build(Engine::Scene& scene) {
    Engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->orthographicSize = Data::Const::DefaultOthoSize;
    ScreenBackground::Create(scene, camera);

    Engine::Canvas* canvas = W::CreateCanvas(scene, "HomeCanvas");
    Engine::GameObject* root = &canvas->gameObject();
    auto* home = root->AddComponent<UI::UIHome>();
    Engine::RectTransform* safe = W::Stretched(root, "SafeArea");
    safe->gameObject().AddComponent<UI::SafeArea>();
    Engine::GameObject* panel = &safe->gameObject();

    // The title under the coin counter, a glowing crystal between it and PLAY; HomeLayout moves
    // them all for the screen's shape.
    auto* layout = panel->AddComponent<UI::HomeLayout>();
    layout->area = safe;
    Engine::Text* title =
        W::Caption(panel, "Title", "LUMORA", {0, -430}, {940, 210}, 176, kTitle, true, W::Top);
    Engine::Text* tagline = W::Caption(panel, "Tagline", std::string(UI::HomeLayout::Tagline),
                                       {0, -580}, {940, 80}, 50, kTagline, false, W::Top);
    Engine::Image* glow = W::Picture(panel, "Glow", "crystal_glow", {0, 170}, {560, 560});
    Engine::Image* crystal = W::Picture(panel, "Crystal", "crystal_blue", {0, 170}, {280, 280});

    // PLAY, showing the level it starts.
    Engine::GameObject* play = W::IconButton(panel, "ButtonPlay", "button_green", "", {0, -110},
                                             {680, 240}, [home] { home->OnButtonPlayClicked(); });
    W::Caption(play, "Label", "PLAY", {0, 34}, {600, 120}, 108, Engine::Color::White(), true);
    home->textPlayLevel =
        W::Caption(play, "Level", "Level 1", {0, -60}, {600, 70}, 52, kPlayLevel, true);

    Engine::GameObject* list =
        W::IconButton(panel, "ButtonLevelList", "button_blue", "", {0, -390}, {680, 180},
                      [home] { home->OnButtonLevelListClicked(); });
    W::Picture(list, "Icon", "icon_list", {-210, 2}, {110, 110});
    W::Caption(list, "Label", "LEVELS", {50, 2}, {420, 110}, 76, Engine::Color::White(), true);

    // Both small buttons are at least 132 tall: 44 pixels on a 360 x 640 phone.
    Engine::GameObject* reset = W::LabelButton(
        panel, "ButtonClearData", "button_grey", "Reset progress", {0, 280}, {620, 140},
        [home] { home->OnButtonClearDataClicked(); }, W::Bottom);
    home->buttonDemoAds = W::LabelButton(
        panel, "ButtonDemoAds", "button_grey", "Demo ad", {0, 120}, {340, 132},
        [home] { home->OnButtonDemoAdsClicked(); }, W::Bottom);

    auto rectOf = [](Engine::Component* c) { return c->GetComponent<Engine::RectTransform>(); };
    auto objectRect = [](Engine::GameObject* o) {
        return o->GetComponent<Engine::RectTransform>();
    };
    layout->title = rectOf(title);
    layout->tagline = rectOf(tagline);
    layout->glow = rectOf(glow);
    layout->crystal = rectOf(crystal);
    layout->play = objectRect(play);
    layout->levels = objectRect(list);
    layout->reset = objectRect(reset);

    Engine::Instantiate(Prefabs::PopupPrefabs::CoinCounter(false), panel);

    // The drop-down switches, hidden until the settings button first shows them; the button
    // stays above their dark background so that a second press hides them again.
    Engine::GameObject* settingPanel =
        Engine::Instantiate(Prefabs::PopupPrefabs::SettingPanel(), panel);
    settingPanel->SetActive(false);
    home->settingPanelObject = settingPanel;
    W::IconButton(
        panel, "ButtonSettings", "button_round", "icon_settings", {-110, -110}, {140, 140},
        [home] { home->OnButtonSettingsClicked(); }, W::TopRight);

    home->clearDataPopupTemplate = Prefabs::HomePrefabs::ClearDataPopup();
    home->quitPopupTemplate = Prefabs::HomePrefabs::QuitPopup();
}

}  // namespace Tolvar::Scenes

#include "Scenes/HomeScene.h"

#include "Data/Const.h"
#include "Engine/Camera.h"
#include "Engine/Prefab.h"
#include "Prefabs/HomePrefabs.h"
#include "Prefabs/PopupPrefabs.h"
#include "Scenes/SceneWidgets.h"
#include "Scenes/ScreenBackground.h"
#include "UI/HomeLayout.h"
#include "UI/SafeArea.h"
#include "UI/UIHome.h"

namespace Tolvar::Scenes {

using W = SceneWidgets;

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
    Engine::RectTransform* safe = W::CreateStretched(root, "SafeArea");
    safe->gameObject().AddComponent<UI::SafeArea>();
    Engine::GameObject* panel = &safe->gameObject();

    // The title under the coin counter, a glowing crystal between it and PLAY; HomeLayout moves
    // them all for the screen's shape.
    auto* layout = panel->AddComponent<UI::HomeLayout>();
    layout->area = safe;
    Engine::Text* title =
        W::CreateText(panel, "Title", "LUMORA", W::Top, {0, -430}, {940, 210}, 176, kTitle, true);
    Engine::Text* tagline = W::CreateText(panel, "Tagline", std::string(UI::HomeLayout::Tagline),
                                          W::Top, {0, -580}, {940, 80}, 50, kTagline);
    Engine::Image* glow =
        W::CreateImage(panel, "Glow", "crystal_glow", W::Center, {0, 170}, {560, 560});
    Engine::Image* crystal =
        W::CreateImage(panel, "Crystal", "crystal_blue", W::Center, {0, 170}, {280, 280});

    // PLAY, showing the level it starts.
    Engine::GameObject* play =
        W::CreateButton(panel, "ButtonPlay", "button_green", "", W::Center, {0, -110}, {680, 240},
                        [home] { home->OnButtonPlayClicked(); });
    W::CreateText(play, "Label", "PLAY", W::Center, {0, 34}, {600, 120}, 108,
                  Engine::Color::White(), true);
    home->textPlayLevel = W::CreateText(play, "Level", "Level 1", W::Center, {0, -60}, {600, 70},
                                        52, kPlayLevel, true);

    Engine::GameObject* list =
        W::CreateButton(panel, "ButtonLevelList", "button_blue", "", W::Center, {0, -390},
                        {680, 180}, [home] { home->OnButtonLevelListClicked(); });
    W::CreateImage(list, "Icon", "icon_list", W::Center, {-210, 2}, {110, 110});
    W::CreateText(list, "Label", "LEVELS", W::Center, {50, 2}, {420, 110}, 76,
                  Engine::Color::White(), true);

    // Both small buttons are at least 132 tall: 44 pixels on a 360 x 640 phone.
    Engine::GameObject* reset =
        W::CreateLabelButton(panel, "ButtonClearData", "button_grey", "Reset progress", W::Bottom,
                             {0, 280}, {620, 140}, [home] { home->OnButtonClearDataClicked(); });
    home->buttonDemoAds =
        W::CreateLabelButton(panel, "ButtonDemoAds", "button_grey", "Demo ad", W::Bottom, {0, 120},
                             {340, 132}, [home] { home->OnButtonDemoAdsClicked(); });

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
    W::CreateButton(panel, "ButtonSettings", "button_round", "icon_settings", W::TopRight,
                    {-110, -110}, {140, 140}, [home] { home->OnButtonSettingsClicked(); });

    home->clearDataPopupTemplate = Prefabs::HomePrefabs::ClearDataPopup();
    home->quitPopupTemplate = Prefabs::HomePrefabs::QuitPopup();
}

}  // namespace Tolvar::Scenes

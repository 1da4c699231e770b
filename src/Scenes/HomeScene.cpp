/*
 * Builds the home screen in three stages: the camera with its background, the interface described
 * to a ScreenBuilder, and the wiring of the built objects. UIHome is added to the canvas root
 * early because the button handlers capture it. HomeLayout receives the rectangles it arranges, so
 * many positions given in the description are only starting values. Lookups use the path of names
 * from the root, so renaming or moving an element means changing its path in the wiring too.
 */
#include "Scenes/HomeScene.h"

#include <vector>

#include "Data/Const.h"
#include "Engine/Camera.h"
#include "Engine/Prefab.h"
#include "Prefabs/HomePrefabs.h"
#include "Prefabs/PopupPrefabs.h"
#include "Scenes/ScreenBackground.h"
#include "UI/HomeButtonList.h"
#include "UI/HomeLayout.h"
#include "UI/SafeArea.h"
#include "UI/ScreenBuilder.h"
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
    // Set before the background gets the camera, because ScreenBackground::Fit takes twice this
    // value as the height of the view.
    camera->orthographicSize = Data::Const::DefaultOthoSize;
    ScreenBackground::Create(scene, camera);

    Engine::Canvas* canvas = W::CreateCanvas(scene, "HomeCanvas");
    Engine::GameObject* root = &canvas->gameObject();
    auto* home = root->AddComponent<UI::UIHome>();

    UI::ScreenBuilder screen("Home");
    screen.AddFill("SafeArea");
    // The title under the coin counter, a glowing crystal between it and PLAY; HomeLayout moves
    // them all for the screen's shape.
    screen.AddText("Title", "LUMORA")
        .In("SafeArea")
        .Anchor(W::Top)
        .At({0, -430})
        .Size({940, 210})
        .Font(176)
        .Color(kTitle)
        .Bold();
    screen.AddText("Tagline", std::string(UI::HomeLayout::Tagline))
        .In("SafeArea")
        .Anchor(W::Top)
        .At({0, -580})
        .Size({940, 80})
        .Font(50)
        .Color(kTagline);
    screen.AddImage("Glow", "crystal_glow").In("SafeArea").At({0, 170}).Size({560, 560});
    screen.AddImage("Crystal", "crystal_blue").In("SafeArea").At({0, 170}).Size({280, 280});

    // PLAY, showing the level it starts.
    screen.AddButton("ButtonPlay", "button_green")
        .In("SafeArea")
        .At({0, -110})
        .Size({680, 240})
        .OnPress([home] { home->OnButtonPlayClicked(); });
    // PLAY has two lines of text, so they are added as separate children instead of through
    // Label(). They just clear each other: this one reaches down to 34 - 60 = -26, and the level
    // line reaches up to -60 + 35 = -25, where only empty margins of the boxes meet.
    screen.AddText("Label", "PLAY")
        .In("SafeArea/ButtonPlay")
        .At({0, 34})
        .Size({600, 120})
        .Font(108)
        .Color(Engine::Color::White())
        .Bold();
    screen.AddText("Level", "Level 1")
        .In("SafeArea/ButtonPlay")
        .At({0, -60})
        .Size({600, 70})
        .Font(52)
        .Color(kPlayLevel)
        .Bold();

    screen.AddButton("ButtonLevelList", "button_blue")
        .In("SafeArea")
        .At({0, -390})
        .Size({680, 180})
        .OnPress([home] { home->OnButtonLevelListClicked(); });
    screen.AddImage("Icon", "icon_list")
        .In("SafeArea/ButtonLevelList")
        .At({-210, 2})
        .Size({110, 110});
    // A second object named "Label" is possible because lookups go by full path and this one has
    // another parent.
    screen.AddText("Label", "LEVELS")
        .In("SafeArea/ButtonLevelList")
        .At({50, 2})
        .Size({420, 110})
        .Font(76)
        .Color(Engine::Color::White())
        .Bold();

    // The features' buttons share one row under LEVELS, as wide as it together.
    const std::vector<UI::HomeButtonList::Button>& featureButtons = UI::HomeButtonList::Buttons();
    // Kept as a float for the division below. With n buttons there are n - 1 gaps, so three
    // buttons each get (RowWidth - 2 * RowGap) / 3. An empty list would make the width
    // meaningless, but the loop that uses it would then not run.
    const float featureCount = static_cast<float>(featureButtons.size());
    const float featureWidth =
        (UI::HomeLayout::RowWidth - UI::HomeLayout::RowGap * (featureCount - 1)) / featureCount;
    // No position is given here: the rectangles go to HomeLayout further down, found again by
    // button.name. The names must therefore differ from each other and from the other children of
    // the safe area.
    for (const UI::HomeButtonList::Button& button : featureButtons) {
        screen.AddButton(button.name, button.sprite)
            .In("SafeArea")
            .Size({featureWidth, UI::HomeLayout::RowHeight})
            .Label(button.label)
            .OnPress(button.onPress);
    }

    // Both small buttons are at least 132 tall: 44 pixels on a 360 x 640 phone.
    screen.AddButton("ButtonClearData", "button_grey")
        .In("SafeArea")
        .Anchor(W::Bottom)
        .At({0, 280})
        .Size({620, 140})
        .Label("Reset progress")
        .OnPress([home] { home->OnButtonClearDataClicked(); });
    // Unlike the reset button, this one is not handed to HomeLayout. As placed here its top edge
    // is at 120 + 66 = 186 and the reset button's lower edge at 280 - 70 = 210, which leaves 24
    // between them.
    screen.AddButton("ButtonDemoAds", "button_grey")
        .In("SafeArea")
        .Anchor(W::Bottom)
        .At({0, 120})
        .Size({340, 132})
        .Label("Demo ad")
        .OnPress([home] { home->OnButtonDemoAdsClicked(); });

    screen.AddTemplate("CoinCounter", Prefabs::PopupPrefabs::CoinCounter(false)).In("SafeArea");
    // The drop-down switches, hidden until the settings button first shows them; the button
    // stays above their dark background so that a second press hides them again.
    screen.AddTemplate("SettingPanel", Prefabs::PopupPrefabs::SettingPanel()).In("SafeArea");
    screen.AddButton("ButtonSettings", "button_round")
        .In("SafeArea")
        .Anchor(W::TopRight)
        .At({-110, -110})
        .Size({140, 140})
        .Icon("icon_settings")
        .OnPress([home] { home->OnButtonSettingsClicked(); });
    const UI::ScreenBuilder::Built built = screen.Build(root);

    Engine::GameObject* panel = built.Object("SafeArea");
    panel->AddComponent<UI::SafeArea>();
    auto* layout = panel->AddComponent<UI::HomeLayout>();
    layout->area = panel->GetComponent<Engine::RectTransform>();
    // Shortens the lookups for direct children of the safe area. It holds a reference to the build
    // result, so it must not outlive this method.
    auto rectOf = [&built](const std::string& path) {
        return built.Get<Engine::RectTransform>("SafeArea/" + path);
    };
    layout->title = rectOf("Title");
    layout->tagline = rectOf("Tagline");
    layout->glow = rectOf("Glow");
    layout->crystal = rectOf("Crystal");
    layout->play = rectOf("ButtonPlay");
    layout->levels = rectOf("ButtonLevelList");
    layout->reset = rectOf("ButtonClearData");
    // Walks the same list that created the buttons, so the features reach the layout in the same
    // order.
    for (const UI::HomeButtonList::Button& button : featureButtons)
        layout->features.push_back(rectOf(button.name));
    home->textPlayLevel = built.Get<Engine::Text>("SafeArea/ButtonPlay/Level");
    home->buttonDemoAds = built.Object("SafeArea/ButtonDemoAds");
    Engine::GameObject* settingPanel = built.Object("SafeArea/SettingPanel");
    // Switched off only after the build, once the panel has been fetched; UIHome keeps the
    // reference to show it later.
    settingPanel->SetActive(false);
    home->settingPanelObject = settingPanel;

    // Only the templates are handed over; no popup is created while this scene is built.
    home->clearDataPopupTemplate = Prefabs::HomePrefabs::ClearDataPopup();
    home->quitPopupTemplate = Prefabs::HomePrefabs::QuitPopup();
}

}  // namespace Tolvar::Scenes

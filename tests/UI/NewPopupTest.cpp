// What a new popup costs with the screen kit: its class (here a ScenePopup with one button),
// its widgets declared in one build function, and one line where the screens are listed.

#include <gtest/gtest.h>

#include <string>

#include "BaseControllers/SceneLoaderManager.h"
#include "Data/SceneName.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Text.h"
#include "Popup/ScenePopup.h"
#include "Support/HomeWorld.h"
#include "UI/ScreenBuilder.h"

namespace Tolvar::Tests {
namespace {

// Registering, loading and looking up the scene all go by this one string, so it must be the same
// in each place.
constexpr const char* kSceneName = "ThanksPopup";

// The close button and the back key both go through OnButtonCloseClicked(), so the two ways out
// cannot drift apart. It is public because the button's lambda in BuildThanks() calls it from
// outside the class.
class ThanksPopup : public UI::ScenePopup {
  public:
    void OnButtonCloseClicked() { OnClose(); }
    void OnBackKey() override { OnButtonCloseClicked(); }

  protected:
    void Start() override { OnOpen(kSceneName); }
};

void BuildThanks(Engine::Scene& scene) {
    using W = UI::ScreenKit;
    Engine::Camera* camera = W::CreatePopupCamera(scene);
    Engine::GameObject* root = &W::CreateCanvas(scene, "Canvas", "Popup", 45)->gameObject();
    // The component is added before the widgets are declared, because the close button's handler
    // captures this pointer by value.
    auto* popup = root->AddComponent<ThanksPopup>();
    popup->mainCamera = camera;

    UI::ScreenBuilder screen(kSceneName);
    screen.AddBackdrop("Backdrop");
    screen.AddImage("Panel", "panel").Size({880, 700});
    screen.AddText("Title", "Thank you!")
        .In("Panel")
        .At({0, 180})
        .Size({700, 120})
        .Font(84)
        .Color(W::Gold)
        .Bold();
    screen.AddButton("ButtonClose", "button_blue")
        .In("Panel")
        .At({0, -180})
        .Size({420, 130})
        .Label("CLOSE")
        .OnPress([popup] { popup->OnButtonCloseClicked(); });
    // The panel exists only after Build() has run, so this field is filled last, from the declared
    // path.
    popup->popupPanelGO = screen.Build(root).Object("Panel");
}

class NewPopupTest : public HomeWorld {};

TEST_F(NewPopupTest, ADeclaredPopupListedOnceOpensOverHomeAndClosesWithItsButton) {
    StartAndGoHome();
    // Must come before the load, which finds the build function by this name.
    Engine::SceneManager::Register(kSceneName, BuildThanks);  // the line where screens are listed
    Controller::SceneLoaderManager::Instance()->LoadSceneAndActive(kSceneName);
    // The load may take several frames, so it is polled with a limit; the 0.8 s after it pass
    // before the widgets are looked at.
    ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::IsLoaded(kSceneName); }, 3));
    StepSeconds(0.8);

    Engine::Scene* scene = Engine::SceneManager::GetSceneByName(kSceneName);
    ASSERT_NE(scene, nullptr);
    Engine::GameObject* title = nullptr;
    Engine::GameObject* close = nullptr;
    for (Engine::GameObject* object : scene->AllObjects()) {
        if (object->Name() == "Title") title = object;
        if (object->Name() == "ButtonClose") close = object;
    }
    ASSERT_NE(title, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(title->GetComponent<Engine::Text>()->text, "Thank you!");
    // Home has to stay loaded beneath the popup, both now and after it closes.
    EXPECT_TRUE(Engine::SceneManager::IsLoaded(Data::SceneName::Home));

    PressButton(close);
    EXPECT_TRUE(StepUntil([] { return !Engine::SceneManager::IsLoaded(kSceneName); }, 3));
    EXPECT_TRUE(Engine::SceneManager::IsLoaded(Data::SceneName::Home));
}

}  // namespace
}  // namespace Tolvar::Tests

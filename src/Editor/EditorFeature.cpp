/*
 * Connects the player's own levels to the rest of the app by adding the home button, registering
 * the builders of the three scenes under their names, and hooking incoming levels into the
 * gameplay scene and a listener.
 */
#include "Editor/EditorFeature.h"

#include "Editor/DeleteLevelPopup.h"
#include "Editor/EditorScreen.h"
#include "Editor/IncomingLevel.h"
#include "Editor/MyLevelsScreen.h"
#include "Engine/SceneManager.h"
#include "Scenes/GamePlayScene.h"
#include "UI/HomeButtonList.h"

namespace Tolvar::Editor {

void EditorFeature::Install() {
    UI::HomeButtonList::Add(
        {HomeButtonName, "button_green", HomeButtonLabel, &MyLevelsScreen::Open});
    Engine::SceneManager::Register(MyLevelsScreen::SceneName, MyLevelsScreen::Build);
    Engine::SceneManager::Register(EditorScreen::SceneName, EditorScreen::Build);
    DeleteLevelPopup::Register();
    Scenes::GamePlayScene::AddExtension(&IncomingLevel::Build);
    IncomingLevel::Listen();
}

}  // namespace Tolvar::Editor

/*
 * Opens itself under its scene name on start; a press calls OnPlayFirstLevel on the game data
 * before asking for the gameplay scene.
 */
#include "Popup/ComingSoonPopup.h"

#include <string>

#include "BaseControllers/SceneLoaderManager.h"
#include "Data/GameData.h"
#include "Data/SceneName.h"

namespace Tolvar::UI {

void ComingSoonPopup::Start() {
    OnOpenImmediately(std::string(Data::SceneName::ComingSoonPopup));
}

void ComingSoonPopup::OnScreenClicked() {
    Data::GameData::OnPlayFirstLevel();
    if (auto* loader = Controller::SceneLoaderManager::Instance()) loader->LoadGamePlayScene();
}

}  // namespace Tolvar::UI

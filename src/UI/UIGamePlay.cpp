#include "UI/UIGamePlay.h"

// Scaffolding so the board can link before the HUD exists; the HUD work replaces these bodies.

namespace Tolvar::UI {

namespace {
UIGamePlay* instance = nullptr;
}

UIGamePlay* UIGamePlay::Instance() { return instance; }

void UIGamePlay::Awake() { instance = this; }
void UIGamePlay::Start() {}
void UIGamePlay::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIGamePlay::StartLevel() {}
void UIGamePlay::ShowWinPopup() {}
void UIGamePlay::ShowLosePopup() {}
void UIGamePlay::HideLosePopup() {}
void UIGamePlay::HideSettingsPopup() {}
void UIGamePlay::OnButtonHomeClicked() {}
void UIGamePlay::OnButtonReloadCurrentLevelClicked() {}
void UIGamePlay::OnButtonSettingsClicked() {}
void UIGamePlay::OnButtonShowHideUIClicked() {}
void UIGamePlay::OnButtonTestWinClicked() {}
void UIGamePlay::OnButtonTestLoseClicked() {}
void UIGamePlay::OnButtonAddCoinTestClicked() {}
void UIGamePlay::ShowOthersUI() {}
void UIGamePlay::ShowUiItem(Engine::GameObject*, bool) {}

}  // namespace Tolvar::UI

/*
 * Runs the start-up sequence as two chained tasks beside a fixed-step timer. The first task fits
 * the camera and, after a wait, launches the second, which loads the base scene, requests the
 * gameplay scene with its activation held back and then turns the bar on. From there FixedUpdate
 * fills the bar and releases the held scene once it is full, while the task polls the same
 * operation every frame and hands over when it reports done. The two sides meet in countingTime
 * and loadSceneAsyncOperation.
 */
#include "BaseControllers/GameLoading.h"

#include "BaseControllers/GameManager.h"
#include "Data/Const.h"
#include "Data/GameSettings.h"
#include "Data/SceneName.h"
#include "Engine/Assets.h"
#include "Engine/Camera.h"
#include "Engine/Haptics.h"
#include "Engine/Time.h"

namespace Tolvar::UI {

using Controller::GameManager;
using Data::GameSettings;
using Data::SceneName;

namespace {
// The narrowest view, in world units, that still shows the board's middle
// columns.
constexpr float kMinVisibleWidth = 7.0f;
}  // namespace

void GameLoading::Awake() {
    if (textLoadingGo != nullptr) textLoadingGo->SetActive(false);
    if (sliderGO != nullptr) sliderGO->SetActive(false);
    countingTime = false;
    timeCounter = 0;
    SetFill(0);
}

void GameLoading::Start() {
    Engine::StartTask(*this, FirstActiveTask());
}

Engine::Task GameLoading::FirstActiveTask() {
    loadingState = LoadingState::Initialize;
    InitCamera();
    Engine::Haptics::Init();
    co_await Engine::Wait::Seconds(GameSettings::TimeWaitToLoadSceneGame);
    Engine::StartTask(*this, LoadingTask());
}

Engine::Task GameLoading::LoadingTask() {
    Engine::SceneManager::LoadSceneAsync(std::string(SceneName::BaseController),
                                         Engine::LoadSceneMode::Additive);
    // The base scene loads asynchronously; this pause gives its managers time to come up before
    // GameManager::Instance() is asked below.
    co_await Engine::Wait::Seconds(GameSettings::TimeWaitToLoadSceneGame);

    loadSceneAsyncOperation = Engine::SceneManager::LoadSceneAsync(
        std::string(SceneName::GamePlay), Engine::LoadSceneMode::Additive, false);
    // Without a game manager (it failed to come up) the short bar is the safe
    // choice: the player waits the least.
    GameManager* gameManager = GameManager::Instance();
    const bool firstOpen = gameManager == nullptr || gameManager->IsFirstOpen();
    loadingTime = firstOpen ? GameSettings::ShortLoadingTime : GameSettings::LongLoadingTime;
    co_await Engine::Wait::Seconds(GameSettings::TimeWaitToLoadSceneGame);

    // Raised only after loadingTime and the operation are set: with loadingTime still 0, the next
    // fixed step would fill the bar at once and end the count with no operation to release.
    countingTime = true;
    if (textLoadingGo != nullptr) textLoadingGo->SetActive(true);
    if (sliderGO != nullptr) sliderGO->SetActive(true);
    loadingState = LoadingState::CountingTime;

    while (true) {
        if (loadSceneAsyncOperation != nullptr && loadSceneAsyncOperation->IsDone()) {
            ActivateNextScene();
            co_return;
        }
        co_await Engine::Wait::NextFrame();
    }
}

void GameLoading::FixedUpdate() {
    if (!countingTime) return;
    timeCounter += Engine::Time::FixedDeltaTime();
    SetFill(loadingTime > 0 ? timeCounter / loadingTime : 1.0f);
    if (timeCounter >= loadingTime) {
        // The last step can overshoot (2.01 / 2.0 gives 1.005), so the fill is pinned to exactly
        // 1.
        SetFill(1);
        StopCountingTime();
    }
}

void GameLoading::StopCountingTime() {
    if (loadSceneAsyncOperation != nullptr) loadSceneAsyncOperation->SetAllowSceneActivation(true);
    countingTime = false;
}

void GameLoading::ActivateNextScene() {
    if (loadingState == LoadingState::GoToNextScene) return;
    loadingState = LoadingState::GoToNextScene;
    ++activationCount;
    // Gameplay becomes the active scene before the loading scene is unloaded, so the active scene
    // is not the one going away.
    Engine::SceneManager::SetActiveScene(std::string(SceneName::GamePlay));
    Engine::SceneManager::UnloadSceneAsync(std::string(SceneName::Loading));
    if (GameManager* gameManager = GameManager::Instance()) gameManager->OnLoadingFinished();
    Engine::Assets::FreeUnused();
}

void GameLoading::SetFill(float amount) {
    if (imageSliderFront != nullptr) imageSliderFront->fillAmount = amount;
}

float GameLoading::CameraSizeForAspect(float aspect) {
    const float width = aspect * Data::Const::DefaultOthoSize * 2.0f;
    // A view 3.5 units wide at the default size gets 7 / 3.5 = 2 times that size and so shows 7
    // units. A width of zero or less keeps the default, which also avoids dividing by zero.
    if (width >= kMinVisibleWidth || width <= 0) return Data::Const::DefaultOthoSize;
    return kMinVisibleWidth / width * Data::Const::DefaultOthoSize;
}

void GameLoading::InitCamera() {
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return;
    const float aspect = camera->Aspect();
    const float size = CameraSizeForAspect(aspect);
    GameSettings::SetMainCameraOrthographicSizeStarter(size);
    GameSettings::SetMainCameraOrthographicSize(size);
    GameSettings::SetMainCameraWidth(2.0f * size * aspect);
}

}  // namespace Tolvar::UI

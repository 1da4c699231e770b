#pragma once
// The first scene of the app: fits the camera to the screen, brings up the app-wide managers,
// loads the gameplay scene in the background behind a short progress bar and then hands over
// to it.

#include <memory>

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/SceneManager.h"
#include "Engine/Task.h"

namespace Tolvar::UI {

enum class LoadingState : int { Initialize = 0, CountingTime = 1, GoToNextScene = 2 };

class GameLoading : public Engine::Component {
  public:
    // Set by the scene builder.
    Engine::GameObject* textLoadingGo = nullptr;
    Engine::GameObject* sliderGO = nullptr;
    Engine::Image* imageSliderFront = nullptr;

    // Works out the shared camera values for the screen's aspect ratio; without a main camera
    // the values keep what they had.
    static void InitCamera();
    // The orthographic size that shows at least 7 world units across at `aspect`.
    static float CameraSizeForAspect(float aspect);

    LoadingState State() const { return loadingState; }
    float LoadingTime() const { return loadingTime; }
    bool CountingTime() const { return countingTime; }
    const std::shared_ptr<Engine::AsyncOperation>& LoadSceneAsyncOperation() const {
        return loadSceneAsyncOperation;
    }
    // How many times the hand-over to the gameplay scene actually ran (it must run once).
    int ActivationCount() const { return activationCount; }

    // Hands over to the gameplay scene; runs its steps only once.
    void ActivateNextScene();

  protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

  private:
    Engine::Task FirstActiveTask();
    Engine::Task LoadingTask();
    void StopCountingTime();
    void SetFill(float amount);

    std::shared_ptr<Engine::AsyncOperation> loadSceneAsyncOperation;
    float timeCounter = 0;
    float loadingTime = 0;
    bool countingTime = false;
    LoadingState loadingState = LoadingState::Initialize;
    int activationCount = 0;
};

}  // namespace Tolvar::UI

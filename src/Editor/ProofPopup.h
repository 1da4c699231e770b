#pragma once
// The popup that proves a level: a progress bar while the search runs a slice per frame, a
// Cancel button, then the answer ("Proven: N taps", "No way to win", "Too hard to prove") and
// an OK button. The answer goes to the caller the moment it is known, before the popup shows
// it, so the caller stores it at once.

#include <functional>
#include <memory>

#include "Editor/ProofOutcome.h"
#include "Editor/ProofRun.h"
#include "Engine/Button.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "Popup/ScenePopup.h"
#include "Utils/DataUtils/LevelData.h"

namespace Engine {
class Scene;
}

namespace Tolvar::Editor {

class ProofPopup : public UI::ScenePopup {
  public:
    static constexpr const char* SceneName = "ProofPopup";
    // How often the count of positions searched is written again while the search runs.
    static constexpr double CountEverySeconds = 0.25;

    // Opens the popup over the current screen and proves `level`. `done` is called once: with
    // the answer, or with Cancelled when the player cancels (the popup then closes) or when a
    // proof popup is already open. A popup that goes with its scene before an answer (the
    // screen beneath replaced) stops its search and calls nobody.
    static void Open(const LevelData& level, std::function<void(ProofOutcome)> done,
                     std::size_t maxStates = ProofRun::DefaultMaxStates);
    // Lists the popup's scene; once, as the program starts.
    static void Register();
    static void Build(Engine::Scene& scene);

    // Set by Build.
    Engine::Image* imageProgress = nullptr;
    Engine::Text* textStatus = nullptr;
    Engine::Button* buttonCancel = nullptr;
    Engine::Text* textButton = nullptr;

    void OnButtonCancelClicked();
    void OnBackKey() override { OnButtonCancelClicked(); }
    bool IsRunning() const { return run != nullptr && !run->Done(); }
    const ProofRun* Run() const { return run.get(); }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowAnswer();

    std::unique_ptr<ProofRun> run;
    std::function<void(ProofOutcome)> done;
    bool answered = false;
    double nextCountAt = 0;
};

}  // namespace Tolvar::Editor

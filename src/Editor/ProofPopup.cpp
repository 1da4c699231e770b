#include "Editor/ProofPopup.h"

#include <optional>
#include <string>
#include <utility>

#include "BaseControllers/SceneLoaderManager.h"
#include "Engine/Canvas.h"
#include "Engine/GameObject.h"
#include "Engine/ProcessState.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Sprite.h"
#include "Engine/Time.h"
#include "UI/SafeArea.h"
#include "UI/ScreenBuilder.h"

namespace Tolvar::Editor {

namespace {
// The level the next popup proves, from Open to the popup's start.
struct Pending {
    std::optional<LevelData> level;
    std::function<void(ProofOutcome)> done;
    std::size_t maxStates = ProofRun::DefaultMaxStates;
};

Pending& ThePending() {
    return Engine::ProcessState::Get<Pending>();
}

std::string Thousands(std::size_t n) {
    std::string digits = std::to_string(n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}
}  // namespace

void ProofPopup::Open(const LevelData& level, std::function<void(ProofOutcome)> done,
                      std::size_t maxStates) {
    // One proof at a time: a second request while a popup is up is answered at once, unproven.
    if (Engine::SceneManager::IsLoaded(SceneName)) {
        ProofOutcome refused;
        refused.board = ProofRun::BoardOf(level);
        if (done) done(refused);
        return;
    }
    Pending& pending = ThePending();
    pending.level = level;
    pending.done = std::move(done);
    pending.maxStates = maxStates;
    if (auto* loader = Controller::SceneLoaderManager::Instance())
        loader->LoadSceneAndActive(SceneName);
}

void ProofPopup::Register() {
    Engine::SceneManager::Register(SceneName, Build);
}

void ProofPopup::Build(Engine::Scene& scene) {
    using W = UI::ScreenKit;
    Engine::Camera* camera = W::CreatePopupCamera(scene);
    Engine::GameObject* root = &W::CreateCanvas(scene, "Canvas", "Popup", 60)->gameObject();
    auto* popup = root->AddComponent<ProofPopup>();
    popup->mainCamera = camera;

    UI::ScreenBuilder screen(SceneName);
    screen.AddBackdrop("Backdrop");
    screen.AddFill("SafeArea");
    screen.AddImage("Panel", "panel").In("SafeArea").Size({880, 760});
    screen.AddText("Title", "Prove")
        .In("SafeArea/Panel")
        .At({0, 250})
        .Size({760, 120})
        .Font(84)
        .Color(W::Gold)
        .Bold();
    screen.AddText("Status", "Searching...")
        .In("SafeArea/Panel")
        .At({0, 90})
        .Size({780, 100})
        .Font(56);
    screen.AddImage("Bar", "bar_bg").In("SafeArea/Panel").At({0, -40}).Size({700, 80});
    screen.AddImage("Fill", "bar_fill").In("SafeArea/Panel/Bar").Size({700, 80});
    screen.AddButton("ButtonCancel", "button_red")
        .In("SafeArea/Panel")
        .At({0, -230})
        .Size({420, 130})
        .Label("CANCEL")
        // At the press, not after the press animation: a cancel stops the search at once.
        .OnPressAtOnce([popup] { popup->OnButtonCancelClicked(); });
    const UI::ScreenBuilder::Built built = screen.Build(root);

    built.Object("SafeArea")->AddComponent<UI::SafeArea>();
    popup->popupPanelGO = built.Object("SafeArea/Panel");
    popup->textStatus = built.Get<Engine::Text>("SafeArea/Panel/Status");
    popup->imageProgress = built.Get<Engine::Image>("SafeArea/Panel/Bar/Fill");
    popup->imageProgress->fillMethod = Engine::Image::FillMethod::Horizontal;
    popup->imageProgress->fillOrigin = 0;
    popup->imageProgress->fillAmount = 0;
    popup->buttonCancel = built.Get<Engine::Button>("SafeArea/Panel/ButtonCancel");
    if (Engine::GameObject* label = built.Object("SafeArea/Panel/ButtonCancel")->FindChild("Label"))
        popup->textButton = label->GetComponent<Engine::Text>();
}

void ProofPopup::Start() {
    OnOpen(SceneName);
    Pending& pending = ThePending();
    done = std::move(pending.done);
    pending.done = nullptr;
    if (!pending.level) {
        // Opened without a level (not through Open): nothing to prove, nothing to answer.
        answered = true;
        if (textStatus != nullptr) textStatus->text = "Nothing to prove";
        return;
    }
    run = std::make_unique<ProofRun>(*pending.level, pending.maxStates);
    pending.level.reset();
    if (run->Done()) ShowAnswer();
}

void ProofPopup::Update() {
    if (answered || run == nullptr) return;
    // The search runs between frames, so the loop must not sleep while it goes on.
    Engine::Time::RequestFrame();
    if (run->Slice()) {
        ShowAnswer();
        return;
    }
    if (imageProgress != nullptr) imageProgress->fillAmount = run->Progress();
    // A new line of text is drawn anew (about a millisecond): a few times a second is enough.
    const double now = Engine::Time::GameTime();
    if (textStatus != nullptr && now >= nextCountAt) {
        nextCountAt = now + CountEverySeconds;
        textStatus->text = "Searching: " + Thousands(run->StatesExplored()) + " positions";
    }
}

void ProofPopup::ShowAnswer() {
    answered = true;
    const ProofOutcome outcome = run->Outcome();
    // The caller stores the answer before the player reads it.
    if (std::function<void(ProofOutcome)> answer = std::move(done)) answer(outcome);
    done = nullptr;
    if (imageProgress != nullptr) imageProgress->fillAmount = 1;
    if (textStatus != nullptr) textStatus->text = ProofRun::Text(outcome);
    if (textButton != nullptr) textButton->text = "OK";
    // Nothing left to stop: the button now only closes, in the colour of a plain close.
    if (buttonCancel != nullptr) {
        if (auto* picture = buttonCancel->gameObject().GetComponent<Engine::Image>())
            picture->sprite = Engine::Sprite("button_blue");
    }
}

void ProofPopup::OnButtonCancelClicked() {
    if (!answered && run != nullptr) {
        run->Cancel();
        answered = true;
        if (std::function<void(ProofOutcome)> answer = std::move(done)) answer(run->Outcome());
        done = nullptr;
    }
    OnClose();
}

void ProofPopup::OnDestroy() {
    // Gone with its scene before an answer (the screen beneath was replaced): the search stops
    // and nobody is called, for whoever asked may be gone with that screen.
    if (run != nullptr) run->Cancel();
    done = nullptr;
}

}  // namespace Tolvar::Editor

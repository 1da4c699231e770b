/*
 * Shows the stored levels as a list and leads from it to editing, playing, deleting and proving.
 * Refresh is the centre: it reads the store into two parallel vectors, shown and levels, and
 * starts the MakeEntries task, which builds the rows in batches. A code from the clipboard or a
 * waiting link goes to OpenReceived, which has ReceivedLevels keep it, refreshes, then runs Prove,
 * whose outcome refreshes once more. Callbacks that need the screen after a popup or the clipboard
 * answers hold a Ref and test it first.
 */
#include "Editor/MyLevelsScreen.h"

#include "BaseControllers/SceneLoaderManager.h"
#include "Core/SceneInstance.h"
#include "Data/SceneName.h"
#include "Editor/BoardPicture.h"
#include "Editor/DeleteLevelPopup.h"
#include "Editor/EditorScreen.h"
#include "Editor/LevelEditing.h"
#include "Editor/MyLevelStore.h"
#include "Editor/ProofPopup.h"
#include "Editor/ReceivedLevels.h"
#include "Editor/TestPlay.h"
#include "Editor/WholeCanvas.h"
#include "Engine/GridFullRow.h"
#include "Engine/GridLayoutGroup.h"
#include "Engine/Prefab.h"
#include "Engine/SceneManager.h"
#include "Engine/ShareSheet.h"
#include "Share/IncomingLink.h"
#include "UI/SafeArea.h"
#include "UI/ScreenBuilder.h"

namespace Tolvar::Editor {

using W = UI::ScreenKit;

namespace {
constexpr Engine::Vec2 kViewport{900, 1180};
constexpr Engine::Vec2 kEntry{900, 210};
constexpr float kPicture = 186;
constexpr Engine::Color kSoft{0.78f, 0.84f, 1.0f, 1};
constexpr Engine::Color kProven{0.55f, 1.0f, 0.62f, 1};
}  // namespace

void MyLevelsScreen::Build(Engine::Scene& scene) {
    Engine::Camera* camera = W::CreatePopupCamera(scene);
    Engine::Canvas* canvas = W::CreateCanvas(scene, "Canvas", "Popup", 42);
    Engine::GameObject* root = &canvas->gameObject();
    root->AddComponent<WholeCanvas>();
    auto* popup = root->AddComponent<MyLevelsScreen>();
    popup->mainCamera = camera;

    UI::ScreenBuilder screen("MyLevels");
    screen.AddTallPanel(Title, [popup] { popup->OnButtonCloseClicked(); })
        .At({-40, 700})
        .Size({640, 120})
        .Font(84);
    screen.AddButton("ButtonNewLevel", "button_green")
        .In("SafeArea/Panel")
        .At({-228, 555})
        .Size({436, 130})
        .Label("New level")
        .OnPress([popup] { popup->OnButtonNewLevelClicked(); });
    screen.AddButton("ButtonOpenCode", "button_blue")
        .In("SafeArea/Panel")
        .At({228, 555})
        .Size({436, 130})
        .Label("Open a code")
        .OnPress([popup] { popup->OnButtonOpenCodeClicked(); });
    screen.AddText("Message", "")
        .In("SafeArea/Panel")
        .At({0, 455})
        .Size({900, 64})
        .Font(42)
        .Color(kSoft);
    screen.AddList("Viewport").In("SafeArea/Panel").At({0, -180}).Size(kViewport);
    screen.AddGrid("Content").In("SafeArea/Panel/Viewport");
    // Parts are found by path from here on, so a name or an In parent changed above must be
    // changed below too.
    const UI::ScreenBuilder::Built built = screen.Build(root);

    built.Object("SafeArea")->AddComponent<UI::SafeArea>();
    popup->popupPanelGO = built.Object("SafeArea/Panel");
    popup->message = built.Get<Engine::Text>("SafeArea/Panel/Message");
    popup->content = built.Object("SafeArea/Panel/Viewport/Content");
    auto* grid = popup->content->GetComponent<Engine::GridLayoutGroup>();
    grid->constraintCount = 1;
    grid->cellSize = kEntry;
    grid->spacing = {0, 18};
}

void MyLevelsScreen::Open() {
    if (auto* loader = Controller::SceneLoaderManager::Instance()) {
        loader->LoadSceneAndActive(SceneName);
    }
}

MyLevelsScreen* MyLevelsScreen::Instance() {
    return Core::SceneInstance<MyLevelsScreen>::Get();
}

void MyLevelsScreen::Awake() {
    // Taken here and given back in OnDestroy, so that Instance finds the screen for a link that
    // arrives while it stands.
    Core::SceneInstance<MyLevelsScreen>::Take(this);
    ScenePopup::Awake();
}

void MyLevelsScreen::OnDestroy() {
    Core::SceneInstance<MyLevelsScreen>::Release(this);
}

void MyLevelsScreen::Start() {
    // Shown at once: a panel growing in would draw its whole list again at every size.
    OnOpenImmediately(SceneName);
    // The list is filled even when a link waits, as a refused code leaves OpenReceived without a
    // refresh.
    Refresh();
    TakeIncoming();
}

// Own and received levels share one run of ids, so the numbers in a group may skip: "Level 3" is
// followed by "Level 1" when 2 was received.
std::string MyLevelsScreen::TitleOf(int id, const EditorLevel& level) {
    return std::string(level.received ? "Received " : "Level ") + std::to_string(id);
}

std::string MyLevelsScreen::SizeLineOf(const EditorLevel& level) {
    return level.SizeText() + "   " + std::to_string(level.timer) + " s";
}

void MyLevelsScreen::Refresh() {
    // The old task must stop first: it reads shown and levels by index across frames, and both are
    // cleared below.
    making.Stop();
    for (Engine::GameObject* child : std::vector<Engine::GameObject*>(content->Children())) {
        Engine::Destroy(child);
    }
    shown.clear();
    levels.clear();
    listed = false;
    // Own levels first, then the received ones, each newest first.
    std::vector<MyLevelStore::Entry> stored = MyLevelStore::List();
    // A stable partition keeps newest first within each group: 5 received, 4 own, 3 received, 2
    // own becomes 4, 2, 5, 3.
    std::stable_partition(stored.begin(), stored.end(),
                          [](const MyLevelStore::Entry& entry) { return !entry.level.received; });
    for (MyLevelStore::Entry& entry : stored) {
        // The texts are made before the level is moved away. Both vectors must grow together, as
        // MakeEntries and OnEntryPressed use one index for the two.
        shown.push_back({entry.id, entry.level.received, TitleOf(entry.id, entry.level),
                         SizeLineOf(entry.level), entry.level.ProofText(), entry.level.stars});
        levels.push_back(std::move(entry.level));
    }
    making = Engine::StartTask(*this, MakeEntries());
}

Engine::Task MyLevelsScreen::MakeEntries() {
    // Own levels come first, so a received one in front means there are no own levels; the empty
    // text then stands above the received heading.
    if (shown.empty() || shown.front().received) MakeHeading("Empty", EmptyText);
    int made = 0;
    bool headed = false;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].received && !headed) {
            MakeHeading("ReceivedHeading", ReceivedHeading);
            headed = true;
        }
        MakeEntry(shown[i], levels[i]);
        // Gives the frame back after each batch of EntriesPerFrame rows, so that a long list does
        // not hold up a single frame.
        if (++made % EntriesPerFrame == 0) co_await Engine::Wait::NextFrame();
    }
    // Stays false when the task is stopped early, so it is true just for a finished list.
    listed = true;
}

void MyLevelsScreen::MakeHeading(const std::string& name, const std::string& text) {
    const float height = text.find('\n') != std::string::npos ? 150.0f : 90.0f;
    Engine::Text* heading =
        W::Caption(content, name, text, {0, 0}, {kEntry.x, height}, 50, W::Gold, true);
    heading->gameObject().AddComponent<Engine::GridFullRow>()->height = height;
}

void MyLevelsScreen::MakeEntry(const Shown& entry, const EditorLevel& level) {
    const std::string name = "Level" + std::to_string(entry.id);
    UI::ScreenBuilder row("MyLevelsEntry");
    // Copied, because the press handlers run after this call, when the entry may be gone from
    // shown.
    const int id = entry.id;
    row.AddButton(name, "text_box").Size(kEntry).OnPress([this, id] { OnEntryPressed(id); });
    row.AddRect("Picture").In(name).At({-340, 0}).Size({kPicture, kPicture});
    row.AddText("Title", entry.title).In(name).At({50, 52}).Size({520, 66}).Font(52).Bold();
    row.AddText("Size", entry.size).In(name).At({50, -8}).Size({520, 54}).Font(40).Color(kSoft);
    row.AddText("Proof", entry.proof)
        .In(name)
        .At({50, -64})
        .Size({520, 54})
        .Font(40)
        .Color(level.IsProven() ? kProven : kSoft);
    for (int star = 0; star < 3; ++star) {
        row.AddImage("Star" + std::to_string(star + 1), "star")
            .In(name)
            .At({290 + 58.0f * static_cast<float>(star), 52})
            .Size({52, 52})
            .Color(star < entry.stars ? W::Gold : Engine::Color{0.3f, 0.34f, 0.5f, 1});
    }
    // Removing asks first; the entry's own press is not taken by this button.
    const std::string title = entry.title;
    row.AddButton("Delete", "button_red")
        .In(name)
        .At({366, -40})
        .Size({100, 90})
        .Icon("icon_close")
        .OnPress([this, id, title] { OnDeletePressed(id, title); });
    const UI::ScreenBuilder::Built built = row.Build(content);
    for (const char* text : {"Title", "Size", "Proof"}) {
        built.Get<Engine::Text>(name + "/" + text)->alignment = Engine::Text::Align::Left;
    }
    BoardPicture::Draw(built.Object(name + "/Picture"), level, kPicture);
}

void MyLevelsScreen::ShowMessage(const std::string& text) {
    if (message != nullptr) message->text = text;
}

void MyLevelsScreen::OnButtonNewLevelClicked() {
    // The level is in the store before the editor opens, which is why handing over the id is
    // enough.
    const LevelEditing editing = LevelEditing::New();
    EditorScreen::Open(editing.Id());
}

void MyLevelsScreen::OnDeletePressed(int id, const std::string& title) {
    Engine::Ref<MyLevelsScreen> self(this);
    DeleteLevelPopup::Open(id, title, [self] {
        if (self) self->Refresh();
    });
}

void MyLevelsScreen::OnButtonOpenCodeClicked() {
    // The clipboard may answer after a frame (a browser asks the player first).
    Engine::Ref<MyLevelsScreen> self(this);
    Engine::ShareSheet::ReadClipboard([self](std::optional<std::string> text) {
        if (!self) return;
        if (!text || LevelData::IsBlank(*text)) {
            self->ShowMessage(NothingToPaste);
            return;
        }
        self->OpenReceived(*text);
    });
}

void MyLevelsScreen::TakeIncoming() {
    if (std::optional<std::string> code = Share::IncomingLink::Take("l")) OpenReceived(*code);
}

void MyLevelsScreen::OnButtonCloseClicked() {
    making.Stop();
    // Back from playing a received level the list stands alone: home comes in its place.
    if (!Engine::SceneManager::IsLoaded(Data::SceneName::Home)) {
        if (auto* loader = Controller::SceneLoaderManager::Instance()) loader->BackToHomeScene();
        return;
    }
    OnClose();
}

// Received levels are played and own ones edited; an id that is not in shown does nothing.
void MyLevelsScreen::OnEntryPressed(int id) {
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].id != id) continue;
        if (!shown[i].received) {
            EditorScreen::Open(id);
        } else {
            Play(id, levels[i]);
        }
        return;
    }
}

// A level without a proof passes -1 as its tap count, so that its stored taps are not taken for a
// proven number.
void MyLevelsScreen::Play(int id, const EditorLevel& level) {
    // No coins and no progress; the stars are kept with the level, and the list comes back.
    TestPlay::Start(
        level.ToLevelData(), level.IsProven() ? level.proof.taps : -1,
        [id](int stars, int /*taps*/) {
            // Opened anew from the store by id, since this screen may be gone when the attempt
            // ends; if the level cannot be read by then, the stars are dropped.
            if (std::optional<LevelEditing> played = LevelEditing::Open(id))
                played->KeepStars(stars);
        },
        SceneName, TitleOf(id, level));
}

void MyLevelsScreen::Prove(int id) {
    std::optional<EditorLevel> level = MyLevelStore::Read(id);
    if (!level) return;
    // Taken before the popup opens, so that the outcome is stored with the board it was worked out
    // for, even if the level changes meanwhile.
    const std::string provenOf = level->CatalogueLine();
    Engine::Ref<MyLevelsScreen> self(this);
    ProofPopup::Open(level->ToLevelData(), [self, id, provenOf](ProofOutcome outcome) {
        // Stands before the test of self: the outcome is handed on even when the screen has gone,
        // while the lines after it need the screen.
        ReceivedLevels::StoreProof(id, outcome, provenOf);
        if (!self) return;
        self->ShowMessage("");
        self->Refresh();
    });
}

void MyLevelsScreen::OpenReceived(std::string_view text) {
    const ReceivedLevels::Received received = ReceivedLevels::Receive(text);
    // Stored ids start at 1, which leaves 0 free to mean a refused code.
    if (received.id == 0) {
        ShowMessage(received.refusal);
        return;
    }
    ShowMessage(received.alreadyKept ? "Received before: proving it again"
                                     : "Received: proving it");
    // Puts the received level in the list before the proof starts, so it does not depend on the
    // proof's outcome to appear.
    Refresh();
    // Proven again here, whatever the link claims.
    Prove(received.id);
}

}  // namespace Tolvar::Editor

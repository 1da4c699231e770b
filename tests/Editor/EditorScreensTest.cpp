// My levels and the editor as a player reaches them: home's "Create", a new level made by
// touch with the palette, undo and redo, and the list showing what was made.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BaseControllers/CoinManager.h"
#include "Data/SceneName.h"
#include "Editor/DeleteLevelPopup.h"
#include "Editor/EditorFeature.h"
#include "Editor/EditorScreen.h"
#include "Editor/IncomingLevel.h"
#include "Editor/MyLevelStore.h"
#include "Editor/MyLevelsScreen.h"
#include "Editor/PiecePalette.h"
#include "Editor/ProofPopup.h"
#include "Editor/TestPlay.h"
#include "Editor/WholeCanvas.h"
#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/Input.h"
#include "Engine/Platform/RecordingShareSheet.h"
#include "Engine/Prefab.h"
#include "Engine/RectTransform.h"
#include "Engine/SceneManager.h"
#include "Engine/ShareSheet.h"
#include "Engine/Text.h"
#include "GamePlay/Controllers/BoardController.h"
#include "Popup/LevelWinPopup.h"
#include "Share/IncomingLink.h"
#include "Share/LevelCode.h"
#include "Share/LevelLink.h"
#include "Support/CommitCountingStore.h"
#include "Support/HomeWorld.h"

namespace Tolvar::Tests {
namespace {

namespace fs = std::filesystem;
using Editor::EditorScreen;
using Editor::MyLevelsScreen;
using Kind = Editor::PiecePalette::Kind;

// Drives the real screens through presses and stepped frames. `Start` builds the game on a store
// that counts its commits, and `SetUp` installs a share sheet that records offers, so tests can
// check what was written and what was shared. The press, wait and lookup helpers below build on
// each other and find objects by name.
class EditorScreens : public HomeWorld {
  protected:
    void SetUp() override {
        HomeWorld::SetUp();
        // A received link waits in static state that outlives a test, so it is cleared here and
        // again in `TearDown`; otherwise the next test could open My levels by itself.
        Share::IncomingLink::Reset();
        auto backend = std::make_unique<Engine::Platform::RecordingShareSheet>();
        // The pointer is taken before ownership moves to `ShareSheet`. It is only borrowed, so use
        // it only while this backend is installed.
        shareSheet = backend.get();
        Engine::ShareSheet::Install(std::move(backend));
    }
    void TearDown() override {
        Engine::ShareSheet::Install(nullptr);
        Share::IncomingLink::Reset();
        HomeWorld::TearDown();
    }
    // The game as the program starts it, with the feature installed.
    void Start() {
        auto store = std::make_unique<TestSupport::CommitCountingStore>();
        // Borrowed in the same way: the app's backends own the store, and the pointer serves for
        // counting only while that app lives.
        counted = store.get();
        // `screen` and `drawFrames` are read here, so a test that wants another shape or real
        // frames must set them before it calls `Start` or `StartAtHome`.
        MakeApp(screen, drawFrames, Data::RunningMode::Production, std::move(store));
        Launch();
        Editor::ProofPopup::Register();
        Editor::EditorFeature::Install();
    }
    void StartAtHome() {
        Start();
        // The game starts on its level and not at home, so that level has to be up before `GoHome`
        // can leave it.
        ASSERT_TRUE(WaitForLevel());
        GoHome();
    }
    Engine::Platform::RecordingShareSheet* shareSheet = nullptr;
    TestSupport::CommitCountingStore* counted = nullptr;
    // Counts the commits since the store was made. Tests take the count just before an action and
    // compare afterwards, as starting the game and creating levels may have written too.
    std::size_t CommitCount() const { return counted->Commits().size(); }
    MyLevelsScreen* OpenMyLevels() {
        Engine::GameObject* create = HomeObject(Editor::EditorFeature::HomeButtonName);
        // GoogleTest's ASSERT macros need a function that returns nothing, so this helper reports
        // with EXPECT and returns null, and each caller asserts the pointer.
        EXPECT_NE(create, nullptr);
        if (create == nullptr) return nullptr;
        PressButton(create);
        // The condition stores the screen it finds, so once the wait succeeds `list` points at a
        // screen whose entries have all been made.
        MyLevelsScreen* list = nullptr;
        EXPECT_TRUE(StepUntil(
            [&] { return (list = MyLevelsScreen::Instance()) != nullptr && list->IsListed(); }, 3));
        StepSeconds(0.6);  // the panel's opening
        return list;
    }
    EditorScreen* WaitForEditor() {
        EditorScreen* editor = nullptr;
        EXPECT_TRUE(StepUntil(
            [&] {
                // The screen can be found before it holds a level, and callers use `Editing()` at
                // once, so the wait covers both.
                return (editor = EditorScreen::Instance()) != nullptr &&
                       editor->Editing() != nullptr;
            },
            3));
        return editor;
    }
    // By name, or by a path of names ("WidthStep/More").
    static Engine::GameObject* In(Engine::GameObject* root, const std::string& path) {
        Engine::GameObject* at = root;
        std::size_t from = 0;
        while (at != nullptr && from <= path.size()) {
            // With no slash left, `find` gives the largest value, and `min` turns it into the
            // path's length. For "WidthStep/More" the parts are 0 to 9 and 10 to 14; `from` then
            // becomes 15, past the length of 14, and the loop ends.
            const std::size_t slash = std::min(path.find('/', from), path.size());
            at = FindDeep(at, path.substr(from, slash - from));
            from = slash + 1;
        }
        return at;
    }
    void PressIn(Engine::GameObject* root, const std::string& name) {
        Engine::GameObject* object = In(root, name);
        ASSERT_NE(object, nullptr) << name;
        PressUi(object);
        // The press is handled by stepped frames, so callers can look at its result as soon as
        // this returns.
        Step(2);
    }
    static std::string TextOf(Engine::GameObject* root, const std::string& name) {
        Engine::GameObject* object = In(root, name);
        // A missing object gives a text of its own, so the caller's comparison fails with a
        // readable message instead of a null access.
        return object != nullptr ? object->GetComponent<Engine::Text>()->text : "(none)";
    }
    // Needs a renderer, so tests that call it set `drawFrames` before starting. The step first
    // lets the picture show the latest change.
    void Shoot(const std::string& name) {
        const fs::path folder = fs::path(LUMORA_BINARY_DIR) / "screenshots";
        fs::create_directories(folder);
        Step();
        ASSERT_NE(app->Renderer(), nullptr);
        EXPECT_TRUE(
            app->Renderer()->SaveScreenshot((folder / ("editor_" + name + ".png")).string()));
    }
};

TEST_F(EditorScreens, ALevelMadeByTouchIsStoredAndListed) {
    drawFrames = true;
    StartAtHome();
    MyLevelsScreen* list = OpenMyLevels();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->Entries().empty());
    Shoot("my_levels_empty");

    PressIn(&list->gameObject(), "ButtonNewLevel");
    StepSeconds(0.2);
    EditorScreen* editor = WaitForEditor();
    ASSERT_NE(editor, nullptr);
    Engine::GameObject* root = &editor->gameObject();
    const int id = editor->Editing()->Id();
    // The store starts empty, so the first level made gets id 1; the entry name "Level1" and the
    // title "Level 1" below rest on it.
    EXPECT_EQ(id, 1);

    // A blue source facing right on (0, 0), a straight block on (0, 3), a blue crystal on (0, 5).
    PressIn(root, "KindSource");
    // The colour buttons are numbered one above the colour: "Colour0" is none (-1) and "Colour2"
    // is colour 1, the blue written in the line below.
    PressIn(root, "Colour2");
    PressIn(root, "Facing");
    EXPECT_EQ(editor->Tool().facing, 1);
    PressUi(editor->CellObject(0, 0));
    Step(2);
    // The tool keeps its facing when the kind changes, so the straight block goes down at facing
    // 1, as set for the source. One turn later makes it the 2 in the expected line.
    PressIn(root, "KindStraight");
    PressIn(root, "Colour0");
    PressUi(editor->CellObject(0, 3));
    Step(2);
    PressIn(root, "KindCrystal");
    // The straight block left the tool without a colour. Choosing the crystal moves it to colour
    // 0, and pressing "Colour0" then changes nothing but the message.
    EXPECT_EQ(editor->Tool().colour, 0) << "a crystal takes a colour: red for none";
    PressIn(root, "Colour0");
    EXPECT_EQ(editor->Tool().colour, 0) << "no colourless crystal";
    EXPECT_EQ(TextOf(root, "Message"), "A source or a crystal has a colour");
    PressIn(root, "Colour2");
    PressUi(editor->CellObject(0, 5));
    Step(2);
    // A crate placed, then taken away by undo, then put back by redo.
    PressIn(root, "KindCrate");
    // The tool still holds blue, but the crate is written with facing 0 and colour -1.
    PressUi(editor->CellObject(4, 4));
    Step(2);
    ASSERT_EQ(editor->Editing()->Level().pieces.size(), 4u);
    PressIn(root, "ButtonUndo");
    EXPECT_EQ(editor->Editing()->Level().pieces.size(), 3u);
    PressIn(root, "ButtonRedo");
    EXPECT_EQ(editor->Editing()->Level().pieces.size(), 4u);
    // A gate pair on column 2, a turn of the straight block, a wider board, a longer countdown.
    PressIn(root, "KindGates");
    // Checked before the press, since the gate's object is looked up by its row and column and the
    // lookup can give null.
    ASSERT_NE(editor->GateObject({0, 2}), nullptr);
    PressUi(editor->GateObject({0, 2}));
    Step(2);
    PressIn(root, "KindTurn");
    PressUi(editor->CellObject(0, 3));
    Step(2);
    // One press adds a column, 6 to 7, and one press of the countdown's button adds ten seconds,
    // 120 to 130.
    PressIn(root, "WidthStep/More");
    PressIn(root, "TimerStep/More");
    Shoot("editor_palette");

    const Editor::EditorLevel& made = editor->Editing()->Level();
    // Pieces stand in the order they were placed: turning the straight block left it second, and
    // redo put the crate back at the end. The last field is the gate pair on column 2.
    EXPECT_EQ(made.CatalogueLine(), "0|7|6|130|0,0,10,1,1;0,3,3,2,-1;0,5,0,0,1;4,4,40,0,-1|0,2");
    // Nothing was pressed to save. An absent level compares unequal to `made`, so this also fails
    // if the store has none.
    EXPECT_EQ(Editor::MyLevelStore::Read(id), made) << "every change was stored";

    PressIn(root, "ButtonClose");
    ASSERT_TRUE(
        StepUntil([] { return !Engine::SceneManager::IsLoaded(EditorScreen::SceneName); }, 3));
    // My levels stayed open beneath the editor, so `list` still holds. Its old, empty listing may
    // count as listed, so the wait also asks for an entry.
    ASSERT_TRUE(StepUntil([&] { return list->IsListed() && !list->Entries().empty(); }, 3));
    ASSERT_EQ(list->Entries().size(), 1u);
    EXPECT_EQ(list->Entries()[0].title, "Level 1");
    EXPECT_EQ(list->Entries()[0].size, "7 x 6   130 s");
    EXPECT_EQ(list->Entries()[0].proof, "Not proven");
    EXPECT_NE(In(&list->gameObject(), "Level1"), nullptr);
    Shoot("my_levels_one");
}

// Declared here because tests above its definition use it.
Editor::EditorLevel TwoTapLevel();

// The entry's delete button asks first: keeping changes nothing, deleting removes the level (own
// or received) in one write and the list shows it gone.
TEST_F(EditorScreens, DeletingALevelAsksFirstThenRemovesItInOneWrite) {
    drawFrames = true;
    StartAtHome();
    Editor::EditorLevel received = TwoTapLevel();
    received.received = true;
    const int own = Editor::MyLevelStore::Create(TwoTapLevel());
    const int came = Editor::MyLevelStore::Create(received);
    MyLevelsScreen* list = OpenMyLevels();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Entries().size(), 2u);
    // Up means that the popup exists and has been given its level: ids start at 1, so 0 stands for
    // none yet.
    const auto popupUp = [] {
        auto* up = Engine::FindObjectOfType<Editor::DeleteLevelPopup>();
        return up != nullptr && up->LevelId() != 0;
    };
    const auto popupGone = [] {
        return !Engine::SceneManager::IsLoaded(Editor::DeleteLevelPopup::SceneName);
    };

    // Each entry has a button named "Delete", so the path goes through the entry to press the
    // right one.
    PressIn(&list->gameObject(), "Level" + std::to_string(own) + "/Delete");
    ASSERT_TRUE(StepUntil(popupUp, 2));
    EXPECT_FALSE(Engine::SceneManager::IsLoaded(EditorScreen::SceneName))
        << "the delete button is not the entry's press";
    auto* popup = Engine::FindObjectOfType<Editor::DeleteLevelPopup>();
    EXPECT_EQ(popup->LevelId(), own);
    StepSeconds(0.6);
    Shoot("delete_confirmation");
    EXPECT_EQ(TextOf(&popup->gameObject(), "Description"),
              Editor::DeleteLevelPopup::DescriptionOf("Level " + std::to_string(own)));
    // Counted with the popup already open, so only what the answer writes can make a difference.
    std::size_t before = CommitCount();
    PressIn(&popup->gameObject(), "ButtonKeep");
    ASSERT_TRUE(StepUntil(popupGone, 3));
    EXPECT_EQ(CommitCount(), before) << "kept: nothing written";
    EXPECT_TRUE(Editor::MyLevelStore::Read(own).has_value());
    // The back key keeps it too, and leaves My levels open beneath.
    PressIn(&list->gameObject(), "Level" + std::to_string(own) + "/Delete");
    ASSERT_TRUE(StepUntil(popupUp, 2));
    StepSeconds(0.6);
    Engine::Input::InjectKey(Engine::Key::Back);
    ASSERT_TRUE(StepUntil(popupGone, 3));
    // Still compared with the count from before the first refusal, so the two refusals together
    // wrote nothing.
    EXPECT_EQ(CommitCount(), before);
    EXPECT_TRUE(Engine::SceneManager::IsLoaded(MyLevelsScreen::SceneName));

    for (int id : {own, came}) {
        PressIn(&list->gameObject(), "Level" + std::to_string(id) + "/Delete");
        ASSERT_TRUE(StepUntil(popupUp, 2)) << id;
        StepSeconds(0.6);
        before = CommitCount();
        // The popup is looked up anew each time, because the one found earlier went away with its
        // scene.
        PressIn(&Engine::FindObjectOfType<Editor::DeleteLevelPopup>()->gameObject(),
                "ButtonDelete");
        ASSERT_TRUE(StepUntil(popupGone, 3)) << id;
        // Exactly one commit more: removing a level, own or received, must not be spread over
        // several writes that a stop could leave half done.
        EXPECT_EQ(CommitCount(), before + 1) << id;
        EXPECT_FALSE(Editor::MyLevelStore::Read(id).has_value()) << id;
        // The store loses the level before the list is seen to follow, so the wait is for a
        // finished listing in which this entry has no object.
        ASSERT_TRUE(StepUntil(
            [&] {
                return list->IsListed() &&
                       In(&list->gameObject(), "Level" + std::to_string(id)) == nullptr;
            },
            3))
            << id;
    }
    EXPECT_TRUE(list->Entries().empty());
    EXPECT_TRUE(Editor::MyLevelStore::Ids().empty());
}

// "New level" stores a level at once; closed untouched it goes again, in one write, and does
// not pile up. A level with a change stays.
TEST_F(EditorScreens, ANewLevelClosedUntouchedIsNotKept) {
    StartAtHome();
    MyLevelsScreen* list = OpenMyLevels();
    ASSERT_NE(list, nullptr);
    // The untouched round comes first and leaves the store empty, so the changed level in the
    // second round is the only entry expected.
    for (bool change : {false, true}) {
        PressIn(&list->gameObject(), "ButtonNewLevel");
        StepSeconds(0.2);
        EditorScreen* editor = WaitForEditor();
        ASSERT_NE(editor, nullptr);
        const int id = editor->Editing()->Id();
        ASSERT_TRUE(Editor::MyLevelStore::Read(id).has_value());
        if (change) PressIn(&editor->gameObject(), "TimerStep/More");
        // Taken after the change, whose own write was made when the button was pressed. Closing
        // then adds one commit for the untouched level, its removal, and none for the changed one.
        const std::size_t before = CommitCount();
        PressIn(&editor->gameObject(), "ButtonClose");
        ASSERT_TRUE(
            StepUntil([] { return !Engine::SceneManager::IsLoaded(EditorScreen::SceneName); }, 3));
        const std::size_t shown = change ? 1u : 0u;
        ASSERT_TRUE(
            StepUntil([&] { return list->IsListed() && list->Entries().size() == shown; }, 3))
            << change;
        EXPECT_EQ(Editor::MyLevelStore::Read(id).has_value(), change) << change;
        EXPECT_EQ(CommitCount(), before + (change ? 0u : 1u)) << change;
    }
}

// A long list is made a few entries a frame, newest first.
TEST_F(EditorScreens, ALongListIsMadeOverSeveralFramesNewestFirst) {
    StartAtHome();
    for (int i = 0; i < 12; ++i) {
        Editor::EditorLevel level;
        // Countdowns of 30 to 41 make twelve different levels; the store numbers them 1 to 12 in
        // the order they are made.
        level.timer = 30 + i;
        Editor::MyLevelStore::Create(level);
    }
    PressButton(HomeObject(Editor::EditorFeature::HomeButtonName));
    MyLevelsScreen* list = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (list = MyLevelsScreen::Instance()) != nullptr; }, 3));
    ASSERT_TRUE(StepUntil([&] { return list->Entries().size() == 12; }, 1));
    // `Entries()` holds all twelve while their objects are still being made, so this counts the
    // objects. Destroyed ones are left out, because after a refresh an old entry may still be
    // found by name.
    const auto made = [&] {
        std::size_t count = 0;
        for (const auto& entry : list->Entries()) {
            Engine::GameObject* object =
                In(&list->gameObject(), "Level" + std::to_string(entry.id));
            count += object != nullptr && !object->IsDestroyed();
        }
        return count;
    };
    list->Refresh();  // as it is made when the screen opens, or comes back from the editor
    // No frame is stepped after `Refresh`, so this is the batch made within the call itself. The
    // test needs `EntriesPerFrame` to stay below 12, or the list would already be complete here.
    EXPECT_EQ(made(), static_cast<std::size_t>(MyLevelsScreen::EntriesPerFrame));
    EXPECT_FALSE(list->IsListed());
    ASSERT_TRUE(StepUntil([&] { return list->IsListed(); }, 1));
    EXPECT_EQ(made(), 12u);
    for (int i = 0; i < 12; ++i) {
        // The highest id is the newest: index 0 holds 12 and index 11 holds 1.
        EXPECT_EQ(list->Entries()[static_cast<std::size_t>(i)].id, 12 - i);
    }
}

// Won in two taps: each straight block across the beam turned once.
Editor::EditorLevel TwoTapLevel() {
    Editor::EditorLevel level;
    level.Place(*Editor::PiecePalette::PieceOf(Kind::Source, 1, 1, 2, 0));
    level.Place(*Editor::PiecePalette::PieceOf(Kind::Straight, -1, 0, 2, 2));
    level.Place(*Editor::PiecePalette::PieceOf(Kind::Straight, -1, 0, 2, 3));
    level.Place(*Editor::PiecePalette::PieceOf(Kind::Crystal, 1, 0, 2, 5));
    level.Place(*Editor::PiecePalette::PieceOf(Kind::Crate, -1, 0, 4, 1));
    level.ToggleGate({0, 4});
    return level;
}

// Prove in the editor: the answer is stored with the level the moment it is known, and a change
// afterwards leaves the level unproven.
TEST_F(EditorScreens, ProvingStoresTheAnswerWithTheLevelAndAChangeLosesIt) {
    drawFrames = true;
    StartAtHome();
    // Put straight into the store before My levels opens, so the list already shows it.
    const int id = Editor::MyLevelStore::Create(TwoTapLevel());
    MyLevelsScreen* list = OpenMyLevels();
    ASSERT_NE(list, nullptr);
    PressIn(&list->gameObject(), "Level" + std::to_string(id));
    StepSeconds(0.2);
    EditorScreen* editor = WaitForEditor();
    ASSERT_NE(editor, nullptr);
    Engine::GameObject* root = &editor->gameObject();
    EXPECT_EQ(TextOf(root, "Proof"), "Not proven");

    PressIn(root, "ButtonProve");
    Editor::ProofPopup* popup = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] { return (popup = Engine::FindObjectOfType<Editor::ProofPopup>()) != nullptr; }, 2));
    Shoot("proof_in_progress");
    // Waits on the editor's level and not on the popup. The checks that follow run without another
    // frame, which shows that the answer is in the store and on the label while the popup is still
    // open.
    ASSERT_TRUE(StepUntil([&] { return editor->Editing()->Level().IsProven(); }, 5));
    EXPECT_EQ(Editor::MyLevelStore::Read(id)->ProofText(), "Proven: 2 taps");
    EXPECT_EQ(TextOf(root, "Proof"), "Proven: 2 taps");
    StepSeconds(0.5);
    Shoot("proof_answer");
    popup->OnButtonCancelClicked();  // its OK, once answered
    ASSERT_TRUE(
        StepUntil([] { return Engine::FindObjectOfType<Editor::ProofPopup>() == nullptr; }, 3));

    PressIn(root, "KindCrate");
    // The crate lands on a free cell away from the beam, so two taps would still win; the proof
    // goes all the same, because it belongs to the exact board.
    PressUi(editor->CellObject(5, 5));
    Step(2);
    EXPECT_EQ(TextOf(root, "Proof"), "Not proven");
    EXPECT_FALSE(Editor::MyLevelStore::Read(id)->IsProven());
}

// Test in the editor plays the level in the game scene: its win's stars are kept with the level
// (in the win's one write), no coins are paid, and the editor comes back on the level.
TEST_F(EditorScreens, TestPlayKeepsTheStarsWithTheLevelAndPaysNoCoins) {
    StartAtHome();
    const int id = Editor::MyLevelStore::Create(TwoTapLevel());
    // Opened directly and not through My levels, so no list lies beneath the editor; this decides
    // where closing it leads at the end.
    EditorScreen::Open(id);
    EditorScreen* editor = WaitForEditor();
    ASSERT_NE(editor, nullptr);
    PressIn(&editor->gameObject(), "ButtonProve");
    ASSERT_TRUE(StepUntil([&] { return editor->Editing()->Level().IsProven(); }, 5));
    // The popup stays up after the answer and would be in the way of the next press; it is closed
    // only if it is found.
    if (auto* popup = Engine::FindObjectOfType<Editor::ProofPopup>())
        popup->OnButtonCancelClicked();
    StepSeconds(0.5);
    const int coins = Controller::CoinManager::Instance()->Coin();

    PressIn(&editor->gameObject(), "ButtonTest");
    StepSeconds(0.2);
    ASSERT_TRUE(WaitForLevel());
    using Controller::BoardController;
    // A board at rest: built and with no work pending. Each tap waits for this, so the second
    // doesn't land while the first turn is still running.
    const auto settled = [] {
        auto* board = BoardController::Instance();
        return board != nullptr && board->IsBuilt() && !board->HasPendingWork();
    };
    ASSERT_TRUE(StepUntil(settled, 5));
    // The two straight blocks of `TwoTapLevel`, as row and column. Tapping each once matches the
    // proven fewest, which is what earns three stars.
    for (Engine::Int2 cell : {Engine::Int2{2, 2}, Engine::Int2{2, 3}}) {
        TapWorld(BoardController::Instance()->GetPositionInTileGrid(cell.x, cell.y));
        ASSERT_TRUE(StepUntil(settled, 3));
    }
    ASSERT_TRUE(
        StepUntil([] { return Engine::FindObjectOfType<UI::LevelWinPopup>() != nullptr; }, 5));
    // Read as soon as the win popup exists and before anything on it is pressed, so the stars
    // can't depend on how the player leaves it.
    EXPECT_EQ(Editor::MyLevelStore::Read(id)->stars, 3) << "the fewest taps: three stars";
    // Leaves time for a payment that arrives late to show up before the coins are compared.
    StepSeconds(3);
    EXPECT_EQ(Controller::CoinManager::Instance()->Coin(), coins);

    // After a test play, "Next" leads back to the editor and not on to another level. The screen
    // is made anew, so it is asked for through `Instance()` and the earlier `editor` pointer is
    // not used again.
    PressIn(&Engine::FindObjectOfType<UI::LevelWinPopup>()->gameObject(), "ButtonNext");
    ASSERT_TRUE(StepUntil(
        [] {
            return EditorScreen::Instance() != nullptr &&
                   EditorScreen::Instance()->Editing() != nullptr;
        },
        5));
    EXPECT_EQ(EditorScreen::Instance()->Editing()->Id(), id);
    EXPECT_EQ(EditorScreen::Instance()->Editing()->Level().stars, 3);
    // Closing it, standing alone, brings My levels back with the stars shown.
    PressIn(&EditorScreen::Instance()->gameObject(), "ButtonClose");
    MyLevelsScreen* list = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] { return (list = MyLevelsScreen::Instance()) != nullptr && list->IsListed(); }, 5));
    ASSERT_EQ(list->Entries().size(), 1u);
    EXPECT_EQ(list->Entries()[0].stars, 3);
}

// A level received with a false claim: listed under "Received", proven again here, and shown
// "Not proven" with the true answer; pressed, it is played in the game scene.
TEST_F(EditorScreens, AReceivedLevelIsProvenAgainAndPlayed) {
    drawFrames = true;
    StartAtHome();
    // An own level first, which takes id 1, so the received one gets id 2 and both parts of the
    // list are filled.
    Editor::MyLevelStore::Create(TwoTapLevel());
    MyLevelsScreen* list = OpenMyLevels();
    ASSERT_NE(list, nullptr);
    std::string error;
    // The code claims 5 taps for a board that needs 2; `Encode` writes the claim it is given.
    const std::string code = Share::LevelCode::Encode(TwoTapLevel().ToLevelData(), 5, &error);
    ASSERT_FALSE(code.empty()) << error;
    list->OpenReceived(code);
    // The level can be listed as "Not proven" before the solver has answered, so the wait is for
    // that text to change. Received entries follow the own ones, which puts this newer level at
    // index 1.
    ASSERT_TRUE(StepUntil(
        [&] {
            return list->IsListed() && list->Entries().size() == 2 &&
                   list->Entries()[1].proof != "Not proven";
        },
        5));
    EXPECT_TRUE(list->Entries()[1].received);
    EXPECT_EQ(list->Entries()[1].title, "Received 2");
    // The board can be won, but the sender's number was wrong, so it doesn't count as proven and
    // the true number is shown.
    EXPECT_EQ(list->Entries()[1].proof, "Not proven: the fewest is 2 taps");
    EXPECT_NE(FindDeep(&list->gameObject(), "ReceivedHeading"), nullptr);
    if (auto* popup = Engine::FindObjectOfType<Editor::ProofPopup>())
        popup->OnButtonCancelClicked();
    StepSeconds(0.6);
    Shoot("received");

    // A refused code: one line, nothing more listed.
    list->OpenReceived("#l=AAAA");
    EXPECT_EQ(TextOf(&list->gameObject(), "Message"), "This level code is incomplete or damaged.");
    EXPECT_EQ(Editor::MyLevelStore::Ids().size(), 2u);

    // Pressing a received entry starts a test play, where an own entry opens the editor.
    PressIn(&list->gameObject(), "Level2");
    StepSeconds(0.2);
    EXPECT_TRUE(Editor::TestPlay::Active());
    EXPECT_TRUE(WaitForLevel());
}

// Share: refused until proven, then the code and its link offered, "Link copied" where the
// system put them on the clipboard; the code opens the same level.
TEST_F(EditorScreens, ShareOffersTheLinkOfAProvenLevelOnly) {
    StartAtHome();
    const int id = Editor::MyLevelStore::Create(TwoTapLevel());
    EditorScreen::Open(id);
    EditorScreen* editor = WaitForEditor();
    ASSERT_NE(editor, nullptr);
    Engine::GameObject* root = &editor->gameObject();
    PressIn(root, "ButtonShare");
    StepSeconds(0.15);
    // The unproven level leaves the share sheet untouched; only the editor's message line tells
    // the player why.
    EXPECT_TRUE(shareSheet->offers.empty());
    EXPECT_EQ(TextOf(root, "Message"), EditorScreen::ProveFirst);

    PressIn(root, "ButtonProve");
    ASSERT_TRUE(StepUntil([&] { return editor->Editing()->Level().IsProven(); }, 5));
    if (auto* popup = Engine::FindObjectOfType<Editor::ProofPopup>())
        popup->OnButtonCancelClicked();
    StepSeconds(0.5);
    PressIn(root, "ButtonShare");
    StepSeconds(0.15);
    ASSERT_EQ(shareSheet->offers.size(), 1u);
    EXPECT_EQ(TextOf(root, "Message"), EditorScreen::LinkCopied);
    // The code is taken out of the offered link just as a receiver would do it, so link and code
    // are checked together.
    const std::optional<std::string> code = Share::LevelLink::CodeFrom(shareSheet->offers[0].link);
    ASSERT_TRUE(code.has_value()) << shareSheet->offers[0].link;
    EXPECT_NE(shareSheet->offers[0].text.find(*code), std::string::npos) << "the code as text too";
    std::string error;
    const std::optional<Share::DecodedLevel> decoded = Share::LevelCode::Decode(*code, &error);
    ASSERT_TRUE(decoded.has_value()) << error;
    // The claim that travels with the code is the fewest taps found by the proof a moment ago.
    EXPECT_EQ(decoded->claimedFewest, 2);
    // Compared by catalogue line, which holds the board and the countdown; the proof and the stars
    // kept with a level are not part of it.
    EXPECT_EQ(Editor::EditorLevel::FromLevelData(decoded->level)->CatalogueLine(),
              TwoTapLevel().CatalogueLine());
}

// A board won before any tap: proving it answers so, plainly, and Share offers nothing.
TEST_F(EditorScreens, ABoardWonBeforeAnyTapIsNeitherProvenNorShared) {
    drawFrames = true;
    StartAtHome();
    Editor::EditorLevel level;
    // The source faces right along row 0 and the crystal of the same colour stands in its beam
    // with nothing between, so no tap is needed.
    level.Place(*Editor::PiecePalette::PieceOf(Editor::PiecePalette::Kind::Source, 0, 1, 0, 0));
    level.Place(*Editor::PiecePalette::PieceOf(Editor::PiecePalette::Kind::Crystal, 0, 0, 0, 4));
    const int id = Editor::MyLevelStore::Create(level);
    EditorScreen::Open(id);
    EditorScreen* editor = WaitForEditor();
    ASSERT_NE(editor, nullptr);
    Engine::GameObject* root = &editor->gameObject();
    PressIn(root, "ButtonProve");
    // The verdict is waited for directly, since `IsProven()` stays false for this answer and could
    // not tell it from no answer yet.
    ASSERT_TRUE(StepUntil(
        [&] {
            return editor->Editing()->Level().proof.verdict ==
                   Editor::EditorLevel::Verdict::WonAtStart;
        },
        5));
    StepSeconds(0.5);
    Shoot("proof_won_at_start");
    EXPECT_EQ(TextOf(root, "Proof"), "Already won before the first tap");
    EXPECT_FALSE(Editor::MyLevelStore::Read(id)->IsProven());
    if (auto* popup = Engine::FindObjectOfType<Editor::ProofPopup>())
        popup->OnButtonCancelClicked();
    StepSeconds(0.5);
    PressIn(root, "ButtonShare");
    StepSeconds(0.15);
    EXPECT_TRUE(shareSheet->offers.empty());
    // Share gives the reason that fits this board and not the general request to prove it first,
    // as proving it again would not help.
    EXPECT_EQ(TextOf(root, "Message"), "Already won before the first tap");
}

// "Open a code" reads the clipboard: a copied offer (text and link) opens as a received level;
// an empty clipboard is told.
TEST_F(EditorScreens, OpenACodeTakesWhatTheClipboardHolds) {
    StartAtHome();
    MyLevelsScreen* list = OpenMyLevels();
    ASSERT_NE(list, nullptr);
    // An empty optional stands for a clipboard without text.
    shareSheet->clipboard.reset();
    PressIn(&list->gameObject(), "ButtonOpenCode");
    StepSeconds(0.15);
    EXPECT_EQ(TextOf(&list->gameObject(), "Message"), MyLevelsScreen::NothingToPaste);
    EXPECT_TRUE(Editor::MyLevelStore::Ids().empty());

    std::string error;
    const std::string code = Share::LevelCode::Encode(TwoTapLevel().ToLevelData(), 2, &error);
    // The clipboard text carries the code twice, once in the sentence and once in the link, and
    // still only one level may come of it.
    shareSheet->clipboard = Engine::ShareSheet::ClipboardTextFor("A Lumora level: " + code,
                                                                 Share::LevelLink::LinkFor(code));
    PressIn(&list->gameObject(), "ButtonOpenCode");
    StepSeconds(0.15);
    ASSERT_TRUE(StepUntil(
        [&] {
            return list->IsListed() && list->Entries().size() == 1 &&
                   list->Entries()[0].proof == "Proven: 2 taps";
        },
        5));
    EXPECT_TRUE(list->Entries()[0].received);
}

// Opened with a link: the game starts on its level, then My levels takes the link, keeps the
// level as received and proves it again.
TEST_F(EditorScreens, ALinkAtStartOpensMyLevelsOnTheReceivedLevel) {
    std::string error;
    const std::string code = Share::LevelCode::Encode(TwoTapLevel().ToLevelData(), 2, &error);
    // Received before the app exists, as when the program is opened by a link; it waits in
    // `IncomingLink` until the game is running.
    ASSERT_TRUE(Share::IncomingLink::Receive(Share::LevelLink::LinkFor(code)));
    Start();
    MyLevelsScreen* list = nullptr;
    // This test calls `Start` and doesn't go home, so the wait has to cover the starting level,
    // the opening of My levels and the new proof; hence the longer limit.
    ASSERT_TRUE(StepUntil(
        [&] {
            return (list = MyLevelsScreen::Instance()) != nullptr && list->IsListed() &&
                   list->Entries().size() == 1 && list->Entries()[0].proof == "Proven: 2 taps";
        },
        8));
    // The link has been taken, so the same level can't be added a second time from it.
    EXPECT_FALSE(Share::IncomingLink::Waiting("l"));
    EXPECT_EQ(Editor::MyLevelStore::Ids().size(), 1u);
    // Closing the list, standing alone, goes home.
    if (auto* popup = Engine::FindObjectOfType<Editor::ProofPopup>())
        popup->OnButtonCancelClicked();
    StepSeconds(0.5);
    PressIn(&list->gameObject(), "ButtonClose");
    EXPECT_TRUE(WaitForHome());
}

// A link that arrives while home is up opens My levels there.
TEST_F(EditorScreens, ALinkArrivingAtHomeOpensMyLevels) {
    StartAtHome();
    std::string error;
    const std::string code = Share::LevelCode::Encode(TwoTapLevel().ToLevelData(), 2, &error);
    // Here only the part from "#l=" on is given, without the rest of the link; `Receive` has to
    // accept that as well.
    ASSERT_TRUE(Share::IncomingLink::Receive("#l=" + code));
    MyLevelsScreen* list = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            return (list = MyLevelsScreen::Instance()) != nullptr && list->IsListed() &&
                   list->Entries().size() == 1;
        },
        5));
    // My levels opened on top of home and did not replace it.
    EXPECT_TRUE(Engine::SceneManager::IsLoaded(Data::SceneName::Home));
}

// On every shape of screen, the editor's and My levels' controls are all on it: a desktop
// window, a phone held sideways, a tall phone, the reference shape.
TEST_F(EditorScreens, EveryControlIsOnScreenWhateverItsShape) {
    for (const Engine::Int2 shape : {Engine::Int2{1080, 1920}, Engine::Int2{1170, 2532},
                                     Engine::Int2{1920, 1080}, Engine::Int2{2532, 1170}}) {
        // Set before `StartAtHome`, because the app takes its screen size when it is made.
        screen = shape;
        StartAtHome();
        MyLevelsScreen* list = OpenMyLevels();
        ASSERT_NE(list, nullptr);
        const Engine::Rect whole{0, 0, static_cast<float>(shape.x), static_cast<float>(shape.y)};
        const auto onScreen = [&](Engine::GameObject* root, const std::string& name) {
            Engine::GameObject* object = In(root, name);
            ASSERT_NE(object, nullptr) << name;
            const Engine::Rect rect = object->GetComponent<Engine::RectTransform>()->ScreenRect();
            // Half a pixel is allowed on each side, so that rounding in the layout doesn't count
            // as off the screen.
            EXPECT_TRUE(rect.x >= whole.x - 0.5f && rect.y >= whole.y - 0.5f &&
                        rect.x + rect.w <= whole.w + 0.5f && rect.y + rect.h <= whole.h + 0.5f)
                << name << " at " << shape.x << "x" << shape.y << ": " << rect.x << ", " << rect.y
                << ", " << rect.w << " x " << rect.h;
        };
        for (const char* name : {"ButtonClose", "ButtonNewLevel", "ButtonOpenCode", "Title"}) {
            onScreen(&list->gameObject(), name);
        }
        PressIn(&list->gameObject(), "ButtonNewLevel");
        EditorScreen* editor = WaitForEditor();
        ASSERT_NE(editor, nullptr);
        Step(2);
        // The ends of each group stand for the whole: the first and last colours, and the opposite
        // corner cells of a new 6 x 6 board.
        for (const char* name : {"ButtonClose", "Title", "WidthStep/Less", "TimerStep/More",
                                 "KindSource", "KindTurn", "Colour0", "Colour8", "Facing",
                                 "ButtonUndo", "ButtonShare", "Cell-0-0", "Cell-5-5"}) {
            onScreen(&editor->gameObject(), name);
        }
        // Each shape gets a fresh app and store. GoogleTest itself calls `SetUp` before the first
        // round and `TearDown` after the last, so this pair in between, in this order, keeps the
        // calls balanced.
        TearDown();
        SetUp();
    }
}

TEST(WholeCanvas, MatchesByHeightOnlyOnScreensWiderThanTheReference) {
    const Engine::Vec2 reference{1080, 1920};
    // The reference is 1080 / 1920 = 0.5625 wide for its height. 1920 x 1080 (1.78) and 1000 x
    // 1500 (0.67) are wider and match by height, 1; the reference itself and 390 x 844 (0.46) give
    // 0. The second shape is upright, so being taller than wide is not what decides.
    EXPECT_EQ(Editor::WholeCanvas::MatchFor({1920, 1080}, reference), 1.0f);
    EXPECT_EQ(Editor::WholeCanvas::MatchFor({1000, 1500}, reference), 1.0f);
    EXPECT_EQ(Editor::WholeCanvas::MatchFor({1080, 1920}, reference), 0.0f);
    EXPECT_EQ(Editor::WholeCanvas::MatchFor({390, 844}, reference), 0.0f);
}

}  // namespace
}  // namespace Tolvar::Tests

// The seven tutorials of the catalogue, played in the whole game in simulated time: what each
// shows and frees, how the guided presses move it on, how it ends, and that a completed one is
// stored while an interrupted one comes back.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Data/BlockType.h"
#include "Data/GameData.h"
#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/GameObject.h"
#include "Engine/LineRenderer.h"
#include "Engine/Log.h"
#include "Engine/Platform/SqlitePrefsStore.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/Ref.h"
#include "GamePlay/Controllers/BlockBarrier.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BlockBounce.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/GamePlayController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "GamePlay/Controllers/TeleportGroup.h"
#include "GamePlay/Controllers/TeleportItem.h"
#include "GamePlay/Controllers/TutorialBase.h"
#include "GamePlay/Controllers/TutorialManager.h"
#include "GamePlay/PointingHand.h"
#include "Popup/LevelLosePopup.h"
#include "Popup/LevelWinPopup.h"
#include "Scenes/GamePlayScene.h"
#include "Scenes/GameScenes.h"
#include "Support/CaseName.h"
#include "Support/GameTestWorld.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"
#include "UI/UITutorial.h"

namespace Tolvar::Tests {
namespace {

namespace fs = std::filesystem;
using Controller::BlockBase;
using Controller::BoardController;
using Controller::TutorialBase;
using Data::BlockState;
using Data::GameData;
using Engine::Int2;

std::string Record(int levelId) {
    return R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":)" + std::to_string(levelId) +
           R"(,"maxLevelId":)" + std::to_string(levelId) + "}";
}

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

class TutorialWorld : public GameTestWorld {
  protected:
    void TearDown() override {
        GameTestWorld::TearDown();
        if (!catalogueFolder.empty()) fs::remove_all(catalogueFolder);
    }

    // The game started on level `levelId`, its blocks grown in and pressable; the tutorial, if
    // any, still waits for its first step (1 s after the attempt began).
    void StartAt(int levelId, std::unique_ptr<Engine::IPrefsStore> store = nullptr) {
        MakeApp({1080, 1920}, false, Data::RunningMode::Production, std::move(store));
        if (!catalogueFolder.empty()) {
            std::vector<fs::path> roots = Engine::Assets::Roots();
            roots.insert(roots.begin(), catalogueFolder);
            Engine::Assets::SetRoots(roots);
        }
        logged.Clear();
        if (!Engine::Prefs::HasKey(Data::Keys::UserDataKey)) {
            Engine::Prefs::SetString(Data::Keys::UserDataKey, Record(levelId));
        }
        LaunchAndWaitForLevel();
        ASSERT_TRUE(StepUntil(
            [] {
                if (Board() == nullptr) return false;
                const std::vector<BlockBase*> blocks = TurnableBlocks();
                return !blocks.empty() && std::all_of(blocks.begin(), blocks.end(), [](auto* b) {
                    return b->transform().LocalScale().x >= 1.0f;
                });
            },
            3));
    }
    // A catalogue of its own for the next StartAt: the shipped one with some lines replaced.
    void ChangeCatalogue(const std::vector<std::pair<int, std::string>>& lines) {
        std::ifstream in(fs::path(LUMORA_SOURCE_DIR) / "assets" / "lumora_levels.txt");
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);) all.push_back(line);
        for (const auto& [id, text] : lines) all.at(static_cast<std::size_t>(id)) = text;
        catalogueFolder =
            fs::temp_directory_path() / ("lumora-tutorial-catalogue-" + std::to_string(getpid()));
        fs::create_directories(catalogueFolder);
        std::ofstream out(catalogueFolder / "lumora_levels.txt");
        for (const std::string& line : all) out << line << "\n";
    }

    // Until the tutorial's first step is on screen, and its fades have run.
    void WaitForFirstStep() {
        ASSERT_NE(Tutorial(), nullptr);
        ASSERT_TRUE(StepUntil([] { return Tutorial() != nullptr && Tutorial()->Step() >= 0; }, 2));
        StepSeconds(0.4);
    }

    static BoardController* Board() { return BoardController::Instance(); }
    static TutorialBase* Tutorial() { return TutorialBase::Instance(); }
    static BlockBase* Block(Int2 cell) { return Board()->GetBlock(cell.x, cell.y); }
    static Engine::Vec3 CellPosition(Int2 cell) {
        return Board()->GetPositionInTileGrid(cell.x, cell.y);
    }
    static bool Turnable(const BlockBase* block) {
        return block != nullptr && block->CurrentType() != Data::BlockType::Target &&
               dynamic_cast<const Controller::BlockBarrier*>(block) == nullptr;
    }
    static std::vector<BlockBase*> TurnableBlocks() {
        std::vector<BlockBase*> blocks;
        for (int x = 0; x < Board()->Size().x; ++x) {
            for (int y = 0; y < Board()->Size().y; ++y) {
                if (BlockBase* b = Board()->GetBlock(x, y); Turnable(b)) blocks.push_back(b);
            }
        }
        return blocks;
    }
    static std::vector<BlockBase*> AllBlocks() {
        std::vector<BlockBase*> blocks;
        for (int x = 0; x < Board()->Size().x; ++x) {
            for (int y = 0; y < Board()->Size().y; ++y) {
                if (BlockBase* b = Board()->GetBlock(x, y)) blocks.push_back(b);
            }
        }
        return blocks;
    }
    static std::string LayerOf(const BlockBase* block) {
        return block->listSortingGroups.at(0)->sortingLayerName;
    }
    // The tutorial text on screen, on one line; empty when the box is hidden or gone.
    static std::string ShownText() {
        TutorialBase* tutorial = Tutorial();
        UI::UITutorial* ui = tutorial != nullptr ? tutorial->CurrentUITutorial() : nullptr;
        if (ui == nullptr || !ui->textBoxObject->ActiveInHierarchy()) return "";
        return OneLine(ui->textDesBottom->text);
    }
    static GamePlay::PointingHand* ShownHand() {
        auto* hand = Engine::FindObjectOfType<GamePlay::PointingHand>();
        return hand != nullptr && hand->IsShowing() ? hand : nullptr;
    }
    static bool HandPointsAt(Int2 cell) {
        GamePlay::PointingHand* hand = ShownHand();
        return hand != nullptr && (hand->Target() - CellPosition(cell)).XY().Length() < 1e-3f;
    }
    void TapCell(Int2 cell) {
        TapWorld(CellPosition(cell));
        StepSeconds(0.3);  // the quarter turn and the refresh after it
    }
    bool TimerStarted() const { return Controller::TargetController::Instance()->TimerStarted(); }
    int TapSounds() const { return CountClips("tap"); }
    int TutorialWarnings() const {
        const std::vector<std::string> problems = logged.Problems();
        return static_cast<int>(std::count_if(problems.begin(), problems.end(), [](const auto& w) {
            return w.find("tutorial") != std::string::npos;
        }));
    }

    // A press that must change nothing: no sound, no turn, no countdown, no step.
    void ExpectRefused(Int2 cell) {
        BlockBase* block = Block(cell);
        ASSERT_NE(block, nullptr);
        const auto facing = block->CurrentDirection();
        const int sounds = TapSounds();
        const int step = Tutorial()->Step();
        TapWorld(CellPosition(cell));
        StepSeconds(0.15);  // longer than a turn
        EXPECT_EQ(block->CurrentDirection(), facing);
        EXPECT_EQ(TapSounds(), sounds);
        EXPECT_FALSE(TimerStarted());
        ASSERT_NE(Tutorial(), nullptr);
        // No progress (before the first step, only the scheduled show moves it on).
        if (step >= 0) {
            EXPECT_EQ(Tutorial()->Step(), step);
        }
    }

    TestSupport::LogCapture logged;
    fs::path catalogueFolder;
};

// What each tutorial shows at its first step and which blocks it frees.
struct Row {
    int levelId;
    std::optional<std::string> text;
    std::vector<Int2> freed;  // empty: none (every block, on level id 1)
    bool hand;
    bool overlay;
    bool teleport;
    std::vector<Int2> lit;  // the blocks drawn above the overlay, crates included
};

class TutorialRows : public TutorialWorld, public ::testing::WithParamInterface<Row> {};

TEST_P(TutorialRows, TheFirstStepShowsItsTextHandOrOverlayAndFreesOnlyItsBlocks) {
    const Row& row = GetParam();
    StartAt(row.levelId);
    ASSERT_NE(Tutorial(), nullptr) << "no tutorial on level id " << row.levelId;
    EXPECT_TRUE(GameData::IsTutorialShowing());
    // Before the first step: every block locked, except on level id 1.
    for (BlockBase* block : TurnableBlocks()) {
        EXPECT_EQ(block->CurrentState(), row.levelId == 1 ? BlockState::Idle : BlockState::Busy);
    }
    EXPECT_EQ(ShownText(), "");
    EXPECT_EQ(ShownHand(), nullptr);

    WaitForFirstStep();
    EXPECT_TRUE(GameData::IsTutorialTapLimited());
    EXPECT_EQ(ShownText(), row.text.value_or(""));
    for (BlockBase* block : TurnableBlocks()) {
        const bool freed = row.levelId == 1 || std::find(row.freed.begin(), row.freed.end(),
                                                         block->CurrentCoord()) != row.freed.end();
        SCOPED_TRACE(std::to_string(block->CurrentCoord().x) + "," +
                     std::to_string(block->CurrentCoord().y));
        EXPECT_EQ(block->CurrentState(), freed ? BlockState::Idle : BlockState::Busy);
    }
    // Above the overlay only what the lesson lights (a crate keeps no cell of its own: ask the
    // board's grid).
    for (int x = 0; x < Board()->Size().x; ++x) {
        for (int y = 0; y < Board()->Size().y; ++y) {
            const BlockBase* block = Board()->GetBlock(x, y);
            if (block == nullptr) continue;
            const bool lit = std::find(row.lit.begin(), row.lit.end(), Int2{x, y}) != row.lit.end();
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(LayerOf(block), lit ? "Tutorial" : "Default");
        }
    }
    if (row.hand) {
        EXPECT_TRUE(HandPointsAt(row.freed.at(0)));
    } else {
        EXPECT_EQ(ShownHand(), nullptr);
    }
    Engine::SpriteRenderer* overlay = Tutorial()->spriteOverlay;
    EXPECT_EQ(overlay->gameObject().ActiveInHierarchy(), row.overlay);
    if (row.overlay) {
        EXPECT_NEAR(overlay->color.a, TutorialBase::OverlayAlpha, 1e-3);
    }
    for (Controller::TeleportGroup* group : Board()->ListTeleportGroups()) {
        EXPECT_EQ(group->teleportItemOne->sortingGroup->sortingLayerName,
                  row.teleport ? "Tutorial" : "Default");
        EXPECT_EQ(group->teleportItemTwo->sortingGroup->sortingLayerName,
                  row.teleport ? "Tutorial" : "Default");
    }
    if (row.teleport) {
        EXPECT_FALSE(Board()->ListTeleportGroups().empty());
    }
    EXPECT_FALSE(GameData::GetTutorialComplete(row.levelId));
    EXPECT_EQ(TutorialWarnings(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, TutorialRows,
    ::testing::Values(
        Row{0, "Tap to rotate", {{4, 2}}, true, false, false, {}},
        Row{1, std::nullopt, {{2, 2}}, true, false, false, {}},
        Row{2,
            "Lasers can only destroy crystals of the same color",
            {{2, 2}},
            true,
            false,
            false,
            {}},
        Row{5,
            "Lasers can exit in two directions",
            {{2, 1}, {2, 4}},
            false,
            true,
            false,
            {{2, 1}, {2, 4}}},
        // The crate at (2, 1) is lit but, like every crate, takes no press.
        Row{10, "The Block will stop laser's path", {{2, 4}}, false, true, false, {{2, 1}, {2, 4}}},
        // The gates and the source whose beam crosses them.
        Row{16,
            "The Teleport Gates work in pairs, lasers entering one will exit its twin",
            {},
            false,
            true,
            true,
            {{2, 1}}},
        Row{21,
            "The Color Filters only allow matching-colored lasers to pass",
            {{3, 1}, {3, 4}},
            false,
            true,
            false,
            {{3, 1}, {3, 4}}}),
    [](const auto& info) { return "LevelId" + std::to_string(info.param.levelId); });

TEST_F(TutorialWorld, TheFirstLevelGuidesTwoPressesThenLeavesTheLastToThePlayer) {
    StartAt(0);
    ExpectRefused({4, 2});  // before the first step nothing can be pressed
    WaitForFirstStep();
    ASSERT_TRUE(HandPointsAt({4, 2}));
    ExpectRefused({2, 2});  // a block the hand does not point at
    EXPECT_TRUE(HandPointsAt({4, 2}));

    // The first guided press turns its block, which stays locked after the turn.
    TapCell({4, 2});
    EXPECT_EQ(Block({4, 2})->CurrentDirection(), Data::DirectionType::Down);
    EXPECT_EQ(Block({4, 2})->CurrentState(), BlockState::Busy);
    EXPECT_TRUE(TimerStarted());
    EXPECT_EQ(ShownText(), "");
    EXPECT_EQ(ShownHand(), nullptr);
    StepSeconds(1.0);
    EXPECT_TRUE(HandPointsAt({2, 2}));
    EXPECT_EQ(ShownText(), "Tap to rotate");
    EXPECT_EQ(Block({4, 2})->CurrentState(), BlockState::Busy);
    EXPECT_EQ(Block({2, 1})->CurrentState(), BlockState::Busy);

    // The second frees every block; a second later the closing text, without a hand.
    TapCell({2, 2});
    EXPECT_FALSE(GameData::IsTutorialTapLimited());
    for (BlockBase* block : TurnableBlocks()) EXPECT_EQ(block->CurrentState(), BlockState::Idle);
    EXPECT_EQ(ShownText(), "");
    StepSeconds(1.0);
    EXPECT_EQ(ShownText(), "Clear all crystals to complete the level");
    EXPECT_EQ(ShownHand(), nullptr);
    EXPECT_TRUE(GameData::IsTutorialShowing());
    EXPECT_FALSE(GameData::GetTutorialComplete(0));
    StepSeconds(3.0);
    EXPECT_EQ(ShownText(), "Clear all crystals to complete the level");  // it stays

    // The player's own press wins the level; the tutorial ends with the last crystal, before
    // the win is announced.
    TapCell({2, 1});
    ASSERT_TRUE(StepUntil([] { return GameData::GetTutorialComplete(0); }, 1));
    EXPECT_EQ(Engine::FindObjectOfType<UI::LevelWinPopup>(), nullptr);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_EQ(Engine::FindObjectOfType<UI::UITutorial>(), nullptr);
    EXPECT_FALSE(GameData::IsTutorialShowing());
    ASSERT_TRUE(
        StepUntil([] { return Engine::FindObjectOfType<UI::LevelWinPopup>() != nullptr; }, 3));
    EXPECT_EQ(TapSounds(), 3);
    EXPECT_TRUE(logged.Problems().empty());
}

TEST_F(TutorialWorld, ALossDuringTheFirstLevelsClosingTextStoresItsCompletionFirst) {
    StartAt(0);
    WaitForFirstStep();
    ASSERT_TRUE(TapWhereTheHandPoints());
    ASSERT_TRUE(TapWhereTheHandPoints());
    StepSeconds(1.0);
    ASSERT_EQ(ShownText(), "Clear all crystals to complete the level");
    // The countdown started with the first guided press; let it run out.
    ASSERT_TRUE(StepUntil([] { return Engine::FindObjectOfType<UI::LevelLosePopup>() != nullptr; },
                          static_cast<float>(GameData::CurrentLevelData()->Timer()) + 3));
    // Stored and gone by the time the lose popup is open.
    EXPECT_TRUE(GameData::GetTutorialComplete(0));
    EXPECT_FALSE(GameData::IsTutorialShowing());
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_EQ(Engine::FindObjectOfType<UI::UITutorial>(), nullptr);
}

TEST_F(TutorialWorld, OnTheSecondLevelThePressAfterTheHandShowsEndsItWhicheverBlock) {
    StartAt(1);
    const Int2 source{0, 2};
    ASSERT_TRUE(Turnable(Block(source)));
    // Before the hand, a press turns its block and leaves the tutorial waiting.
    TapCell(source);
    EXPECT_EQ(Block(source)->CurrentDirection(), Data::DirectionType::Right);
    ASSERT_NE(Tutorial(), nullptr);
    WaitForFirstStep();
    ASSERT_TRUE(HandPointsAt({2, 2}));
    EXPECT_EQ(ShownText(), "");  // this one only points
    // Not the block under the hand: still the end of the tutorial, and the block turns.
    TapCell(source);
    EXPECT_EQ(Block(source)->CurrentDirection(), Data::DirectionType::Down);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_TRUE(GameData::GetTutorialComplete(1));
    EXPECT_EQ(ShownHand(), nullptr);
    for (BlockBase* block : TurnableBlocks()) EXPECT_EQ(block->CurrentState(), BlockState::Idle);
}

TEST_F(TutorialWorld, TheThirdLevelsPressUnderTheHandEndsItAndARetryStartsFree) {
    StartAt(2);
    WaitForFirstStep();
    ExpectRefused({0, 2});
    TapCell({2, 2});
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_TRUE(GameData::GetTutorialComplete(2));
    EXPECT_EQ(TapSounds(), 1);
    EXPECT_TRUE(TimerStarted());

    Engine::Ref<BoardController> before = Board();
    PressButton(HudObject("ButtonReload"));
    ASSERT_TRUE(StepUntil([&] { return !before && Board() != nullptr && Board()->IsBuilt(); }, 3));
    EXPECT_FALSE(GameData::IsTutorialShowing());
    StepSeconds(Controller::TutorialManager::ShowDelay + 0.5f);
    EXPECT_EQ(Tutorial(), nullptr);
    for (BlockBase* block : TurnableBlocks()) EXPECT_EQ(block->CurrentState(), BlockState::Idle);
    TapCell({0, 2});
    EXPECT_EQ(Block({0, 2})->CurrentDirection(), Data::DirectionType::Right);
}

// The press that ends a dimmed lesson is the same in every one of them: a block under it turns
// and starts the countdown, bright or dark; a press on the bare floor only ends the lesson.
enum class Pressed { BrightBlock, DarkBlock, Floor };

std::string PressedName(Pressed pressed) {
    switch (pressed) {
        case Pressed::BrightBlock:
            return "BrightBlock";
        case Pressed::DarkBlock:
            return "DarkBlock";
        case Pressed::Floor:
            return "Floor";
    }
    return "";
}

struct OverlayCase {
    int levelId;
    Pressed pressed;
};

class OverlayTutorials : public TutorialWorld, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(OverlayTutorials, TheEndingPressActsOnTheBoardAsAnyPress) {
    const OverlayCase& c = GetParam();
    StartAt(c.levelId);
    WaitForFirstStep();
    StepSeconds(0.5);  // the beams through the teleport lesson's gates light up when traced
    BlockBase* pressed = nullptr;
    for (BlockBase* block : TurnableBlocks()) {
        const bool bright = LayerOf(block) == "Tutorial";
        if (bright == (c.pressed == Pressed::BrightBlock)) pressed = block;
    }
    ASSERT_NE(pressed, nullptr);
    Int2 cell = pressed->CurrentCoord();
    if (c.pressed == Pressed::Floor) {
        bool found = false;
        for (int x = 0; x < Board()->Size().x && !found; ++x) {
            for (int y = 0; y < Board()->Size().y && !found; ++y) {
                if (Board()->GetBlock(x, y) == nullptr) {
                    cell = {x, y};
                    found = true;
                }
            }
        }
        ASSERT_TRUE(found);
    }
    const auto facing = pressed->CurrentDirection();
    TapCell(cell);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_TRUE(GameData::GetTutorialComplete(c.levelId));
    const bool onBlock = c.pressed != Pressed::Floor;
    EXPECT_EQ(pressed->CurrentDirection() != facing, onBlock);
    EXPECT_EQ(TapSounds(), onBlock ? 1 : 0);
    EXPECT_EQ(TimerStarted(), onBlock);
    for (BlockBase* block : AllBlocks()) {
        if (Turnable(block)) {
            EXPECT_EQ(block->CurrentState(), BlockState::Idle);
        }
        EXPECT_EQ(LayerOf(block), "Default");
    }
    for (Controller::TeleportGroup* group : Board()->ListTeleportGroups()) {
        EXPECT_EQ(group->teleportItemOne->sortingGroup->sortingLayerName, "Default");
        EXPECT_EQ(group->teleportItemTwo->sortingGroup->sortingLayerName, "Default");
    }
    // The board plays on as usual.
    const auto now = pressed->CurrentDirection();
    TapCell(pressed->CurrentCoord());
    EXPECT_NE(pressed->CurrentDirection(), now);
    EXPECT_TRUE(TimerStarted());
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, OverlayTutorials,
    ::testing::Values(OverlayCase{5, Pressed::BrightBlock}, OverlayCase{5, Pressed::DarkBlock},
                      OverlayCase{5, Pressed::Floor}, OverlayCase{10, Pressed::BrightBlock},
                      OverlayCase{10, Pressed::DarkBlock}, OverlayCase{10, Pressed::Floor},
                      OverlayCase{16, Pressed::BrightBlock}, OverlayCase{16, Pressed::DarkBlock},
                      OverlayCase{16, Pressed::Floor}, OverlayCase{21, Pressed::BrightBlock},
                      OverlayCase{21, Pressed::DarkBlock}, OverlayCase{21, Pressed::Floor}),
    [](const auto& info) {
        return "LevelId" + std::to_string(info.param.levelId) + PressedName(info.param.pressed);
    });

// What a dimmed lesson shows above its overlay is its rule at work: the beams of the lit
// sources, drawn bright, meet the lit blocks the way the lesson's text says.
class LitLessons : public TutorialWorld, public ::testing::WithParamInterface<int> {
  protected:
    struct Segment {
        Engine::Vec2 a;
        Engine::Vec2 b;
    };
    // The segments of the beams drawn above the overlay.
    static std::vector<Segment> LitBeams() {
        std::vector<Segment> segments;
        for (BlockBase* block : AllBlocks()) {
            if (block->CurrentType() != Data::BlockType::LaserSource ||
                LayerOf(block) != "Tutorial")
                continue;
            for (auto* line : block->gameObject().GetComponentsInChildren<Engine::LineRenderer>()) {
                const std::vector<Engine::Vec3>& p = line->Positions();
                for (std::size_t i = 1; i < p.size(); ++i)
                    segments.push_back({p[i - 1].XY(), p[i].XY()});
            }
        }
        return segments;
    }
    static bool Near(Engine::Vec2 p, Engine::Vec2 q, float distance) {
        return (p - q).Length() <= distance;
    }
    // How many lit segments touch `centre` (within `reach`), counted by their direction away
    // from it: a beam that comes in and leaves by two sides gives three.
    static int DirectionsAt(Engine::Vec2 centre, float reach) {
        std::vector<Engine::Vec2> directions;
        for (const Segment& s : LitBeams()) {
            for (auto [near, far] : {std::pair{s.a, s.b}, std::pair{s.b, s.a}}) {
                if (!Near(near, centre, reach) || Near(far, centre, reach)) continue;
                Engine::Vec2 d = far - near;
                d = d * (1.0f / d.Length());
                const bool known = std::any_of(directions.begin(), directions.end(),
                                               [&](Engine::Vec2 e) { return Near(d, e, 0.1f); });
                if (!known) directions.push_back(d);
            }
        }
        return static_cast<int>(directions.size());
    }
    static Engine::Vec2 Centre(const BlockBase* block) {
        return block->transform().Position().XY();
    }
    static std::vector<BlockBase*> LitAt(const std::vector<Int2>& cells) {
        std::vector<BlockBase*> lit;
        for (Int2 cell : cells) {
            BlockBase* block = Block(cell);
            if (block != nullptr && LayerOf(block) == "Tutorial") lit.push_back(block);
        }
        return lit;
    }
};

TEST_P(LitLessons, ShowTheirRuleAtTheLitCells) {
    const int levelId = GetParam();
    StartAt(levelId);
    WaitForFirstStep();
    StepSeconds(0.5);
    ASSERT_NE(Tutorial(), nullptr);
    const std::vector<BlockBase*> lit = LitAt(Tutorial()->ListBoardCoords());
    switch (levelId) {
        case 5: {
            // A lit bounce block that a lit beam enters and leaves by two sides.
            const bool shown = std::any_of(lit.begin(), lit.end(), [](BlockBase* b) {
                return dynamic_cast<Controller::BlockBounce*>(b) != nullptr &&
                       DirectionsAt(Centre(b), 0.3f) >= 3;
            });
            EXPECT_TRUE(shown);
            break;
        }
        case 10: {
            // A lit crate where a lit beam ends.
            const bool shown = std::any_of(lit.begin(), lit.end(), [](BlockBase* b) {
                return dynamic_cast<Controller::BlockBarrier*>(b) != nullptr &&
                       DirectionsAt(Centre(b), 0.8f) == 1;
            });
            EXPECT_TRUE(shown);
            break;
        }
        case 16: {
            // Every gate of a pair lit and drawn larger; a lit beam goes into one and out of
            // the other.
            ASSERT_FALSE(Board()->ListTeleportGroups().empty());
            bool crossed = false;
            for (Controller::TeleportGroup* group : Board()->ListTeleportGroups()) {
                for (Controller::TeleportItem* gate :
                     {group->teleportItemOne, group->teleportItemTwo}) {
                    EXPECT_EQ(gate->sortingGroup->sortingLayerName, "Tutorial");
                    for (Engine::GameObject* look : gate->gameObject().Children()) {
                        EXPECT_GE(look->transform().LocalScale().x, TutorialBase::GateEmphasis);
                    }
                }
                const Engine::Vec2 one = group->teleportItemOne->transform().Position().XY();
                const Engine::Vec2 two = group->teleportItemTwo->transform().Position().XY();
                crossed = crossed || (DirectionsAt(one, 0.8f) >= 1 && DirectionsAt(two, 0.8f) >= 1);
            }
            EXPECT_TRUE(crossed);
            break;
        }
        case 21: {
            // A lit filter that stops a lit beam of another colour.
            const bool shown = std::any_of(lit.begin(), lit.end(), [&](BlockBase* b) {
                if (dynamic_cast<Controller::BlockBounce*>(b) == nullptr ||
                    b->CurrentColorInt() < 0)
                    return false;
                return std::any_of(lit.begin(), lit.end(),
                                   [&](BlockBase* source) {
                                       return source->CurrentType() ==
                                                  Data::BlockType::LaserSource &&
                                              source->CurrentColorInt() != b->CurrentColorInt();
                                   }) &&
                       DirectionsAt(Centre(b), 0.8f) == 1;
            });
            EXPECT_TRUE(shown);
            break;
        }
        default:
            FAIL() << "no rule to look for on level id " << levelId;
    }
    EXPECT_EQ(TutorialWarnings(), 0);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LitLessons, ::testing::Values(5, 10, 16, 21),
                         [](const auto& info) { return "LevelId" + std::to_string(info.param); });

TEST_F(TutorialWorld, APressOnTheLitCrateEndsItsLessonAndTurnsNothing) {
    StartAt(10);
    WaitForFirstStep();
    BlockBase* crate = Block({2, 1});
    ASSERT_NE(dynamic_cast<Controller::BlockBarrier*>(crate), nullptr);
    ASSERT_EQ(LayerOf(crate), "Tutorial");
    std::vector<Data::DirectionType> facings;
    for (BlockBase* block : TurnableBlocks()) facings.push_back(block->CurrentDirection());
    TapCell({2, 1});
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_TRUE(GameData::GetTutorialComplete(10));
    EXPECT_EQ(LayerOf(crate), "Default");
    std::vector<Data::DirectionType> after;
    for (BlockBase* block : TurnableBlocks()) after.push_back(block->CurrentDirection());
    EXPECT_EQ(after, facings);
    EXPECT_EQ(TapSounds(), 0);
    EXPECT_FALSE(TimerStarted());
    // A crate pressed once the lesson is over does nothing at all.
    TapCell({2, 1});
    EXPECT_FALSE(TimerStarted());
}

TEST_F(TutorialWorld, APressOnAGateOfTheTeleportLessonEndsItToo) {
    StartAt(16);
    WaitForFirstStep();
    ASSERT_FALSE(Board()->ListTeleportGroups().empty());
    TapWorld(Board()->ListTeleportGroups()[0]->teleportItemOne->transform().Position());
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_TRUE(GameData::GetTutorialComplete(16));
    EXPECT_FALSE(TimerStarted());
}

// On a real store: the tutorial of a level left before its end shows again at the next start;
// one completed never shows again.
TEST_F(TutorialWorld, ACompletedTutorialSurvivesARestartAndAnInterruptedOneShowsAgain) {
    const TestSupport::TempFolder folder("lumora-tutorial-store");
    auto restart = [&] {
        app->NotifyQuit();
        app.reset();
        ResetStatics();
        StartAt(2, std::make_unique<Engine::Platform::SqlitePrefsStore>(folder));
    };
    StartAt(2, std::make_unique<Engine::Platform::SqlitePrefsStore>(folder));
    WaitForFirstStep();
    ASSERT_TRUE(HandPointsAt({2, 2}));
    restart();  // closed during the guided step
    ASSERT_NE(Tutorial(), nullptr);
    WaitForFirstStep();
    EXPECT_TRUE(HandPointsAt({2, 2}));
    TapCell({2, 2});
    ASSERT_EQ(Tutorial(), nullptr);
    restart();
    StepSeconds(2);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_FALSE(GameData::IsTutorialShowing());
    for (BlockBase* block : TurnableBlocks()) EXPECT_EQ(block->CurrentState(), BlockState::Idle);
    app.reset();
    {
        Engine::Platform::SqlitePrefsStore store(folder);
        EXPECT_EQ(store.GetInt(Data::Keys::TutorialCompletedKey(2)), 1);
        EXPECT_FALSE(store.HasKey(Data::Keys::TutorialCompletedKey(0)));
    }
}

TEST_F(TutorialWorld, AGameplaySceneWithoutATutorialTemplatePlaysItsTutorialLevelFree) {
    MakeApp();
    Launch();
    Scenes::GamePlayScene::AddExtension([](Engine::Scene& scene) {
        for (Engine::GameObject* object : scene.AllObjects()) {
            if (auto* play = object->GetComponent<Controller::GamePlayController>()) {
                play->tutorialObjectTemplate = Engine::Prefab();
            }
        }
    });
    ASSERT_TRUE(WaitForLevel());
    StepSeconds(2);
    EXPECT_EQ(GameData::CurrentLevelId(), 0);
    EXPECT_FALSE(GameData::IsTutorialShowing());
    EXPECT_EQ(Tutorial(), nullptr);
    for (BlockBase* block : TurnableBlocks()) EXPECT_EQ(block->CurrentState(), BlockState::Idle);
    EXPECT_TRUE(logged.Errors().empty());
    Scenes::RegisterGameScenes();  // the scene builders as the game has them, for what follows
}

// A catalogue changed so that a tutorial cell holds no block it can free.
struct MissingCell {
    const char* name;
    int levelId;
    std::string line;
    bool tutorialGoesOn;  // the other cell of a two-block lesson still shows
};

class MissingCells : public TutorialWorld, public ::testing::WithParamInterface<MissingCell> {};

TEST_P(MissingCells, AreSkippedWithOneWarningAndTheLevelStaysPlayable) {
    const MissingCell& c = GetParam();
    ChangeCatalogue({{c.levelId, c.line}});
    StartAt(c.levelId);
    ASSERT_NE(Tutorial(), nullptr);
    ASSERT_TRUE(StepUntil([] { return Tutorial() == nullptr || Tutorial()->Step() >= 0; }, 2));
    StepSeconds(0.4);
    EXPECT_EQ(TutorialWarnings(), 1);
    EXPECT_EQ(Tutorial() != nullptr, c.tutorialGoesOn);
    if (!c.tutorialGoesOn) {
        // Ended cleanly: nothing locked, nothing left on screen, not stored as seen.
        EXPECT_FALSE(GameData::IsTutorialShowing());
        EXPECT_FALSE(GameData::IsTutorialTapLimited());
        EXPECT_EQ(ShownHand(), nullptr);
        EXPECT_EQ(Engine::FindObjectOfType<UI::UITutorial>(), nullptr);
        EXPECT_FALSE(GameData::GetTutorialComplete(c.levelId));
        for (BlockBase* block : TurnableBlocks()) {
            EXPECT_EQ(block->CurrentState(), BlockState::Idle);
        }
    }
    BlockBase* block = TurnableBlocks().at(0);
    if (c.tutorialGoesOn) {
        for (BlockBase* b : TurnableBlocks()) {
            if (b->CurrentState() == BlockState::Idle) block = b;
        }
    }
    const auto facing = block->CurrentDirection();
    TapCell(block->CurrentCoord());
    EXPECT_NE(block->CurrentDirection(), facing);
    EXPECT_TRUE(TimerStarted());
    EXPECT_EQ(TutorialWarnings(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    ChangedCatalogue, MissingCells,
    ::testing::Values(
        // The first guided cell emptied.
        MissingCell{"FirstLevelWithoutItsFirstBlock", 0,
                    "0|6|6|90|5,2,10,2,0;2,2,1,2,-1;2,1,1,2,-1;2,0,0,0,0|@", false},
        // A crystal where the hand would point: no press could ever turn it.
        MissingCell{"ThirdLevelWithACrystalUnderTheHand", 2,
                    "2|6|6|100|0,2,10,0,0;2,2,0,0,1;4,2,0,0,0;2,0,0,0,1;5,0,10,1,1|@", false},
        // One of two bright blocks missing: the other still shows its lesson.
        MissingCell{"SixthLevelWithOneOfItsTwoBlocks", 5,
                    "5|6|6|100|0,1,10,0,0;2,1,3,0,-1;4,1,0,0,0;4,4,0,0,0|@", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tolvar::Tests

/*
 * Gives a test a fresh process state and app, then turns one text record into a running level that
 * has come to rest. Play comes first in a test, because the cell lookups go through the current
 * board instance, which the loaded scene provides. Press injects pointer events and steps frames,
 * and Tap adds Settle, which steps until neither the board nor the target has anything pending.
 * Level-end signals collect in ended and log output in logged, for the test to read afterwards.
 */
#pragma once
// The "GamePlay" scene in a headless App: a level record is parsed, chosen and built by the
// game's own code; tests press cells like a player, step simulated time and read the board.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BaseControllers/GameManager.h"
#include "BaseControllers/SoundController.h"
#include "Configs/GameConfigSO.h"
#include "Core/Handler.h"
#include "Core/LevelEndEvent.h"
#include "Core/Signals.h"
#include "Data/Const.h"
#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Data/RandomFlipType.h"
#include "Data/SceneName.h"
#include "Engine/App.h"
#include "Engine/Camera.h"
#include "Engine/Input.h"
#include "Engine/Log.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/RecordingAnalytics.h"
#include "Engine/Platform/RecordingAudio.h"
#include "Engine/Platform/RecordingHaptics.h"
#include "Engine/ProcessState.h"
#include "Engine/Random.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "GamePlay/Controllers/BeamPoint.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BlockBounce.h"
#include "GamePlay/Controllers/BlockGrass.h"
#include "GamePlay/Controllers/BlockSource.h"
#include "GamePlay/Controllers/BlockTarget.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/GamePlayController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "GamePlay/Controllers/TeleportGroup.h"
#include "GamePlay/Controllers/TeleportItem.h"
#include "Scenes/GamePlayScene.h"
#include "Support/LogCapture.h"
#include "Utils/DataUtils/LevelsData.h"

namespace Tolvar::Tests {

using Controller::BeamPoint;
using Controller::BlockBase;
using Controller::BlockBounce;
using Controller::BlockSource;
using Controller::BlockTarget;
using Controller::BoardController;
using Controller::GamePlayController;
using Controller::TargetController;
using Data::BlockState;
using Data::LevelResult;
using Engine::Int2;

class BoardWorld : public ::testing::Test {
  protected:
    static constexpr float Frame = 1.0f / 60.0f;

    // The game time is read inside the listener, so it is the moment of the signal and not of the
    // later check.
    struct Ended {
        LevelResult result;
        double time;
    };

    // The statics are reset before the app is made, so nothing left by an earlier test reaches it.
    // The fixed seed makes random choices repeat from run to run.
    void SetUp() override {
        ResetStatics();
        app = std::make_unique<Engine::App>(Engine::Platform::CreateHeadlessTestBackends());
        Engine::Random::Seed(42);
        Scenes::GamePlayScene::ClearExtensions();
        if (!Engine::SceneManager::IsRegistered(Data::SceneName::GamePlay)) {
            Scenes::GamePlayScene::Register();
        }
        // The listener is keyed by the fixture's address, which lets TearDown remove it with the
        // same key and a null function. Left in place, it would write to a destroyed fixture.
        Core::Signals::Get<Core::LevelEndEvent>()->AddListener(
            Core::Handler<LevelResult>::Keyed(this, [this](LevelResult r) {
                ended.push_back({r, Engine::Time::GameTime()});
            }));
    }

    void TearDown() override {
        Core::Signals::Get<Core::LevelEndEvent>()->RemoveListener(
            Core::Handler<LevelResult>::Keyed(this, nullptr));
        // The app goes first, while the statics its objects may use are still there, and the reset
        // follows.
        app.reset();
        ResetStatics();
    }

    static void ResetStatics() { Engine::ProcessState::Reset(); }

    // Parses one record and plays it as the current level; with a flip or a colour map it is
    // played as a replay with exactly that transform. Returns after the first trace settled.
    void Play(const std::string& record, std::optional<Data::RandomFlipType> flip = std::nullopt,
              std::optional<std::array<int, 8>> colors = std::nullopt) {
        // A failed ASSERT returns from this helper and not from the calling test, which is also
        // why Play returns void.
        LevelsData parsed;
        parsed.LoadFromText(record);
        ASSERT_EQ(parsed.ListLevelData().size(), 1u) << record;
        const LevelData level = parsed.ListLevelData()[0];
        const bool replay = flip.has_value() || colors.has_value();
        Config::GameConfigSO config;
        // For normal play the level must lie within the configured count, so level 7 needs 8. A
        // count of 0 puts it past the last level, where replays start.
        config.numOfLevels = replay ? 0 : level.Id() + 1;
        Config::GameConfigSO::SetActive(config);
        Controller::GameManager::Instance();
        std::vector<LevelData> list;
        // In a replay a blank level with another id takes index 0, so the record lands at index 1,
        // the value given to SetLevelIdRandom below.
        if (replay) list.emplace_back(level.Id() + 1);
        list.push_back(level);
        LevelsData catalogue;
        catalogue.SetListLevelData(list);
        Data::GameData::SetLevelsData(catalogue);
        Data::GameData::UserData().currentLevelId = level.Id();
        if (replay) {
            Data::GameData::SetLevelIdRandom(1);
            // A replay given only one of the two transforms gets a neutral value for the other: no
            // flip, or the map that leaves each colour as it is.
            Data::GameData::SetCurrentRandomFlipType(flip.value_or(Data::RandomFlipType::None));
            Data::GameData::SetListRandomColors(
                colors.value_or(std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7}));
        }
        // These tests play the rules; the lessons of the tutorial levels have their own tests.
        for (int id : Data::Const::TutorialLevels) Data::GameData::SetTutorialCompleted(id);
        auto op = Engine::SceneManager::LoadSceneAsync(Data::SceneName::GamePlay);
        ASSERT_TRUE(app->StepUntil([&] { return op->IsDone(); }, 5.0f, Frame));
        Engine::SceneManager::SetActiveScene(Data::SceneName::GamePlay);
        ASSERT_TRUE(Settle()) << "the board did not settle";
    }

    // A missing or unbuilt board is not settled, but a missing target controller does not hold
    // things up. A pending win does, so a test resumes after the win has been dealt with.
    bool IsSettled() const {
        BoardController* board = BoardController::Instance();
        if (board == nullptr || !board->IsBuilt() || board->HasPendingWork()) return false;
        TargetController* target = TargetController::Instance();
        return target == nullptr || !target->IsWinPending();
    }

    bool Settle() {
        // One frame runs before the first check, because a board at rest would otherwise count as
        // settled before it had seen the new input. The wait ends with false after 60 simulated
        // seconds.
        app->Step(Frame);
        return app->StepUntil([this] { return IsSettled(); }, 60.0f, Frame);
    }

    // Pointer down on the cell's centre, then up; no settle. With two fingers, the first is
    // already down on an empty spot off the board when the second presses the cell.
    void Press(Int2 cell, int fingers = 1) {
        Engine::Camera* camera = Engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const Engine::Vec2 screen =
            camera->WorldToScreen(Board()->GetPositionInTileGrid(cell.x, cell.y));
        if (fingers > 1) {
            Engine::Input::Inject({1, Engine::Vec2(5, 5), Engine::PointerPhase::Down});
            app->Step(Frame);
        }
        Engine::Input::Inject({0, screen, Engine::PointerPhase::Down});
        // Down and up fall in separate frames, so the game sees the pointer held before it is
        // released.
        app->Step(Frame);
        Engine::Input::Inject({0, screen, Engine::PointerPhase::Up});
        if (fingers > 1) Engine::Input::Inject({1, Engine::Vec2(5, 5), Engine::PointerPhase::Up});
        app->Step(Frame);
    }

    void Tap(Int2 cell) {
        Press(cell);
        ASSERT_TRUE(Settle());
    }

    void StepSeconds(float seconds) {
        // The half rounds to the nearest frame: 0.4 s gives 24.5, cut to 24.
        app->StepFrames(static_cast<int>(seconds * 60.0f + 0.5f), Frame);
    }

    BoardController* Board() const { return BoardController::Instance(); }
    TargetController* Target() const { return TargetController::Instance(); }
    BlockBase* Block(int x, int y) const { return Board()->GetBlock(x, y); }
    // The typed lookups give null for an empty cell and for a block of another kind alike.
    BlockSource* Source(int x, int y) const { return dynamic_cast<BlockSource*>(Block(x, y)); }
    BlockBounce* Bounce(int x, int y) const { return dynamic_cast<BlockBounce*>(Block(x, y)); }
    BlockTarget* Crystal(int x, int y) const { return dynamic_cast<BlockTarget*>(Block(x, y)); }

    Engine::Platform::RecordingAudio& Audio() {
        return *dynamic_cast<Engine::Platform::RecordingAudio*>(app->Audio());
    }
    Engine::Platform::RecordingHaptics& Haptics() {
        return *dynamic_cast<Engine::Platform::RecordingHaptics*>(app->Haptics());
    }
    Engine::Platform::RecordingAnalytics& Analytics() {
        return dynamic_cast<Engine::Platform::RecordingAnalytics&>(app->Analytics());
    }

    std::unique_ptr<Engine::App> app;
    // As a member it is constructed before SetUp runs, so it already captures while the app
    // starts.
    TestSupport::LogCapture logged;
    std::vector<Ended> ended;
};

// Beam points compared to a millimetre of world space.
inline void ExpectPoints(const std::vector<BeamPoint>& actual,
                         const std::vector<BeamPoint>& expected) {
    // The sizes must match before the loop may index both lists. Positions have a tolerance, while
    // line ids and directions must be equal.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3) << "point " << i;
        EXPECT_EQ(actual[i].LineId(), expected[i].LineId()) << "point " << i;
        EXPECT_EQ(actual[i].Direction(), expected[i].Direction()) << "point " << i;
    }
}

}  // namespace Tolvar::Tests

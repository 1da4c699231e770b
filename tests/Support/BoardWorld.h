#pragma once
// The "GamePlay" scene in a headless App: a level record is parsed, chosen and built by the
// game's own code; tests press cells like a player, step simulated time and read the board.
//
// The bodies live in BoardWorld.cpp, so a test file pays only for the headers it uses.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/BlockState.h"
#include "Data/LevelResult.h"
#include "Data/RandomFlipType.h"
#include "Engine/Math.h"
#include "GamePlay/Controllers/BeamPoint.h"
#include "Support/LogCapture.h"

namespace Engine {
class App;
}
namespace Engine::Platform {
class RecordingAnalytics;
class RecordingAudio;
class RecordingHaptics;
}  // namespace Engine::Platform
namespace Tolvar::Controller {
class BlockBase;
class BlockBounce;
class BlockSource;
class BlockTarget;
class BoardController;
class GamePlayController;
class TargetController;
}  // namespace Tolvar::Controller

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

    struct Ended {
        LevelResult result;
        double time;
    };

    BoardWorld();
    ~BoardWorld() override;

    void SetUp() override;
    void TearDown() override;

    static void ResetStatics();

    // Parses one record and plays it as the current level; with a flip or a colour map it is
    // played as a replay with exactly that transform. Returns after the first trace settled.
    void Play(const std::string& record, std::optional<Data::RandomFlipType> flip = std::nullopt,
              std::optional<std::array<int, 8>> colors = std::nullopt);

    bool Settle();

    // Pointer down on the cell's centre, then up; no settle. With two fingers, the first is
    // already down on an empty spot off the board when the second presses the cell.
    void Press(Int2 cell, int fingers = 1);
    void Tap(Int2 cell);
    void StepSeconds(float seconds);

    BoardController* Board() const;
    TargetController* Target() const;
    BlockBase* Block(int x, int y) const;
    BlockSource* Source(int x, int y) const;
    BlockBounce* Bounce(int x, int y) const;
    BlockTarget* Crystal(int x, int y) const;

    Engine::Platform::RecordingAudio& Audio();
    Engine::Platform::RecordingHaptics& Haptics();
    Engine::Platform::RecordingAnalytics& Analytics();

    std::unique_ptr<Engine::App> app;
    TestSupport::LogCapture logged;
    std::vector<Ended> ended;
};

// Beam points compared to a millimetre of world space.
void ExpectPoints(const std::vector<BeamPoint>& actual, const std::vector<BeamPoint>& expected);

}  // namespace Tolvar::Tests

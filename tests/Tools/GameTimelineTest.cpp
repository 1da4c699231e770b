// The rule model orders retraces and count-offs by frames; these tests play boards through the
// real game one frame at a time and hold the model's frame counts to what the game does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Camera.h"
#include "Engine/Input.h"
#include "GamePlay/Controllers/BlockSource.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Rules/BeamModel.h"
#include "ToolTestLevels.h"
#include "lumora-levels/GameHarness.h"

namespace {

using Tolvar::Controller::BoardController;

struct Sample {
    Engine::Vec2 redEnd;  // where the beam of the first source ends
    std::vector<bool> broken;
    int redLeft = 0;  // red crystals not yet counted off
    bool redSourceGone = false;
};

Sample Take(const GameHarness& harness) {
    Sample s;
    const GameHarness::Report report = harness.State();
    const auto& points = report.sources.at(0).points;
    s.redEnd = {points.back().x, points.back().y};
    s.redSourceGone = report.sources.at(0).state == Tolvar::Data::BlockState::Complete;
    for (const GameHarness::CrystalReport& c : report.crystals) s.broken.push_back(c.broken);
    s.redLeft = BoardController::Instance()->CountBlockTargetByColor()[0];
    return s;
}

// Presses the cell the way GameHarness::Tap does, but steps single frames afterwards and keeps
// what the board looked like after each of them.
std::vector<Sample> PressAndWatch(GameHarness& harness, Engine::Int2 cell, int frames) {
    BoardController* board = BoardController::Instance();
    const Engine::Vec2 screen =
        Engine::Camera::Main()->WorldToScreen(board->GetPositionInTileGrid(cell.x, cell.y));
    std::vector<Sample> samples;
    Engine::Input::Inject({0, screen, Engine::PointerPhase::Down});
    harness.App().Step(GameHarness::Frame);
    samples.push_back(Take(harness));
    Engine::Input::Inject({0, screen, Engine::PointerPhase::Up});
    for (int i = 1; i < frames; ++i) {
        harness.App().Step(GameHarness::Frame);
        samples.push_back(Take(harness));
    }
    return samples;
}

// The first sample index from which `test` holds, or -1.
template <typename Test>
int FirstFrame(const std::vector<Sample>& samples, Test test) {
    for (size_t i = 0; i < samples.size(); ++i) {
        if (test(samples[i])) return static_cast<int>(i);
    }
    return -1;
}

LevelData LevelOf(const std::string& record) {
    LevelsData data;
    data.LoadFromText(record);
    return data.ListLevelData().at(0);
}

TEST(GameTimeline, RetracesAndCountOffsOfABreakChain) {
    // A red source turns up a column of three red crystals: each retrace passes the crystal the
    // previous trace broke and breaks the next one.
    const std::string record = "0|6|6|300|0,2,10,3,0;2,2,0,0,0;3,2,0,0,0;4,2,0,0,0||";
    ASSERT_TRUE(BeamModel(LayoutOf(record)).Supported());
    GameHarness harness;
    ASSERT_TRUE(harness.Load(LevelOf(record)));
    const Sample before = Take(harness);
    ASSERT_EQ(before.redLeft, 3);
    const std::vector<Sample> samples = PressAndWatch(harness, {0, 2}, 90);

    // The first trace after the turn: the beam ends somewhere new.
    const int t0 = FirstFrame(samples, [&](const Sample& s) {
        return s.redEnd.x != before.redEnd.x || s.redEnd.y != before.redEnd.y;
    });
    ASSERT_GE(t0, 0);
    const BeamModel::Timeline timeline;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("crystal " + std::to_string(k));
        const size_t index = static_cast<size_t>(k);
        // Trace k runs k retrace delays after the first; the crystal breaks one frame later.
        EXPECT_EQ(FirstFrame(samples, [&](const Sample& s) { return s.broken.at(index); }) - t0,
                  k * timeline.retraceAfterBreak + 1);
        EXPECT_EQ(FirstFrame(samples, [&](const Sample& s) { return s.redLeft <= 2 - k; }) - t0,
                  k * timeline.retraceAfterBreak + timeline.countOffAfterBreak);
    }
    // A count-off comes one frame before the second retrace after its break.
    EXPECT_EQ(timeline.countOffAfterBreak + 1, 2 * timeline.retraceAfterBreak);
}

TEST(GameTimeline, RetraceAfterAColoursSourcesShrankAway) {
    // Green is blocked by the red source until red's only crystal is counted off and the red
    // source has shrunk away; no other retrace is pending then, so that retrace frees green.
    const std::string record = "0|6|6|300|0,2,10,3,0;3,2,0,0,0;0,5,10,3,4;0,0,0,0,4||";
    GameHarness harness;
    ASSERT_TRUE(harness.Load(LevelOf(record)));
    const Sample before = Take(harness);
    ASSERT_EQ(before.broken, (std::vector<bool>{false, false}));
    const std::vector<Sample> samples = PressAndWatch(harness, {0, 2}, 90);

    const int t0 = FirstFrame(samples, [&](const Sample& s) {
        return s.redEnd.x != before.redEnd.x || s.redEnd.y != before.redEnd.y;
    });
    ASSERT_GE(t0, 0);
    const BeamModel::Timeline timeline;
    EXPECT_EQ(FirstFrame(samples, [](const Sample& s) { return s.broken.at(0); }) - t0, 1);
    // The source goes at the count-off itself, so any later retrace already passes its cell.
    EXPECT_EQ(FirstFrame(samples, [](const Sample& s) { return s.redSourceGone; }) - t0,
              timeline.countOffAfterBreak);
    EXPECT_EQ(FirstFrame(samples, [](const Sample& s) { return s.broken.at(1); }) - t0,
              timeline.countOffAfterBreak + timeline.retraceAfterSourcesGone + 1);

    // The model wins the same way, in four traces: after the turn, after red's break, after the
    // shrink (green breaks) and after green's break.
    BeamModel model(LayoutOf(record));
    BeamModel::SettleResult start = model.Settle(model.InitialState());
    ASSERT_EQ(start.state.broken, 0u);
    BeamModel::SettleResult after = model.Settle(model.Turned(start.state, model.TapAt(0, 2)));
    EXPECT_TRUE(after.won);
    EXPECT_EQ(after.traces, 4);
}

}  // namespace

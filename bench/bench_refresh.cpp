// One full refresh of every beam on a busy 8 x 8 board (6 sources, 20 bounce blocks, 2
// teleport pairs): the counters reset and each source traced, drawn and its hit effects played,
// exactly as the refresh task does it at the end of a frame.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BlockBounce.h"
#include "GamePlay/Controllers/BlockSource.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TeleportGroup.h"
#include "Utils/DataUtils/LevelsData.h"
#include "lumora-levels/GameHarness.h"

namespace {

const char* const BusyLevel =
    "0|8|8|300|"
    "0,0,10,0,0;0,7,10,3,1;7,0,10,1,2;7,7,10,2,3;3,3,10,1,4;5,2,10,0,5;"
    "1,1,2,0,-1;1,3,3,1,-1;1,5,2,1,-1;2,0,3,0,-1;2,2,1,1,-1;2,4,2,2,-1;2,6,3,1,-1;3,1,2,3,-1;"
    "3,5,21,0,2;4,0,2,0,-1;4,2,3,1,-1;4,4,2,1,-1;4,6,20,2,1;5,1,3,0,-1;5,4,22,1,0;5,6,2,3,-1;"
    "6,1,2,1,-1;6,3,3,0,-1;6,5,2,0,-1;1,7,3,1,-1"
    "|4,0;0,6";

void BM_RefreshAllSources(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    LevelsData catalogue;
    catalogue.LoadFromText(BusyLevel);
    GameHarness harness;
    if (catalogue.ListLevelData().empty() || !harness.Load(catalogue.ListLevelData()[0])) {
        state.SkipWithError("the busy board did not come up");
        return;
    }
    using namespace Tolvar::Controller;
    BoardController* board = BoardController::Instance();
    std::size_t points = 0;
    for (auto _ : state) {
        for (TeleportGroup* group : board->ListTeleportGroups()) group->ResetColorConnect();
        for (BlockBounce* block : board->ListBounceBlocks()) block->ResetConnectCount();
        points = 0;
        for (const Engine::Int2& coord : board->ListSourceCoords()) {
            BlockBase* block = board->GetBlock(coord.x, coord.y);
            block->RefreshLine();
            points += static_cast<BlockSource*>(block)->ListPoint().size();
        }
        benchmark::DoNotOptimize(points);
        // The frame between two refreshes (particles, finished tasks cleared) is not measured.
        state.PauseTiming();
        harness.App().Step(GameHarness::Frame);
        state.ResumeTiming();
    }
    state.counters["sources"] = static_cast<double>(board->ListSourceCoords().size());
    state.counters["bounce"] = static_cast<double>(board->ListBounceBlocks().size());
    state.counters["pairs"] = static_cast<double>(board->ListTeleportGroups().size());
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_RefreshAllSources)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

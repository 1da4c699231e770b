// libFuzzer target: a catalogue text through the game's parser, the replay mirrors, the rule
// model and the solver. Besides not crashing: a mirror applied twice gives the level back, and
// a solution the solver finds wins when it is played.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Data/RandomFlipType.h"
#include "Engine/Log.h"
#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Utils/DataUtils/LevelsData.h"
#include "lumora-levels/LevelMirror.h"

namespace {
using Tolvar::Data::RandomFlipType;

// Levels of one input that go through the model; the parser sees all of them.
constexpr std::size_t kModelledLevels = 4;
// A small search per level and mirror keeps each input quick.
constexpr std::size_t kMaxStates = 300;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The parser warns about every level it leaves out; that is expected here.
    Engine::Log::SetSink([](Engine::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LevelsData catalogue;
    catalogue.LoadFromText(std::string(reinterpret_cast<const char*>(data), size));
    std::size_t modelled = 0;
    for (const LevelData& level : catalogue.ListLevelData()) {
        if (modelled++ == kModelledLevels) break;
        const LevelLayout layout = LevelLayout::FromLevel(level);
        for (RandomFlipType flip : {RandomFlipType::None, RandomFlipType::FlipHorizontal,
                                    RandomFlipType::FlipVertical, RandomFlipType::FlipAll}) {
            const LevelLayout mirrored = LevelMirror::Apply(layout, flip);
            if (!(LevelMirror::Apply(mirrored, flip).entries == layout.entries)) std::abort();
            const BeamModel model(mirrored);
            const LevelSolver::Result result = LevelSolver::Solve(model, kMaxStates);
            if (result.status == LevelSolver::Status::Solved &&
                !LevelSolver::Play(model, result.taps).won) {
                std::abort();
            }
        }
    }
    return 0;
}

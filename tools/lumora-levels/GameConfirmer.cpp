/*
 * Replays a list of taps twice, first on the rule model and then in the headless game, and
 * describes the first difference as a sentence. The model runs through to the end before the game
 * is loaded, leaving one expected set of broken crystals per stage. The game is then stepped tap
 * by tap against that list. Confirm and Compare share this path and differ only in whether a win
 * is demanded.
 */
#include "GameConfirmer.h"

#include <algorithm>

#include "CatalogueChecker.h"
#include "GameHarness.h"
#include "GamePlay/Rules/BeamModel.h"
#include "LevelMirror.h"
#include "Utils/DataUtils/LevelsData.h"

using Tolvar::Data::RandomFlipType;

namespace {

// Gives both sides one order, by x and then y, so that lists gathered in different orders can be
// compared element by element.
std::vector<Engine::Int2> Sorted(std::vector<Engine::Int2> cells) {
    std::sort(cells.begin(), cells.end(),
              [](Engine::Int2 a, Engine::Int2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return cells;
}

std::string CellsText(const std::vector<Engine::Int2>& cells) {
    if (cells.empty()) return "none";
    std::string text;
    for (Engine::Int2 c : cells) text += (text.empty() ? "" : " ") + CatalogueChecker::CellText(c);
    return text;
}

// Crystals are looked up in the state's broken set by their own index, p.crystal, not by their
// position among the pieces.
std::vector<Engine::Int2> ModelBroken(const BeamModel& model, const BeamModel::State& state) {
    std::vector<Engine::Int2> cells;
    for (const BeamModel::Piece& p : model.Pieces()) {
        if (p.kind == BeamModel::Kind::Crystal && state.broken.Test(p.crystal))
            cells.push_back({p.row, p.col});
    }
    return Sorted(cells);
}

std::vector<Engine::Int2> GameBroken(const GameHarness& harness) {
    std::vector<Engine::Int2> cells;
    for (const GameHarness::CrystalReport& c : harness.State().crystals) {
        if (c.broken) cells.push_back(c.cell);
    }
    return Sorted(cells);
}

// Expects both lists sorted by Sorted(); the same cells in another order would count as different.
// The size test comes first because std::equal reads b for as many elements as a has.
bool Same(const std::vector<Engine::Int2>& a, const std::vector<Engine::Int2>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto x, auto y) {
               return x.x == y.x && x.y == y.y;
           });
}

}  // namespace

std::string GameConfirmer::Confirm(const LevelLayout& layout, RandomFlipType flip,
                                   const std::vector<Engine::Int2>& taps) {
    return Replay(layout, flip, taps, true);
}

std::string GameConfirmer::Compare(const LevelLayout& layout, RandomFlipType flip,
                                   const std::vector<Engine::Int2>& taps) {
    return Replay(layout, flip, taps, false);
}

// Taps are cells of the board as played, so with a flip they are positions on the mirrored board,
// for the model and the game alike.
std::string GameConfirmer::Replay(const LevelLayout& layout, RandomFlipType flip,
                                  const std::vector<Engine::Int2>& taps, bool mustWin) {
    // The game reads the level the way the catalogue gives it, through its own parser.
    LevelsData data;
    // Goes out as record text and back in, so a level that the parser drops is reported here and
    // not as a difference in play.
    data.LoadFromText(layout.ToRecord());
    if (data.ListLevelData().size() != 1) return "the game's parser does not keep the level";
    const LevelData& level = data.ListLevelData()[0];

    // What the model expects after the first trace and after each tap, on the board as built.
    const BeamModel model(flip == RandomFlipType::None ? layout : LevelMirror::Apply(layout, flip));
    // expected[0] belongs to the first trace and expected[i + 1] to taps[i], so two taps give
    // three entries.
    std::vector<std::vector<Engine::Int2>> expected;
    BeamModel::SettleResult settled = model.Settle(model.InitialState());
    expected.push_back(ModelBroken(model, settled.state));
    for (Engine::Int2 cell : taps) {
        const int tap = model.TapAt(cell.x, cell.y);
        // A tap listed after the model has already won is refused too, so a solution with surplus
        // taps does not pass.
        if (settled.won || !model.Tappable(settled.state, tap))
            return "tap " + CatalogueChecker::CellText(cell) + " is not playable on the model";
        settled = model.Settle(model.Turned(settled.state, tap));
        expected.push_back(ModelBroken(model, settled.state));
    }
    const bool modelWins = settled.won;

    GameHarness harness;
    GameHarness::Variation variation;
    // The game gets the unmirrored level plus the flip and does its own mirroring, while the model
    // was built from a layout mirrored beforehand. Handing the game the mirrored layout as well
    // would flip it twice.
    if (flip != RandomFlipType::None) variation.flip = flip;
    if (!harness.Load(level, variation)) return "the level did not come up on the game's board";

    std::vector<Engine::Int2> broken = GameBroken(harness);
    // A level must wait for the player: nothing may break on the board's first trace.
    if (!broken.empty() && mustWin)
        return "a crystal breaks before the first tap in the game (" + CellsText(broken) + ")";
    if (!Same(broken, expected[0]))
        return "before the first tap the game has broken " + CellsText(broken) + ", the model " +
               CellsText(expected[0]);
    for (size_t i = 0; i < taps.size(); ++i) {
        const std::string tapText =
            "tap " + std::to_string(i + 1) + " (" + CatalogueChecker::CellText(taps[i]) + ")";
        // Checked before the press, so a win that comes too early is blamed on the tap that should
        // not have been needed.
        if (harness.Won()) return "the game won before " + tapText;
        if (!harness.Tap(taps[i])) return "the game refused " + tapText;
        broken = GameBroken(harness);
        if (!Same(broken, expected[i + 1]))
            return "after " + tapText + " the game has broken " + CellsText(broken) +
                   ", the model " + CellsText(expected[i + 1]);
    }
    // Confirm demands the win in any case; Compare demands it only if the model won, so taps that
    // leave both sides unsolved count as agreement.
    if (!harness.Won() && (mustWin || modelWins)) {
        return "the game did not win after the " + std::to_string(taps.size()) +
               " taps (broken: " + CellsText(broken) + ")";
    }
    if (harness.Won() && !modelWins) return "the game won, the model did not";
    // Comes last, so a difference in play is reported in preference to a logged error. Only the
    // first error is quoted.
    if (!harness.Errors().empty()) return "the game logged an error: " + harness.Errors().front();
    return {};
}

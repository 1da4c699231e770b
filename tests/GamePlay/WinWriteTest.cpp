// A win stores what it earned in one write: the progress and the reward reach the store in a
// single commit, so no moment exists at which one is stored and the other is not.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/GameManager.h"
#include "Configs/GameConfigSO.h"
#include "Data/Const.h"
#include "Data/GameData.h"
#include "Data/GameState.h"
#include "Data/Keys.h"
#include "Data/UserData.h"
#include "Engine/Prefs.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Rules/BoardRuleState.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Popup/LevelWinPopup.h"
#include "Support/CommitCountingStore.h"
#include "Support/GameTestWorld.h"

namespace Tolvar::Tests {
namespace {

using Controller::BoardController;
using TestSupport::CommitCountingStore;

struct WinCase {
    const char* name;
    // The level played: an id, or with `fromTheEnd` this many levels past the configured
    // number of levels (-1 the last authored one, 0 and on the replays).
    int level;
    bool fromTheEnd;
    bool replay;
};

class WinWrite : public GameTestWorld, public ::testing::WithParamInterface<WinCase> {
  protected:
    static bool Settled() {
        auto* board = BoardController::Instance();
        return board != nullptr && board->IsBuilt() && !board->HasPendingWork();
    }
    static std::string Describe(const std::vector<CommitCountingStore::Commit>& commits) {
        std::string text;
        for (const auto& commit : commits) {
            text += commit.call + "(";
            for (const std::string& key : commit.keys) text += key + " ";
            text += ") ";
        }
        return text;
    }
};

TEST_P(WinWrite, ProgressAndRewardGoInOneCommit) {
    const WinCase& c = GetParam();
    auto owned = std::make_unique<CommitCountingStore>();
    CommitCountingStore* store = owned.get();
    MakeApp({1080, 1920}, false, Data::RunningMode::Production, std::move(owned));
    const int level = c.fromTheEnd ? Config::GameConfigSO::Active().numOfLevels + c.level : c.level;
    const int coinsBefore = 250;
    Engine::Prefs::SetString(
        Data::Keys::UserDataKey,
        "{\"appOpenCount\":0,\"firstOpen\":0,\"currentLevelId\":" + std::to_string(level) +
            ",\"maxLevelId\":" + std::to_string(level) + "}");
    Engine::Prefs::SetInt(Data::Keys::TutorialCompletedKey(level), 1);
    Engine::Prefs::SetInt(Data::Keys::CoinNumKey, coinsBefore);
    LaunchAndWaitForLevel();
    ASSERT_TRUE(StepUntil([] { return Settled(); }, 5));
    ASSERT_EQ(Data::GameData::IsRandomLevel(), c.replay);

    // The player's way to the win: the solver's taps on the board as it is shown.
    std::optional<Controller::BoardRuleState> read =
        Controller::BoardRuleState::Read(*BoardController::Instance());
    ASSERT_TRUE(read.has_value());
    const LevelSolver::Result solved = LevelSolver::SolveFrom(read->Model(), read->State());
    ASSERT_EQ(solved.status, LevelSolver::Status::Solved);
    ASSERT_FALSE(solved.taps.empty());

    const size_t before = store->Commits().size();
    for (Engine::Int2 cell : solved.taps) {
        TapWorld(BoardController::Instance()->GetPositionInTileGrid(cell.x, cell.y));
        ASSERT_TRUE(StepUntil(
            [] {
                auto* manager = Controller::GameManager::Instance();
                return Settled() ||
                       (manager != nullptr && manager->GameState() == Data::GameState::Win);
            },
            3));
    }
    ASSERT_TRUE(StepUntil(
        [] {
            auto* manager = Controller::GameManager::Instance();
            return manager != nullptr && manager->GameState() == Data::GameState::Win;
        },
        5));
    ASSERT_NE(Engine::FindObjectOfType<UI::LevelWinPopup>(), nullptr);
    StepSeconds(3.0);  // the popup grown in, its coins flown to the counter

    const std::vector<CommitCountingStore::Commit> commits = store->CommitsSince(before);
    ASSERT_EQ(commits.size(), 1u) << Describe(commits);
    const std::vector<std::string>& keys = commits[0].keys;
    EXPECT_NE(std::find(keys.begin(), keys.end(), Data::Keys::UserDataKey), keys.end())
        << Describe(commits);
    EXPECT_NE(std::find(keys.begin(), keys.end(), Data::Keys::CoinNumKey), keys.end())
        << Describe(commits);

    // And what that commit holds is the win: the next level, the reward.
    Data::UserData stored;
    ASSERT_EQ(Data::UserData::FromJson(
                  store->Inner().GetString(Data::Keys::UserDataKey).value_or(""), stored),
              Data::UserData::ReadResult::Complete);
    EXPECT_EQ(stored.currentLevelId, level + 1);
    EXPECT_EQ(store->Inner().GetInt(Data::Keys::CoinNumKey),
              coinsBefore + Data::Const::CoinNumEarnOnWinLevel);
}

INSTANTIATE_TEST_SUITE_P(Levels, WinWrite,
                         ::testing::Values(WinCase{"Level3", 3, false, false},
                                           WinCase{"LastAuthoredLevel", -1, true, false},
                                           WinCase{"ReplayPastTheCatalogue", 5, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tolvar::Tests

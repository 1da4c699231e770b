// Closing the app at an awkward moment loses nothing the player has earned: every stored value
// is on disk when the app is gone, and the next start resumes from it.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/GameLoading.h"
#include "Data/Keys.h"
#include "Engine/Platform/SqlitePrefsStore.h"
#include "Popup/LevelLosePopup.h"
#include "Popup/LevelWinPopup.h"
#include "Scenes/GameTestWorld.h"

namespace Tolvar::Tests {
namespace {

namespace fs = std::filesystem;
using Engine::Platform::SqlitePrefsStore;

class QuitSafetyTest : public GameTestWorld {
  protected:
    void SetUp() override {
        GameTestWorld::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() /
                 ("lumora-quit-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(folder);
    }
    void TearDown() override {
        GameTestWorld::TearDown();
        fs::remove_all(folder);
    }

    void Start(Data::RunningMode mode = Data::RunningMode::Test) {
        MakeApp({1080, 1920}, false, mode, std::make_unique<SqlitePrefsStore>(folder));
        Launch();
    }
    // The player closes the app: the quit hooks run, then the process is gone.
    void Quit() {
        app->NotifyQuit();
        app.reset();
        ResetStatics();
    }
    // What a fresh process finds on disk.
    std::string StoredRecord() {
        SqlitePrefsStore store(folder);
        return store.GetString(Data::Keys::UserDataKey).value_or("");
    }
    int StoredCoins() {
        SqlitePrefsStore store(folder);
        return store.GetInt(Data::Keys::CoinNumKey).value_or(-1);
    }
    void Seed(const std::string& record, int coins) {
        SqlitePrefsStore store(folder);
        store.SetString(Data::Keys::UserDataKey, record);
        store.SetInt(Data::Keys::CoinNumKey, coins);
    }

    template <class T>
    static T* FindComponent() {
        for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
            for (Engine::GameObject* object : scene->AllObjects()) {
                if (auto* found = object->GetComponent<T>()) return found;
            }
        }
        return nullptr;
    }

    fs::path folder;
};

constexpr const char* kLevel3Record =
    R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":3,"maxLevelId":3})";

TEST_F(QuitSafetyTest, ClosingDuringTheLoadingBarKeepsTheStoredProgressAndCoins) {
    for (double quitAt : {0.2, 0.0}) {
        SCOPED_TRACE(quitAt);
        Seed(kLevel3Record, 250);
        Start();
        if (quitAt > 0) {
            StepSeconds(quitAt);  // before the managers are up
        } else {
            // While the bar runs: the managers have loaded the record.
            ASSERT_TRUE(StepUntil(
                [] {
                    auto* loading = FindComponent<UI::GameLoading>();
                    return loading != nullptr && loading->CountingTime();
                },
                3));
        }
        Quit();
        EXPECT_EQ(StoredRecord(), kLevel3Record);
        EXPECT_EQ(StoredCoins(), 250);
    }
}

TEST_F(QuitSafetyTest, ClosingDuringTheWinPopupResumesAtTheNextLevelWithTheReward) {
    Start();
    ASSERT_TRUE(WaitForLevel());
    StepSeconds(0.5);
    UI::UIGamePlay::Instance()->OnButtonTestWinClicked();
    ASSERT_NE(FindComponent<UI::LevelWinPopup>(), nullptr);
    // At once: the progress is stored, the reward not yet paid.
    {
        SqlitePrefsStore store(folder);
        EXPECT_NE(
            store.GetString(Data::Keys::UserDataKey).value_or("").find("\"currentLevelId\":1"),
            std::string::npos);
    }
    ASSERT_TRUE(StepUntil([] { return Controller::CoinManager::Instance()->Coin() == 100; }, 3));
    // Closed while the coins are still flying to the counter.
    Quit();
    EXPECT_EQ(StoredRecord(),
              R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":1,"maxLevelId":1})");
    EXPECT_EQ(StoredCoins(), 100);

    // The next start opens on level 2 with the 100 coins.
    Start();
    ASSERT_TRUE(WaitForLevel());
    EXPECT_EQ(UI::UIGamePlay::Instance()->textLevelIdNormal->text, "Level 2");
    EXPECT_EQ(Controller::CoinManager::Instance()->Coin(), 100);
}

TEST_F(QuitSafetyTest, ClosingRightAfterBuyingARevivePaysExactlyOnce) {
    Seed(R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":2,"maxLevelId":2})", 200);
    Start();
    ASSERT_TRUE(WaitForLevel());
    StepSeconds(0.5);
    UI::UIGamePlay::Instance()->OnButtonTestLoseClicked();
    auto* lose = FindComponent<UI::LevelLosePopup>();
    ASSERT_NE(lose, nullptr);
    ASSERT_TRUE(StepUntil([&] { return lose->revivePanelObject->ActiveInHierarchy(); }, 3));
    lose->OnButtonPlayOnClicked();
    EXPECT_EQ(Controller::CoinManager::Instance()->Coin(), 110);
    Quit();
    EXPECT_EQ(StoredCoins(), 110);
    EXPECT_EQ(StoredRecord(),
              R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":2,"maxLevelId":2})");
}

}  // namespace
}  // namespace Tolvar::Tests

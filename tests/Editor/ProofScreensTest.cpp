// The proof popup and a test play as they are drawn at 1080 x 1920: the bar fills from the left
// while the search runs, the answer is written over the home screen, and a test play shows its
// title where the level number would be. The pictures land in build/screenshots.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Data/SceneName.h"
#include "Editor/ProofPopup.h"
#include "Editor/TestPlay.h"
#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/Prefab.h"
#include "Engine/RectTransform.h"
#include "Engine/SceneManager.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/GamePlayController.h"
#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/BoardRuleState.h"
#include "GamePlay/Rules/CatalogueLevels.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Popup/LevelWinPopup.h"
#include "Stars/StarRow.h"
#include "Stars/StarsFeature.h"
#include "Stars/WinPopupStars.h"
#include "Support/HomeWorld.h"

namespace Tolvar::Tests {
namespace {

namespace fs = std::filesystem;
using Editor::ProofOutcome;
using Editor::ProofPopup;

// Sums the absolute differences of red, green and blue and leaves alpha out, so equal colours give
// 0. A gap of 0.1 in all three channels gives 0.3, enough for the 0.25 that tells filled from
// empty below.
float Distance(Engine::Color a, Engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Adds the stars feature and real drawing to HomeWorld, because these tests read pixels back and
// save pictures, which needs frames that are rendered.
class ProofScreensTest : public HomeWorld {
  protected:
    void SetUp() override {
        HomeWorld::SetUp();
        Stars::StarsFeature::Install();
        drawFrames = true;
        frameTime = 0.1f;
    }
    // Undoes SetUp in reverse: the stars feature goes first, while the world it was installed in
    // still stands.
    void TearDown() override {
        Stars::StarsFeature::Uninstall();
        HomeWorld::TearDown();
    }
    // Steps once before saving, so the picture shows the current state. Whatever a test reads from
    // the running popup should therefore be read after this call, not before it. A failed ASSERT
    // here leaves only this helper, and the calling test runs on.
    void Shoot(const std::string& name) {
        const fs::path folder = fs::path(LUMORA_BINARY_DIR) / "screenshots";
        fs::create_directories(folder);
        Step();
        ASSERT_NE(app->Renderer(), nullptr);
        EXPECT_TRUE(app->Renderer()->SaveScreenshot((folder / (name + ".png")).string()));
    }
    // Fractions of a pixel are cut off, so sample points should lie well inside the area they
    // test.
    Engine::Color PixelAt(float x, float y) {
        return app->Renderer()->ReadPixel(static_cast<int>(x), static_cast<int>(y));
    }
    // An id the catalogue lacks gives its first level instead of a failure, so the list must not
    // be empty.
    static const LevelData& Record(int id) {
        for (const LevelData& level : Catalogue().ListLevelData()) {
            if (level.Id() == id) return level;
        }
        return Catalogue().ListLevelData().front();
    }
};

TEST_F(ProofScreensTest, TheBarFillsFromTheLeftAndTheAnswerShows) {
    StartAndGoHome();
    ProofPopup::Register();
    // The popup's callback holds a reference to this vector. Its size also tells whether an answer
    // has come yet.
    std::vector<ProofOutcome> answers;
    // A small cap makes the search end at its cap within a few frames of 3 ms.
    ProofPopup::Open(
        Record(176), [&](ProofOutcome outcome) { answers.push_back(outcome); }, 20000);
    ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::IsLoaded(ProofPopup::SceneName); }, 3));
    auto* popup = Engine::FindObjectOfType<ProofPopup>();
    ASSERT_NE(popup, nullptr);
    // Waiting until the bar is nearly half full leaves both a filled and an empty stretch wide
    // enough to sample. The search must still be running at that point, or the picture would show
    // an answer.
    ASSERT_TRUE(StepUntil([&] { return popup->imageProgress->fillAmount > 0.45f; }, 60));
    ASSERT_TRUE(popup->IsRunning());
    Shoot("proof_running");
    const Engine::Rect bar =
        popup->imageProgress->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
    // Read after Shoot, whose step may have moved the bar on, so that the sample points match the
    // frame just drawn.
    const float fill = popup->imageProgress->fillAmount;
    const float y = bar.y + bar.h * 0.5f;
    // With a fill of 0.5 this samples at 0.5 * 0.3 = 0.15 of the width, and the next line at 0.5 +
    // 0.5 * 0.6 = 0.8, both clear of the moving edge.
    const Engine::Color filled = PixelAt(bar.x + bar.w * fill * 0.3f, y);
    const Engine::Color empty = PixelAt(bar.x + bar.w * (fill + (1 - fill) * 0.6f), y);
    EXPECT_GT(Distance(filled, empty), 0.25f) << "the filled part of the bar looks empty";

    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }, 2000));
    EXPECT_EQ(answers[0].kind, ProofOutcome::Kind::TooHard);
    Step(3);
    Shoot("proof_answer");
    // Near the right end, 0.9 of the width, the colour must now match the one sampled from the
    // filled part during the search.
    const Engine::Color after = PixelAt(bar.x + bar.w * 0.9f, y);
    EXPECT_LT(Distance(after, filled), 0.15f) << "the answered bar is not full";
}

TEST_F(ProofScreensTest, ATestPlayShowsItsTitleItsBoardAndItsStars) {
    StartAndGoHome();
    const LevelData& level = Record(12);
    // The solver's own tap count is passed as the proven fewest, so playing the solver's taps
    // below must earn all three stars.
    const int fewest =
        static_cast<int>(LevelSolver::Solve(BeamModel(LevelLayout::FromLevel(level))).taps.size());
    std::vector<int> stars;
    Editor::TestPlay::Start(
        level, fewest, [&](int earned, int) { stars.push_back(earned); }, Data::SceneName::Home);
    // Both controllers can be null while scenes change. IsOutsideLevel tells the test play from a
    // catalogue level, and the board must be built and idle before it is drawn or tapped.
    ASSERT_TRUE(StepUntil(
        [] {
            auto* play = Controller::GamePlayController::Instance();
            auto* board = Controller::BoardController::Instance();
            return play != nullptr && play->IsOutsideLevel() && board != nullptr &&
                   board->IsBuilt() && !board->HasPendingWork();
        },
        10));
    StepSeconds(1);
    Shoot("test_play");
    Engine::GameObject* title = HudObject("TextLevel");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Engine::Text>()->text, "Test");

    std::optional<Controller::BoardRuleState> read =
        Controller::BoardRuleState::Read(*Controller::BoardController::Instance());
    ASSERT_TRUE(read.has_value());
    // Solves from the state read off the live board, then spaces the taps 0.6 seconds apart so
    // that one can play out before the next.
    for (Engine::Int2 cell : LevelSolver::SolveFrom(read->Model(), read->State()).taps) {
        TapWorld(Controller::BoardController::Instance()->GetPositionInTileGrid(cell.x, cell.y));
        StepSeconds(0.6);
    }
    ASSERT_TRUE(
        StepUntil([] { return Engine::FindObjectOfType<UI::LevelWinPopup>() != nullptr; }, 6));
    StepSeconds(2.5);
    Shoot("test_play_win");
    // Comparing the whole vector also proves that the win was reported exactly once.
    ASSERT_EQ(stars, std::vector<int>{3});
    Engine::GameObject* row = FindInScenes(Stars::WinPopupStars::RowName);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->ActiveInHierarchy());
    EXPECT_EQ(row->GetComponent<Stars::StarRow>()->LitStars(), 3);
}

}  // namespace
}  // namespace Tolvar::Tests

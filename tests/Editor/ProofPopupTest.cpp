// The proof popup over a screen: it keeps the frame loop going while the search runs a slice per
// frame, tells the answer to its caller first and then shows it, and cancel stops the search.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Data/SceneName.h"
#include "Editor/ProofPopup.h"
#include "Editor/ProofRun.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/CatalogueLevels.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Support/HomeWorld.h"

namespace Tolvar::Tests {
namespace {

using Editor::ProofOutcome;
using Editor::ProofPopup;

const LevelData& CatalogueRecord(int id) {
    for (const LevelData& level : Catalogue().ListLevelData()) {
        if (level.Id() == id) return level;
    }
    ADD_FAILURE() << "no level " << id;
    return Catalogue().ListLevelData().front();
}

class ProofPopupTest : public HomeWorld {
  protected:
    ProofPopup* OpenOver(const LevelData& level,
                         size_t maxStates = Editor::ProofRun::DefaultMaxStates) {
        ProofPopup::Register();
        ProofPopup::Open(
            level, [this](ProofOutcome outcome) { answers.push_back(outcome); }, maxStates);
        if (!StepUntil([] { return Engine::SceneManager::IsLoaded(ProofPopup::SceneName); }, 3))
            return nullptr;
        Step(2);
        return Engine::FindObjectOfType<ProofPopup>();
    }
    static Engine::GameObject* InPopup(const std::string& name) {
        Engine::Scene* scene = Engine::SceneManager::GetSceneByName(ProofPopup::SceneName);
        if (scene == nullptr) return nullptr;
        for (Engine::GameObject* object : scene->AllObjects()) {
            if (object->Name() == name) return object;
        }
        return nullptr;
    }
    std::vector<ProofOutcome> answers;
};

TEST_F(ProofPopupTest, ShowsTheSolversAnswerAndClosesWithOk) {
    StartAndGoHome();
    const LevelData& level = CatalogueRecord(194);  // 16 taps on 10 x 10: many frames of search
    const LevelSolver::Result solved = LevelSolver::Solve(BeamModel(LevelLayout::FromLevel(level)));
    ProofPopup* popup = OpenOver(level);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Engine::SceneManager::IsLoaded(Data::SceneName::Home));
    // While it searches, the loop has a frame due each turn: it never sleeps on a running proof.
    int frames = 0;
    while (popup->IsRunning() && frames < 100000) {
        ASSERT_TRUE(NextLoopFrame()) << "the loop slept during a proof";
        ++frames;
    }
    ASSERT_FALSE(popup->IsRunning());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].kind, ProofOutcome::Kind::Proven);
    EXPECT_EQ(answers[0].fewest, static_cast<int>(solved.taps.size()));
    EXPECT_EQ(answers[0].board, Editor::ProofRun::BoardOf(level));
    EXPECT_EQ(popup->textStatus->text, "Proven: " + std::to_string(solved.taps.size()) + " taps");
    EXPECT_EQ(popup->textButton->text, "OK");
    EXPECT_FLOAT_EQ(popup->imageProgress->fillAmount, 1.0f);

    PressButton(InPopup("ButtonCancel"));
    EXPECT_TRUE(
        StepUntil([] { return !Engine::SceneManager::IsLoaded(ProofPopup::SceneName); }, 3));
    EXPECT_EQ(answers.size(), 1u);  // told once
}

TEST_F(ProofPopupTest, AnswersNoWayToWinAndTooHardToProve) {
    struct Case {
        const char* record;
        size_t cap;
        const char* text;
    };
    const std::vector<Case> cases{
        {"0|5|5|300|0,0,10,0,0;1,1,2,0,-1;3,4,40,0,0;4,3,40,0,0;4,4,0,0,0||", 1000,
         "No way to win"},
        {"0|5|5|300|0,0,10,0,0;2,0,2,3,-1;2,3,1,2,-1;4,3,0,0,0||", 2, "Too hard to prove"},
    };
    StartAndGoHome();
    for (const Case& c : cases) {
        answers.clear();
        LevelsData data;
        data.LoadFromText(c.record);
        ASSERT_EQ(data.ListLevelData().size(), 1u);
        ProofPopup* popup = OpenOver(data.ListLevelData()[0], c.cap);
        ASSERT_NE(popup, nullptr) << c.record;
        ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }, 2)) << c.record;
        EXPECT_EQ(Editor::ProofRun::Text(answers[0]), c.text);
        EXPECT_EQ(popup->textStatus->text, c.text);
        PressButton(InPopup("ButtonCancel"));
        ASSERT_TRUE(
            StepUntil([] { return !Engine::SceneManager::IsLoaded(ProofPopup::SceneName); }, 3));
    }
}

TEST_F(ProofPopupTest, CancelStopsTheSearchAndSaysSo) {
    StartAndGoHome();
    ProofPopup* popup = OpenOver(CatalogueRecord(176));  // over half a second of search
    ASSERT_NE(popup, nullptr);
    // The count of positions is written again a few times a second, not every frame (each new
    // line of text is drawn anew).
    int changes = 0;
    std::string shown = popup->textStatus->text;
    for (int frame = 0; frame < 60 && popup->IsRunning(); ++frame) {
        Step();
        if (popup->textStatus->text != shown) ++changes;
        shown = popup->textStatus->text;
    }
    ASSERT_TRUE(popup->IsRunning());
    EXPECT_GE(changes, 2);
    EXPECT_LE(changes, 5);
    EXPECT_GT(popup->imageProgress->fillAmount, 0.0f);
    EXPECT_LT(popup->imageProgress->fillAmount, 1.0f);
    EXPECT_NE(popup->textStatus->text.find("Searching"), std::string::npos);

    // A second proof while this one runs is answered at once, unproven, and changes nothing.
    std::vector<ProofOutcome> second;
    ProofPopup::Open(CatalogueRecord(0), [&](ProofOutcome outcome) { second.push_back(outcome); });
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].kind, ProofOutcome::Kind::Cancelled);
    EXPECT_TRUE(popup->IsRunning());

    // The press reaches the popup at the next frame; from then on nothing more is searched.
    PressUi(InPopup("ButtonCancel"));
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }, 0.1f));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].kind, ProofOutcome::Kind::Cancelled);
    EXPECT_FALSE(answers[0].IsProven());
    ASSERT_NE(popup->Run(), nullptr);
    EXPECT_TRUE(popup->Run()->Done());
    EXPECT_TRUE(
        StepUntil([] { return !Engine::SceneManager::IsLoaded(ProofPopup::SceneName); }, 3));
    EXPECT_EQ(answers.size(), 1u);
}

}  // namespace
}  // namespace Tolvar::Tests

/*
 * Checks the catalogue checker on made-up catalogues and then on the shipped one, mostly by
 * looking for pieces of text among the problems it reports. Check reads the records, solves the
 * levels, solves the last twenty in three mirrors as well, and hands the solutions to a confirmer
 * if the options carry one. The fixture's tests share one report on a catalogue with faulty
 * levels; the later tests make their own, and several differ in the confirmer: a counting
 * function, the real game, or the real game given wrong taps. Problems sit either on a level or on
 * the report as a whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "Data/Const.h"
#include "GamePlay/Controllers/TutorialManager.h"
#include "lumora-levels/CatalogueChecker.h"
#include "lumora-levels/CatalogueFile.h"
#include "lumora-levels/GameConfirmer.h"
#include "lumora-levels/PackFile.h"

namespace {

// Looks for the part inside each text, so the tests depend neither on the order of the problems
// nor on their full wording. An empty list mentions nothing.
bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(part) != std::string::npos; });
}

// 22 levels: plain one-tap levels except for a few deliberately broken ones.
std::string TestCatalogue() {
    std::string text;
    for (int id = 0; id < 22; ++id) {
        // The plain level: a red source at 0,0 facing left and a red crystal above it at 3,0. One
        // clockwise tap turns facing 3 to 0, up, and wins. Ids not named below keep this record,
        // and so lack whatever blocks a tutorial expects on them.
        std::string record = std::to_string(id) + "|6|6|300|0,0,10,3,0;3,0,0,0,0||";
        if (id == 1) record = "1|6|6|300|0,0,10,3,0;3,0,0,0,0;2,2,1,0,-1||";
        // A crystal closed in by barriers: no beam can reach it.
        if (id == 7) record = "7|6|6|300|0,0,10,3,0;4,5,40,0,0;5,4,40,0,0;5,5,0,0,0||";
        // The added crystal is blue, and the only source is red.
        if (id == 8) record = "8|6|6|300|0,0,10,3,0;3,0,0,0,0;5,5,0,0,1||";
        // The source already faces up, so the beam hits the crystal with no tap made.
        if (id == 9) record = "9|6|6|300|0,0,10,0,0;3,0,0,0,0||";
        // Lit lessons: a crate beside a source passes, two crates leave nothing to press.
        if (id == 5) record = "5|6|6|300|0,0,10,3,0;3,0,0,0,0;2,1,40,0,-1;2,4,40,0,-1||";
        if (id == 10) record = "10|6|6|300|0,0,10,3,0;3,0,0,0,0;2,1,40,0,-1;2,4,10,3,0||";
        // Two faults in one record: 9,9 lies outside a board of 6 x 6, and the last entry has four
        // numbers instead of five.
        if (id == 12) record = "12|6|6|300|0,0,10,3,0;3,0,0,0,0;9,9,1,0,-1;1,1,1,0|";
        text += record + "@\n";
    }
    return text;
}

// Shares one report among its tests, which only read it. Level takes a position in the report;
// this equals the id because the test catalogue numbers its levels from 0 without gaps, and at()
// throws if a level is missing.
class CatalogueCheckerTest : public ::testing::Test {
  protected:
    // Runs once for the suite, since the levels and their mirrors need solving only once. The 30
    // disagrees with the 22 levels on purpose, for CatalogueWideRules, and without a confirmer the
    // game is not played.
    static void SetUpTestSuite() {
        CatalogueChecker::Options options;
        options.numOfLevels = 30;
        report = new CatalogueChecker::Report(CatalogueChecker::Check(TestCatalogue(), options));
    }
    static void TearDownTestSuite() {
        delete report;
        report = nullptr;
    }
    static const CatalogueChecker::LevelReport& Level(int id) {
        return report->levels.at(static_cast<size_t>(id));
    }
    static CatalogueChecker::Report* report;
};

CatalogueChecker::Report* CatalogueCheckerTest::report = nullptr;

// The crystal of level 7 stands in the corner 5,5. Its two neighbours on the board, 4,5 and 5,4,
// are barriers, and there are no gates to come in by.
TEST_F(CatalogueCheckerTest, UnreachableCrystalIsReportedUnsolvable) {
    EXPECT_EQ(Level(7).status, LevelSolver::Status::Unsolvable);
    EXPECT_TRUE(Mentions(Level(7).problems, "unsolvable"));
}

TEST_F(CatalogueCheckerTest, PlainLevelPasses) {
    EXPECT_TRUE(Level(3).problems.empty());
    EXPECT_EQ(Level(3).fewestTaps, 1);
    EXPECT_EQ(Level(3).taps, (std::vector<Engine::Int2>{{0, 0}}));
}

TEST_F(CatalogueCheckerTest, CrystalWithoutItsColoursSource) {
    EXPECT_TRUE(Mentions(Level(8).problems, "blue crystal but no blue source"));
}

TEST_F(CatalogueCheckerTest, SolvedBeforeTheFirstTap) {
    EXPECT_TRUE(Mentions(Level(9).problems, "before the first tap"));
}

TEST_F(CatalogueCheckerTest, EntriesTheBoardDropsAreProblems) {
    EXPECT_TRUE(Mentions(Level(12).problems, "off the board"));
    EXPECT_TRUE(Mentions(Level(12).problems, "entry dropped"));
}

// Levels 0 and 16 hold the plain record, so nothing stands on 4,2 and there is no gate pair for
// the lesson. Level 3 has no lesson, so its record must bring no tutorial problem.
TEST_F(CatalogueCheckerTest, TutorialCellsAndGuidedTaps) {
    EXPECT_TRUE(Mentions(Level(0).problems, "tutorial cell 4,2"));
    EXPECT_TRUE(Mentions(Level(16).problems, "teleport"));
    // Level 1's guided block is a decoy: starting there costs a tap more than the fewest.
    EXPECT_TRUE(Mentions(Level(1).problems, "guided taps 2,2 need 2 taps, not the fewest 1"));
    EXPECT_FALSE(Mentions(Level(3).problems, "tutorial"));
}

// The checker reads the game's own lesson table: the lessons with the hand guide their cells in
// order, the others guide no tap, and a level without a lesson has none.
TEST(CatalogueCheckerLessons, GuidedTapsAreTheCellsOfTheGamesHandLessons) {
    using Tolvar::Controller::TutorialManager;
    std::vector<int> ids;
    for (const TutorialManager::Lesson& lesson : TutorialManager::Lessons()) {
        ids.push_back(lesson.levelId);
        const std::vector<Engine::Int2> expected =
            lesson.showHand ? lesson.cells : std::vector<Engine::Int2>{};
        EXPECT_EQ(CatalogueChecker::GuidedTaps(lesson.levelId), expected) << lesson.levelId;
    }
    // The ids were gathered in table order, so a lesson that is missing, added or moved in just
    // one of the two lists fails here.
    EXPECT_EQ(ids, std::vector<int>(Tolvar::Data::Const::TutorialLevels.begin(),
                                    Tolvar::Data::Const::TutorialLevels.end()));
    EXPECT_EQ(CatalogueChecker::GuidedTaps(0), (std::vector<Engine::Int2>{{4, 2}, {2, 2}}));
    EXPECT_TRUE(CatalogueChecker::GuidedTaps(5).empty());
    EXPECT_TRUE(CatalogueChecker::GuidedTaps(3).empty());
    EXPECT_EQ(TutorialManager::LessonOf(3), nullptr);
}

// Level 10 has a crate on 2,1 but a source on 2,4, and one block to press is enough. Level 5 has
// crates on both cells: they are not empty, yet neither can be pressed. Level 21 holds the plain
// record, with nothing on 3,1, and so gets both problems.
TEST_F(CatalogueCheckerTest, ALitLessonMayLightACrateButMustLeaveABlockToPress) {
    EXPECT_FALSE(Mentions(Level(10).problems, "tutorial"));
    EXPECT_TRUE(Mentions(Level(5).problems, "no tutorial cell holds a block that can be pressed"));
    EXPECT_FALSE(Mentions(Level(5).problems, "is empty"));
    EXPECT_TRUE(Mentions(Level(21).problems, "tutorial cell 3,1 is empty"));
    EXPECT_TRUE(Mentions(Level(21).problems, "no tutorial cell holds a block that can be pressed"));
}

// Of 22 levels the last twenty are ids 2 to 21, so 0 and 1 have no mirrors. In the first mirror of
// level 21 the source faces 1 and needs the turns 1, 2, 3, 0; in the second it faces 3 and must
// reach 2, by way of 0 and 1.
TEST_F(CatalogueCheckerTest, OnlyTheLastTwentyAreCheckedInMirrors) {
    EXPECT_TRUE(Level(0).mirrors.empty());
    EXPECT_TRUE(Level(1).mirrors.empty());
    ASSERT_EQ(Level(2).mirrors.size(), 3u);
    ASSERT_EQ(Level(21).mirrors.size(), 3u);
    // Mirrored left to right the source faces right and turns clockwise three times to face up.
    EXPECT_EQ(Level(21).mirrors[0].flip, Tolvar::Data::RandomFlipType::FlipHorizontal);
    EXPECT_EQ(Level(21).mirrors[0].fewestTaps, 3);
    // Mirrored top to bottom the crystal lies below the source: three turns as well.
    EXPECT_EQ(Level(21).mirrors[1].fewestTaps, 3);
    EXPECT_TRUE(Mentions(Level(7).problems, "mirror h: unsolvable"));
    EXPECT_TRUE(Mentions(Level(7).problems, "mirror all: unsolvable"));
}

TEST_F(CatalogueCheckerTest, CatalogueWideRules) {
    EXPECT_TRUE(Mentions(report->problems, "numOfLevels is 30"));
    EXPECT_FALSE(report->confirmedByGame);
    EXPECT_GT(report->ProblemCount(), 0);
}

// Positions count from 0, so the second record is at position 1, where id 1 is due. Both problems
// concern the list and not one level, so they sit on the report.
TEST(CatalogueChecker, IdsOutOfOrderAndTooFewLevels) {
    CatalogueChecker::Report r = CatalogueChecker::Check(
        "0|6|6|300|0,0,10,3,0;3,0,0,0,0||@2|6|6|300|0,0,10,3,0;3,0,0,0,0||", {});
    EXPECT_TRUE(Mentions(r.problems, "position 1 has id 2"));
    EXPECT_TRUE(Mentions(r.problems, "at least 20"));
}

TEST(CatalogueChecker, DroppedRecordsAreCatalogueProblems) {
    // The only record is dropped, which leaves no level to carry the problem; it has to show up on
    // the report.
    CatalogueChecker::Report r = CatalogueChecker::Check("0|6|6|3x0||", {});
    EXPECT_TRUE(r.levels.empty());
    EXPECT_TRUE(Mentions(r.problems, "timer is not a number"));
}

TEST(CatalogueChecker, ConfirmerHookSeesEverySolvedLevel) {
    std::string text;
    for (int id = 0; id < 21; ++id) text += std::to_string(id) + "|6|6|300|0,0,10,3,0;3,0,0,0,0||@";
    CatalogueChecker::Options options;
    options.confirmWorkers = 1;  // in this process, so that the calls can be counted here
    int calls = 0;
    options.confirmer = [&](const LevelLayout& layout, Tolvar::Data::RandomFlipType,
                            const std::vector<Engine::Int2>& taps) -> std::string {
        ++calls;
        EXPECT_FALSE(taps.empty());
        // An empty text means that the game agrees; any other text is taken as its objection.
        return layout.id == 20 ? "the game saw no win" : "";
    };
    CatalogueChecker::Report r = CatalogueChecker::Check(text, options);
    EXPECT_TRUE(r.confirmedByGame);
    // Each of the 21 levels once as written, and the last twenty in three mirrors: 21 + 60 = 81
    // calls.
    EXPECT_EQ(calls, 21 + 20 * 3);
    EXPECT_TRUE(Mentions(r.levels[20].problems, "game disagrees"));
    EXPECT_FALSE(Mentions(r.levels[19].problems, "game disagrees"));
}

// 21 one-tap levels, so that the last 20 are replayed in every mirror, with a faulty one among
// them.
std::string CatalogueWith(int id, const std::string& record) {
    // An id outside 0 to 20, such as -1, replaces nothing and gives 21 plain levels.
    std::string text;
    for (int i = 0; i < 21; ++i) {
        text += i == id ? record : std::to_string(i) + "|6|6|300|0,0,10,3,0;3,0,0,0,0||";
        text += "@\n";
    }
    return text;
}

TEST(CatalogueChecker, RealGameConfirmsEverySolutionAndMirror) {
    // Level 4 has a second crystal shut in by barriers: no beam reaches it, in any mirror.
    CatalogueChecker::Options options;
    options.confirmer = &GameConfirmer::Confirm;
    options.confirmWorkers = 2;
    CatalogueChecker::Report r = CatalogueChecker::Check(
        CatalogueWith(4, "4|6|6|300|0,0,10,3,0;3,0,0,0,0;4,5,40,0,0;5,4,40,0,0;5,5,0,0,0||"),
        options);
    ASSERT_EQ(r.levels.size(), 21u);
    EXPECT_TRUE(r.confirmedByGame);
    EXPECT_EQ(r.levels[4].status, LevelSolver::Status::Unsolvable);
    EXPECT_TRUE(Mentions(r.levels[4].problems, "unsolvable"));
    // Without a solution there are no taps to replay, so the game is not asked. This is a state of
    // its own and not a disagreement.
    EXPECT_EQ(r.levels[4].game, CatalogueChecker::Confirmation::NotRun);
    for (const auto& level : r.levels) {
        if (level.id == 4) continue;
        EXPECT_EQ(level.game, CatalogueChecker::Confirmation::Confirmed) << level.id;
        // These small boards lack the tutorials' blocks; that is all that is wrong with them.
        for (const std::string& p : level.problems)
            EXPECT_TRUE(Mentions({p}, "tutorial")) << level.id << ": " << p;
        for (const auto& m : level.mirrors)
            EXPECT_EQ(m.game, CatalogueChecker::Confirmation::Confirmed) << level.id;
        // With 21 levels the last twenty begin at id 1, so only level 0 has no mirrors.
        EXPECT_EQ(level.mirrors.size(), level.id >= 1 ? 3u : 0u);
    }
    std::ostringstream text;
    CatalogueChecker::PrintText(r, text);
    // The four are the level as written and its three mirrors. The "ok" needs a level with no
    // tutorial problem either.
    EXPECT_NE(text.str().find("game confirmed 4/4  ok"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("solutions confirmed by playing them through the game"),
              std::string::npos);
}

TEST(CatalogueChecker, GameThatDisagreesWithTheModelIsAProblem) {
    // A barrier built under a crystal on the same cell: the model sees the crystal, the game's
    // beam stops at the barrier.
    CatalogueChecker::Options options;
    options.confirmer = &GameConfirmer::Confirm;
    options.confirmWorkers = 2;
    CatalogueChecker::Report r = CatalogueChecker::Check(
        CatalogueWith(2, "2|6|6|300|0,0,10,3,0;3,0,40,0,0;3,0,0,0,0||"), options);
    ASSERT_EQ(r.levels.size(), 21u);
    // The model does find a solution, otherwise the game would not have been run; it is the replay
    // of those taps that fails, here and in the mirrors below.
    EXPECT_EQ(r.levels[2].game, CatalogueChecker::Confirmation::Disagrees);
    EXPECT_TRUE(Mentions(r.levels[2].problems, "game disagrees (mirror none)"));
    for (const auto& m : r.levels[2].mirrors)
        EXPECT_EQ(m.game, CatalogueChecker::Confirmation::Disagrees);
    EXPECT_EQ(r.levels[3].game, CatalogueChecker::Confirmation::Confirmed);
    std::ostringstream text;
    CatalogueChecker::PrintText(r, text);
    EXPECT_NE(text.str().find("game DISAGREES 0/4  PROBLEM"), std::string::npos) << text.str();
}

TEST(CatalogueChecker, WrongTapsHandedToTheGameAreReported) {
    // For level 5 the confirmer hands the game no taps at all: the game cannot win.
    CatalogueChecker::Options options;
    options.confirmWorkers = 2;
    options.confirmer = [](const LevelLayout& layout, Tolvar::Data::RandomFlipType flip,
                           std::vector<Engine::Int2> taps) {
        // The taps come in by value, so clearing them changes the confirmer's own copy and not the
        // checker's solution. The confirmer is also called for the mirrors, which therefore lose
        // their taps too.
        if (layout.id == 5) taps.clear();
        return GameConfirmer::Confirm(layout, flip, taps);
    };
    CatalogueChecker::Report r = CatalogueChecker::Check(CatalogueWith(-1, ""), options);
    ASSERT_EQ(r.levels.size(), 21u);
    EXPECT_EQ(r.levels[5].game, CatalogueChecker::Confirmation::Disagrees);
    EXPECT_TRUE(Mentions(r.levels[5].problems, "game disagrees"));
    int disagreements = 0;
    for (const auto& level : r.levels) {
        for (const std::string& p : level.problems) {
            if (Mentions({p}, "game disagrees")) {
                ++disagreements;
                EXPECT_EQ(level.id, 5) << p;
                // The text carries the number of taps, which shows that the game really was given
                // the emptied list.
                EXPECT_TRUE(Mentions({p}, "did not win after the 0 taps")) << p;
            }
        }
    }
    EXPECT_EQ(disagreements, 4);  // level 5 as authored and in its three mirrors
}

TEST(CatalogueChecker, ShippedCatalogueHasNoProblems) {
    std::string path = std::string(LUMORA_SOURCE_DIR) + "/assets/lumora_levels.txt";
    std::optional<std::string> text = CatalogueFile::Read(path);
    // These assertions end the test at once when a file or the level count cannot be read; the
    // optionals are dereferenced further down.
    ASSERT_TRUE(text.has_value()) << path;
    CatalogueChecker::Options options;
    options.numOfLevels = CatalogueFile::NumOfLevels(CatalogueFile::DefaultConfigPath(path));
    ASSERT_TRUE(options.numOfLevels.has_value());
    options.confirmer = &GameConfirmer::Confirm;
    options.confirmWorkers = 2;
    // The packs and ratings that ship beside it are checked with it.
    options.packsText = CatalogueFile::Read(PackFile::PacksPathBeside(path));
    options.ratingsText = CatalogueFile::Read(PackFile::RatingsPathBeside(path));
    ASSERT_TRUE(options.packsText.has_value());
    ASSERT_TRUE(options.ratingsText.has_value());
    CatalogueChecker::Report r = CatalogueChecker::Check(*text, options);
    EXPECT_EQ(r.ProblemCount(), 0);
    // The count alone would not say what is wrong, so each problem of the catalogue is reported as
    // a failure with its own text.
    for (const std::string& p : r.problems) ADD_FAILURE() << p;
    EXPECT_TRUE(r.confirmedByGame);
    EXPECT_EQ(static_cast<int>(r.levels.size()), 200);
    EXPECT_EQ(static_cast<int>(r.levels.size()), *options.numOfLevels);
    for (const auto& level : r.levels) {
        // Reading problems[0] is fine here: GoogleTest evaluates the message only when the
        // expectation fails, and then the list has at least one entry.
        EXPECT_TRUE(level.problems.empty()) << "level " << level.id << ": " << level.problems[0];
        EXPECT_EQ(level.game, CatalogueChecker::Confirmation::Confirmed) << level.id;
        for (const auto& m : level.mirrors)
            EXPECT_EQ(m.game, CatalogueChecker::Confirmation::Confirmed) << level.id;
    }
}

}  // namespace

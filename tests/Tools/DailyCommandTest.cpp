/*
 * Runs the daily command in memory and holds its output, messages and exit codes against the
 * puzzle generator. Expected text is worked out from DailyPuzzle::ForDate for the same date, so
 * these tests check that the command reports what the generator gives, not that a date keeps its
 * puzzle from build to build. The last test leaves the command aside: it takes a generated line
 * through level data and layout to the solver, then plays the solver's taps on the live board.
 */
#include "lumora-levels/DailyCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Daily/DailyDate.h"
#include "Daily/DailyPuzzle.h"
#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Utils/DataUtils/LevelsData.h"
#include "lumora-levels/GameConfirmer.h"

namespace {

using Tolvar::Daily::DailyDate;
using Tolvar::Daily::DailyPuzzle;

struct Ran {
    int code;
    std::string out;
    std::string err;
};

Ran RunDaily(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = DailyCommand::Run(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(DailyCommand, PrintsTheDaysLineFewestTapsAndVersion) {
    const Ran ran = RunDaily({"--date", "2027-01-03"});
    ASSERT_EQ(ran.code, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    const DailyPuzzle::Day day = DailyPuzzle::ForDate(*DailyDate::FromText("2027-01-03"));
    EXPECT_EQ(ran.out, day.line + "\ndate 2027-01-03\nfewest " + std::to_string(day.fewest) +
                           "\nversion 1\nhash " + day.hash + "\n");
    // Every run prints the same.
    EXPECT_EQ(RunDaily({"--date=2027-01-03"}).out, ran.out);
}

TEST(DailyCommand, DaysPrintsTheGoldenLines) {
    // Three days from 30 January cross into February, so stepping to the next day must follow the
    // calendar.
    const Ran ran = RunDaily({"--date", "2027-01-30", "--days", "3"});
    ASSERT_EQ(ran.code, 0) << ran.err;
    std::string want;
    for (const char* date : {"2027-01-30", "2027-01-31", "2027-02-01"}) {
        const DailyPuzzle::Day day = DailyPuzzle::ForDate(*DailyDate::FromText(date));
        // With --days each day is a single line, the date first and the level line last, unlike
        // the labelled lines printed for one day.
        want += std::string(date) + " " + std::to_string(day.fewest) + " " + day.hash + " " +
                day.line + "\n";
    }
    EXPECT_EQ(ran.out, want);
}

TEST(DailyCommand, BadDatesAndOptionsAreRefused) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Some edges: 2027 is no leap year, so 29 February is well formed but no real day; 200 nines
    // are quoted as the first 40 and three dots; three days from 9999-12-30 would end on
    // 10000-01-01, one past the last daily.
    const Case cases[] = {
        {{}, "daily needs --date YYYY-MM-DD"},
        {{"--date", "2027-1-3"}, "--date expects a calendar day as YYYY-MM-DD, got '2027-1-3'"},
        {{"--date", "2027-02-29"}, "got '2027-02-29'"},
        {{"--date", "03.01.2027"}, "got '03.01.2027'"},
        {{"--date", ""}, "got ''"},
        {{"--date", std::string(200, '9')}, "got '" + std::string(40, '9') + "...'"},
        {{"--date", "2026-12-31"}, "--date 2026-12-31 is before the first daily, 2027-01-01"},
        {{"--date", "1970-01-01"}, "is before the first daily"},
        {{"--date", "10000-01-01"}, "--date 10000-01-01 is after the last daily, 9999-12-31"},
        {{"--date", "9999-12-30", "--days", "3"},
         "--days 3 from 9999-12-30 would go past the last daily, 9999-12-31"},
        {{"--date", "2027-01-01", "--days", "0"}, "--days"},
        {{"--date", "2027-01-01", "--version", "2"},
         "--version 2 is not a generator version this build knows"},
        {{"--date", "2027-01-01", "--level", "3"}, "level"},
        {{"catalogue.txt", "--date", "2027-01-01"}, "'catalogue.txt' is not one"},
    };
    for (const Case& c : cases) {
        const Ran ran = RunDaily(c.args);
        EXPECT_EQ(ran.code, 2) << c.says;
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
        EXPECT_EQ(ran.out, "") << c.says;
    }
    // The last daily itself is accepted: the limit refuses only the days after it.
    EXPECT_EQ(RunDaily({"--date", "9999-12-31"}).code, 0);
}

// A daily plays in the real game: its line built as the game builds a level, the solver's taps
// pressed on the live board, the same crystals breaking as the rule model says, and a win on the
// last tap.
TEST(DailyCommand, ADailyIsWonOnTheLiveBoard) {
    for (const char* date : {"2027-01-03", "2031-08-19"}) {
        const DailyPuzzle::Day day = DailyPuzzle::ForDate(*DailyDate::FromText(date));
        LevelsData data;
        data.LoadFromText(day.line);
        // The line must give exactly one level, since the next step reads element 0.
        ASSERT_EQ(data.ListLevelData().size(), 1u);
        const LevelLayout layout = LevelLayout::FromLevel(data.ListLevelData()[0]);
        const LevelSolver::Result solved = LevelSolver::Solve(BeamModel(layout));
        ASSERT_EQ(solved.status, LevelSolver::Status::Solved);
        ASSERT_EQ(static_cast<int>(solved.taps.size()), day.fewest);
        // An empty string from Confirm means the taps won; other text says what went wrong. The
        // flip is None because the solver was given the layout unmirrored, and its taps are cells
        // of that board.
        EXPECT_EQ(GameConfirmer::Confirm(layout, Tolvar::Data::RandomFlipType::None, solved.taps),
                  "")
            << date;
        // And the live board is really asked: one tap short is no win.
        std::vector<Engine::Int2> short1 = solved.taps;
        short1.pop_back();
        EXPECT_NE(GameConfirmer::Confirm(layout, Tolvar::Data::RandomFlipType::None, short1), "")
            << date;
    }
}

}  // namespace

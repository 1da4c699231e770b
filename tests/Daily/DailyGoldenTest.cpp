// The dailies of ten years, computed here and compared with the golden file the browser's test
// also reads: a date must give the same level with every compiler, library and machine.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Daily/DailyDate.h"
#include "Daily/DailyPuzzle.h"

namespace {

using Tolvar::Daily::DailyDate;
using Tolvar::Daily::DailyPuzzle;

struct GoldenDay {
    std::string date;
    int fewest = 0;
    std::string hash;
    std::string line;
};

constexpr int kDays = 3650;
constexpr int kShards = 10;

// Unoptimised and instrumented, the ten years would take minutes of a CI machine's two cores:
// the sanitizer build (clang's code, the other compiler's view of the same maths) checks every
// tenth day; the optimised build checks them all, and the browser its own sample.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kStride = 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kStride = 10;
#else
constexpr int kStride = 1;
#endif
#else
constexpr int kStride = 1;
#endif

const std::vector<GoldenDay>& Golden() {
    static const std::vector<GoldenDay> days = [] {
        std::vector<GoldenDay> out;
        std::ifstream in(std::string(LUMORA_SOURCE_DIR) + "/tests/Daily/daily_golden_v1.txt");
        std::string text;
        while (std::getline(in, text)) {
            if (text.empty() || text[0] == '#') continue;
            std::istringstream fields(text);
            GoldenDay day;
            fields >> day.date >> day.fewest >> day.hash >> day.line;
            out.push_back(day);
        }
        return out;
    }();
    return days;
}

TEST(DailyGolden, FileHoldsTenYearsOfConsecutiveDays) {
    const std::vector<GoldenDay>& golden = Golden();
    ASSERT_EQ(golden.size(), static_cast<size_t>(kDays));
    for (int i = 0; i < kDays; ++i) {
        const GoldenDay& day = golden[static_cast<size_t>(i)];
        ASSERT_EQ(day.date, DailyDate::First().Plus(i).Text()) << i;
        // The file is whole: each line's hash is its own.
        ASSERT_EQ(day.hash, DailyPuzzle::HashOf(day.line)) << day.date;
    }
}

class DailyGoldenShard : public testing::TestWithParam<int> {};

TEST_P(DailyGoldenShard, GeneratorGivesTheGoldenDays) {
    const std::vector<GoldenDay>& golden = Golden();
    ASSERT_EQ(golden.size(), static_cast<size_t>(kDays));
    const int per = kDays / kShards;
    for (int i = GetParam() * per; i < (GetParam() + 1) * per; i += kStride) {
        const GoldenDay& want = golden[static_cast<size_t>(i)];
        const DailyPuzzle::Day day = DailyPuzzle::ForDate(DailyDate::First().Plus(i));
        ASSERT_EQ(day.date.Text(), want.date);
        EXPECT_EQ(day.fewest, want.fewest) << want.date;
        EXPECT_EQ(day.hash, want.hash) << want.date;
        EXPECT_EQ(day.line, want.line) << want.date;
    }
}

INSTANTIATE_TEST_SUITE_P(Years, DailyGoldenShard, testing::Range(0, kShards),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Days" + std::to_string(info.param * (kDays / kShards)) + "To" +
                                    std::to_string((info.param + 1) * (kDays / kShards) - 1);
                         });

}  // namespace

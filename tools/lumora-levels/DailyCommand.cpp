/*
 * Checks the options of one daily request and prints the puzzles that DailyPuzzle makes for the
 * dates asked. Control runs through a chain of guards, from option errors through the date's form
 * and range to the generator version, and puzzle output starts only after the last guard has
 * passed. A refusal writes its reason to the error stream and returns 2; a finished listing or a
 * help request returns 0.
 */
#include "DailyCommand.h"

#include <optional>

#include "CommandLine.h"
#include "Daily/DailyDate.h"
#include "Daily/DailyPuzzle.h"

using Tolvar::Daily::DailyDate;
using Tolvar::Daily::DailyPuzzle;

namespace {

constexpr const char* Usage =
    "usage: lumora-levels daily --date YYYY-MM-DD [--days N] [--version V]\n"
    "  prints the day's catalogue line, then its date, fewest taps, generator version and hash;\n"
    "  with --days, one line per day from the date: DATE FEWEST HASH LINE (the golden file's "
    "form)\n";

// The most days one run prints: a century of dailies.
constexpr long long kMostDays = 36525;

// A year past 9999 written out ("12000-01-01"): a date the four-digit form cannot hold, so
// after the last daily rather than malformed.
bool PastTheLastYear(const std::string& text) {
    // For "12000-01-01" the dash is at index 5, so the year has five digits, and "2000-01-01" is
    // tested in its place to check the month and day. A leading zero, as in "02000-01-01", counts
    // as malformed instead.
    const size_t dash = text.find('-');
    if (dash == std::string::npos || dash <= 4 || text[0] == '0' ||
        !DailyDate::FromText("2000" + text.substr(dash)))
        return false;
    // The date test above replaced the year, so its own characters still have to be proven digits.
    for (size_t i = 0; i < dash; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

}  // namespace

int DailyCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line(args, {}, {"date", "days", "version"});
    if (line.WantsHelp() && line.Error().empty()) {
        out << Usage;
        return 0;
    }
    // The fallback 0 lies outside the accepted 1..kMostDays, so after the error check days == 0
    // can only mean that --days was not given.
    const long long days = line.Number("days", 0, 1, kMostDays);
    const long long version = line.Number("version", DailyPuzzle::GeneratorVersion, 1, 1000);
    // Number() reports through Error(), so this test has to follow both calls above. It also
    // guarantees that a date value exists, which the dereference below relies on.
    if (!line.Error().empty() || !line.Positional().empty() || !line.Value("date")) {
        if (!line.Error().empty()) {
            err << line.Error() << "\n";
        } else if (!line.Positional().empty()) {
            err << "daily takes no catalogue, only options; '" << line.Positional()[0]
                << "' is not one\n";
        } else {
            err << "daily needs --date YYYY-MM-DD\n";
        }
        err << Usage;
        return 2;
    }
    const std::string text = *line.Value("date");
    const std::optional<DailyDate> date = DailyDate::FromText(text);
    // Has to come before the general malformed message, which would otherwise answer a well-formed
    // but too distant year.
    if (!date && PastTheLastYear(text)) {
        err << "--date " << text.substr(0, 40) << " is after the last daily, "
            << DailyDate::Last().Text() << "\n";
        return 2;
    }
    if (!date) {
        // Bounded echo: the text came from outside.
        err << "--date expects a calendar day as YYYY-MM-DD, got '" << text.substr(0, 40)
            << (text.size() > 40 ? "...'" : "'") << "\n";
        return 2;
    }
    if (*date < DailyDate::First()) {
        err << "--date " << date->Text() << " is before the first daily, "
            << DailyDate::First().Text() << "\n";
        return 2;
    }
    if (*date > DailyDate::Last()) {
        err << "--date " << date->Text() << " is after the last daily, " << DailyDate::Last().Text()
            << "\n";
        return 2;
    }
    // The start day counts as the first, hence days - 1: three days from the 10th end on the 12th,
    // and one day starting on the last daily is still accepted.
    if (days > 0 && date->Plus(days - 1) > DailyDate::Last()) {
        err << "--days " << days << " from " << date->Text() << " would go past the last daily, "
            << DailyDate::Last().Text() << "\n";
        return 2;
    }
    // The value was limited to 1..1000 above, so the narrowing loses nothing.
    const int v = static_cast<int>(version);
    if (!DailyPuzzle::Knows(v)) {
        err << "--version " << v << " is not a generator version this build knows (it knows "
            << DailyPuzzle::GeneratorVersion << ")\n";
        return 2;
    }
    // Without --days the labelled form is printed; --days 1 gives the one-line golden form
    // instead.
    if (days == 0) {
        const DailyPuzzle::Day day = DailyPuzzle::ForDate(*date, v);
        out << day.line << "\n"
            << "date " << day.date.Text() << "\n"
            << "fewest " << day.fewest << "\n"
            << "version " << day.version << "\n"
            << "hash " << day.hash << "\n";
        return 0;
    }
    for (long long i = 0; i < days; ++i) {
        const DailyPuzzle::Day day = DailyPuzzle::ForDate(date->Plus(i), v);
        out << day.date.Text() << " " << day.fewest << " " << day.hash << " " << day.line << "\n";
    }
    return 0;
}

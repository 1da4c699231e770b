/*
 * Turns the ratings text into a map from level id to fewest taps and keeps one parsed copy in the
 * process state. Loaded reads and parses the asset on its first call and returns the kept copy
 * afterwards, unless Use has put another in its place. Lookups go through FewestTaps, where no
 * value means that the level is unrated.
 */
#include "Stars/LevelRatings.h"

#include <optional>
#include <string>
#include <utility>

#include "Engine/Assets.h"
#include "Engine/Log.h"
#include "Engine/ProcessState.h"
#include "Stars/TextLines.h"

namespace Tolvar::Stars {

namespace {
struct Kept {
    std::optional<LevelRatings> ratings;
};
}  // namespace

LevelRatings LevelRatings::Parse(std::string_view text) {
    LevelRatings ratings;
    if (text.size() > MaxTextSize) {
        // The whole file counts as one skipped line, so Loaded still warns about it.
        ratings.skippedLines = 1;
        return ratings;
    }
    for (std::string_view line : TextLines::DataLines(text)) {
        const std::vector<std::string_view> fields = TextLines::Fields(line);
        const std::optional<int> id =
            fields.size() == 3 ? TextLines::NonNegativeInt(fields[0]) : std::nullopt;
        const std::optional<int> taps =
            fields.size() == 3 ? TextLines::NonNegativeInt(fields[1]) : std::nullopt;
        // A level is never won before its first tap, so a rating of 0 taps is no rating.
        if (!id || !taps || *taps < 1 || !TextLines::IsDecimal(fields[2]) ||
            ratings.fewest.count(*id) != 0) {
            // The first good line of an id stands: after 5|7|1.2, a later 5|6|1.0 is counted as
            // skipped and level 5 keeps 7.
            ++ratings.skippedLines;
            continue;
        }
        // The measure only has to be well formed; its value is not kept.
        ratings.fewest[*id] = *taps;
    }
    return ratings;
}

const LevelRatings& LevelRatings::Loaded() {
    Kept& kept = Engine::ProcessState::Get<Kept>();
    if (kept.ratings) return *kept.ratings;
    const std::optional<std::string> text = Engine::Assets::ReadText(AssetName);
    if (!text) {
        Engine::Log::Warning(std::string("no level ratings (") + AssetName +
                             " is missing): every win earns one star");
        // An empty set is kept too, so a missing file is neither read again nor warned about on
        // the next call.
        kept.ratings.emplace();
        return *kept.ratings;
    }
    kept.ratings = Parse(*text);
    if (kept.ratings->SkippedLines() > 0) {
        Engine::Log::Warning(std::string(AssetName) + ": " +
                             std::to_string(kept.ratings->SkippedLines()) +
                             " line(s) could not be read; those levels earn one star per win");
    }
    return *kept.ratings;
}

void LevelRatings::Use(LevelRatings ratings) {
    Engine::ProcessState::Get<Kept>().ratings = std::move(ratings);
}

std::optional<int> LevelRatings::FewestTaps(int levelId) const {
    const auto found = fewest.find(levelId);
    if (found == fewest.end()) return std::nullopt;
    return found->second;
}

}  // namespace Tolvar::Stars

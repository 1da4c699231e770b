/*
 * Builds the list of packs from a text, or in packs of a fixed size when the text cannot be used,
 * and finds the pack that holds a level id. Loaded hands the asset's text to FromText, which takes
 * the packs from ReadPacks only if that reports no problem, and otherwise takes Fallback and keeps
 * the reason. That stored reason is also what marks a catalogue as a fallback.
 */
#include "Stars/PackCatalogue.h"

#include <limits>

#include "Engine/Assets.h"
#include "Engine/Log.h"
#include "Engine/ProcessState.h"
#include "Stars/TextLines.h"

namespace Tolvar::Stars {

namespace {
// The level count is kept beside the packs because the same file can cover one count and fall
// short of another.
struct Kept {
    std::optional<PackCatalogue> packs;
    int levelCount = -1;
};

std::string FallbackName(int index) {
    return "Pack " + std::to_string(index + 1);
}

// Why the text's packs cannot be used for `levelCount` levels, or nothing when they can.
std::string ReadPacks(std::string_view text, int levelCount,
                      std::vector<PackCatalogue::Pack>& out) {
    if (text.size() > PackCatalogue::MaxTextSize) return "the file is too long";
    // Held wider than int, so that adding 1 to a pack's last level cannot overflow where long long
    // is the wider type.
    long long next = 0;  // the first level no pack covers yet
    for (std::string_view line : TextLines::DataLines(text)) {
        const std::vector<std::string_view> fields = TextLines::Fields(line);
        const std::string where = "pack " + std::to_string(out.size() + 1);
        if (fields.size() != 3) return where + " is not FIRST|LAST|Name";
        const std::optional<int> first = TextLines::NonNegativeInt(fields[0]);
        const std::optional<int> last = TextLines::NonNegativeInt(fields[1]);
        if (!first || !last) return where + " has a level id that is not a number";
        // This one comparison demands the start at 0 and rules out both gaps and overlaps: after
        // 0|9|A the next line must start at 10, so 9 and 11 are both refused.
        if (*first != next) {
            return where + " starts at level " + std::to_string(*first) + " instead of " +
                   std::to_string(next);
        }
        if (*last < *first) return where + " ends before it starts";
        if (fields[2].empty() || fields[2].size() > PackCatalogue::MaxNameLength) {
            return where + " has no name or a name longer than " +
                   std::to_string(PackCatalogue::MaxNameLength) + " characters";
        }
        out.push_back({static_cast<int>(out.size()), *first, *last, std::string(fields[2])});
        next = static_cast<long long>(*last) + 1;
        if (*last == std::numeric_limits<int>::max()) break;  // no level id lies beyond
    }
    if (out.empty()) return "the file names no pack";
    // Packs may reach past the catalogue; only falling short is a problem. With 25 levels and a
    // last pack that ends at 19, next is 20 and the text is refused.
    if (next < levelCount) {
        return "the packs cover levels 0 to " + std::to_string(next - 1) + " of " +
               std::to_string(levelCount);
    }
    return {};
}
}  // namespace

PackCatalogue PackCatalogue::Fallback(int levelCount) {
    PackCatalogue catalogue;
    // The last pack keeps its full ten ids even when the levels run out inside it: 25 levels give
    // 0 to 9, 10 to 19 and 20 to 29.
    for (int first = 0; first < levelCount; first += FallbackPackSize) {
        const int index = static_cast<int>(catalogue.packs.size());
        catalogue.packs.push_back(
            {index, first, first + FallbackPackSize - 1, FallbackName(index)});
    }
    return catalogue;
}

PackCatalogue PackCatalogue::FromText(std::optional<std::string_view> text, int levelCount) {
    std::vector<Pack> read;
    std::string problem = text ? ReadPacks(*text, levelCount, read) : "the file is missing";
    if (problem.empty()) {
        PackCatalogue catalogue;
        catalogue.packs = std::move(read);
        return catalogue;
    }
    // Packs read before the problem was met stay behind in `read`, so a bad file is never used in
    // part.
    PackCatalogue catalogue = Fallback(levelCount);
    catalogue.problem = std::move(problem);
    return catalogue;
}

const PackCatalogue& PackCatalogue::Loaded(int levelCount) {
    Kept& kept = Engine::ProcessState::Get<Kept>();
    // A different level count reads and checks the file again, and overwrites the packs that
    // references returned earlier still point to.
    if (kept.packs && kept.levelCount == levelCount) return *kept.packs;
    const std::optional<std::string> text = Engine::Assets::ReadText(AssetName);
    kept.packs = FromText(text ? std::optional<std::string_view>(*text) : std::nullopt, levelCount);
    kept.levelCount = levelCount;
    if (kept.packs->IsFallback()) {
        Engine::Log::Warning(std::string(AssetName) + ": " + kept.packs->Problem() +
                             "; the level list names its packs \"Pack 1\", \"Pack 2\", ...");
    }
    return *kept.packs;
}

PackCatalogue::Pack PackCatalogue::PackOf(int levelId) const {
    for (const Pack& pack : packs) {
        if (pack.first <= levelId && levelId <= pack.last) return pack;
    }
    // Past the last pack: packs of ten go on from there.
    const int start = packs.empty() ? 0 : packs.back().last + 1;
    const int base = static_cast<int>(packs.size());
    // With three packs ending at level 24, start is 25 and level 37 gives step 1: levels 35 to 44,
    // index 3 + 1 = 4, named "Pack 5". An id below start, which here can only be negative, gets
    // step 0.
    const int step = levelId < start ? 0 : (levelId - start) / FallbackPackSize;
    const int first = start + step * FallbackPackSize;
    return {base + step, first, first + FallbackPackSize - 1, FallbackName(base + step)};
}

}  // namespace Tolvar::Stars

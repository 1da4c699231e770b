#pragma once
// The packs the level list groups its entries into, read from assets/lumora_packs.txt: lines
// `FIRST|LAST|Name` (level ids, inclusive), packs in order; '#' lines and blank lines are
// ignored. The packs must start at level 0, follow each other without a gap or an overlap, have
// a name and cover every level of the catalogue. A file that is missing, malformed or names
// too few packs gives way to packs of ten named "Pack 1", "Pack 2", ... Entries past the last
// pack (the list's locked entries beyond the catalogue) go on in packs of ten the same way.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvar::Stars {

class PackCatalogue {
  public:
    static constexpr const char* AssetName = "lumora_packs.txt";
    static constexpr int FallbackPackSize = 10;
    static constexpr std::size_t MaxNameLength = 40;
    static constexpr std::size_t MaxTextSize = 1 << 16;

    struct Pack {
        int index = 0;  // 0 for the first pack
        int first = 0;
        int last = 0;
        std::string name;
        int LevelCount() const { return last - first + 1; }
        friend bool operator==(const Pack&, const Pack&) = default;
    };

    // The packs of a catalogue of `levelCount` levels from the file's text (none: no file).
    static PackCatalogue FromText(std::optional<std::string_view> text, int levelCount);
    // The asset's packs for `levelCount` levels, kept for the process; a fallback is told in
    // one warning.
    static const PackCatalogue& Loaded(int levelCount);

    // Packs of ten named "Pack N" covering `levelCount` levels.
    static PackCatalogue Fallback(int levelCount);

    const std::vector<Pack>& Packs() const { return packs; }
    bool IsFallback() const { return !problem.empty(); }
    // Why the file's packs are not used; empty when they are.
    const std::string& Problem() const { return problem; }
    // The pack that holds `levelId` (0 or more).
    Pack PackOf(int levelId) const;

  private:
    std::vector<Pack> packs;
    std::string problem;
};

}  // namespace Tolvar::Stars

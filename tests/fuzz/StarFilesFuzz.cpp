// libFuzzer target: the two files the stars read beside the catalogue (pack names and fewest
// taps) as any text. Besides not crashing: the packs always start at level 0, follow each other
// and cover the catalogue, whatever the file held, and no rating is below one tap.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Engine/Log.h"
#include "Stars/LevelRatings.h"
#include "Stars/PackCatalogue.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetSink([](Engine::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Tolvar::Stars::PackCatalogue;
    // The first byte is the catalogue's size, the rest the file.
    const int levels = size > 0 ? data[0] : 0;
    const std::string_view text =
        size > 0 ? std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1) : "";

    const PackCatalogue packs = PackCatalogue::FromText(text, levels);
    long long next = 0;
    for (const PackCatalogue::Pack& pack : packs.Packs()) {
        if (pack.first != next || pack.last < pack.first || pack.name.empty()) std::abort();
        next = static_cast<long long>(pack.last) + 1;
    }
    if (next < levels) std::abort();
    for (int id = 0; id < levels + 25; ++id) {
        const PackCatalogue::Pack pack = packs.PackOf(id);
        if (id < pack.first || id > pack.last || pack.name.empty()) std::abort();
    }

    const Tolvar::Stars::LevelRatings ratings = Tolvar::Stars::LevelRatings::Parse(text);
    for (int id = 0; id < 300; ++id) {
        const auto fewest = ratings.FewestTaps(id);
        if (fewest && *fewest < 1) std::abort();
    }
    return 0;
}

#include "TraceCommand.h"

#include <array>
#include <optional>

#include "CatalogueFile.h"
#include "GameHarness.h"
#include "Utils/DataUtils/LevelsData.h"

using Tolvar::Data::RandomFlipType;

namespace {

constexpr const char* Usage =
    "usage: lumora-levels trace CATALOGUE --level ID [--tap R,C]... [--flip none|h|v|all] "
    "[--colors c0,...,c7]\n";

// Comma-separated integers, exactly `count` of them.
bool ParseNumbers(const std::string& text, std::size_t count, std::vector<int>& values) {
    values.clear();
    for (const std::string& part : LevelData::Split(text, ",")) {
        int v = 0;
        if (!LevelData::TryParseNumber(part, v)) return false;
        values.push_back(v);
    }
    return values.size() == count;
}

}  // namespace

int TraceCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> positional;
    std::optional<int> levelId;
    std::vector<Engine::Int2> taps;
    GameHarness::Variation variation;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takesValue = a == "--level" || a == "--tap" || a == "--flip" || a == "--colors";
        if (!takesValue) {
            if (a.rfind("--", 0) == 0) {
                err << "unknown option '" << a << "'\n" << Usage;
                return 2;
            }
            positional.push_back(a);
            continue;
        }
        if (i + 1 >= args.size()) {
            err << a << " needs a value\n" << Usage;
            return 2;
        }
        const std::string& value = args[++i];
        std::vector<int> numbers;
        if (a == "--level") {
            int id = 0;
            if (!LevelData::TryParseNumber(value, id)) {
                err << "--level takes a number, not '" << value << "'\n";
                return 2;
            }
            levelId = id;
        } else if (a == "--tap") {
            if (!ParseNumbers(value, 2, numbers)) {
                err << "--tap takes ROW,COLUMN, not '" << value << "'\n";
                return 2;
            }
            taps.emplace_back(numbers[0], numbers[1]);
        } else if (a == "--flip") {
            if (value == "none") {
                variation.flip = RandomFlipType::None;
            } else if (value == "h") {
                variation.flip = RandomFlipType::FlipHorizontal;
            } else if (value == "v") {
                variation.flip = RandomFlipType::FlipVertical;
            } else if (value == "all") {
                variation.flip = RandomFlipType::FlipAll;
            } else {
                err << "unknown --flip '" << value << "' (none, h, v or all)\n";
                return 2;
            }
        } else {
            bool ok = ParseNumbers(value, 8, numbers);
            for (int c : numbers) ok = ok && c >= 0 && c <= 7;
            if (!ok) {
                err << "--colors takes eight colours 0..7, not '" << value << "'\n";
                return 2;
            }
            std::array<int, 8> colors{};
            for (std::size_t k = 0; k < 8; ++k) colors[k] = numbers[k];
            variation.colors = colors;
        }
    }
    if (positional.size() != 1 || !levelId) {
        err << Usage;
        return 2;
    }
    const std::optional<std::string> text = CatalogueFile::Read(positional[0]);
    if (!text) {
        err << "cannot read catalogue '" << positional[0] << "'\n";
        return 2;
    }
    LevelsData data;
    data.LoadFromText(*text);
    const LevelData* level = nullptr;
    for (const LevelData& l : data.ListLevelData()) {
        if (l.Id() == *levelId) {
            level = &l;
            break;
        }
    }
    if (level == nullptr) {
        err << "no level with id " << *levelId << " in '" << positional[0] << "'\n";
        return 2;
    }

    GameHarness harness;
    if (!harness.Load(*level, variation)) {
        for (const std::string& m : harness.Messages()) err << "warning: " << m << "\n";
        err << "level " << *levelId << " did not come up on the board\n";
        return 1;
    }
    for (const Engine::Int2& tap : taps) harness.Tap(tap);
    for (const std::string& m : harness.Messages()) err << "warning: " << m << "\n";
    out << GameHarness::ToJson(*levelId, taps, harness.State()).dump() << "\n";
    return 0;
}

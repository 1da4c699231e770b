#include "Configs/UnlockProgressSO.h"

#include <stdexcept>

#include "Data/Const.h"
#include "Engine/Assets.h"
#include "Engine/Json.h"
#include "Engine/Log.h"

namespace Tolvar::Config {

namespace {

// A level number of a range: 0 up to the last level id, so that the range's length and a won
// level's place in it are always whole numbers that fit.
bool ReadLevel(const Engine::Json& entry, const char* name, int& out) {
    auto found = entry.find(name);
    if (found == entry.end() || !found->is_number_integer()) return false;
    // Large unsigned numbers are compared before the signed conversion, which would change their
    // value: 18446744073709551615 would become -1. Negative numbers are not stored as unsigned, so
    // they skip this test and are caught by the range check below.
    if (found->is_number_unsigned() &&
        found->get<unsigned long long>() >
            static_cast<unsigned long long>(Data::Const::MaxLevelId)) {
        return false;
    }
    const auto number = found->get<long long>();
    if (number < 0 || number > Data::Const::MaxLevelId) return false;
    out = static_cast<int>(number);
    return true;
}

// Texts are optional; a member of another kind counts as broken.
bool ReadText(const Engine::Json& entry, const char* name, std::string& out) {
    auto found = entry.find(name);
    // An absent text leaves out as it was, which for a new range is empty.
    if (found == entry.end()) return true;
    if (!found->is_string()) return false;
    out = found->get<std::string>();
    return true;
}

}  // namespace

std::vector<UnlockProgressSO> UnlockProgressSO::LoadChecked() {
    return FromText(Engine::Assets::ReadConfig(AssetPath));
}

std::vector<UnlockProgressSO> UnlockProgressSO::LoadList() {
    try {
        return LoadChecked();
    } catch (const std::runtime_error& refused) {
        Engine::Log::Warning(std::string(refused.what()) + "; no unlock ranges used");
        return {};
    }
}

std::vector<UnlockProgressSO> UnlockProgressSO::FromText(const std::optional<std::string>& text) {
    std::vector<UnlockProgressSO> list;
    if (!text) {
        Engine::Log::Warning(std::string("unlock ranges ") + AssetPath + " not found; none used");
        return list;
    }
    const Engine::Json root = Engine::Json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_array()) {
        Engine::Log::Warning(std::string("unlock ranges ") + AssetPath +
                             " is not a JSON array; none used");
        return list;
    }
    int skipped = 0;
    for (const Engine::Json& entry : root) {
        UnlockProgressSO range;
        std::string sprite;
        // is_object must come first because the helpers search the entry by member name. The chain
        // stops at the first failure and may leave range half filled, which is harmless since it
        // is local and dropped. Of three entries whose second lacks levelEnd, the first and third
        // are kept in order and skipped ends at 1.
        const bool ok = entry.is_object() && ReadLevel(entry, "levelStart", range.levelStart) &&
                        ReadLevel(entry, "levelEnd", range.levelEnd) &&
                        ReadText(entry, "textTitle", range.textTitle) &&
                        ReadText(entry, "textDes", range.textDes) &&
                        ReadText(entry, "spriteThumb", sprite);
        if (!ok) {
            ++skipped;
            continue;
        }
        range.spriteThumb = Engine::Sprite(sprite);
        list.push_back(std::move(range));
    }
    if (skipped > 0) {
        Engine::Log::Warning(std::string("unlock ranges ") + AssetPath + ": " +
                             std::to_string(skipped) + " unusable entries left out");
    }
    return list;
}

}  // namespace Tolvar::Config

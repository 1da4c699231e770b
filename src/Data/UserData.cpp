#include "Data/UserData.h"

#include <limits>

#include "Engine/Json.h"

namespace Tolvar::Data {

std::string UserData::ToJson() const {
    Engine::Json json;
    json["appOpenCount"] = appOpenCount;
    json["firstOpen"] = firstOpen;
    json["currentLevelId"] = currentLevelId;
    json["maxLevelId"] = maxLevelId;
    return json.dump();
}

UserData::ReadResult UserData::FromJson(const std::string& text, UserData& out) {
    out = UserData();
    const Engine::Json json = Engine::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return ReadResult::Unreadable;

    bool missing = false;
    bool bad = false;
    auto read = [&](const char* name, int& field) {
        auto found = json.find(name);
        if (found == json.end()) {
            missing = true;
            return;
        }
        if (!found->is_number_integer()) {
            bad = true;
            return;
        }
        // Unsigned values above the signed range read as very large numbers here.
        if (found->is_number_unsigned() &&
            found->get<unsigned long long>() >
                static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
            bad = true;
            return;
        }
        const auto value = found->get<long long>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            bad = true;
            return;
        }
        field = static_cast<int>(value);
    };
    read("appOpenCount", out.appOpenCount);
    read("firstOpen", out.firstOpen);
    read("currentLevelId", out.currentLevelId);
    read("maxLevelId", out.maxLevelId);
    if (bad) return ReadResult::BadMembers;
    if (missing) return ReadResult::MissingMembers;
    return ReadResult::Complete;
}

}  // namespace Tolvar::Data

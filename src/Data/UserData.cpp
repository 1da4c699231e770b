/*
 * Turns the player's record into JSON and back. FromJson resets the record, reads each member on
 * its own and then grades the text, so a caller can tell whether writing the record back with
 * ToJson would lose something. A member that cannot be used keeps its default and does not stop
 * the others from being read.
 */
#include "Data/UserData.h"

#include <limits>
#include <optional>

#include "Engine/Json.h"
#include "Engine/TextNumber.h"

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
    // Reset before parsing, so an early return leaves defaults and nothing from the record's
    // earlier use.
    out = UserData();
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // the next line tests.
    const Engine::Json json = Engine::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return ReadResult::Unreadable;

    bool missing = false;
    bool bad = false;
    bool asText = false;
    auto read = [&](const char* name, int& field) {
        auto found = json.find(name);
        if (found == json.end()) {
            missing = true;
            return;
        }
        // Stays empty for a fraction, a boolean, null, a nested value or a number outside int, and
        // an empty value marks the member as bad.
        std::optional<int> value;
        if (found->is_string()) {
            asText = true;
            value = Engine::TextNumber::ParseInt(found->get_ref<const std::string&>());
        } else if (found->is_number_unsigned()) {
            // Unsigned numbers come before the integer test, which accepts them too. Read as long
            // long, 18446744073709551615 would become -1 and pass the range check.
            const auto number = found->get<unsigned long long>();
            if (number <= static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
                value = static_cast<int>(number);
            }
        } else if (found->is_number_integer()) {
            const auto number = found->get<long long>();
            if (number >= std::numeric_limits<int>::min() &&
                number <= std::numeric_limits<int>::max()) {
                value = static_cast<int>(number);
            }
        }
        if (value) {
            field = *value;
        } else {
            bad = true;
        }
    };
    static constexpr const char* kMembers[] = {"appOpenCount", "firstOpen", "currentLevelId",
                                               "maxLevelId"};
    read(kMembers[0], out.appOpenCount);
    read(kMembers[1], out.firstOpen);
    read(kMembers[2], out.currentLevelId);
    read(kMembers[3], out.maxLevelId);
    bool unknown = false;
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool known = false;
        for (const char* name : kMembers) known = known || it.key() == name;
        unknown = unknown || !known;
    }
    // Several flags can be set at once, and the gravest is reported: the tests follow the enum
    // from its end upwards, so a text with one bad and one missing member gives BadMembers.
    if (bad) return ReadResult::BadMembers;
    // The parser stops at a NUL; whatever follows it is part of the stored value all the same.
    if (text.find('\0') != std::string::npos) return ReadResult::TrailingBytes;
    if (unknown) return ReadResult::UnknownMembers;
    if (asText) return ReadResult::TextMembers;
    if (missing) return ReadResult::MissingMembers;
    return ReadResult::Complete;
}

}  // namespace Tolvar::Data

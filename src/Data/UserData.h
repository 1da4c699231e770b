#pragma once
// The player's stored record. Written as compact JSON with the members in this order, e.g.
// {"appOpenCount":0,"firstOpen":0,"currentLevelId":12,"maxLevelId":12}.

#include <string>

namespace Tolvar::Data {

class UserData {
  public:
    int appOpenCount = 0;
    int firstOpen = 0;  // 0 while the app counts as opened for the first time
    int currentLevelId = 0;
    int maxLevelId = -1;  // -1 before the first win

    // How much of a stored text could be used; from the first entry on, writing the record
    // back would lose something the text holds.
    enum class ReadResult {
        Complete,        // every member read
        MissingMembers,  // a JSON object lacking some members; those keep their defaults
        TextMembers,     // numbers written as text, which a rewrite writes as numbers
        UnknownMembers,  // members with other names, which a rewrite would drop
        TrailingBytes,   // bytes after a NUL that ends the JSON, which a rewrite would drop
        BadMembers,      // some member is not a 32-bit integer; it keeps its default
        Unreadable,      // not a JSON object at all; every member keeps its default
    };

    std::string ToJson() const;
    // Reads `text` over the defaults. A member may be a number or a text holding one.
    static ReadResult FromJson(const std::string& text, UserData& out);

    friend bool operator==(const UserData&, const UserData&) = default;
};

}  // namespace Tolvar::Data

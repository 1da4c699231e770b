#pragma once
// base64url without padding (RFC 4648, section 5): the letters, digits, '-' and '_', safe in an
// address's fragment and in a text message. Decoding takes only the canonical form: no padding,
// no white space, and the unused low bits of the last character zero, so one byte string has
// exactly one text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvar::Share {

class Base64Url {
  public:
    static std::string Encode(const std::vector<uint8_t>& bytes);
    // Nothing for a character outside the alphabet, a length that no byte string has (one
    // character past a group of four) or a last character with stray low bits.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
    // True when every character of `text` is one of the alphabet's ("" included).
    static bool InAlphabet(std::string_view text);
};

}  // namespace Tolvar::Share

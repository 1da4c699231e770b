/*
 * Turns bytes into base64url text and back through a small bit accumulator: Encode takes in eight
 * bits and gives out six, Decode the reverse. Encode looks characters up in kAlphabet, while
 * Decode and InAlphabet go through ValueOf, so the table and the function must keep the same
 * order.
 */
#include "Share/Base64Url.h"

namespace Tolvar::Share {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

}  // namespace

bool Base64Url::InAlphabet(std::string_view text) {
    for (char c : text) {
        if (ValueOf(c) < 0) return false;
    }
    return true;
}

std::string Base64Url::Encode(const std::vector<uint8_t>& bytes) {
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t group = 0;
    int bits = 0;
    for (uint8_t byte : bytes) {
        group = (group << 8) | byte;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text.push_back(kAlphabet[(group >> bits) & 63u]);
        }
    }
    // The leftover bits go to the top of a last character: the single byte 0xFF leaves 2, shifted
    // up by 4 to 48, which gives "_w".
    if (bits > 0) text.push_back(kAlphabet[(group << (6 - bits)) & 63u]);
    return text;
}

std::optional<std::vector<uint8_t>> Base64Url::Decode(std::string_view text) {
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() * 3 / 4);
    uint32_t group = 0;
    int bits = 0;
    for (char c : text) {
        const int value = ValueOf(c);
        if (value < 0) return std::nullopt;
        // At most 12 bits are pending here, so the mask drops only bits already written out.
        group = ((group << 6) | static_cast<uint32_t>(value)) & 0xFFFFu;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>(group >> bits));
        }
    }
    // The last character's low bits belong to no byte.
    if ((group & ((1u << bits) - 1u)) != 0) return std::nullopt;
    return bytes;
}

}  // namespace Tolvar::Share

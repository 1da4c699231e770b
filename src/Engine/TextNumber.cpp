/*
 * Parses an int by hand: trims white space, takes one optional sign, then gathers the digits in 64
 * bits and checks the range as it goes.
 */
#include "Engine/TextNumber.h"

#include <cstdint>
#include <limits>

namespace Engine {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
}  // namespace

std::optional<int> TextNumber::ParseInt(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    if (begin == end) return std::nullopt;
    const bool negative = text[begin] == '-';
    if (text[begin] == '-' || text[begin] == '+') ++begin;
    // A sign alone is no number.
    if (begin == end) return std::nullopt;
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    std::int64_t magnitude = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        // The check below holds magnitude to 2147483648 at most, so this product fits 64 bits
        // however long the text is.
        magnitude = magnitude * 10 + (c - '0');
        // The lowest int has one more unit of magnitude than the highest.
        if (magnitude > kMax + 1) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Stops 2147483648 without a minus; -2147483648 passes.
    if (value > kMax) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace Engine

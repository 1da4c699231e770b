/*
 * Splits text into trimmed lines and fields and checks the numbers in them. DataLines gives the
 * lines, Fields cuts one line into pieces, and the number checks take a single piece. The views
 * returned point into the caller's text, so that text must outlive them.
 */
#include "Stars/TextLines.h"

#include <charconv>

namespace Tolvar::Stars {

std::string_view TextLines::Trim(std::string_view text) {
    const char* space = " \t\r\n";
    const std::size_t begin = text.find_first_not_of(space);
    if (begin == std::string_view::npos) return {};
    const std::size_t end = text.find_last_not_of(space);
    return text.substr(begin, end - begin + 1);
}

std::vector<std::string_view> TextLines::DataLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Trimming first also removes the '\r' of Windows line ends and lets an indented '#' still
        // mark a comment.
        const std::string_view line = Trim(text.substr(0, end));
        if (!line.empty() && line.front() != '#') lines.push_back(line);
        // A last line without a line break must stop here: npos + 1 wraps to 0, nothing would be
        // removed and the loop would never end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string_view> TextLines::Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t bar = line.find('|');
        // Empty pieces are kept, so "1||x" gives three fields and callers can rely on the count.
        fields.push_back(Trim(line.substr(0, bar)));
        if (bar == std::string_view::npos) return fields;
        line.remove_prefix(bar + 1);
    }
}

std::optional<int> TextLines::NonNegativeInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // from_chars accepts a leading minus, so anything but digits is refused before it.
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone can still be too large: with a 32-bit int, 2147483648 ends in an error and
    // gives no value.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool TextLines::IsDecimal(std::string_view text) {
    auto digits = [](std::string_view part) {
        for (char c : part) {
            if (c < '0' || c > '9') return false;
        }
        return true;
    };
    auto dropSign = [](std::string_view& part) {
        if (!part.empty() && (part.front() == '-' || part.front() == '+')) part.remove_prefix(1);
    };
    dropSign(text);
    // The exponent is checked and cut off first: "-1.5e-3" loses its sign, then "-3" passes as the
    // exponent and "1.5" is left for the checks below.
    const std::size_t e = text.find_first_of("eE");
    if (e != std::string_view::npos) {
        std::string_view exponent = text.substr(e + 1);
        dropSign(exponent);
        if (exponent.empty() || !digits(exponent)) return false;
        text = text.substr(0, e);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() && fraction.empty()) return false;
    // A point needs digits after it but not before it: ".5" passes and "5." does not. A second
    // point, as in "1.2.3", stays in the fraction and fails the digit check.
    if (point != std::string_view::npos && fraction.empty()) return false;
    return digits(whole) && digits(fraction);
}

}  // namespace Tolvar::Stars

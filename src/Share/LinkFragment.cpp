/*
 * Finds a key's value by walking the fields between '&' signs after the first '#'.
 */
#include "Share/LinkFragment.h"

namespace Tolvar::Share {

std::optional<std::string> LinkFragment::Field(std::string_view text, std::string_view key) {
    const std::size_t hash = text.find('#');
    if (hash == std::string_view::npos || key.empty()) return std::nullopt;
    std::string_view fragment = text.substr(hash + 1);
    while (true) {
        const std::size_t amp = fragment.find('&');
        const std::string_view field = fragment.substr(0, amp);
        // The '=' must come right after the key, so "l" does not match "level=1", while "l="
        // matches with an empty value.
        if (field.size() > key.size() && field.substr(0, key.size()) == key &&
            field[key.size()] == '=') {
            return std::string(field.substr(key.size() + 1));
        }
        if (amp == std::string_view::npos) return std::nullopt;
        fragment.remove_prefix(amp + 1);
    }
}

}  // namespace Tolvar::Share

#pragma once
// The fields of an address's fragment, "#key=value&key=value": how a link carries a level code
// ("l") or a daily puzzle's date ("d") to the game.

#include <optional>
#include <string>
#include <string_view>

namespace Tolvar::Share {

class LinkFragment {
  public:
    // The value of `key` in the fragment of `text` (a whole address or "#..." alone), the first
    // one if it is given twice; nothing when the text has no fragment or no such field.
    static std::optional<std::string> Field(std::string_view text, std::string_view key);
};

}  // namespace Tolvar::Share

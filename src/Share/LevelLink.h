#pragma once
// A level code as an address: the game's page with the code after "#l=". The fragment never
// reaches a server, so a shared level needs none. In the browser the address is the page's own;
// elsewhere it is the published site's (the build's LUMORA_SITE_ADDRESS), and `lumora --open`
// takes such a link back.

#include <optional>
#include <string>
#include <string_view>

namespace Tolvar::Share {

class LevelLink {
  public:
    // Pasted text longer than this is refused unread: a link with the longest code is far less.
    static constexpr std::size_t MaxPastedLength = 2048;

    // The page's address before any "#" (the browser's own page); "" restores the published one.
    static void SetPageAddress(std::string_view address);
    static std::string PageAddress();

    static std::string LinkFor(std::string_view code);
    // The code in a pasted text: a bare code, "#l=CODE", or a whole link, with white space
    // around it. Nothing when the text is none of these; the code itself is not checked here
    // (LevelCode::Decode does that).
    static std::optional<std::string> CodeFrom(std::string_view pastedText);
};

}  // namespace Tolvar::Share

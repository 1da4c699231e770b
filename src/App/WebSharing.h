#pragma once
// Sharing's side of the page. Links the game makes point at the page's own address; the link the
// page was opened with ("#l=CODE", "#d=DATE") waits in IncomingLink, and so does one opened in
// the same tab while the game runs (the page calls lumora_open_link on hashchange); once a
// feature takes it, it is cleared from the address, so a reload does not open it again.
//
// For the browser test it also answers what the page handed over and what waits, the link made
// for a code and the outcome of the last share and clipboard read the test started
// (lumora_share_probe, lumora_share_try, lumora_clipboard_try), so the page's share sheet,
// clipboard and fragment are tried in a real browser.

#include <string>
#include <string_view>

namespace Lumora {

class WebSharing {
  public:
    static void Install();
    // A fragment from the page, into IncomingLink.
    static void Hand(std::string_view fragment);

    static std::string ProbeState();
    static void TryShare(const std::string& text, const std::string& link);
    static void TryClipboard();
};

}  // namespace Lumora

/*
 * Builds links from level codes and gets codes back out of pasted text. LinkFor puts the code
 * after the page address, which is the one SetPageAddress stored or else the build's. CodeFrom
 * accepts a bare code at once and otherwise asks LinkFragment for the "l" field.
 */
#include "Share/LevelLink.h"

#include "Engine/ProcessState.h"
#include "Share/Base64Url.h"
#include "Share/LevelCode.h"
#include "Share/LinkFragment.h"

#ifndef LUMORA_SITE_ADDRESS
#define LUMORA_SITE_ADDRESS "https://example.org/lumora/"
#endif

namespace Tolvar::Share {

namespace {

struct PageAddressSet {
    std::string address;  // "": the published site's
};

std::string& PageOverride() {
    return Engine::ProcessState::Get<PageAddressSet>().address;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Looks at length and characters only. A whole link fails here because of its ':' and '#', and so
// goes on to the fragment search.
bool IsBareCode(std::string_view text) {
    return !text.empty() && text.size() <= LevelCode::MaxLength && Base64Url::InAlphabet(text);
}

}  // namespace

void LevelLink::SetPageAddress(std::string_view address) {
    // Without a '#', find gives npos and substr keeps the whole address.
    PageOverride() = std::string(address.substr(0, address.find('#')));
}

std::string LevelLink::PageAddress() {
    return PageOverride().empty() ? std::string(LUMORA_SITE_ADDRESS) : PageOverride();
}

std::string LevelLink::LinkFor(std::string_view code) {
    return PageAddress() + "#l=" + std::string(code);
}

std::optional<std::string> LevelLink::CodeFrom(std::string_view pastedText) {
    if (pastedText.size() > MaxPastedLength) return std::nullopt;
    const std::string_view text = Trimmed(pastedText);
    if (IsBareCode(text)) return std::string(text);
    // "#l=CODE" alone or at the end of an address.
    const std::optional<std::string> code = LinkFragment::Field(text, "l");
    if (code && IsBareCode(*code)) return code;
    return std::nullopt;
}

}  // namespace Tolvar::Share

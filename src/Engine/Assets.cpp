/*
 * Finds files by trying each root folder in order, and reads them whole under a size cap. The root
 * list is one shared static that starts empty, so lookups find nothing until SetRoots has filled
 * it. Configuration reads go through the plain text read with a smaller cap, then a bracket scan
 * bounds the nesting. A file that is not found gives an empty optional; one too large or too deep
 * throws.
 */
#include "Engine/Assets.h"

#include "Engine/App.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Engine {

void Assets::FreeUnused() {
    if (App* app = App::Current(); app != nullptr && app->Renderer() != nullptr)
        app->Renderer()->FreeUnused();
}

namespace {
std::vector<std::filesystem::path>& RootList() {
    static std::vector<std::filesystem::path> roots;
    return roots;
}
}  // namespace

void Assets::SetRoots(std::vector<std::filesystem::path> roots) {
    RootList() = std::move(roots);
}

const std::vector<std::filesystem::path>& Assets::Roots() {
    return RootList();
}

std::optional<std::filesystem::path> Assets::Resolve(const std::string& relativePath) {
    if (relativePath.empty()) return std::nullopt;
    for (const auto& root : RootList()) {
        std::error_code error;
        std::filesystem::path candidate = root / relativePath;
        // The error_code overload turns a failed query into "no match" instead of an exception, so
        // the search goes on to the next root.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Assets::ReadText(const std::string& relativePath,
                                            std::uintmax_t maxBytes) {
    auto path = Resolve(relativePath);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(*path, error);
    // A failed size query is not fatal, as the loop below enforces the cap too.
    if (!error && size > maxBytes) {
        throw std::runtime_error("the file '" + path->string() + "' is " + std::to_string(size) +
                                 " bytes, more than the " + std::to_string(maxBytes) +
                                 " it may be");
    }
    // Read no further than the cap even if the file grew since it was measured.
    std::string text;
    char chunk[65536];
    // The last read comes up short and fails, yet gcount still holds its bytes: 70000 bytes arrive
    // as 65536, then 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes) {
            throw std::runtime_error("the file '" + path->string() + "' is more than the " +
                                     std::to_string(maxBytes) + " bytes it may be");
        }
    }
    return text;
}

int Assets::JsonDepth(const std::string& text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // With a limit of 64, the 65th open bracket returns 65 at once, which ReadConfig sees
            // as too deep.
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::optional<std::string> Assets::ReadConfig(const std::string& relativePath) {
    std::optional<std::string> text;
    try {
        text = ReadText(relativePath, MaxConfigBytes);
    } catch (const std::runtime_error& tooLarge) {
        throw std::runtime_error(std::string("configuration file: ") + tooLarge.what() +
                                 " (1 MiB)");
    }
    if (text && JsonDepth(*text, MaxConfigDepth) > MaxConfigDepth) {
        const auto path = Resolve(relativePath);
        throw std::runtime_error(
            "configuration file: the file '" + (path ? path->string() : relativePath) +
            "' nests arrays and objects deeper than " + std::to_string(MaxConfigDepth) + " levels");
    }
    return text;
}

}  // namespace Engine

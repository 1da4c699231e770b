/*
 * Finds asset files under a list of root folders, trying them in order, so a file in an earlier
 * root hides the same path in a later one. Until SetRoots fills the list, Resolve and ReadText
 * return nullopt.
 */
#include "Engine/Assets.h"

#include "Engine/App.h"

#include <fstream>
#include <sstream>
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
        // Passing `error` makes a failed lookup count as no match instead of throwing, so the
        // search goes on to the next root.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Assets::ReadText(const std::string& relativePath) {
    auto path = Resolve(relativePath);
    if (!path) return std::nullopt;
    // Binary mode keeps the bytes as stored, with no line-ending translation.
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace Engine

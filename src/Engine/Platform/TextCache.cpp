/*
 * Turns text into textures for the SDL renderer and answers size questions about it. Get and
 * GetTinted clamp the pixel size and go through Make, which returns a cached line or renders one
 * with a font from Font, which in turn opens the file that FindFontFile located. Lines sit in a
 * map beside a list ordered by last use, and bytes_ tracks their estimated size against the
 * budget. The frame number stored in an entry shields it from eviction while that frame lasts. The
 * cache owns the textures, so a returned Line is only good until its entry is released or cleared.
 */
#include "Engine/Platform/TextCache.h"

#include "Engine/Platform/SpriteCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <filesystem>

#include "Engine/Assets.h"
#include "Engine/Log.h"

namespace Engine::Platform {

TextCache::TextCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {
    // On failure Font returns null, so sizes come back as 0 and lines come back empty.
    if (TTF_Init() != 0) {
        Log::Warning(std::string("text cannot be drawn: ") + TTF_GetError());
        return;
    }
    ttf_ = true;
}

TextCache::~TextCache() {
    // Everything SDL2_ttf made goes before it is shut down.
    Clear();
    fonts_.clear();
    if (ttf_) TTF_Quit();
}

// Pinned lines go too, and every texture pointer handed out earlier becomes invalid. Opened fonts
// and measured widths stay, as they do not depend on the textures.
void TextCache::Clear() {
    lines_.clear();
    recent_.clear();
    bytes_ = 0;
}

#ifdef __EMSCRIPTEN__
// A browser has no font configuration: the page ships the two faces with the game's files.
std::string TextCache::FindFontFile(bool bold) {
    auto found = Assets::Resolve(bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf");
    return found ? found->string() : "";
}
#else
std::string TextCache::FindFontFile(bool bold) {
    std::string found;
    if (FcInit() == FcTrue) {
        FcPattern* pattern = FcNameParse(
            reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans"));
        if (pattern != nullptr) {
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            FcPattern* match = FcFontMatch(nullptr, pattern, &result);
            FcChar8* file = nullptr;
            if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                // The path belongs to the pattern, so it is copied before the pattern is
                // destroyed.
                found = reinterpret_cast<const char*>(file);
            }
            if (match != nullptr) FcPatternDestroy(match);
            FcPatternDestroy(pattern);
        }
    }
    if (!found.empty() && std::filesystem::exists(found)) return found;
    // Where Debian puts the font, should fontconfig have no configuration.
    const char* fallback = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return std::filesystem::exists(fallback) ? fallback : "";
}
#endif

// Fonts are kept per clamped size and weight. A failed opening is stored as null as well, so it is
// neither tried nor logged again for that pair.
TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    if (!ttf_) return nullptr;
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    auto key = std::make_pair(pixelSize, bold);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second.get();
    int face = bold ? 1 : 0;
    // The search runs once per face, even when it finds nothing.
    if (!fontLooked_[face]) {
        fontLooked_[face] = true;
        fontFile_[face] = FindFontFile(bold);
        if (fontFile_[face].empty()) {
            Log::Warning(std::string("no ") + (bold ? "bold " : "") +
                         "DejaVu Sans font found (install fonts-dejavu-core); text is not drawn");
        }
    }
    SdlHandle::Font font;
    if (!fontFile_[face].empty()) {
        font.reset(TTF_OpenFont(fontFile_[face].c_str(), pixelSize));
        if (font == nullptr)
            Log::Warning("cannot open font " + fontFile_[face] + ": " + TTF_GetError());
    }
    return (fonts_[key] = std::move(font)).get();
}

int TextCache::LineSkip(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return font != nullptr ? TTF_FontLineSkip(font) : 0;
}

// Measures without rendering. A failure counts as width 0 and is remembered like any other result.
int TextCache::Width(const std::string& text, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    if (text.empty()) return 0;
    auto key = std::make_tuple(text, pixelSize, bold);
    if (auto found = widths_.find(key); found != widths_.end()) return found->second;
    TTF_Font* font = Font(pixelSize, bold);
    int width = 0;
    if (font == nullptr || TTF_SizeUTF8(font, text.c_str(), &width, nullptr) != 0) width = 0;
    // Emptied whole rather than by age, which bounds the memory that changing texts can take.
    if (widths_.size() > 4096) widths_.clear();
    widths_.emplace(std::move(key), width);
    return width;
}

int TextCache::Height(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return font != nullptr ? TTF_FontHeight(font) : 0;
}

TextCache::Line TextCache::Get(const std::string& text, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    // Opaque white means untinted, so GetTinted with that colour shares this entry.
    return Make(Key{text, pixelSize, bold, 0xFFFFFFFFu});
}

TextCache::Line TextCache::GetTinted(const std::string& text, int pixelSize, bool bold,
                                     std::uint32_t argb) {
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    return Make(Key{text, pixelSize, bold, argb});
}

TextCache::Line TextCache::Make(const Key& key) {
    auto found = lines_.find(key);
    if (found != lines_.end()) {
        // splice moves the node without invalidating iterators, so the entry's use stays correct.
        recent_.splice(recent_.begin(), recent_, found->second.use);
        found->second.frame = frame_;
        // The first real use ends the protection of a line made ahead; from then on it ages like
        // the others.
        if (!prewarming_) found->second.pinned = false;
        return found->second.line;
    }
    const auto& [text, pixelSize, bold, argb] = key;
    TTF_Font* font = Font(pixelSize, bold);
    if (font == nullptr) return {};
    Line line;
    line.height = TTF_FontHeight(font);
    SdlHandle::Texture texture;
    if (!text.empty()) {
        // Text is rendered in white so that a tint can colour it afterwards.
        SdlHandle::Surface surface(
            TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
        ++renderCount_;
        if (surface != nullptr && argb != 0xFFFFFFFFu) {
            surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            SpriteCache::Tint(surface.get(), argb);
        }
        if (surface != nullptr) {
            texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
            line.texture = texture.get();
            line.width = surface->w;
            line.height = surface->h;
            if (line.texture != nullptr) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // Four bytes per pixel: a line of 200 by 30 counts as 24,000 bytes. Empty text has width 0 and
    // costs nothing.
    std::size_t bytes =
        static_cast<std::size_t>(line.width) * static_cast<std::size_t>(line.height) * 4u;
    recent_.push_front(key);
    lines_[key] = Entry{std::move(texture), line, bytes, recent_.begin(), frame_, prewarming_};
    bytes_ += bytes;
    // Least recently used out, but for what this frame draws and what was made ahead.
    for (auto it = recent_.end(); bytes_ > budget_ && it != recent_.begin();) {
        --it;
        if (it == recent_.begin()) break;  // the line just made stays
        auto old = lines_.find(*it);
        // Skipped entries may leave the cache over budget until a later new line triggers another
        // pass.
        if (old->second.frame == frame_ || old->second.pinned) continue;
        // Steps off the node before Release erases it; the next --it then reaches the neighbour
        // used more recently.
        ++it;
        Release(old);
    }
    return line;
}

// The list node goes before the map entry, because the entry holds the iterator to it.
void TextCache::Release(std::map<Key, Entry>::iterator entry) {
    bytes_ -= entry->second.bytes;
    recent_.erase(entry->second.use);
    lines_.erase(entry);
}

// Ignores the budget: whatever the current frame has not used is released, except pinned lines.
void TextCache::DropUndrawn() {
    for (auto it = lines_.begin(); it != lines_.end();) {
        // Taken beforehand, since Release invalidates the iterator to the erased entry.
        auto next = std::next(it);
        if (it->second.frame != frame_ && !it->second.pinned) Release(it);
        it = next;
    }
}

}  // namespace Engine::Platform

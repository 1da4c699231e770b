#pragma once
// Text rendered with SDL2_ttf in the game font (found with fontconfig: DejaVu Sans, and its bold
// face). Rendering a string costs about a millisecond, so each line is rendered once in white
// per (text, pixel size, weight) and tinted when drawn (or, for a steady look, kept
// pre-tinted); the least recently used lines are dropped beyond a budget.

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>

#include "Engine/Platform/SdlHandle.h"

namespace Engine::Platform {

class TextCache {
  public:
    static constexpr int MinPixelSize = 4;
    static constexpr int MaxPixelSize = 400;

    struct Line {
        SDL_Texture* texture = nullptr;  // null for an empty line; the cache's, kept while drawn
        int width = 0;
        int height = 0;
    };

    // Borrows the renderer, which must outlive the cache (its textures are the renderer's).
    explicit TextCache(SDL_Renderer* renderer, std::size_t budgetBytes = 32u << 20);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The font file for the game font; empty when the machine has none.
    static std::string FindFontFile(bool bold);

    // One line of white text; nullopt-like empty Line when no font is available.
    Line Get(const std::string& text, int pixelSize, bool bold);
    // The same line with `argb` (0xAARRGGBB) multiplied in, which the software renderer copies
    // several times faster than a tinted white one. Worth it for a steady look only: a fading
    // text would make one per frame.
    Line GetTinted(const std::string& text, int pixelSize, bool bold, std::uint32_t argb);

    // Distance between baselines of consecutive lines; 0 without a font.
    int LineSkip(int pixelSize, bool bold);
    // How wide and how high a line of `text` is drawn, without rendering it; 0 without a font.
    int Width(const std::string& text, int pixelSize, bool bold);
    int Height(int pixelSize, bool bold);

    // As for SpriteCache: frames, lines made ahead of their first frame (kept until drawn), and
    // freeing what the current frame has not drawn.
    void BeginFrame() { ++frame_; }
    void SetPrewarming(bool on) { prewarming_ = on; }
    void DropUndrawn();

    long RenderCount() const { return renderCount_; }
    std::size_t EntryCount() const { return lines_.size(); }
    std::size_t BytesUsed() const { return bytes_; }
    void Clear();

  private:
    using Key = std::tuple<std::string, int, bool, std::uint32_t>;
    Line Make(const Key& key);
    struct Entry {
        SdlHandle::Texture texture;  // what `line` shows
        Line line;
        std::size_t bytes = 0;
        std::list<Key>::iterator use;
        long frame = 0;
        bool pinned = false;
    };
    void Release(std::map<Key, Entry>::iterator entry);

    TTF_Font* Font(int pixelSize, bool bold);

    SDL_Renderer* renderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    bool ttf_ = false;
    long renderCount_ = 0;
    long frame_ = 0;
    bool prewarming_ = false;
    std::string fontFile_[2];
    bool fontLooked_[2] = {false, false};
    std::map<std::pair<int, bool>, SdlHandle::Font> fonts_;  // null: cannot be opened
    std::map<Key, Entry> lines_;
    std::list<Key> recent_;
    std::map<std::tuple<std::string, int, bool>, int> widths_;
};

}  // namespace Engine::Platform

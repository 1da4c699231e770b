#pragma once
// A picture in memory, 8-bit RGBA, read from and written to PNG files (and read from anything
// else SDL2_image reads, SVG included). For tools and tests that look at what the game drew.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Math.h"

struct SDL_Surface;

namespace Engine::Platform {

class PngImage {
  public:
    PngImage(int width, int height) : width_(width), height_(height), rgba_(Size(width, height)) {}

    // Nothing when the file is missing or unreadable.
    static std::optional<PngImage> Load(const std::string& path);
    bool Save(const std::string& path) const;
    // Any SDL surface as a PNG file; false when it could not be written whole (a full disk
    // included).
    static bool SaveSurface(SDL_Surface* surface, const std::string& path);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Color At(int x, int y) const;
    void Set(int x, int y, Color color);

  private:
    static size_t Size(int width, int height) {
        return width > 0 && height > 0 ? static_cast<size_t>(width) * height * 4 : 0;
    }

    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
};

}  // namespace Engine::Platform

/*
 * Moves pictures between image files and a packed array of four bytes per pixel, in the order R,
 * G, B, A, with no padding between rows. Load and Save pass through temporary SDL surfaces, while
 * At and Set convert single pixels to and from 0..1 colours.
 */
#include "Engine/Platform/PngImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "Engine/Platform/SdlHandle.h"

namespace Engine::Platform {

namespace {

uint8_t ToByte(float v) {
    // Adding 0.5 rounds to the nearest byte, so 0.5 becomes 128 and a colour read by At is stored
    // back unchanged.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

std::optional<PngImage> PngImage::Load(const std::string& path) {
    const SdlHandle::Surface loaded(IMG_Load(path.c_str()));
    if (loaded == nullptr) return std::nullopt;
    const SdlHandle::Surface rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (rgba == nullptr || SDL_LockSurface(rgba.get()) != 0) return std::nullopt;
    PngImage image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad its rows, so the pitch steps through the source and each row is copied
        // separately.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::memcpy(&image.rgba_[static_cast<size_t>(y) * rgba->w * 4], row,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

bool PngImage::Save(const std::string& path) const {
    if (rgba_.empty()) return false;
    // The surface borrows this image's bytes without copying them, so it must not outlive the
    // image.
    const SdlHandle::Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba_.data()), width_, height_, 32,
                                           width_ * 4, SDL_PIXELFORMAT_RGBA32));
    return surface != nullptr && SaveSurface(surface.get(), path);
}

bool PngImage::SaveSurface(SDL_Surface* surface, const std::string& path) {
    // IMG_SavePNG closes the file without looking: a write that fails only when the buffer is
    // flushed (a full disk) would pass for success. Closing it here tells.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    if (file == nullptr) return false;
    // The 0 leaves the file open for the close below, which runs even when writing failed.
    const bool written = IMG_SavePNG_RW(surface, file, 0) == 0;
    const bool closed = SDL_RWclose(file) == 0;
    return written && closed;
}

Color PngImage::At(int x, int y) const {
    // Outside the picture reads as transparent black, and Set ignores such writes.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0, 0, 0, 0);
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void PngImage::Set(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

}  // namespace Engine::Platform

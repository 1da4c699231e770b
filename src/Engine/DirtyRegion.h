#pragma once
// The part of the screen a frame has to draw again: a few rectangles of whole pixels, or the
// whole screen. Rectangles may overlap (a backend draws each one whole, from the background up,
// so what they share comes out the same twice).

#include <vector>

#include "Engine/Math.h"

namespace Engine {

class DirtyRegion {
  public:
    // Beyond this many rectangles the region is simplified by joining the closest ones.
    static constexpr int MaxRects = 16;
    // Covering more than this share of the screen, the region becomes the whole screen.
    static constexpr double FullShare = 0.6;

    static DirtyRegion Full(IntRect screen);

    bool IsFull() const { return full_; }
    bool IsEmpty() const { return rects_.empty(); }
    // The rectangles to draw again (the screen alone when full).
    const std::vector<IntRect>& Rects() const { return rects_; }
    long long Area() const;
    // Whether every pixel of `rect` lies in the region.
    bool Covers(const IntRect& rect) const;
    // Whether any pixel of `rect` lies in the region.
    bool Touches(const IntRect& rect) const;

    void Clear();
    void Add(const IntRect& rect);
    void SetFull(IntRect screen);
    // Keeps the rectangles inside `screen`, joins those whose union wastes little (and, beyond
    // MaxRects, the closest ones), and becomes the whole screen past FullShare of it.
    void Simplify(IntRect screen);

  private:
    std::vector<IntRect> rects_;
    bool full_ = false;
};

}  // namespace Engine

#include "Engine/DirtyRegion.h"

#include <limits>

namespace Engine {

namespace {
// Two rectangles are joined when their union has at most this much more area than both.
constexpr double JoinWaste = 1.1;
}  // namespace

DirtyRegion DirtyRegion::Full(IntRect screen) {
    DirtyRegion region;
    region.SetFull(screen);
    return region;
}

long long DirtyRegion::Area() const {
    long long area = 0;
    for (const IntRect& r : rects_) area += r.Area();
    return area;
}

bool DirtyRegion::Covers(const IntRect& rect) const {
    if (rect.Empty()) return true;
    // Pixel by pixel would be slow; a rectangle is covered when the rectangles holding any of
    // it add up to all of it. Rows are checked one by one for the parts they cover.
    for (int y = rect.y; y < rect.Bottom(); ++y) {
        for (int x = rect.x; x < rect.Right();) {
            int next = x;
            for (const IntRect& r : rects_) {
                if (y >= r.y && y < r.Bottom() && x >= r.x && x < r.Right() && r.Right() > next)
                    next = r.Right();
            }
            if (next == x) return false;
            x = next;
        }
    }
    return true;
}

bool DirtyRegion::Touches(const IntRect& rect) const {
    for (const IntRect& r : rects_) {
        if (r.Intersects(rect)) return true;
    }
    return false;
}

void DirtyRegion::Clear() {
    rects_.clear();
    full_ = false;
}

void DirtyRegion::Add(const IntRect& rect) {
    if (full_ || rect.Empty()) return;
    rects_.push_back(rect);
}

void DirtyRegion::SetFull(IntRect screen) {
    rects_.clear();
    full_ = true;
    if (!screen.Empty()) rects_.push_back(screen);
}

void DirtyRegion::Simplify(IntRect screen) {
    if (full_) {
        SetFull(screen);
        return;
    }
    std::vector<IntRect> kept;
    for (const IntRect& r : rects_) {
        IntRect inside = r.Intersect(screen);
        if (!inside.Empty()) kept.push_back(inside);
    }
    rects_ = std::move(kept);
    // Join what costs little to join, until nothing more does.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < rects_.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                const IntRect u = rects_[i].Union(rects_[j]);
                if (static_cast<double>(u.Area()) <=
                    JoinWaste * static_cast<double>(rects_[i].Area() + rects_[j].Area())) {
                    rects_[i] = u;
                    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
    // Too many: join the pair whose union adds the least.
    while (rects_.size() > static_cast<std::size_t>(MaxRects)) {
        std::size_t bestI = 0, bestJ = 1;
        long long bestCost = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                const long long cost =
                    rects_[i].Union(rects_[j]).Area() - rects_[i].Area() - rects_[j].Area();
                if (cost < bestCost) {
                    bestCost = cost;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        rects_[bestI] = rects_[bestI].Union(rects_[bestJ]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
    if (static_cast<double>(Area()) > FullShare * static_cast<double>(screen.Area()))
        SetFull(screen);
}

}  // namespace Engine

/*
 * Boils a draw command down to a 64-bit fingerprint, so that two frames can be compared without
 * going through their fields. LookOf feeds the fields that matter for the command's kind into a
 * Fingerprint, which chains them through Combine. Each Add overload ends up in the 64-bit one, and
 * the order of the calls is part of the result.
 */
#include "Engine/DrawList.h"

#include <cstring>
#include <functional>
#include <string>

namespace Engine {

namespace {

// 64-bit mixing: a change of any input changes the value, up to the odds of a collision.
class Fingerprint {
  public:
    static std::uint64_t Mix(std::uint64_t x) {
        x += 0x9E3779B97F4A7C15ull;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }
    void Add(std::uint64_t v) { value_ = DrawList::Combine(value_, v); }
    // Passing through 32 bits keeps a negative number from being sign-extended: -1 goes in as
    // 0xFFFFFFFF.
    void Add(int v) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
    void Add(bool b) { Add(static_cast<std::uint64_t>(b ? 1 : 2)); }
    void Add(float f) {
        std::uint32_t bits = 0;
        // The bits are taken, not the value, so 0 and -0 count as different although they compare
        // equal.
        std::memcpy(&bits, &f, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    void Add(const std::string& text) {
        Add(static_cast<std::uint64_t>(std::hash<std::string>()(text)));
    }
    void Add(Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(Color c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(const Rect& r) {
        Add(r.x);
        Add(r.y);
        Add(r.w);
        Add(r.h);
    }
    void Add(const IntRect& r) {
        Add(r.x);
        Add(r.y);
        Add(r.w);
        Add(r.h);
    }
    std::uint64_t Value() const { return value_; }

  private:
    std::uint64_t value_ = 0x84222325CBF29CE4ull;
};

}  // namespace

std::uint64_t DrawList::Combine(std::uint64_t seed, std::uint64_t value) {
    // Only the value is mixed before the two meet, which makes the order count; a plain xor would
    // give the same result with seed and value swapped.
    return Fingerprint::Mix(seed ^ Fingerprint::Mix(value));
}

void DrawList::Clear() {
    commands.clear();
    points.clear();
    particles.clear();
}

// World, layer and order are left out as well: a command that only changes its sorting keeps its
// look.
std::uint64_t DrawList::LookOf(const DrawCommand& c) const {
    Fingerprint f;
    f.Add(static_cast<int>(c.kind));
    f.Add(c.name);
    f.Add(c.color);
    f.Add(c.additive);
    f.Add(c.bounds);
    f.Add(c.clip);
    // A new field that affects a kind's pixels must be added to its case, or a change to it would
    // leave the look as it was.
    switch (c.kind) {
        case DrawKind::Sprite:
        case DrawKind::Skeleton:
            f.Add(c.centre);
            f.Add(c.size);
            f.Add(c.restSize);
            f.Add(c.degrees);
            f.Add(c.flipX);
            f.Add(c.flipY);
            break;
        case DrawKind::Image:
            f.Add(c.rect);
            f.Add(c.pivot);
            f.Add(c.degrees);
            f.Add(static_cast<int>(c.fill));
            f.Add(c.fillOrigin);
            f.Add(c.fillAmount);
            f.Add(c.preserveAspect);
            f.Add(c.restSize);
            break;
        case DrawKind::Text:
            f.Add(c.rect);
            f.Add(c.fontPixels);
            f.Add(c.restFontPixels);
            f.Add(c.bold);
            f.Add(static_cast<int>(c.align));
            f.Add(c.shadow);
            break;
        case DrawKind::Line:
            f.Add(c.startWidth);
            f.Add(c.endWidth);
            f.Add(c.textureLength);
            // The points go in rather than `first`, since the same line can start at another index
            // when the lines before it gain or lose points.
            for (std::uint32_t i = 0; i < c.count; ++i) f.Add(points[c.first + i]);
            break;
        case DrawKind::Particles:
            f.Add(c.restSize);
            for (std::uint32_t i = 0; i < c.count; ++i) {
                const Particle& p = particles[c.first + i];
                f.Add(p.centre);
                f.Add(p.half);
                f.Add(p.degrees);
                f.Add(p.color);
            }
            break;
    }
    return f.Value();
}

}  // namespace Engine

#pragma once
// A frame as the engine hands it to a drawing backend: a flat list of commands in draw order
// (the world through the main camera by sorting layer, order in layer and hierarchy, then every
// canvas in its sorting order), over the camera's background colour, for a screen of `size`
// pixels. Lines and particle systems keep their points in the side arrays.

#include <cstdint>
#include <vector>

#include "Engine/DrawCommand.h"
#include "Engine/Math.h"

namespace Engine {

class DrawList {
  public:
    struct Particle {
        Vec2 centre;
        float half = 0;     // half the side, in pixels
        float degrees = 0;  // clockwise on screen
        Color color;
    };

    Int2 size;
    Color background = Color::Black();
    std::vector<DrawCommand> commands;
    std::vector<Vec2> points;
    std::vector<Particle> particles;

    void Clear();
    IntRect Screen() const { return {0, 0, size.x, size.y}; }
    // A fingerprint of everything that decides the command's pixels, its points or particles
    // included (not its identity or the comparison's own fields).
    std::uint64_t LookOf(const DrawCommand& command) const;
    // Fingerprints in one: a change of either changes the result (up to the odds of a 64-bit
    // collision).
    static std::uint64_t Combine(std::uint64_t seed, std::uint64_t value);
};

}  // namespace Engine

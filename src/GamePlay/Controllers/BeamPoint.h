#pragma once
// One point of a traced beam: world x and y, the line it belongs to, and the travel direction of
// the segment that ends here (0 for the first point of a line). Four floats, as the drawing step
// reads them.

namespace Tolvar::Controller {

struct BeamPoint {
    float x = 0;
    float y = 0;
    float z = 0;  // line id, an integer 0..19
    float w = 0;  // DirectionType of the segment ending here

    BeamPoint() = default;
    constexpr BeamPoint(float x_, float y_, float line, float direction)
        : x(x_), y(y_), z(line), w(direction) {}

    int LineId() const { return static_cast<int>(z); }
    int Direction() const { return static_cast<int>(w); }
    friend bool operator==(const BeamPoint&, const BeamPoint&) = default;
};

}  // namespace Tolvar::Controller

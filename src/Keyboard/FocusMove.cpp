/*
 * Picks an index out of a list of centres, either in an arrow's direction or by plain distance.
 * Both searches are single passes that keep no state, and on a tie the earlier index stays.
 */
#include "Keyboard/FocusMove.h"

#include <cmath>

namespace Tolvar::Keyboard {

namespace {

Engine::Vec2 Unit(Direction direction) {
    switch (direction) {
        case Direction::Left:
            return {-1, 0};
        case Direction::Right:
            return {1, 0};
        case Direction::Up:
            return {0, -1};
        case Direction::Down:
            return {0, 1};
    }
    return {0, 0};
}

// Centres closer than this along the arrow count as level with the start, not ahead of it.
constexpr float kLevel = 1.0f;

}  // namespace

int FocusMove::Nearest(const std::vector<Engine::Vec2>& centres, Engine::Vec2 from,
                       Direction direction) {
    const Engine::Vec2 unit = Unit(direction);
    int best = -1;
    float bestScore = 0;
    for (int i = 0; i < static_cast<int>(centres.size()); ++i) {
        const Engine::Vec2 d = centres[i] - from;
        const float ahead = d.x * unit.x + d.y * unit.y;
        if (ahead < kLevel) continue;
        const float aside = std::fabs(d.x * unit.y - d.y * unit.x);
        // Going right from (0, 0), a centre at (100, 0) scores 100, while one at (60, 30) scores
        // 60 + 2 * 30 = 120 and loses although it is nearer.
        const float score = ahead + 2 * aside;
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

int FocusMove::Closest(const std::vector<Engine::Vec2>& centres, Engine::Vec2 point) {
    int best = -1;
    float bestDistance = 0;
    for (int i = 0; i < static_cast<int>(centres.size()); ++i) {
        const float distance = (centres[i] - point).Length();
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace Tolvar::Keyboard

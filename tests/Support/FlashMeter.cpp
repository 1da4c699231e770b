#include "Support/FlashMeter.h"

#include <algorithm>
#include <cmath>

#include "Support/ColorVision.h"

namespace Tolvar::Tests {

namespace {
constexpr float kSwing = 0.1f;
constexpr float kDarkerBelow = 0.8f;
// A flash is a pair of opposing changes: more than three flashes are eight changes or more.
constexpr int kTooManyTransitions = 8;
}  // namespace

float FlashMeter::Luminance(float r, float g, float b) {
    return TestSupport::Luminance({r, g, b, 1});
}

void FlashMeter::AddFrame(double time, const std::vector<float>& luminance) {
    times_.push_back(time);
    for (int i = 0; i < cells_ && i < static_cast<int>(luminance.size()); ++i) {
        Cell& cell = state_[static_cast<size_t>(i)];
        const float value = luminance[static_cast<size_t>(i)];
        if (!cell.started) {
            cell.started = true;
            cell.extreme = value;
            continue;
        }
        // Going on the same way only moves the extreme; a swing back of a tenth or more from it
        // is a change.
        if ((cell.trend > 0 && value > cell.extreme) || (cell.trend < 0 && value < cell.extreme)) {
            cell.extreme = value;
            continue;
        }
        const float change = value - cell.extreme;
        if (std::fabs(change) < kSwing || std::min(value, cell.extreme) >= kDarkerBelow) continue;
        cell.trend = change > 0 ? 1 : -1;
        cell.extreme = value;
        cell.transitions.push_back(time);
    }
}

float FlashMeter::WorstShareFlashingTooOften() const {
    float worst = 0;
    for (double start : times_) {
        int flashing = 0;
        for (const Cell& cell : state_) {
            const auto from =
                std::lower_bound(cell.transitions.begin(), cell.transitions.end(), start);
            const auto to = std::lower_bound(from, cell.transitions.end(), start + 1.0);
            if (to - from >= kTooManyTransitions) ++flashing;
        }
        worst = std::max(worst, static_cast<float>(flashing) / static_cast<float>(cells_));
    }
    return worst;
}

float FlashMeter::ShareThatChanged() const {
    int changed = 0;
    for (const Cell& cell : state_) changed += cell.transitions.empty() ? 0 : 1;
    return cells_ > 0 ? static_cast<float>(changed) / static_cast<float>(cells_) : 0.0f;
}

}  // namespace Tolvar::Tests

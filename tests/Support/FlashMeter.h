#pragma once
// Measures flashing in a run of frames, the way the general flash threshold counts it: a cell of
// the screen flashes when its relative luminance swings by a tenth or more one way and then
// back, the darker side below 0.8. Frames are sampled on a grid of cells; the worst second is
// the one in which the cells that flash more than three times cover the largest share of the
// screen.

#include <vector>

namespace Tolvar::Tests {

class FlashMeter {
  public:
    // `cells` luminance values (0..1) per frame.
    explicit FlashMeter(int cells) : cells_(cells), state_(static_cast<size_t>(cells)) {}

    void AddFrame(double time, const std::vector<float>& luminance);
    // The largest share of the cells (0..1) that flashed more than three times within any one
    // second of the frames added.
    float WorstShareFlashingTooOften() const;
    // The share of the cells (0..1) whose luminance changed by a tenth or more at least once:
    // what the frames showed moving at all.
    float ShareThatChanged() const;

    // Relative luminance of an sRGB colour with channels 0..1.
    static float Luminance(float r, float g, float b);

  private:
    struct Cell {
        bool started = false;
        int trend = 0;      // +1 rising, -1 falling, 0 not yet known
        float extreme = 0;  // the highest (rising) or lowest (falling) value since the last turn
        std::vector<double> transitions;  // times of each change of a tenth or more
    };
    int cells_;
    std::vector<Cell> state_;
    std::vector<double> times_;
};

}  // namespace Tolvar::Tests

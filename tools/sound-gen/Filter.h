#pragma once

namespace SoundGen {

// State-variable filter (trapezoidal form): stable under fast cutoff sweeps, which the
// sound effects rely on.
class Filter {
  public:
    enum class Mode { LowPass, BandPass, HighPass };

    Filter(Mode mode, double cutoffHz, double q);

    void SetCutoff(double cutoffHz);
    double Process(double input);

  private:
    Mode mode;
    double k;
    double a1 = 0.0;
    double a2 = 0.0;
    double a3 = 0.0;
    double ic1 = 0.0;
    double ic2 = 0.0;
};

}  // namespace SoundGen

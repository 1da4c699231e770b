#pragma once
// Times the start of the app. It stands between the App and the real frame renderer, so it sees
// each frame as soon as it has been drawn (and, in a window, presented): it notes the first
// frame and the first frame that shows a playable board (the "GamePlay" scene active with its
// board built), and can print both, for the measuring scripts in bench/.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "Engine/IFrameRenderer.h"

namespace Lumora {

class StartupTimer : public Engine::IFrameRenderer {
  public:
    using Clock = std::chrono::steady_clock;

    using Now = std::function<Clock::time_point()>;

    // `out` (may be null) receives one line per milestone. `now` reads the clock (tests give
    // one of their own, so what they check never depends on how fast the machine is).
    StartupTimer(std::unique_ptr<Engine::IFrameRenderer> inner, Clock::time_point start,
                 std::ostream* out, Now now = &Clock::now);

    Engine::Int2 OutputSize() const override;
    void Draw(const Engine::DrawList& list, const Engine::DirtyRegion& region) override;
    bool ContentLost() const override;
    bool DrawsSteadyDifferently(const Engine::DrawCommand& command) const override;
    void Prewarm(const Engine::DrawList& list) override;
    void QueuePrewarm(const Engine::DrawList& list) override;
    bool PrewarmSome(double seconds) override;
    bool Prepare(const Engine::DrawList& list, const Engine::DirtyRegion& region,
                 double seconds) override;
    void FreeUnused() override;
    void AtRest() override;
    bool SaveScreenshot(const std::string& path) override;
    Engine::Color ReadPixel(int x, int y) override;

    // Milliseconds from the start to the end of the first frame, and of the first frame with a
    // playable board; empty until then.
    std::optional<double> FirstFrameMs() const { return firstFrameMs_; }
    std::optional<double> PlayableBoardMs() const { return boardMs_; }
    // ... and of the first frame with the "GamePlay" scene active (its board may still be
    // building: the construction waits a fixed second before the first trace).
    std::optional<double> GamePlayActiveMs() const { return gamePlayMs_; }

    // The "GamePlay" scene is the active one and its board has finished its construction.
    static bool BoardIsPlayable();
    static bool GamePlayIsActive();

  private:
    double Elapsed() const;

    std::unique_ptr<Engine::IFrameRenderer> inner_;
    Clock::time_point start_;
    Now now_;
    std::ostream* out_;
    std::optional<double> firstFrameMs_;
    std::optional<double> boardMs_;
    std::optional<double> gamePlayMs_;
};

}  // namespace Lumora

#pragma once
// Decides how a level attempt ends: counts the crystals left, in total and per colour, and
// announces the win when the last one is gone; runs the countdown from the first accepted
// press and announces the loss when the time is up. Also takes revives and the pause of the
// in-game settings popup. A level played untimed (CountdownRule) counts the time played instead,
// shown on the same clock, and is never lost by time.

#include <array>
#include <memory>
#include <string>

#include "Engine/Component.h"
#include "Engine/Task.h"
#include "Engine/Text.h"

namespace Tolvar::Controller {

class TargetController : public Engine::Component {
  public:
    static TargetController* Instance();

    // The HUD's time display, set by the HUD builder; may stay null.
    Engine::Text* textTime = nullptr;

    // The board hands over its counts; the per-colour array is kept, not copied.
    void UpdateBallCounter(int countBlockTarget,
                           std::shared_ptr<std::array<int, 8>> countBlockTargetByColor);

    bool TimerStarted() const { return timerStarted; }
    void StartTimer();
    void OnAchieveTheGoal(int colorInt);
    // A broken crystal of `colorInt` stands again (an earlier position put back): it counts as
    // left once more. Its colour's sources are the board's to bring back.
    void OnGoalRestored(int colorInt);
    void OnRevive(int secondsToRevive);
    void OnPauseGame();
    void OnResumeGame();
    void TestLose();

    // "mm:ss", both with at least two digits; a negative count shows as 00:00.
    static std::string FormatTime(int seconds);

    int TimeCountDownStarter() const { return timeCountDownStarter; }
    int TimeCountDown() const { return timeCountDown; }
    int GoalAchieveCounter() const { return goalAchieveCounter; }
    const std::array<int, 8>& CountByColor() const { return *countByColor; }
    bool IsCountingDown() const { return countDownHandle.IsRunning(); }
    // This level runs no countdown: the clock counts up from the first accepted press.
    bool IsUntimed() const { return untimed; }
    // Whole seconds played, untimed only (0 otherwise).
    int TimePlayed() const { return timePlayed; }
    // The last crystal is gone and the win is waiting to be announced.
    bool IsWinPending() const { return winHandle.IsRunning(); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void StopTimer();
    void StartCountDown();
    Engine::Task CountDown();
    void ShowTime(int seconds);

    int goalAchieveCounter = 0;
    std::shared_ptr<std::array<int, 8>> countByColor = std::make_shared<std::array<int, 8>>();
    int timeCountDownStarter = 300;
    int timeCountDown = 0;
    Engine::TaskHandle countDownHandle;
    Engine::TaskHandle winHandle;
    bool timerStarted = false;
    bool isLevelWon = false;
    bool untimed = false;
    int timePlayed = 0;
};

}  // namespace Tolvar::Controller

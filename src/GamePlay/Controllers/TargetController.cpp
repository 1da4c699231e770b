/*
 * Ends a level attempt by dispatching LevelEndEvent: Win when the crystal count runs out, Lose
 * when a coroutine ticking once a second reaches the end. Start reads the level's time, StartTimer
 * launches the coroutine, and each broken crystal lowers the counts until the win branch stops the
 * clock. The countdown has a single handle, so pause, win, revive and restart all go through
 * StopTimer or StartCountDown. The remaining seconds live in timeCountDown and not in the
 * coroutine, which is why a stopped countdown can be started again where it was.
 */
#include "GamePlay/Controllers/TargetController.h"

#include <cstdio>

#include "BaseControllers/GameManager.h"
#include "BaseControllers/SoundController.h"
#include "Core/LevelEndEvent.h"
#include "Core/SceneInstance.h"
#include "Core/Signals.h"
#include "Data/Const.h"
#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Engine/Haptics.h"
#include "Engine/Ref.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/GamePlayController.h"
#include "GamePlay/Controllers/TutorialBase.h"
#include "GamePlay/Interface/CountdownRule.h"
#include "UI/UIGamePlay.h"
#include "Utils/TaskUtil.h"

namespace Tolvar::Controller {

using Data::GameData;

namespace {
constexpr float WinDelay = 1.2f;
}  // namespace

TargetController* TargetController::Instance() {
    return Core::SceneInstance<TargetController>::Get();
}

void TargetController::Awake() {
    Core::SceneInstance<TargetController>::Claim(this);
    goalAchieveCounter = 0;
    // Zeroed, so CountByColor() can be read before the board hands over its own array.
    countByColor = std::make_shared<std::array<int, 8>>();
}

void TargetController::OnDestroy() {
    Core::SceneInstance<TargetController>::Release(this);
}

void TargetController::Start() {
    GamePlayController* play = GamePlayController::Instance();
    if (play == nullptr || !play->HasCurrentLevel() || GameData::CurrentLevelData() == nullptr) {
        return;
    }
    timeCountDownStarter = GameData::CurrentLevelData()->Timer();
    // Decided once per attempt: CountDown branches on this field and does not ask the rule again.
    untimed = CountdownRule::IsUntimedNow();
    ShowTime(untimed ? 0 : timeCountDownStarter);
    timerStarted = false;
}

void TargetController::UpdateBallCounter(
    int countBlockTarget, std::shared_ptr<std::array<int, 8>> countBlockTargetByColor) {
    goalAchieveCounter = countBlockTarget;
    // A null array keeps the old one, because OnAchieveTheGoal dereferences countByColor
    // unchecked. The array is shared, so decrements made here show for its other holders too.
    if (countBlockTargetByColor) countByColor = std::move(countBlockTargetByColor);
}

std::string TargetController::FormatTime(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    // 125 s gives 125 / 60 = 2 and 125 % 60 = 5, so "02:05". Minutes do not roll over into hours:
    // 6000 s shows as "100:00".
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void TargetController::ShowTime(int seconds) {
    if (textTime != nullptr) textTime->text = FormatTime(seconds);
}

void TargetController::StartTimer() {
    timerStarted = true;
    // Loads the full time again; a resume or a revive calls StartCountDown directly and so keeps
    // its own value.
    timeCountDown = timeCountDownStarter;
    StartCountDown();
}

void TargetController::StartCountDown() {
    // One countdown at a time: a second one would make the time run at double speed.
    StopTimer();
    countDownHandle = Engine::StartTask(*this, CountDown());
}

Engine::Task TargetController::CountDown() {
    if (untimed) {
        // Counts up for as long as the level is played; no time runs out.
        ShowTime(timePlayed);
        while (true) {
            co_await Engine::Wait::Seconds(1.0);
            timePlayed += 1;
            ShowTime(timePlayed);
        }
    }
    // The loss comes one second after 00:00 appears. From 3 the clock shows 3, 2, 1, 0 at seconds
    // 0 to 3, and Lose is dispatched at second 4.
    ShowTime(timeCountDown);
    co_await Engine::Wait::Seconds(1.0);
    while (timeCountDown > 0) {
        timeCountDown -= 1;
        ShowTime(timeCountDown);
        co_await Engine::Wait::Seconds(1.0);
    }
    if (Data::GameSettings::VibrateEnabled()) Engine::Haptics::Pop();
    Core::Signals::Get<Core::LevelEndEvent>()->Dispatch(Data::LevelResult::Lose);
}

void TargetController::StopTimer() {
    countDownHandle.Stop();
    countDownHandle = Engine::TaskHandle();
}

// Takes one crystal off the total and off its colour. UpdateBallCounter must have run before,
// since the total starts at 0 and any call that leaves it at 0 or less wins the level.
void TargetController::OnAchieveTheGoal(int colorInt) {
    goalAchieveCounter -= 1;
    // A colour outside the range still lowers the total but touches no colour's count.
    if (colorInt >= 0 && colorInt < Data::Const::MaxColorNum) {
        int& left = (*countByColor)[static_cast<std::size_t>(colorInt)];
        left -= 1;
        // With a total of 3 and this colour at 1, the call leaves 2 and 0: this colour's sources
        // zoom out and the level goes on.
        if (left <= 0) {
            if (auto* board = BoardController::Instance()) board->ZoomOutSourceWithColor(colorInt);
        }
    }
    if (goalAchieveCounter > 0) return;

    // Keeps OnResumeGame from restarting the clock during the delay before the win is announced.
    isLevelWon = true;
    GameData::DoPause();
    // Without this the countdown could still dispatch Lose within the WinDelay seconds.
    StopTimer();
    if (auto* sound = SoundController::Instance()) sound->PlaySfxSmallWin();
    if (Data::GameSettings::VibrateEnabled()) Engine::Haptics::Pop();
    if (auto* board = BoardController::Instance()) board->ZoomOutAllBlock();
    // The first level's closing text stays until the level is won.
    if (GameData::IsTutorialShowing() && GameData::CurrentLevelId() == 0) {
        if (TutorialBase* tutorial = TutorialBase::Instance()) tutorial->OnTutorialCompleted();
    }
    // The handle is kept because IsWinPending() reads it.
    winHandle = Base::TaskUtil::Schedule(
        *this, [] { Core::Signals::Get<Core::LevelEndEvent>()->Dispatch(Data::LevelResult::Win); },
        WinDelay);
}

void TargetController::OnGoalRestored(int colorInt) {
    goalAchieveCounter += 1;
    if (colorInt >= 0 && colorInt < Data::Const::MaxColorNum)
        (*countByColor)[static_cast<std::size_t>(colorInt)] += 1;
}

void TargetController::OnRevive(int secondsToRevive) {
    GameData::SetUsedRevive();
    if (auto* hud = UI::UIGamePlay::Instance()) hud->HideLosePopup();
    // Must be set before StartCountDown, as the coroutine starts from this field. The level's own
    // time in timeCountDownStarter stays unchanged.
    timeCountDown = secondsToRevive;
    if (auto* manager = GameManager::Instance()) manager->ChangeState(Data::GameState::Playing);
    GameData::DoPlaying();
    StartCountDown();
}

void TargetController::OnPauseGame() {
    StopTimer();
    GameData::DoPause();
}

void TargetController::OnResumeGame() {
    // After the win the time stays where it stopped.
    if (timerStarted && !isLevelWon) StartCountDown();
    GameData::DoPlaying();
}

void TargetController::TestLose() {
    // Only freezes the clock; no result is dispatched from here.
    StopTimer();
}

}  // namespace Tolvar::Controller

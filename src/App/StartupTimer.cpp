/*
 * Wraps a frame renderer, forwarding its calls, and uses Draw as the moment to measure. After each
 * inner draw, Draw tests the milestones not yet noted and prints a line for each one newly
 * reached. Each milestone is an optional filled once, so it is both the result and the "already
 * noted" flag. The inner renderer may be null: calls then give fixed answers and the timing still
 * works.
 */
#include "App/StartupTimer.h"

#include <iomanip>

#include "Data/SceneName.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "GamePlay/Controllers/BoardController.h"

namespace Lumora {

// The stream is borrowed, so it must outlive the timer. The clock function must not be empty,
// since calling an empty std::function throws.
StartupTimer::StartupTimer(std::unique_ptr<Engine::IFrameRenderer> inner, Clock::time_point start,
                           std::ostream* out, Now now)
    : inner_(std::move(inner)), start_(start), now_(std::move(now)), out_(out) {}

Engine::Int2 StartupTimer::OutputSize() const {
    return inner_ ? inner_->OutputSize() : Engine::Int2{};
}

double StartupTimer::Elapsed() const {
    // The double representation keeps fractions: 16667 microseconds give 16.667 ms.
    return std::chrono::duration<double, std::milli>(now_() - start_).count();
}

bool StartupTimer::GamePlayIsActive() {
    Engine::Scene* active = Engine::SceneManager::GetActiveScene();
    return active != nullptr && active->Name() == Tolvar::Data::SceneName::GamePlay;
}

bool StartupTimer::BoardIsPlayable() {
    if (!GamePlayIsActive()) return false;
    Tolvar::Controller::BoardController* board = Tolvar::Controller::BoardController::Instance();
    return board != nullptr && board->IsBuilt();
}

bool StartupTimer::ContentLost() const {
    return inner_ && inner_->ContentLost();
}

bool StartupTimer::DrawsSteadyDifferently(const Engine::DrawCommand& command) const {
    // Without an inner renderer this answers true, the opposite of ContentLost.
    return !inner_ || inner_->DrawsSteadyDifferently(command);
}

void StartupTimer::FreeUnused() {
    if (inner_) inner_->FreeUnused();
}

void StartupTimer::AtRest() {
    if (inner_) inner_->AtRest();
}

void StartupTimer::Prewarm(const Engine::DrawList& list) {
    if (inner_) inner_->Prewarm(list);
}

void StartupTimer::QueuePrewarm(const Engine::DrawList& list) {
    if (inner_) inner_->QueuePrewarm(list);
}

bool StartupTimer::PrewarmSome(double seconds) {
    return !inner_ || inner_->PrewarmSome(seconds);
}

bool StartupTimer::Prepare(const Engine::DrawList& list, const Engine::DirtyRegion& region,
                           double seconds) {
    return !inner_ || inner_->Prepare(list, region, seconds);
}

void StartupTimer::Draw(const Engine::DrawList& list, const Engine::DirtyRegion& region) {
    // The inner draw comes first so that the times below include the work of drawing the frame.
    if (inner_) inner_->Draw(list, region);
    if (!firstFrameMs_) {
        firstFrameMs_ = Elapsed();
        if (out_ != nullptr)
            *out_ << std::fixed << std::setprecision(1) << "lumora: first frame after "
                  << *firstFrameMs_ << " ms\n";
    }
    // The tests are independent, so one frame can reach several milestones: if the first frame
    // already shows a built board, all three lines are printed, each with its own clock reading.
    if (!gamePlayMs_ && GamePlayIsActive()) {
        gamePlayMs_ = Elapsed();
        if (out_ != nullptr)
            *out_ << std::fixed << std::setprecision(1) << "lumora: gameplay scene active after "
                  << *gamePlayMs_ << " ms\n";
    }
    if (!boardMs_ && BoardIsPlayable()) {
        boardMs_ = Elapsed();
        if (out_ != nullptr)
            *out_ << std::fixed << std::setprecision(1) << "lumora: playable board after "
                  << *boardMs_ << " ms\n";
    }
    // Flushed on every draw, so a script reading a pipe gets the lines while the game is still
    // running.
    if (out_ != nullptr) out_->flush();
}

bool StartupTimer::SaveScreenshot(const std::string& path) {
    return inner_ && inner_->SaveScreenshot(path);
}

Engine::Color StartupTimer::ReadPixel(int x, int y) {
    return inner_ ? inner_->ReadPixel(x, y) : Engine::Color::Clear();
}

}  // namespace Lumora

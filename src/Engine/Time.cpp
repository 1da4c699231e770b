/*
 * Answers time queries from the engine state and keeps in it the earliest frame asked for, which
 * requests can only bring forward. With no state, queries that need it give 0 and requests do
 * nothing.
 */
#include "Engine/Time.h"

#include <algorithm>
#include <cmath>

#include "Engine/EngineCore.h"
#include "Engine/EngineState.h"

namespace Engine {

float Time::DeltaTime() {
    const EngineState* s = EngineCore::State();
    if (s == nullptr) return 0;
    return s->inFixedStep ? static_cast<float>(EngineCore::FixedStep) : s->deltaTime;
}

float Time::FixedDeltaTime() {
    return static_cast<float>(EngineCore::FixedStep);
}

double Time::GameTime() {
    const EngineState* s = EngineCore::State();
    return s != nullptr ? s->gameTime : 0.0;
}

long Time::FrameCount() {
    const EngineState* s = EngineCore::State();
    return s != nullptr ? s->frameCount : 0;
}

void Time::RequestFrame() {
    EngineState* s = EngineCore::State();
    if (s == nullptr || s->gameTime >= s->frameWantedAt) return;
    s->frameWantedAt = s->gameTime;
    s->frameWantedBeat = 0;
}

void Time::RequestFrameAt(double gameTime, double period) {
    EngineState* s = EngineCore::State();
    if (s == nullptr || std::isnan(gameTime)) return;
    // Rounds up to the grid: 1.03 with a period of 0.25 becomes 1.25. The 1e-9 keeps a time
    // already on the grid from slipping a whole period.
    if (period > 0) gameTime = std::ceil(gameTime / period - 1e-9) * period;
    const double beat = period > 0 ? period : 0;
    if (std::abs(gameTime - s->frameWantedAt) <= 1e-9) {
        // Requests for the same moment share it, and the longer beat stays.
        s->frameWantedBeat = std::max(s->frameWantedBeat, beat);
    } else if (gameTime < s->frameWantedAt) {
        s->frameWantedAt = gameTime;
        s->frameWantedBeat = beat;
    }
}

}  // namespace Engine

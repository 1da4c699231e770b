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
    if (s != nullptr) s->frameWantedAt = std::min(s->frameWantedAt, s->gameTime);
}

void Time::RequestFrameAt(double gameTime, double period) {
    EngineState* s = EngineCore::State();
    if (s == nullptr || std::isnan(gameTime)) return;
    if (period > 0) gameTime = std::ceil(gameTime / period - 1e-9) * period;
    s->frameWantedAt = std::min(s->frameWantedAt, gameTime);
}

}  // namespace Engine

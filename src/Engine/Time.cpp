#include "Engine/Time.h"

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

}  // namespace Engine

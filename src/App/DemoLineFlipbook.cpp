/*
 * Derives the sprite from accumulated time, so slow updates skip pictures instead of slowing the
 * animation.
 */
#include "App/DemoLineFlipbook.h"

#include "Engine/LineRenderer.h"
#include "Engine/Time.h"

namespace Lumora {

void DemoLineFlipbook::Update() {
    if (line == nullptr || frames.empty()) return;
    time_ += Engine::Time::DeltaTime();
    // At 30 per second with 4 sprites, 0.5 s gives 15 % 4 = 3.
    auto frame = static_cast<std::size_t>(time_ * framesPerSecond) % frames.size();
    line->mainTexture = Engine::Sprite(frames[frame]);
    Engine::Time::RequestFrameAt(Engine::Time::GameTime() + 1e-3, 1.0 / framesPerSecond);
}

}  // namespace Lumora

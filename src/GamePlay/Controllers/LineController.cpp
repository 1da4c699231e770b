#include "GamePlay/Controllers/LineController.h"

#include "Engine/GameObject.h"
#include "Engine/ReducedMotion.h"
#include "Engine/Time.h"

void LineController::Awake() {
    linePolyline = GetComponent<Engine::LineRenderer>();
}

void LineController::Update() {
    fpsCounter += Engine::Time::DeltaTime();
    if (fps <= 0) return;
    if (Engine::ReducedMotion::On()) {
        // Drawn still: the first texture frame, with no frames asked for it.
        if (animationStep != 0 && !textures.empty()) {
            animationStep = 0;
            if (linePolyline != nullptr) linePolyline->mainTexture = textures.front();
        }
        fpsCounter = 0;
        return;
    }
    // Frame times that add up to one period in game time count as one, whatever their float
    // sum rounds to.
    if (fpsCounter + 1e-6f >= 1.0f / fps) {
        if (!textures.empty()) {
            animationStep += 1;
            if (animationStep >= static_cast<int>(textures.size())) animationStep = 0;
            if (linePolyline != nullptr) {
                linePolyline->mainTexture = textures[static_cast<std::size_t>(animationStep)];
            }
        }
        fpsCounter = 0;
    }
    // The next texture frame, on the beat of one clock shared by every line of this rate: all
    // beams change in the same frames, and a waiting board wakes once per texture frame.
    if (textures.size() > 1) {
        Engine::Time::RequestFrameAt(Engine::Time::GameTime() + (1.0 / fps - fpsCounter),
                                     1.0 / fps);
    }
}

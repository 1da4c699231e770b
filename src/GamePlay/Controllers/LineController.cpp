#include "GamePlay/Controllers/LineController.h"

#include "Engine/GameObject.h"
#include "Engine/Time.h"

void LineController::Awake() {
    linePolyline = GetComponent<Engine::LineRenderer>();
}

void LineController::Update() {
    fpsCounter += Engine::Time::DeltaTime();
    if (fps <= 0 || fpsCounter < 1.0f / fps) return;
    if (!textures.empty()) {
        animationStep += 1;
        if (animationStep >= static_cast<int>(textures.size())) animationStep = 0;
        if (linePolyline != nullptr) {
            linePolyline->mainTexture = textures[static_cast<std::size_t>(animationStep)];
        }
    }
    fpsCounter = 0;
}

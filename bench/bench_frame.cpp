// One whole frame (update and render) of a busy scene with the headless software renderer:
// 300 turning sprites, 50 textured polylines and 200 particles. Goal: 60 frames per second.
// Nothing here stands still, so no cache helps: this measures the raw drawing paths. Medians
// measured on the team's build machine (RelWithDebInfo): 47.0 ms at 1080 x 1920 and 11.3 ms at
// 540 x 960 before the fast copies of straight images and flat sprites; 36.0 ms and 10.1 ms after.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/Camera.h"
#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/LineRenderer.h"
#include "Engine/ParticleSystem.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Time.h"

using namespace Engine;

namespace {

class Turner : public Component {
  public:
    float speed = 30;

  protected:
    void Update() override {
        transform().SetLocalRotationZ(transform().LocalRotationZ() + speed * Time::DeltaTime());
    }
};

void BuildBusyScene(Scene& scene) {
    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>()->orthographicSize = 14.3f;

    const char* sprites[] = {"crystal_blue", "crystal_red", "bounce_l",
                             "bounce_one",   "tile_mid",    "barrier"};
    for (int i = 0; i < 300; ++i) {
        int row = i / 15;
        int column = i % 15;
        GameObject* block = scene.CreateGameObject("Block");
        block->transform().SetLocalPosition({-7.35f + 1.05f * static_cast<float>(column),
                                             -13.3f + 1.4f * static_cast<float>(row), 0});
        auto* renderer = block->AddComponent<SpriteRenderer>();
        renderer->sprite = Sprite(sprites[i % 6]);
        renderer->size = {1.2f, 1.2f};
        block->AddComponent<Turner>()->speed = static_cast<float>(10 + i % 40);
    }

    for (int i = 0; i < 50; ++i) {
        GameObject* beam = scene.CreateGameObject("Beam");
        auto* line = beam->AddComponent<LineRenderer>();
        line->SetPositionCount(5);
        float y = -13.0f + 0.53f * static_cast<float>(i);
        for (int k = 0; k < 5; ++k) {
            line->SetPosition(
                k, {-7.5f + 3.75f * static_cast<float>(k), y + ((k % 2) != 0 ? 1.0f : 0.0f), 0});
        }
        line->startWidth = line->endWidth = 0.18f;
        line->mainTexture = Sprite("laser_" + std::to_string(i % 4));
        line->textureLength = 2;
        line->color = {0.3f, 0.8f, 1.0f, 1};
    }

    for (int i = 0; i < 4; ++i) {
        GameObject* effect = scene.CreateGameObject("Effect");
        effect->transform().SetLocalPosition({-4.5f + 3.0f * static_cast<float>(i), 0, 0});
        auto* particles = effect->AddComponent<ParticleSystem>();
        particles->burstCount = 50;
        particles->duration = 0;
        particles->shapeRadius = 4;
        particles->startSpeedMin = particles->startSpeedMax = 0;
        particles->startLifetimeMin = particles->startLifetimeMax = 1e6f;
        particles->material = Sprite("spark");
        particles->Play();
    }
}

void FrameOfABusyScene(benchmark::State& state) {
    Assets::SetRoots({std::string(LUMORA_SOURCE_DIR) + "/assets"});
    Int2 size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    App app(Platform::CreateHeadlessTestBackends(size, true));
    static int counter = 0;
    std::string name = "BusyFrame" + std::to_string(++counter);
    SceneManager::Register(name, &BuildBusyScene);
    SceneManager::LoadSceneAsync(name);
    app.StepFrames(10);  // loaded, and every sprite size rasterised once
    for (auto _ : state) app.Step(1.0f / 60.0f);
}

}  // namespace

BENCHMARK(FrameOfABusyScene)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();

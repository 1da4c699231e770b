/*
 * Fills a scene in code: a builder registered under a name creates the camera, a turning sprite, a
 * beam, a particle burst and a canvas with a button. Motion and sound come from the components
 * attached here, which are handed pointers to the components they drive while the scene is built.
 * Sprite files are looked up before use, so the scene still builds with part of the art absent.
 */
#include "App/DemoScene.h"

#include <memory>

#include "App/DemoLineFlipbook.h"
#include "App/DemoPressBurst.h"
#include "App/DemoSpinner.h"
#include "Engine/Assets.h"
#include "Engine/AudioSource.h"
#include "Engine/Button.h"
#include "Engine/Camera.h"
#include "Engine/Canvas.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/LineRenderer.h"
#include "Engine/ParticleSystem.h"
#include "Engine/RectTransform.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Text.h"
#include "Engine/Tween.h"

namespace Lumora {

namespace {

// The first of the sprites that exists: the game's art when it is there, else our own.
std::string FirstSprite(std::initializer_list<const char*> names) {
    // Earlier names win: with only coin.svg present, the list crystal_blue, coin, demo_gem gives
    // "coin".
    for (const char* name : names) {
        if (Engine::Assets::Resolve(std::string("sprites/") + name + ".svg")) return name;
    }
    // Nothing resolved, so the first name is returned as it stands; the list must therefore hold
    // at least one name.
    return *names.begin();
}

// Both anchors get the same point, which pins the rect to one spot of its parent instead of
// stretching it between two.
Engine::RectTransform* AddRect(Engine::GameObject& object, Engine::Vec2 anchor,
                               Engine::Vec2 position, Engine::Vec2 size) {
    auto* rect = object.AddComponent<Engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

}  // namespace

void DemoScene::Register(const std::string& name) {
    Engine::SceneManager::Register(name, &DemoScene::Build);
}

void DemoScene::Build(Engine::Scene& scene) {
    using namespace Engine;

    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = {0.05f, 0.06f, 0.14f, 1};

    // A sprite that turns.
    GameObject* gem = scene.CreateGameObject("Gem");
    gem->transform().SetLocalPosition({0, 2.0f, 0});
    auto* gemSprite = gem->AddComponent<SpriteRenderer>();
    gemSprite->sprite = Sprite(FirstSprite({"crystal_blue", "coin", "demo_gem"}));
    gemSprite->size = {2.2f, 2.2f};
    // Replaces the default of 60; at 45 degrees a second a full turn takes 8 seconds.
    gem->AddComponent<DemoSpinner>()->degreesPerSecond = 45;

    // A zigzag beam with an animated texture.
    GameObject* beam = scene.CreateGameObject("Beam");
    auto* line = beam->AddComponent<LineRenderer>();
    // The count is set first so that indices 0 to 4 exist when the loop below fills them; it must
    // match the length of the points array.
    line->SetPositionCount(5);
    const Vec3 points[] = {
        {-2.3f, -0.9f, 0}, {-1.15f, 0.1f, 0}, {0, -0.9f, 0}, {1.15f, 0.1f, 0}, {2.3f, -0.9f, 0}};
    for (int i = 0; i < 5; ++i) line->SetPosition(i, points[i]);
    line->startWidth = 0.45f;
    line->endWidth = 0.45f;
    line->textureLength = 1.2f;
    line->color = {1.0f, 0.35f, 0.3f, 1};
    auto* flipbook = beam->AddComponent<DemoLineFlipbook>();
    flipbook->line = line;
    // Only frames whose file resolves are kept, in order, so a missing one shortens the cycle
    // instead of leaving a gap in it.
    for (const char* frame : {"laser_0", "laser_1", "laser_2", "laser_3"}) {
        if (Assets::Resolve(std::string("sprites/") + frame + ".svg"))
            flipbook->frames.emplace_back(frame);
    }
    // The beam has its first texture before the flipbook runs; front() needs a non-empty list,
    // hence the check.
    if (!flipbook->frames.empty()) line->mainTexture = Sprite(flipbook->frames.front());

    // Particles on any press (and now and then by themselves).
    GameObject* burst = scene.CreateGameObject("Burst");
    burst->transform().SetLocalPosition({0, -2.6f, 0});
    auto* particles = burst->AddComponent<ParticleSystem>();
    particles->startColor = {1.0f, 0.85f, 0.3f, 1};
    particles->burstCount = 24;
    particles->startSpeedMin = 1.5f;
    particles->startSpeedMax = 3.5f;
    particles->startLifetimeMin = 0.6f;
    particles->startLifetimeMax = 0.9f;
    particles->startSizeMin = 0.2f;
    particles->startSizeMax = 0.4f;
    particles->gravity = 3;
    if (Assets::Resolve("sprites/spark.svg")) particles->material = Sprite("spark");
    burst->AddComponent<DemoPressBurst>()->particles = particles;

    // The interface: a title and a button.
    GameObject* canvasObject = scene.CreateGameObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<RectTransform>()->Stretch();

    GameObject* title = scene.CreateGameObject("Title", canvasObject);
    // Anchored at y 1 and moved by -170, while the button is anchored at y 0 and moved by 240:
    // each offset points inward from its own edge of the canvas.
    AddRect(*title, {0.5f, 1}, {0, -170}, {960, 160});
    auto* titleText = title->AddComponent<Text>();
    titleText->text = "Lumora\nplatform test";
    titleText->fontSize = 64;
    titleText->bold = true;
    titleText->color = {1.0f, 0.95f, 0.8f, 1};

    GameObject* button = scene.CreateGameObject("Button", canvasObject);
    AddRect(*button, {0.5f, 0}, {0, 240}, {520, 170});
    auto* face = button->AddComponent<Image>();
    face->color = {0.2f, 0.55f, 1.0f, 1};
    auto* click = button->AddComponent<AudioSource>();
    auto* pressable = button->AddComponent<Button>();

    // A child of the button, so the press animation scales the label along with the face.
    GameObject* label = scene.CreateGameObject("Label", button);
    label->AddComponent<RectTransform>()->Stretch();
    auto* labelText = label->AddComponent<Text>();
    labelText->text = "Press me";
    labelText->fontSize = 70;
    labelText->bold = true;

    // The listener outlives this function, so the tween handle is shared with it; each press can
    // then reach the tween that the press before it started.
    auto pulse = std::make_shared<Tween>();
    pressable->AddListener([button, click, pulse] {
        // The running pulse is stopped before the scale is reset, or two tweens would write the
        // same scale. A press in mid-pulse thus starts again from 1, grows to 1.15 in 0.08 s and
        // is back after 0.2 s in all.
        pulse->Kill();
        Transform& t = button->transform();
        t.SetLocalScale(Vec3::One());
        *pulse = Sequence::Create(*button)
                     .Append(Tweens::Scale(t, 1.15f, 0.08f))
                     .Append(Tweens::Scale(t, 1.0f, 0.12f))
                     .AsTween();
        click->PlayOneShot("button_click", 1.2f);
    });
}

}  // namespace Lumora

#pragma once
// Internal: everything the running App knows about its world. One instance lives inside the
// App; EngineCore reaches it. Not for game code.

#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/BoxCollider2D.h"
#include "Engine/Camera.h"
#include "Engine/Input.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/TaskScheduler.h"
#include "Engine/TweenManager.h"

namespace Engine {

struct EngineState {
    // Scenes that are loaded and awake, in load order.
    std::vector<std::unique_ptr<Scene>> scenes;
    // The scene of DontDestroyOnLoad, made on first use; no Single load replaces it.
    std::unique_ptr<Scene> kept;
    Scene* activeScene = nullptr;

    struct PendingLoad {
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> op;
    };
    struct HeldScene {
        std::unique_ptr<Scene> scene;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> op;
    };
    struct PendingUnload {
        Scene* scene = nullptr;
        std::shared_ptr<AsyncOperation> op;
    };
    std::vector<PendingLoad> loads;
    std::vector<HeldScene> held;  // built, waiting for activation
    std::vector<PendingUnload> unloads;

    // Components whose Awake waits: one entry per tree being built (prefab or scene).
    struct BuildContext {
        Scene* scene = nullptr;  // a scene build: parentless objects go here
        std::vector<Ref<Component>> pending;
    };
    std::vector<BuildContext> builds;
    // Components of held scenes, woken when their scene activates.
    std::map<const Scene*, std::vector<Ref<Component>>> sleeping;

    // A collider as the ray casts see it. `alive` shares the collider's own alive flag, so it
    // reads false once the collider is destroyed, even after its memory is gone; while it reads
    // true the collider, its object and the object's parents are all there. The world bounds are
    // kept from the last cast, with what they were worked out from.
    struct ColliderEntry {
        BoxCollider2D* collider = nullptr;
        std::shared_ptr<bool> alive;
        std::uint64_t stamp = 0;  // largest transform stamp along the parent chain
        Vec2 size;
        Vec2 offset;
        Rect bounds;
    };
    std::vector<ColliderEntry> colliders;  // creation order
    std::vector<Ref<Camera>> cameras;

    bool freePending = false;  // something was destroyed this frame
    bool tearingDown = false;

    // Time.
    float deltaTime = 0;
    double gameTime = 0;
    long frameCount = 0;
    double fixedAccumulator = 0;
    bool inFixedStep = false;
    bool inEndOfFrame = false;
    // The earliest game time some component asked for a frame at, in this frame (Time.h).
    double frameWantedAt = std::numeric_limits<double>::infinity();
    // The beat that frame was asked for on (0: none), see App::SecondsUntilWake.
    double frameWantedBeat = 0;
    // A component may be waiting for its Start: added, woken, enabled, activated, moved or its
    // scene let in since the last walk that found none waiting (EngineCore::RunStarts).
    bool startsPending = true;
    // The components whose hooks run (EngineCore::ForEachListed), valid while nothing was
    // added, woken, enabled, disabled, activated, moved, destroyed or freed and no scene came or
    // went.
    std::vector<Component*> components;
    bool componentsListed = false;
    // Each phase's copy of `components` (EngineCore::ForEachListed), in room kept from frame to
    // frame: one for each phase running inside another.
    std::deque<std::vector<Component*>> phaseLists;
    std::size_t phasesRunning = 0;

    // Input.
    std::vector<PointerEvent> queuedPointerEvents;
    std::vector<ScrollWheelEvent> queuedScrollEvents;
    std::map<int, Vec2> pointersDown;
    // What each pointer that is down pressed, for the click when it goes up.
    struct PressRecord {
        Ref<GameObject> target;
        Vec2 downAt;
        bool moved = false;  // went further than the drag threshold: no click
    };
    std::map<int, PressRecord> presses;
    bool reducedMotion = false;               // ReducedMotion::On
    bool systemPrefersReducedMotion = false;  // ReducedMotion::SystemPrefers
    int pointerPressCount = 0;  // presses of real pointers, for Input::PointerPressCount
    std::vector<Key> queuedKeys;
    std::vector<Key> keysDown;  // this frame's

    Int2 screenSize{540, 960};

    TaskScheduler tasks;
    TweenManager tweens;
};

}  // namespace Engine

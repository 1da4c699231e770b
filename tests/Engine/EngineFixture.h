#pragma once
// A headless App stepped in simulated time, with one empty scene loaded and active, a renderer
// that only records when it ran, and a probe component that writes its hooks into a journal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/App.h"
#include "Engine/Component.h"
#include "Engine/FramePresenter.h"
#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/Platform/RecordingRenderer.h"
#include "Engine/Prefab.h"
#include "Engine/SceneManager.h"

namespace Engine::Tests {

// Shared by every probe of a test: "name:Hook" entries in call order.
struct Journal {
    std::vector<std::string> entries;
    void Add(const std::string& entry) { entries.push_back(entry); }
    void Clear() { entries.clear(); }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : entries) n += e == entry ? 1 : 0;
        return n;
    }
    // Position of the first occurrence, or -1.
    int IndexOf(const std::string& entry) const {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i] == entry) return static_cast<int>(i);
        }
        return -1;
    }
};

// Counts frames and, when given a journal, writes "render" into it.
class RecordingRenderer : public Platform::RecordingRenderer {
  public:
    RecordingRenderer() {
        onDraw = [this](const DrawList&, const DirtyRegion&) {
            ++frames;
            if (journal != nullptr) journal->Add("render");
        };
    }
    int frames = 0;
    Journal* journal = nullptr;
};

class Probe : public Component {
  public:
    Journal* journal = nullptr;
    std::string tag = "probe";
    bool handlesPress = false;
    bool handlesClick = true;
    bool handlesScroll = true;
    int presses = 0;
    int clicks = 0;
    int updates = 0;
    int fixedUpdates = 0;
    Vec2 lastScroll;

    bool OnPointerDown(const PointerEventData&) override {
        ++presses;
        Write("Press");
        return handlesPress;
    }
    bool OnPointerClick(const PointerEventData&) override {
        ++clicks;
        Write("Click");
        return handlesClick;
    }
    bool OnScroll(const PointerEventData& data) override {
        lastScroll = data.scrollDelta;
        Write("Scroll");
        return handlesScroll;
    }

  protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void OnDisable() override { Write("OnDisable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        ++updates;
        Write("Update");
    }
    void FixedUpdate() override {
        ++fixedUpdates;
        Write("FixedUpdate");
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnApplicationQuit() override { Write("OnApplicationQuit"); }

  private:
    void Write(const std::string& hook) {
        if (journal != nullptr) journal->Add(tag + ":" + hook);
    }
};

class EngineFixture : public ::testing::Test {
  protected:
    static constexpr const char* MainScene = "EngineTestMain";
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override {
        AppBackends backends;
        auto owned = std::make_unique<RecordingRenderer>();
        renderer = owned.get();
        backends.renderer = std::move(owned);
        backends.screenSize = {540, 960};
        app = std::make_unique<App>(std::move(backends));
        // Every frame is drawn, as these tests follow the phases of each frame.
        app->Frames().SetAlwaysRedraw(true);
        if (!SceneManager::IsRegistered(MainScene))
            SceneManager::Register(MainScene, [](Scene&) {});
        auto op = SceneManager::LoadSceneAsync(MainScene);
        ASSERT_TRUE(app->StepUntil([&] { return op->IsDone(); }, 1.0f));
        journal.Clear();
    }

    void TearDown() override { app.reset(); }

    // An active object with a probe that writes to the journal under `tag`.
    Probe* MakeProbe(const std::string& tag, GameObject* parent = nullptr) {
        GameObject* object = CreateGameObject(tag, parent);
        return AddProbe(*object, tag);
    }
    Probe* AddProbe(GameObject& object, const std::string& tag) {
        // Added inside a prefab build, so the journal is set before Awake runs.
        Probe* probe = nullptr;
        Prefab addProbe{"AddProbe", [&](GameObject*) {
                            probe = object.AddComponent<Probe>();
                            probe->journal = &journal;
                            probe->tag = tag;
                            return &object;
                        }};
        Instantiate(addProbe);
        return probe;
    }

    // Down and up within one frame.
    void Tap(Vec2 screen, int pointerId = 0) {
        Input::Inject({pointerId, screen, PointerPhase::Down});
        Input::Inject({pointerId, screen, PointerPhase::Up});
        app->Step(Frame);
    }
    // Down, and held.
    void Press(Vec2 screen, int pointerId = 0) {
        Input::Inject({pointerId, screen, PointerPhase::Down});
        app->Step(Frame);
    }
    void Release(int pointerId = 0) {
        Input::Inject({pointerId, {}, PointerPhase::Up});
        app->Step(Frame);
    }

    Journal journal;
    std::unique_ptr<App> app;
    RecordingRenderer* renderer = nullptr;
};

}  // namespace Engine::Tests

/*
 * Drives an App frame by frame to check when scene loads and unloads take effect and which objects
 * live through them. Three registered scenes each build one probe that writes events such as
 * "SceneA:Awake" into the fixture's journal, and the tests count those entries or compare their
 * positions. A request does no work inside the call, so a test has to step the app before it looks
 * for the result. The main scene is loaded and active when a test begins, and the tests that
 * replace or leave it rely on that.
 */
#include <gtest/gtest.h>

#include "Engine/Log.h"
#include "Engine/Ref.h"
#include "Engine/Scene.h"
#include "Engine/Task.h"
#include "Engine/Time.h"
#include "EngineFixture.h"
#include "Support/ExpectLoggedError.h"

namespace Engine::Tests {
namespace {

class SceneManagerTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Each scene holds one probe named after it, journalling under that name.
        for (const char* name : {"SceneA", "SceneB", "SceneC"}) {
            // The builder runs at every load, so loading SceneA twice wakes two probes under the
            // same tag. The name is captured by value because the loop variable is gone by then.
            // It points at a string literal, so copying the pointer is enough.
            SceneManager::Register(name, [this, name](Scene& scene) {
                GameObject* object = scene.CreateGameObject(name);
                Probe* probe = object->AddComponent<Probe>();
                probe->journal = &journal;
                probe->tag = name;
            });
        }
    }

    // Steps the app until the load is done or StepUntil reaches its limit of 1.0. Running out is a
    // non-fatal failure that prints the scene's name, and the test goes on. It suits neither a
    // load with held activation nor an unregistered scene, since those do not finish by
    // themselves.
    std::shared_ptr<AsyncOperation> LoadAndWait(const std::string& name, LoadSceneMode mode) {
        auto op = SceneManager::LoadSceneAsync(name, mode);
        EXPECT_TRUE(app->StepUntil([&] { return op->IsDone(); }, 1.0f)) << name;
        return op;
    }
};

TEST_F(SceneManagerTest, ALoadCompletesAtTheEndOfTheRequestingFrameAtTheEarliest) {
    class Loader : public Component {
      public:
        std::shared_ptr<AsyncOperation> op;
        // Starts as true so that the test fails if Update does not run at all.
        bool doneDuringUpdate = true;

      protected:
        void Update() override {
            // Update runs every frame, so this guard keeps it to a single request.
            if (!op) {
                op = SceneManager::LoadSceneAsync("SceneA", LoadSceneMode::Additive);
                doneDuringUpdate = op->IsDone() || SceneManager::IsLoaded("SceneA");
            }
        }
    };
    auto* loader = CreateGameObject("loader")->AddComponent<Loader>();
    app->Step(Frame);
    ASSERT_TRUE(loader->op);
    EXPECT_FALSE(loader->doneDuringUpdate);
    EXPECT_TRUE(loader->op->IsDone());  // end of that same frame
    EXPECT_TRUE(SceneManager::IsLoaded("SceneA"));
    EXPECT_EQ(journal.Count("SceneA:Awake"), 1);
}

TEST_F(SceneManagerTest, ARequestOutsideAFrameCompletesWithTheNextFrame) {
    auto op = SceneManager::LoadSceneAsync("SceneA", LoadSceneMode::Additive);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FALSE(SceneManager::IsLoaded("SceneA"));
    EXPECT_EQ(journal.Count("SceneA:Awake"), 0);
    // One step is enough, although the request was made before the frame began.
    app->Step(Frame);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
}

TEST_F(SceneManagerTest, SingleLoadReplacesEveryOtherSceneAndBecomesActive) {
    LoadAndWait("SceneA", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), MainScene);  // additive keeps the active one
    LoadAndWait("SceneB", LoadSceneMode::Single);
    EXPECT_FALSE(SceneManager::IsLoaded("SceneA"));
    EXPECT_FALSE(SceneManager::IsLoaded(MainScene));
    EXPECT_TRUE(SceneManager::IsLoaded("SceneB"));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "SceneB");
    EXPECT_EQ(journal.Count("SceneA:OnDestroy"), 1);
    // The old scene goes before the new one wakes.
    EXPECT_LT(journal.IndexOf("SceneA:OnDestroy"), journal.IndexOf("SceneB:Awake"));
    // New parentless objects land in the active scene.
    GameObject* object = CreateGameObject("fresh");
    EXPECT_EQ(object->GetScene()->Name(), "SceneB");
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheOthers) {
    LoadAndWait("SceneA", LoadSceneMode::Additive);
    LoadAndWait("SceneB", LoadSceneMode::Additive);
    EXPECT_TRUE(SceneManager::IsLoaded(MainScene));
    EXPECT_TRUE(SceneManager::IsLoaded("SceneA"));
    EXPECT_TRUE(SceneManager::IsLoaded("SceneB"));
    EXPECT_TRUE(SceneManager::SetActiveScene("SceneB"));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "SceneB");
    EXPECT_FALSE(SceneManager::SetActiveScene("Nowhere"));
}

TEST_F(SceneManagerTest, HeldActivationBuildsButSleepsUntilAllowed) {
    auto op = SceneManager::LoadSceneAsync("SceneA", LoadSceneMode::Single, false);
    app->StepFrames(5);
    EXPECT_FALSE(op->IsDone());
    // Progress stays at 0.9 while activation is held. Code that waits for IsDone or for 1.0 before
    // it allows activation would wait forever.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(SceneManager::IsLoaded("SceneA"));
    EXPECT_TRUE(SceneManager::IsLoaded(MainScene));  // the old screen stays meanwhile
    EXPECT_EQ(journal.Count("SceneA:Awake"), 0);
    EXPECT_EQ(journal.Count("SceneA:Update"), 0);
    op->SetAllowSceneActivation(true);
    app->Step(Frame);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(SceneManager::IsLoaded("SceneA"));
    EXPECT_FALSE(SceneManager::IsLoaded(MainScene));
    EXPECT_EQ(journal.Count("SceneA:Awake"), 1);
    // The step that activated the scene woke the probe but did not update it. Its first Update
    // comes with this frame, which is why the count below is 1 and not 2.
    app->Step(Frame);
    EXPECT_EQ(journal.Count("SceneA:Update"), 1);
}

TEST_F(SceneManagerTest, UnloadRemovesTheSceneWithEveryObject) {
    LoadAndWait("SceneA", LoadSceneMode::Additive);
    Scene* scene = SceneManager::GetSceneByName("SceneA");
    ASSERT_NE(scene, nullptr);
    // A Ref turns false once its object is destroyed, so it can still be tested after the unload,
    // when a raw pointer would dangle.
    Ref<GameObject> object(scene->RootObjects().at(0));
    auto op = SceneManager::UnloadSceneAsync("SceneA");
    ASSERT_TRUE(op);
    EXPECT_TRUE(object);  // later, not inside the call
    app->Step(Frame);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(object);
    EXPECT_FALSE(SceneManager::IsLoaded("SceneA"));
    EXPECT_EQ(journal.Count("SceneA:OnDisable"), 1);
    EXPECT_EQ(journal.Count("SceneA:OnDestroy"), 1);
    // A scene that is no longer loaded gives a null pointer, not an operation that stays
    // unfinished, so a caller has to check the result before waiting on it.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("SceneA"), nullptr);
}

TEST_F(SceneManagerTest, UnloadingTheActiveScenePassesActivityOn) {
    LoadAndWait("SceneA", LoadSceneMode::Additive);
    SceneManager::SetActiveScene("SceneA");
    SceneManager::UnloadSceneAsync("SceneA");
    app->Step(Frame);
    // Only the main scene is left, so it has to take over. The assertion stops the test before a
    // null scene could be dereferenced.
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), MainScene);
}

TEST_F(SceneManagerTest, UnregisteredSceneLogsAndNeverCompletes) {
    // Has to be in place before the load is requested, because the error is logged while this
    // object watches for it.
    TestSupport::ExpectLoggedError expected("NoSuchScene");
    auto op = SceneManager::LoadSceneAsync("NoSuchScene");
    app->StepFrames(3);
    ASSERT_TRUE(op);
    // The caller gets a real operation that stays unfinished, so waiting on it without a time
    // limit would hang.
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(expected.Seen(), 1);
    EXPECT_TRUE(SceneManager::IsLoaded(MainScene));
}

TEST_F(SceneManagerTest, KeptObjectsSurviveEverySingleLoad) {
    Probe* keeper = MakeProbe("keeper");
    GameObject* child = CreateGameObject("child", &keeper->gameObject());
    SceneManager::DontDestroyOnLoad(child);  // the whole tree goes, from its root
    LoadAndWait("SceneA", LoadSceneMode::Single);
    LoadAndWait("SceneB", LoadSceneMode::Single);
    EXPECT_TRUE(keeper->IsAlive());
    EXPECT_EQ(journal.Count("keeper:OnDestroy"), 0);
    EXPECT_EQ(keeper->gameObject().GetScene(), child->GetScene());
    // After the second single load the kept tree is in neither the new scene nor a destroyed one,
    // but in a scene apart from it.
    EXPECT_NE(keeper->gameObject().GetScene()->Name(), "SceneB");
    // Found through the loaded scenes, and still updating.
    EXPECT_EQ(FindObjectOfType<Probe>() != nullptr, true);
    // The keeper has already been updated during the loads, so the count is compared with this
    // starting value. Exactly one more shows that it is neither skipped nor updated twice in a
    // frame.
    const int updates = keeper->updates;
    app->Step(Frame);
    EXPECT_EQ(keeper->updates, updates + 1);
}

TEST_F(SceneManagerTest, SetParentMovesAnObjectIntoItsNewParentsScene) {
    LoadAndWait("SceneA", LoadSceneMode::Additive);
    GameObject* anchor = SceneManager::GetSceneByName("SceneA")->RootObjects().at(0);
    Probe* mover = MakeProbe("mover");
    GameObject* child = CreateGameObject("child", &mover->gameObject());
    ASSERT_EQ(mover->gameObject().GetScene()->Name(), MainScene);
    mover->gameObject().SetParent(anchor);
    EXPECT_EQ(mover->gameObject().GetScene()->Name(), "SceneA");
    EXPECT_EQ(child->GetScene()->Name(), "SceneA");
    // The additive load left the main scene active, and the mover was its only root. Its child
    // moved along with it, so no root remains.
    EXPECT_TRUE(SceneManager::GetActiveScene()->RootObjects().empty());
    mover->gameObject().SetParent(nullptr);  // a root of the scene it is in now
    EXPECT_EQ(mover->gameObject().GetScene()->Name(), "SceneA");
    Ref<Probe> ref(mover);
    SceneManager::UnloadSceneAsync("SceneA");
    app->Step(Frame);
    EXPECT_FALSE(ref);  // it went with its new scene
    EXPECT_EQ(journal.Count("mover:OnDestroy"), 1);
}

// A kept object's task that keeps loading scenes while each load replaces everything.
class SceneHopper : public Component {
  public:
    int loads = 0;
    Task Hop() {
        for (const char* name : {"SceneA", "SceneB", "SceneC", "SceneA"}) {
            auto op = SceneManager::LoadSceneAsync(name, LoadSceneMode::Single);
            // The condition holds its own share of the operation, so the pointer stays valid for
            // as long as the task is suspended.
            auto loaded = Wait::Until([op] { return op->IsDone(); });
            co_await loaded;
            ++loads;
            co_await Wait::NextFrame();
        }
    }
};

TEST_F(SceneManagerTest, TasksOnKeptObjectsRunThroughSingleLoads) {
    GameObject* object = CreateGameObject("hopper");
    // Has to come before the first load, since a single load destroys what is not kept, along with
    // its running tasks.
    SceneManager::DontDestroyOnLoad(object);
    auto* hopper = object->AddComponent<SceneHopper>();
    TaskHandle handle = StartTask(*hopper, hopper->Hop());
    EXPECT_TRUE(app->StepUntil([&] { return !handle.IsRunning(); }, 2.0f));
    EXPECT_EQ(hopper->loads, 4);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "SceneA");
    // SceneA is both first and last of the four loads, so it wakes twice. SceneC is replaced once,
    // by that last load.
    EXPECT_EQ(journal.Count("SceneA:Awake"), 2);
    EXPECT_EQ(journal.Count("SceneC:OnDestroy"), 1);
}

TEST_F(SceneManagerTest, TasksOnReplacedObjectsStop) {
    class Waiter : public Component {
      public:
        bool resumed = false;
        Task Wait() {
            // The method's own name does not get in the way here, because name lookup before ::
            // ignores functions.
            co_await Wait::Seconds(0.5);
            resumed = true;
        }
    };
    LoadAndWait("SceneA", LoadSceneMode::Single);
    // The object lands in SceneA, which is active by now, so the load of SceneB below destroys it.
    auto* waiter = CreateGameObject("waiter")->AddComponent<Waiter>();
    TaskHandle handle = StartTask(*waiter, waiter->Wait());
    EXPECT_TRUE(handle.IsRunning());
    LoadAndWait("SceneB", LoadSceneMode::Single);
    // The waiter pointer dangles from here on, so only the handle may be asked.
    EXPECT_FALSE(handle.IsRunning());
    app->StepFrames(60);  // would crash or resume if the task outlived its runner
}

TEST_F(SceneManagerTest, DestroyingTheAppDestroysEveryScene) {
    LoadAndWait("SceneA", LoadSceneMode::Additive);
    Probe* kept = MakeProbe("kept");
    SceneManager::DontDestroyOnLoad(&kept->gameObject());
    // The journal outlives the app, so the events of the shutdown can still be read below.
    app.reset();
    EXPECT_EQ(journal.Count("SceneA:OnApplicationQuit"), 1);
    EXPECT_EQ(journal.Count("SceneA:OnDestroy"), 1);
    EXPECT_EQ(journal.Count("kept:OnDestroy"), 1);
    EXPECT_LT(journal.IndexOf("kept:OnApplicationQuit"), journal.IndexOf("kept:OnDestroy"));
    EXPECT_EQ(App::Current(), nullptr);
    EXPECT_TRUE(SceneManager::LoadedScenes().empty());
}

}  // namespace
}  // namespace Engine::Tests

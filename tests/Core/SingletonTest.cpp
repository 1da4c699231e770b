/*
 * Tests a lookup that keeps one component per type. Instance returns the registered component, or
 * creates a named object for it when there is none, and a component placed by hand takes that role
 * too. Quitting or destroying the registered component shuts the lookup down, after which Instance
 * gives null. That state belongs to the process and not to the App, so the fixture resets it
 * around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "Core/HeadlessScene.h"
#include "Core/Singleton.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/ProcessState.h"
#include "Engine/SceneManager.h"

namespace Tolvar::Tests {

class SingletonProbe : public Core::Singleton<SingletonProbe> {
  public:
    int awakeCount = 0;

  protected:
    void Awake() override {
        // This override replaces the base step, so it has to call it. The counter then shows that
        // creating an instance ran Awake exactly once.
        Singleton::Awake();
        ++awakeCount;
    }
};

namespace {

// Goes through all objects of the loaded scenes, so a duplicate is found in whichever of them it
// was made.
int CountObjectsNamed(const std::string& name) {
    int count = 0;
    for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
        for (Engine::GameObject* object : scene->AllObjects()) {
            if (object->Name() == name) ++count;
        }
    }
    return count;
}

class SingletonTest : public HeadlessScene {
  protected:
    void SetUp() override {
        Engine::ProcessState::Reset();
        HeadlessScene::SetUp();
    }
    void TearDown() override {
        // The App goes first, because destroying a registered component shuts the lookup down.
        // Resetting afterwards clears that flag for the next test.
        HeadlessScene::TearDown();
        Engine::ProcessState::Reset();
    }
};

TEST_F(SingletonTest, InstanceWithNoneCreatesExactlyOneNamedObject) {
    const std::string name = "Tolvar::Tests::SingletonProbe(Singleton)";
    SingletonProbe* first = SingletonProbe::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().Name(), name);
    EXPECT_EQ(first->awakeCount, 1);
    app->Step(Frame);
    EXPECT_EQ(SingletonProbe::Instance(), first);
    EXPECT_EQ(SingletonProbe::Instance(), first);
    EXPECT_EQ(CountObjectsNamed(name), 1);
}

TEST_F(SingletonTest, ComponentPlacedInASceneIsTheInstance) {
    Engine::GameObject* placed = Engine::CreateGameObject("Manager");
    auto* component = placed->AddComponent<SingletonProbe>();
    EXPECT_EQ(SingletonProbe::Instance(), component);
    EXPECT_EQ(CountObjectsNamed("Tolvar::Tests::SingletonProbe(Singleton)"), 0);
}

TEST_F(SingletonTest, SecondComponentRemovesItselfButNotItsObject) {
    auto* first = Engine::CreateGameObject("First")->AddComponent<SingletonProbe>();
    Engine::GameObject* secondObject = Engine::CreateGameObject("Second");
    auto* second = secondObject->AddComponent<SingletonProbe>();
    // The references tell whether their targets are still alive after the step, which a raw
    // pointer could not do.
    Engine::Ref<SingletonProbe> secondRef(second);
    Engine::Ref<Engine::GameObject> secondObjectRef(secondObject);
    app->Step(Frame);
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(secondObjectRef);
    // The rival going away does not shut the lookup down.
    EXPECT_FALSE(SingletonProbe::IsShuttingDown());
    EXPECT_EQ(SingletonProbe::Instance(), first);
}

TEST_F(SingletonTest, InstanceSurvivesASceneChange) {
    SingletonProbe* instance = SingletonProbe::Instance();
    Engine::Ref<SingletonProbe> ref(instance);
    LoadSingle(OtherSceneName);
    app->Step(Frame);
    EXPECT_TRUE(ref);
    EXPECT_EQ(SingletonProbe::Instance(), instance);
}

TEST_F(SingletonTest, AfterQuitInstanceReturnsNothingAndCreatesNothing) {
    SingletonProbe* instance = SingletonProbe::Instance();
    ASSERT_NE(instance, nullptr);
    app->NotifyQuit();
    EXPECT_TRUE(SingletonProbe::IsShuttingDown());
    // With the old instance gone, a normal lookup would create a new object. The null result and
    // the count of 0 show that quitting prevents this.
    Engine::Destroy(&instance->gameObject());
    app->Step(Frame);
    EXPECT_EQ(SingletonProbe::Instance(), nullptr);
    EXPECT_EQ(CountObjectsNamed("Tolvar::Tests::SingletonProbe(Singleton)"), 0);
}

TEST_F(SingletonTest, DestroyingTheRegisteredComponentShutsTheLookupDown) {
    SingletonProbe* instance = SingletonProbe::Instance();
    Engine::Destroy(instance);
    // No frame is stepped in between, so the shutdown happens within the Destroy call itself.
    EXPECT_TRUE(SingletonProbe::IsShuttingDown());
    EXPECT_EQ(SingletonProbe::Instance(), nullptr);
}

}  // namespace
}  // namespace Tolvar::Tests

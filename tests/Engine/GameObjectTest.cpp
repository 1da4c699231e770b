/*
 * Google Test cases that fix when components get their hooks and how game objects nest, move, hide
 * and die. A typical test builds a small tree, changes it, steps the app by hand and compares what
 * the Probe components left in the journal, or their counters, with the expected result. Awake,
 * OnEnable, OnDisable and OnDestroy are expected inside the call that causes them, while Start and
 * the update hooks need a frame. That is why many tests check once before a step and again after
 * it. Clearing the journal drops the entries of the setup, so later counts cover only the action
 * being tested. The tests at the end check how parent and child transforms combine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Engine/EngineCore.h"
#include "Engine/Log.h"
#include "Engine/Ref.h"
#include "Engine/Transform.h"
#include "EngineFixture.h"
#include "Support/CaseName.h"
#include "Support/ExpectLoggedError.h"

namespace Engine::Tests {
namespace {

using GameObjectTest = EngineFixture;

// Writes its own hooks, and can look at a sibling during them.
class SiblingReader : public Component {
  public:
    // Starts at -1 so that a test can tell "Awake never ran" from "Awake ran and read the default
    // 0 of configured".
    int valueSeenInAwake = -1;
    int configured = 0;

  protected:
    void Awake() override { valueSeenInAwake = configured; }
};

TEST_F(GameObjectTest, HooksRunAwakeOnEnableStartUpdateInOrder) {
    MakeProbe("a");
    // Awake and OnEnable at creation, Start and Update only with the next frame.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    app->Step(Frame);
    // Ends the test here if hooks are missing, since the order checks below mean something only
    // when the entries exist.
    ASSERT_GE(journal.entries.size(), 4u);
    EXPECT_LT(journal.IndexOf("a:OnEnable"), journal.IndexOf("a:Start"));
    EXPECT_LT(journal.IndexOf("a:Start"), journal.IndexOf("a:Update"));
    EXPECT_LT(journal.IndexOf("a:Update"), journal.IndexOf("a:LateUpdate"));
    // The second frame must add an Update but no further Start or Awake, hence the counts 1, 2 and
    // 1.
    app->Step(Frame);
    EXPECT_EQ(journal.Count("a:Start"), 1);
    EXPECT_EQ(journal.Count("a:Update"), 2);
    EXPECT_EQ(journal.Count("a:Awake"), 1);
}

// After frames in which nothing waited for its Start, each way a component can become ready
// still starts it in the next frame, before its first Update.
TEST_F(GameObjectTest, AComponentReadyAfterQuietFramesStartsInTheNextOne) {
    // The control: it starts during the quiet frames, and the last check makes sure that none of
    // the later starts runs its Start again.
    MakeProbe("steady");
    Probe* disabled = MakeProbe("disabled");
    disabled->SetEnabled(false);
    Probe* inactive = MakeProbe("inactive");
    inactive->gameObject().SetActive(false);
    GameObject* hidden = CreateGameObject("hidden");
    hidden->SetActive(false);
    // Created under an inactive parent, so its own object is active but it is not active in the
    // hierarchy. Moving it to the root is what makes it ready.
    Probe* moved = MakeProbe("moved", hidden);
    app->StepFrames(5, Frame);
    // Counts cannot be negative, so a sum of zero means that none of the three has started.
    EXPECT_EQ(journal.Count("disabled:Start") + journal.Count("inactive:Start") +
                  journal.Count("moved:Start"),
              0);

    // The lambdas capture by reference and run only inside the loop, so a single component becomes
    // ready per round.
    const struct {
        const char* tag;
        std::function<void()> makeReady;
    } routes[] = {
        {"added", [&] { MakeProbe("added"); }},
        {"disabled", [&] { disabled->SetEnabled(true); }},
        {"inactive", [&] { inactive->gameObject().SetActive(true); }},
        {"moved", [&] { moved->gameObject().SetParent(nullptr); }},
    };
    for (const auto& route : routes) {
        const std::string tag = route.tag;
        route.makeReady();
        app->Step(Frame);
        EXPECT_EQ(journal.Count(tag + ":Start"), 1) << tag;
        EXPECT_LT(journal.IndexOf(tag + ":Start"), journal.IndexOf(tag + ":Update")) << tag;
        // Lets the app settle into quiet frames again, so the next route is also tested from a
        // state in which nothing waits for its Start.
        app->StepFrames(3, Frame);
    }
    EXPECT_EQ(journal.Count("steady:Start"), 1);
}

TEST_F(GameObjectTest, ComponentAddedOutsideABuildAwakesInsideAddComponent) {
    GameObject* object = CreateGameObject("plain");
    auto* reader = object->AddComponent<SiblingReader>();
    // Awake already ran: the field set after AddComponent was not there yet.
    reader->configured = 7;
    // 0 proves that Awake ran before the assignment: -1 would mean it had not run at all, and 7
    // that it had been held back.
    EXPECT_EQ(reader->valueSeenInAwake, 0);
}

TEST_F(GameObjectTest, PrefabBuilderFillsFieldsBeforeAwake) {
    SiblingReader* child = nullptr;
    // Instantiate runs this builder and holds Awake back until it has returned. The value 42,
    // written after AddComponent, is therefore already there when Awake copies it.
    Prefab prefab{"Tree", [&](GameObject* parent) {
                      GameObject* root = CreateGameObject("root", parent);
                      GameObject* leaf = CreateGameObject("leaf", root);
                      child = leaf->AddComponent<SiblingReader>();
                      child->configured = 42;
                      return root;
                  }};
    GameObject* root = Instantiate(prefab);
    // ASSERT rather than EXPECT, because both pointers are dereferenced below.
    ASSERT_NE(root, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->valueSeenInAwake, 42);
    EXPECT_EQ(root->FindChild("leaf"), &child->gameObject());
}

TEST_F(GameObjectTest, NestedPrefabsAwakeOnlyWhenTheOutermostTreeIsDone) {
    Prefab inner{"Inner", [&](GameObject* parent) {
                     GameObject* object = CreateGameObject("inner", parent);
                     Probe* probe = object->AddComponent<Probe>();
                     // These fields can be set after AddComponent only because Awake waits for the
                     // build to end. Outside a build, Awake would already have run without them.
                     probe->journal = &journal;
                     probe->tag = "inner";
                     return object;
                 }};
    Prefab outer{"Outer", [&](GameObject* parent) {
                     GameObject* object = CreateGameObject("outer", parent);
                     // This nested Instantiate returns with its Awake still pending, because the
                     // outer build is not finished. That is why "outer built" comes first in the
                     // journal. The inner probe then wakes before the outer one, which follows the
                     // order in which they were added and not parent before child.
                     Instantiate(inner, object);
                     journal.Add("outer built");
                     Probe* probe = object->AddComponent<Probe>();
                     probe->journal = &journal;
                     probe->tag = "outer";
                     return object;
                 }};
    Instantiate(outer);
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"outer built", "inner:Awake", "inner:OnEnable",
                                        "outer:Awake", "outer:OnEnable"}));
}

TEST_F(GameObjectTest, PrefabBuiltInactiveAwakesOnFirstActivation) {
    Probe* probe = nullptr;
    Prefab prefab{"Sleeper", [&](GameObject* parent) {
                      GameObject* object = CreateGameObject("sleeper", parent);
                      probe = object->AddComponent<Probe>();
                      probe->journal = &journal;
                      probe->tag = "s";
                      // Switching the object off before the builder returns means it is already
                      // inactive when the held Awake would run, so both Awake and OnEnable wait
                      // for the first activation.
                      object->SetActive(false);
                      return object;
                  }};
    GameObject* object = Instantiate(prefab);
    app->StepFrames(2);
    EXPECT_TRUE(journal.entries.empty());
    object->SetActive(true);
    // Both hooks have run inside SetActive, with no frame in between. Start still waits for the
    // step below.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"s:Awake", "s:OnEnable"}));
    app->Step(Frame);
    EXPECT_EQ(journal.Count("s:Start"), 1);
}

TEST_F(GameObjectTest, DeactivatingAParentDisablesChildrenAndStopsTheirUpdates) {
    Probe* parent = MakeProbe("p");
    Probe* child = MakeProbe("c", &parent->gameObject());
    // Runs Start before the journal is cleared. Without this frame, the final check that c:Start
    // stays at 0 would fail, as Start would come after the reactivation.
    app->Step(Frame);
    journal.Clear();
    parent->gameObject().SetActive(false);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
    // The child keeps its own active flag and is off only through its parent. This is what lets it
    // come back when the parent does, without a call on the child.
    EXPECT_FALSE(child->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(child->gameObject().ActiveSelf());
    const int updates = child->updates;
    app->StepFrames(3);
    EXPECT_EQ(child->updates, updates);
    journal.Clear();
    parent->gameObject().SetActive(true);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"p:OnEnable", "c:OnEnable"}));
    app->Step(Frame);
    EXPECT_EQ(child->updates, updates + 1);
    EXPECT_EQ(journal.Count("c:Start"), 0);  // Start runs once in a component's life
}

// Hides (or destroys) a chosen object from its OnEnable, once.
class HidesOnEnable : public Component {
  public:
    Journal* journal = nullptr;
    GameObject* target = nullptr;
    bool destroy = false;

  protected:
    void OnEnable() override {
        journal->Add("hider:OnEnable");
        // Takes the target and clears the field before acting, so the hook acts only once. When
        // the test shows the tree again, OnEnable runs a second time and must not hide the object
        // anew.
        GameObject* t = target;
        target = nullptr;
        if (t == nullptr) return;
        if (destroy) {
            Destroy(t);
        } else {
            t->SetActive(false);
        }
    }
};

struct HideCase {
    const char* name;
    int targetDepth;  // 0: the root, 1: the middle object, 2: the hider's own object
    bool destroy;
};

class HiddenDuringActivation : public GameObjectTest,
                               public ::testing::WithParamInterface<HideCase> {};

// root > middle > {first (hider, then a probe), second (probe)}: activating the root walks the
// tree; once a hook hides or destroys something above, nothing below it is enabled any more.
TEST_P(HiddenDuringActivation, StopsTheWalkBelowIt) {
    Probe* root = MakeProbe("root");
    Probe* middle = MakeProbe("middle", &root->gameObject());
    GameObject* first = CreateGameObject("first", &middle->gameObject());
    Probe* second = MakeProbe("second", &middle->gameObject());
    // The root is switched off before the hider is added, so the hider's OnEnable cannot run until
    // its journal, target and destroy fields are filled in.
    root->gameObject().SetActive(false);
    auto* hider = first->AddComponent<HidesOnEnable>();
    hider->journal = &journal;
    // Added after the hider on the same object, so its OnEnable would be next in line. It shows
    // that the walk also stops between two components of one object.
    AddProbe(*first, "firstProbe");
    // Indexed by targetDepth, so the order here must match the numbers given in HideCase.
    GameObject* chain[] = {&root->gameObject(), &middle->gameObject(), first};
    hider->target = chain[GetParam().targetDepth];
    hider->destroy = GetParam().destroy;
    // Drops the OnEnable entries from creating root, middle and second while the tree was still
    // active. Otherwise the counts below would be one too high.
    journal.Clear();

    root->gameObject().SetActive(true);
    EXPECT_EQ(journal.Count("root:OnEnable"), 1);
    EXPECT_EQ(journal.Count("hider:OnEnable"), 1);
    EXPECT_EQ(journal.Count("firstProbe:OnEnable"), 0);
    EXPECT_EQ(journal.Count("second:OnEnable"), 0);
    EXPECT_FALSE(second->gameObject().ActiveInHierarchy());
    if (GetParam().destroy) {
        // The pointer can still be read because no frame has ended since Destroy. A destroyed
        // object cannot be shown again, so these cases stop here.
        EXPECT_TRUE(chain[GetParam().targetDepth]->IsDestroyed());
        return;
    }
    // Shown again, the rest of the tree wakes.
    chain[GetParam().targetDepth]->SetActive(true);
    EXPECT_EQ(journal.Count("firstProbe:OnEnable"), 1);
    EXPECT_EQ(journal.Count("second:OnEnable"), 1);
    // One call from the interrupted walk and one from this activation. By now the target is null,
    // so the second call hides nothing.
    EXPECT_EQ(journal.Count("hider:OnEnable"), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, HiddenDuringActivation,
                         ::testing::Values(HideCase{"Root", 0, false}, HideCase{"Middle", 1, false},
                                           HideCase{"DestroyedRoot", 0, true},
                                           HideCase{"DestroyedMiddle", 1, true}),
                         [](const ::testing::TestParamInfo<HideCase>& info) {
                             // Google Test builds the full test name from this text, so it has to
                             // be unique within the suite and made of characters allowed in a test
                             // name.
                             return TestSupport::CaseName(info.param.name);
                         });

TEST_F(GameObjectTest, ChildInactiveItselfStaysQuietWhenTheParentReactivates) {
    Probe* parent = MakeProbe("p");
    Probe* child = MakeProbe("c", &parent->gameObject());
    child->gameObject().SetActive(false);
    parent->gameObject().SetActive(false);
    journal.Clear();
    parent->gameObject().SetActive(true);
    // Comparing the whole list, not just a count, also proves that no hook of the child ran. Its
    // own flag is still off, so the parent's return does not reach it.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"p:OnEnable"}));
}

TEST_F(GameObjectTest, SetEnabledTogglesOnlyThatComponent) {
    Probe* probe = MakeProbe("a");
    app->Step(Frame);
    journal.Clear();
    probe->SetEnabled(false);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a:OnDisable"}));
    EXPECT_FALSE(probe->IsActiveAndEnabled());
    app->Step(Frame);
    EXPECT_EQ(journal.Count("a:Update"), 0);
    probe->SetEnabled(true);
    EXPECT_EQ(journal.Count("a:OnEnable"), 1);
}

// Frame hooks a component leaves out are passed over after their first call: those it writes,
// itself or through a base of its own, run in every frame all the same.
class LateOnly : public Component {
  public:
    int lates = 0;

  protected:
    void LateUpdate() override { ++lates; }
};
// Inherits LateUpdate and writes only FixedUpdate itself. It checks that a hook written in a base
// class counts as written, even though this class does not mention it.
class LateAndFixed : public LateOnly {
  public:
    int fixed = 0;

  protected:
    void FixedUpdate() override { ++fixed; }
};

TEST_F(GameObjectTest, FrameHooksAComponentWritesRunEveryFrameWhateverItLeavesOut) {
    GameObject* object = CreateGameObject("hooks");
    auto* late = object->AddComponent<LateOnly>();
    auto* both = object->AddComponent<LateAndFixed>();
    app->Step(0.02f);  // Start
    // The counts are taken after the first frame, in which left-out hooks get their one call, so
    // the differences cover only frames in which those are already passed over.
    const int latesBefore = late->lates;
    const int bothLatesBefore = both->lates;
    const int fixedBefore = both->fixed;
    // 0.02 is the length of one fixed step, so five such frames must give five FixedUpdate calls
    // as well as five LateUpdate calls.
    for (int i = 0; i < 5; ++i) app->Step(0.02f);
    EXPECT_EQ(late->lates - latesBefore, 5);
    EXPECT_EQ(both->lates - bothLatesBefore, 5);
    EXPECT_EQ(both->fixed - fixedBefore, 5);
}

TEST_F(GameObjectTest, FixedUpdateRunsInFixedStepsAccumulatedOverFrames) {
    // Reset before creating the new one: a plain assignment would construct the second App while
    // the first still exists.
    app.reset();  // a fresh App: nothing banked from the fixture's frames
    app = std::make_unique<App>();
    Probe* probe = MakeProbe("a");
    app->Step(0.01f);  // Start; half a step banked
    EXPECT_EQ(probe->fixedUpdates, 0);
    app->Step(0.01f);
    EXPECT_EQ(probe->fixedUpdates, 1);
    // The frame before used up the bank: 0.01 + 0.01 = 0.02, one step. These 0.05 give two steps
    // and leave 0.01, so the count goes from 1 to 3, and the next 0.01 completes the fourth.
    app->Step(0.05f);  // 2.5 steps
    EXPECT_EQ(probe->fixedUpdates, 3);
    app->Step(0.01f);
    EXPECT_EQ(probe->fixedUpdates, 4);
    // A huge frame does not snowball into hundreds of steps.
    app->Step(10.0f);
    // 10 seconds would be 500 steps of 0.02, but a single frame adds no more than the limit to the
    // 4 already counted.
    EXPECT_EQ(probe->fixedUpdates, 4 + EngineCore::MaxFixedStepsPerFrame);
}

TEST_F(GameObjectTest, DestroyCountsAsGoneAtOnceAndFreesAtTheEndOfTheFrame) {
    Probe* parent = MakeProbe("p");
    Probe* child = MakeProbe("c", &parent->gameObject());
    app->Step(Frame);
    // A Ref turns false as soon as its target is destroyed, even though the memory is kept until
    // the frame ends.
    Ref<GameObject> parentRef(&parent->gameObject());
    Ref<Probe> childRef(child);
    journal.Clear();
    Destroy(&parent->gameObject());
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // The whole subtree is disabled first, parent before child, and only then gets OnDestroy. A
    // component can thus rely on OnDisable having run across the tree.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"p:OnDisable", "c:OnDisable",
                                                         "p:OnDestroy", "c:OnDestroy"}));
    Scene* scene = SceneManager::GetActiveScene();
    for (GameObject* object : scene->AllObjects()) EXPECT_NE(object->Name(), "p");
    EXPECT_TRUE(scene->RootObjects().empty());
    app->Step(Frame);
    EXPECT_EQ(journal.Count("p:Update"), 0);
    EXPECT_EQ(journal.Count("c:Update"), 0);
    EXPECT_TRUE(scene->AllObjects().empty());
}

TEST_F(GameObjectTest, DestroyingAChildRemovesItFromTheParentAtOnce) {
    GameObject* parent = CreateGameObject("parent");
    GameObject* a = CreateGameObject("a", parent);
    GameObject* b = CreateGameObject("b", parent);
    Destroy(a);
    ASSERT_EQ(parent->Children().size(), 1u);
    EXPECT_EQ(parent->Children()[0], b);
    EXPECT_EQ(parent->FindChild("a"), nullptr);
    // The pointer is still valid here, as the object is freed only at the end of a frame. After
    // the step below it must not be used.
    Destroy(a);  // twice is harmless
    app->Step(Frame);
    EXPECT_EQ(parent->FindChild("b"), b);
}

TEST_F(GameObjectTest, DestroyedComponentIsGoneButItsObjectLives) {
    Probe* probe = MakeProbe("a");
    // Taken before Destroy, because the probe is freed in the next frame while its object lives
    // on.
    GameObject& object = probe->gameObject();
    Destroy(probe);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(journal.Count("a:OnDestroy"), 1);
    app->Step(Frame);
    // GetComponent skips the destroyed component at once, but the list itself is checked only
    // after the frame that frees it.
    EXPECT_TRUE(object.Components().empty());
    EXPECT_TRUE(object.IsAlive());
}

TEST_F(GameObjectTest, DestroyInsideUpdateOfAnotherObjectIsSafe) {
    class Killer : public Component {
      public:
        // A Ref, not a raw pointer: the killer updates in three frames, but the victim is freed at
        // the end of the first. The later calls must add no second OnDestroy.
        Ref<GameObject> victim;

      protected:
        void Update() override { Destroy(victim.Get()); }
    };
    // Must be created before the victim, as the last check relies on the killer updating first.
    GameObject* killerObject = CreateGameObject("killer");
    Probe* victim = MakeProbe("v");
    killerObject->AddComponent<Killer>()->victim = &victim->gameObject();
    app->StepFrames(3);
    EXPECT_EQ(journal.Count("v:OnDestroy"), 1);
    EXPECT_EQ(journal.Count("v:Update"), 0);  // the killer updates first, in hierarchy order
}

TEST_F(GameObjectTest, FindChildFindsDirectChildrenOnly) {
    GameObject* root = CreateGameObject("root");
    GameObject* child = CreateGameObject("child", root);
    CreateGameObject("grandchild", child);
    EXPECT_EQ(root->FindChild("child"), child);
    EXPECT_EQ(root->FindChild("grandchild"), nullptr);
    EXPECT_EQ(root->FindChild("nobody"), nullptr);
}

TEST_F(GameObjectTest, SetParentKeepsTheWorldPositionUnlessAskedNotTo) {
    GameObject* parent = CreateGameObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = CreateGameObject("child");
    child->transform().SetLocalPosition({4, 2, 0});
    child->SetParent(parent);
    EXPECT_EQ(child->transform().Position(), (Vec3{4, 2, 0}));
    // World (4,2) minus the parent's (10,0) is (-6,2), and divided by the scale 2 this gives the
    // local (-3,1).
    EXPECT_EQ(child->transform().LocalPosition(), (Vec3{-3, 1, 0}));
    GameObject* other = CreateGameObject("other");
    other->transform().SetLocalPosition({1, 1, 0});
    // With false the local position stays and the world position changes instead: 10 + 1*2 = 12
    // and 0 + 1*2 = 2.
    other->SetParent(parent, false);
    EXPECT_EQ(other->transform().LocalPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(other->transform().Position(), (Vec3{12, 2, 0}));
}

TEST_F(GameObjectTest, SetParentRefusesCycles) {
    GameObject* a = CreateGameObject("a");
    GameObject* b = CreateGameObject("b", a);
    TestSupport::ExpectLoggedError refused("cannot move under itself");
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    a->SetParent(a);
    EXPECT_EQ(a->Parent(), nullptr);
    // One error for the move under its own child and one for the move under itself. Both leave the
    // tree as it was.
    EXPECT_EQ(refused.Seen(), 2);
}

TEST_F(GameObjectTest, SetParentUnderAnInactiveParentDisables) {
    GameObject* hidden = CreateGameObject("hidden");
    hidden->SetActive(false);
    Probe* probe = MakeProbe("a");
    journal.Clear();
    probe->gameObject().SetParent(hidden);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a:OnDisable"}));
    probe->gameObject().SetParent(nullptr);
    EXPECT_EQ(journal.Count("a:OnEnable"), 1);
    // Moving back to the root puts the object last in the root list, behind hidden.
    EXPECT_EQ(SceneManager::GetActiveScene()->RootObjects().back(), &probe->gameObject());
}

TEST_F(GameObjectTest, GetComponentsInChildrenSkipsInactiveUnlessAsked) {
    GameObject* root = CreateGameObject("root");
    // These probes get no journal or tag, since only their number matters here.
    root->AddComponent<Probe>();
    GameObject* off = CreateGameObject("off", root);
    off->AddComponent<Probe>();
    off->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
    // The search includes the object it starts from, and the same rule applies to it: off is
    // inactive, so its own probe is not found.
    EXPECT_EQ(off->GetComponentInChildren<Probe>(), nullptr);
}

TEST_F(GameObjectTest, FindObjectOfTypeSkipsInactiveAndDestroyed) {
    EXPECT_EQ(FindObjectOfType<SiblingReader>(), nullptr);
    GameObject* a = CreateGameObject("a");
    auto* first = a->AddComponent<SiblingReader>();
    GameObject* b = CreateGameObject("b");
    auto* second = b->AddComponent<SiblingReader>();
    EXPECT_EQ(FindObjectOfType<SiblingReader>(), first);
    a->SetActive(false);
    // Both objects match by type, and first was found while it was active. Hiding its object makes
    // the search go on to second.
    EXPECT_EQ(FindObjectOfType<SiblingReader>(), second);
    Destroy(b);
    // No frame has passed since Destroy, so the object is already left out before it is freed.
    EXPECT_EQ(FindObjectOfType<SiblingReader>(), nullptr);
}

TEST_F(GameObjectTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    class Thrower : public Component {
      protected:
        void Update() override { throw std::runtime_error("boom"); }
    };
    TestSupport::ExpectLoggedError expected("boom");
    // Created before the other probe, so it throws earlier in the same frame. The probe's single
    // update then shows that the exception did not end the frame's loop.
    CreateGameObject("thrower")->AddComponent<Thrower>();
    Probe* after = MakeProbe("after");
    app->Step(Frame);
    EXPECT_EQ(after->updates, 1);
    EXPECT_EQ(expected.Seen(), 1);
}

// World transform: parent scale, then z rotation, then translation.
struct TransformCase {
    Vec3 parentPosition;
    // In degrees, counterclockwise when positive: 90 turns (1,0) into (0,1).
    float parentRotation;
    Vec3 parentScale;
    Vec3 childLocal;
    Vec3 expectedWorld;
};

class TransformMath : public EngineFixture, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformMath, ComposesAndInverts) {
    const TransformCase& c = GetParam();
    GameObject* parent = CreateGameObject("parent");
    parent->transform().SetLocalPosition(c.parentPosition);
    parent->transform().SetLocalRotationZ(c.parentRotation);
    parent->transform().SetLocalScale(c.parentScale);
    GameObject* child = CreateGameObject("child", parent);
    child->transform().SetLocalPosition(c.childLocal);
    const Vec3 world = child->transform().Position();
    EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-5);
    EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-5);
    // The way back: setting the expected world position must give the original local one. This
    // divides by the parent's scale, so a case with a scale of 0 in x or y could not pass.
    child->transform().SetPosition(c.expectedWorld);
    EXPECT_NEAR(child->transform().LocalPosition().x, c.childLocal.x, 1e-5);
    EXPECT_NEAR(child->transform().LocalPosition().y, c.childLocal.y, 1e-5);
}

// The columns are parent position, turn, scale, child local position and expected world position.
// A turn of -270 equals one of 90, which is why (0,1) ends at (-1,0).
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformMath,
    ::testing::Values(
        TransformCase{{0, 0, 0}, 0, {1, 1, 1}, {1, 2, 0}, {1, 2, 0}},
        TransformCase{{5, 5, 0}, 0, {1, 1, 1}, {1, 2, 0}, {6, 7, 0}},
        TransformCase{{0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        TransformCase{{0, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, {2, 3, 0}},
        // scale before rotation: (1,0) -> (2,0) -> (0,2) -> (10,12)
        TransformCase{{10, 10, 0}, 90, {2, 1, 1}, {1, 0, 0}, {10, 12, 0}},
        TransformCase{{0, 0, 0}, -270, {1, 1, 1}, {0, 1, 0}, {-1, 0, 0}},
        TransformCase{{0, 0, 0}, 45, {1, 1, 1}, {1, 0, 0}, {std::sqrt(0.5f), std::sqrt(0.5f), 0}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) {
        const TransformCase& c = info.param;
        // Built from the inputs alone, so two rows that differ only in the expected position or in
        // a z value would get the same name, which Google Test rejects.
        return "ParentAt" + TestSupport::NumbersName({c.parentPosition.x, c.parentPosition.y}) +
               "_Turn" + TestSupport::NumberName(c.parentRotation) + "_Scale" +
               TestSupport::NumbersName({c.parentScale.x, c.parentScale.y}) + "_Child" +
               TestSupport::NumbersName({c.childLocal.x, c.childLocal.y});
    });

TEST_F(GameObjectTest, QuarterTurnsAreExact) {
    GameObject* parent = CreateGameObject("parent");
    parent->transform().SetLocalRotationZ(90);
    GameObject* child = CreateGameObject("child", parent);
    child->transform().SetLocalPosition({0.7f, 0, 0});
    // Compared without the tolerance used above. A plain float cosine of 90 degrees is about -4e-8
    // and not 0, which would leave a tiny x here.
    EXPECT_EQ(child->transform().Position(), (Vec3{0, 0.7f, 0}));
    EXPECT_FLOAT_EQ(child->transform().RotationZ(), 90);
    EXPECT_EQ(child->transform().LossyScale(), Vec3::One());
}

}  // namespace
}  // namespace Engine::Tests

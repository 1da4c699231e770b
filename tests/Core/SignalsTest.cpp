/*
 * Tests the typed events reached through Signals::Get, which returns one shared object per event
 * class, so a handler stays listed after a test unless it is removed. Tests on the probe events
 * have their lists emptied before and after each run, while those on game events remove their own
 * handlers or compare with the count at the start. The dispatch rules checked are that handlers
 * run in the order they were added, changes to the list count from the next dispatch, destroyed
 * engine objects are skipped, and an exception ends the dispatch.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/CoinPlayEffectEvent.h"
#include "Core/CoinRefreshDisplayEvent.h"
#include "Core/HeadlessScene.h"
#include "Core/LevelEndEvent.h"
#include "Core/Signals.h"
#include "Core/UserTappedOnTheBlockEvent.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"

namespace Tolvar::Tests {
namespace {

using Core::CoinPlayEffectEvent;
using Core::CoinRefreshDisplayEvent;
using Core::LevelEndEvent;
using Core::Signals;
using Core::UserTappedOnTheBlockEvent;
using Data::LevelResult;

// Events of the tests' own, so the game's event objects keep their handler lists clean.
class ProbeEvent : public Core::ATolvEvent<> {
  public:
    ProbeEvent() = default;
};
class ProbeIntEvent : public Core::ATolvEvent<int> {
  public:
    ProbeIntEvent() = default;
};
class ProbePairEvent : public Core::ATolvEvent<int, std::string> {
  public:
    ProbePairEvent() = default;
};

// A subscriber that is not an engine object. Several listeners write to one log, so its content
// shows the order of calls across them. The log pointer is used unchecked and must be set before a
// dispatch.
struct Listener {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnEvent() { log->push_back(name); }
    // Has the same signature as OnEvent, so a removal test can vary the method alone while the
    // object stays the same.
    void OnOther() { log->push_back(name + "-other"); }
    void OnInt(int value) { log->push_back(name + ":" + std::to_string(value)); }
    void OnPair(int value, std::string text) {
        log->push_back(name + ":" + std::to_string(value) + text);
    }
    void OnResult(LevelResult result) {
        log->push_back(name + (result == LevelResult::Win ? ":win" : ":lose"));
    }
};

// An engine object whose destruction a test can trigger without an App.
class Mortal : public Engine::Object {
  public:
    // Marks the object destroyed but leaves its memory in place, so a subscriber on the stack can
    // be dead to the event and still be inspected.
    void Die() { MarkDestroyed(); }
};

class SignalsTest : public ::testing::Test {
  protected:
    // The event objects outlive each test, so an entry left in a list would be called again by the
    // next test through a pointer to a local that no longer exists.
    void SetUp() override {
        Signals::Get<ProbeEvent>()->CleanHandlers();
        Signals::Get<ProbeIntEvent>()->CleanHandlers();
        Signals::Get<ProbePairEvent>()->CleanHandlers();
    }
    // Cleans again after the body, whose listeners are locals and have already gone out of scope.
    void TearDown() override { SetUp(); }

    std::vector<std::string> log;
};

TEST_F(SignalsTest, OneObjectPerEventClassEvenWithoutPayload) {
    EXPECT_EQ(Signals::Get<LevelEndEvent>(), Signals::Get<LevelEndEvent>());
    // The two pointers have unrelated class types and cannot be compared directly, so the
    // addresses are compared as void pointers.
    EXPECT_NE(static_cast<void*>(Signals::Get<CoinRefreshDisplayEvent>()),
              static_cast<void*>(Signals::Get<UserTappedOnTheBlockEvent>()));
    EXPECT_NE(static_cast<void*>(Signals::Get<CoinPlayEffectEvent>()),
              static_cast<void*>(Signals::Get<LevelEndEvent>()));
}

TEST_F(SignalsTest, DispatchWithoutListenersDoesNothing) {
    auto* event = Signals::Get<ProbeEvent>();
    EXPECT_EQ(event->ListenerCount(), 0);
    EXPECT_NO_THROW(event->Dispatch());
    EXPECT_NO_THROW(Signals::Get<ProbeIntEvent>()->Dispatch(3));
}

TEST_F(SignalsTest, HandlersRunInOrderWithTheirPayload) {
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    auto* event = Signals::Get<ProbePairEvent>();
    event->AddListener(&a, &Listener::OnPair);
    event->AddListener(&b, &Listener::OnPair);
    event->Dispatch(7, "x");
    EXPECT_EQ(log, (std::vector<std::string>{"a:7x", "b:7x"}));
}

TEST_F(SignalsTest, DuplicateHandlerIsCalledTwiceAndRemovedOneAtATime) {
    Listener a{&log, "a"};
    auto* event = Signals::Get<ProbeIntEvent>();
    event->AddListener(&a, &Listener::OnInt);
    event->AddListener(&a, &Listener::OnInt);
    EXPECT_EQ(event->ListenerCount(), 2);
    event->Dispatch(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:1"}));

    // One call takes out one entry, so the count goes from 2 to 1 and the next dispatch still
    // reaches the listener once.
    event->RemoveListener(&a, &Listener::OnInt);
    EXPECT_EQ(event->ListenerCount(), 1);
    log.clear();
    event->Dispatch(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2"}));
}

TEST_F(SignalsTest, RemovalTakesTheLastEqualEntry) {
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    auto* event = Signals::Get<ProbeEvent>();
    event->AddListener(&a, &Listener::OnEvent);
    event->AddListener(&b, &Listener::OnEvent);
    event->AddListener(&a, &Listener::OnEvent);
    // The list is a, b, a at this point. Removing the first match instead of the last would leave
    // b, a and change the order of the calls.
    event->RemoveListener(&a, &Listener::OnEvent);
    event->Dispatch();
    // The later "a" went, so "a" still comes before "b".
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SignalsTest, HandlerMadeAfreshRemovesButOtherObjectOrMethodDoesNot) {
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    auto* event = Signals::Get<ProbeEvent>();
    event->AddListener(ProbeEvent::HandlerType::Of(&a, &Listener::OnEvent));

    // Neither removal matches: the first has the right method on another object, the second the
    // right object with another method. An entry is equal only when both agree, and then a newly
    // built handler is as good as the one that was added.
    event->RemoveListener(ProbeEvent::HandlerType::Of(&b, &Listener::OnEvent));
    event->RemoveListener(ProbeEvent::HandlerType::Of(&a, &Listener::OnOther));
    EXPECT_EQ(event->ListenerCount(), 1);

    event->RemoveListener(ProbeEvent::HandlerType::Of(&a, &Listener::OnEvent));
    EXPECT_EQ(event->ListenerCount(), 0);
    event->Dispatch();
    EXPECT_TRUE(log.empty());
}

TEST_F(SignalsTest, RemovingFromAnEmptyListIsAllowed) {
    Listener a{&log, "a"};
    auto* event = Signals::Get<ProbeEvent>();
    EXPECT_NO_THROW(event->RemoveListener(&a, &Listener::OnEvent));
    EXPECT_EQ(event->ListenerCount(), 0);
}

TEST_F(SignalsTest, KeyedHandlersCompareByKey) {
    // Both keys hold 0, so the test passes only if handlers are told apart by the key's address
    // and not by its value.
    int key = 0;
    int otherKey = 0;
    int calls = 0;
    auto* event = Signals::Get<ProbeIntEvent>();
    event->AddListener(ProbeIntEvent::HandlerType::Keyed(&key, [&](int v) { calls += v; }));
    // A lambda cannot be compared with another, so the key alone identifies the entry. That is why
    // removal may pass a null function.
    event->RemoveListener(ProbeIntEvent::HandlerType::Keyed(&otherKey, nullptr));
    event->Dispatch(5);
    EXPECT_EQ(calls, 5);
    event->RemoveListener(ProbeIntEvent::HandlerType::Keyed(&key, nullptr));
    EXPECT_EQ(event->ListenerCount(), 0);
}

// Changes a handler makes to the list count from the next dispatch on.
TEST_F(SignalsTest, HandlerRemovingItselfAndAnotherDuringDispatch) {
    Listener b{&log, "b"};
    auto* event = Signals::Get<ProbeEvent>();
    struct Remover {
        ProbeEvent* event;
        Listener* other;
        std::vector<std::string>* log;
        void OnEvent() {
            log->push_back("remover");
            // Both entries leave the list while the dispatch that called this handler is still
            // running.
            event->RemoveListener(this, &Remover::OnEvent);
            event->RemoveListener(other, &Listener::OnEvent);
        }
    } remover{event, &b, &log};
    event->AddListener(&remover, &Remover::OnEvent);
    event->AddListener(&b, &Listener::OnEvent);

    event->Dispatch();
    // The second listener is still called in this round although its entry is already gone, as the
    // count of 0 shows; only the next dispatch leaves it out.
    EXPECT_EQ(log, (std::vector<std::string>{"remover", "b"}));
    EXPECT_EQ(event->ListenerCount(), 0);
    log.clear();
    event->Dispatch();
    EXPECT_TRUE(log.empty());
}

TEST_F(SignalsTest, HandlerAddedDuringDispatchWaitsForTheNextOne) {
    Listener late{&log, "late"};
    auto* event = Signals::Get<ProbeEvent>();
    int key = 0;
    event->AddListener(ProbeEvent::HandlerType::Keyed(&key, [&] {
        log.push_back("adder");
        event->AddListener(&late, &Listener::OnEvent);
    }));
    event->Dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"adder"}));
    log.clear();
    // Without this removal the second dispatch would log "adder" again and add the late listener a
    // second time.
    event->RemoveListener(ProbeEvent::HandlerType::Keyed(&key, nullptr));
    event->Dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

// A handler that destroys another subscriber's object during the dispatch: the dead object is
// skipped, not called.
TEST_F(SignalsTest, HandlerOfAnObjectDestroyedDuringDispatchIsSkipped) {
    struct MortalListener : Mortal {
        std::vector<std::string>* log = nullptr;
        MortalListener* victim = nullptr;
        std::string name;
        void OnEvent() {
            log->push_back(name);
            if (victim != nullptr) victim->Die();
        }
    };
    MortalListener killer;
    MortalListener victim;
    killer.log = victim.log = &log;
    killer.name = "killer";
    victim.name = "victim";
    killer.victim = &victim;
    auto* event = Signals::Get<ProbeEvent>();
    // The killer must be added first so that it runs while the victim's call is still to come.
    event->AddListener(&killer, &MortalListener::OnEvent);
    event->AddListener(&victim, &MortalListener::OnEvent);
    event->Dispatch();
    // Destruction takes effect at once, unlike a plain removal, which the running dispatch does
    // not notice. The victim never removed its entry, so it is the dispatch that has to check for
    // dead subscribers.
    EXPECT_EQ(log, (std::vector<std::string>{"killer"}));
}

// A new object built where a destroyed subscriber lived is a different subscriber.
TEST_F(SignalsTest, StaleEntryOfADestroyedObjectIsNotTheNewObjectsEntry) {
    struct Counter : Engine::Object {
        int* calls = nullptr;
        void OnEvent() { ++*calls; }
    };
    int calls = 0;
    // Building both objects in one buffer forces them to share an address, which ordinary
    // allocation would not guarantee. The alignas makes the raw bytes fit for a Counter.
    alignas(Counter) unsigned char storage[sizeof(Counter)];
    auto* old = new (storage) Counter();
    old->calls = &calls;
    auto* event = Signals::Get<ProbeEvent>();
    event->AddListener(old, &Counter::OnEvent);
    // Placement new has no matching delete here, so the destructor is called by hand. The entry
    // for this object stays in the list.
    old->~Counter();

    auto* fresh = new (storage) Counter();
    fresh->calls = &calls;
    // The new object has the same address and method as the stale entry, yet the removal must not
    // match it, so the count stays at 1.
    event->RemoveListener(fresh, &Counter::OnEvent);
    EXPECT_EQ(event->ListenerCount(), 1);
    event->Dispatch();
    EXPECT_EQ(calls, 0);  // the stale entry is skipped, not called on the new object

    // The list now holds the stale entry and the new one. The dispatch calls just the new one,
    // which takes the counter from 0 to 1.
    event->AddListener(fresh, &Counter::OnEvent);
    event->Dispatch();
    EXPECT_EQ(calls, 1);
    // Takes out the new object's entry and leaves the stale one, which the cleaning in TearDown
    // removes.
    event->RemoveListener(fresh, &Counter::OnEvent);
    EXPECT_EQ(event->ListenerCount(), 1);
    fresh->~Counter();
}

TEST_F(SignalsTest, ExceptionInAHandlerEndsTheDispatchAndReachesTheCaller) {
    Listener after{&log, "after"};
    int key = 0;
    auto* event = Signals::Get<ProbeEvent>();
    event->AddListener(ProbeEvent::HandlerType::Keyed(&key, [] { throw std::runtime_error("x"); }));
    event->AddListener(&after, &Listener::OnEvent);
    // The exception passes through Dispatch unchanged, so handlers behind the throwing one miss
    // this round. The list itself is not touched and keeps both entries.
    EXPECT_THROW(event->Dispatch(), std::runtime_error);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(event->ListenerCount(), 2);
}

TEST_F(SignalsTest, CleanHandlersEmptiesTheList) {
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    auto* event = Signals::Get<ProbeIntEvent>();
    event->AddListener(&a, &Listener::OnInt);
    event->AddListener(&b, &Listener::OnInt);
    event->AddListener(&a, &Listener::OnInt);
    event->CleanHandlers();
    EXPECT_EQ(event->ListenerCount(), 0);
    event->Dispatch(4);
    EXPECT_TRUE(log.empty());
}

TEST_F(SignalsTest, LevelEndEventCarriesTheResult) {
    Listener a{&log, "a"};
    auto* event = Signals::Get<LevelEndEvent>();
    event->AddListener(&a, &Listener::OnResult);
    event->Dispatch(LevelResult::Lose);
    // The fixture cleans the probe events only, so this listener has to leave the game's event by
    // hand. The Win sent afterwards must not show up in the log.
    event->RemoveListener(&a, &Listener::OnResult);
    event->Dispatch(LevelResult::Win);
    EXPECT_EQ(log, (std::vector<std::string>{"a:lose"}));
}

// The tutorial's case with real engine objects: a handler that destroys its own object (and so
// removes itself on disable) while the event is being dispatched.
class TutorialProbe : public Engine::Component {
  public:
    // Set after AddComponent returns, when OnEnable has already subscribed the probe, so it has to
    // be filled in before the first dispatch.
    std::vector<std::string>* log = nullptr;
    void OnUserTap() {
        log->push_back("tap");
        // Destroying the object disables the component, so OnDisable removes this handler from the
        // event that is calling it.
        Engine::Destroy(&gameObject());
    }

  protected:
    // Tying the subscription to enable and disable lets a destroyed or unloaded object drop out of
    // the list without its owner doing anything.
    void OnEnable() override {
        Signals::Get<UserTappedOnTheBlockEvent>()->AddListener(this, &TutorialProbe::OnUserTap);
    }
    void OnDisable() override {
        Signals::Get<UserTappedOnTheBlockEvent>()->RemoveListener(this, &TutorialProbe::OnUserTap);
    }
};

class SignalsSceneTest : public HeadlessScene {};

TEST_F(SignalsSceneTest, HandlerDestroyingItsOwnObjectDuringDispatch) {
    std::vector<std::string> log;
    auto* event = Signals::Get<UserTappedOnTheBlockEvent>();
    // The list of this game event is not emptied by the fixture, so the counts are checked
    // relative to where they began.
    const int before = event->ListenerCount();
    Engine::GameObject* object = Engine::CreateGameObject("Tutorial");
    object->AddComponent<TutorialProbe>()->log = &log;
    ASSERT_EQ(event->ListenerCount(), before + 1);

    event->Dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"tap"}));
    // Checked before the frame step: the entry is gone as soon as the dispatch returns, not when
    // the object is released.
    EXPECT_EQ(event->ListenerCount(), before);
    app->Step(Frame);  // the destroyed object is released
    event->Dispatch();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SignalsSceneTest, EventSurvivesASceneChangeWithoutTheOldSubscribers) {
    std::vector<std::string> log;
    auto* event = Signals::Get<UserTappedOnTheBlockEvent>();
    const int before = event->ListenerCount();
    Engine::CreateGameObject("Tutorial")->AddComponent<TutorialProbe>()->log = &log;
    ASSERT_EQ(event->ListenerCount(), before + 1);
    // The load replaces the scene that holds the probe, so its entry goes with it, while the event
    // object itself stays the same.
    LoadSingle(OtherSceneName);
    EXPECT_EQ(Signals::Get<UserTappedOnTheBlockEvent>(), event);
    EXPECT_EQ(event->ListenerCount(), before);
    event->Dispatch();
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace Tolvar::Tests

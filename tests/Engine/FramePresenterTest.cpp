// Frames through the recording backend: what the presenter compares, what it finds dirty and
// when it draws nothing at all.

#include "Engine/FramePresenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/App.h"
#include "Engine/Camera.h"
#include "Engine/DirtyRegion.h"
#include "Engine/GameObject.h"
#include "Engine/Platform/RecordingRenderer.h"
#include "Engine/Prefab.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/SpriteRenderer.h"
#include "Support/CaseName.h"

namespace Engine::Tests {
namespace {

// 200 x 200 pixels, camera size 5: 20 pixels per world unit, world (0, 0) at pixel (100, 100).
constexpr int Side = 200;

// The pixels a one-unit square at world (x, y) covers, with the pixel its bounds keep spare for
// rounding.
IntRect SquareAt(float x, float y) {
    // The square reaches half a unit to each side, and world y goes up while pixel y goes down.
    // SquareAt(-3, 2) has its left edge at 100 - 3.5 * 20 - 1 = 29 and its top at 100 - 2.5 * 20 -
    // 1 = 49; 20 pixels and one spare on each side make 22.
    const int left = static_cast<int>(100 + (x - 0.5f) * 20) - 1;
    const int top = static_cast<int>(100 - (y + 0.5f) * 20) - 1;
    return {left, top, 22, 22};
}

// Starts each test with three squares whose looks are already steady and a screen that needs no
// drawing, so whatever a test sees drawn comes from its own change. recorder and the square
// pointers refer to objects held by `app`.
class FramePresenterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AppBackends backends;
        backends.screenSize = {Side, Side};
        auto owned = std::make_unique<Platform::RecordingRenderer>(Int2{Side, Side});
        recorder = owned.get();
        backends.renderer = std::move(owned);
        app = std::make_unique<App>(std::move(backends));
        // Gives each test a scene name of its own. Registration is by name and not tied to one
        // App, and the builder below captures this fixture, so a repeated name could lead to the
        // builder of a test that has ended.
        static int counter = 0;
        const std::string name = "Presenter" + std::to_string(++counter);
        SceneManager::Register(name, [this](Scene& scene) {
            GameObject* cameraObject = scene.CreateGameObject("Main Camera");
            cameraObject->SetTag("MainCamera");
            // A size of 5 shows 10 world units from top to bottom; over 200 pixels that makes the
            // 20 per unit SquareAt counts with.
            cameraObject->AddComponent<Camera>()->orthographicSize = 5;
            // Three one-unit squares in a row: left, middle (on top of the others), right.
            left = Square(scene, "left", {-3, 0, 0});
            middle = Square(scene, "middle", {0, 0, 0});
            // Puts the middle square last in the draw list; left and right share order 0. One test
            // takes the first command to be the left square, and another changes this order.
            middle->sortingOrder = 1;
            right = Square(scene, "right", {3, 0, 0});
        });
        SceneManager::LoadSceneAsync(name);
        // The load is not waited for: these frames finish it, build the squares and let their
        // looks hold long enough to become steady. With fewer, the settling frames would still be
        // drawn during the test and spoil its counts.
        Step(FramePresenter::SteadyFrames + 3);
    }
    // Ends the App while the fixture's other members still exist; recorder and the squares must
    // not be used after it.
    void TearDown() override { app.reset(); }

    static SpriteRenderer* Square(Scene& scene, const std::string& name, Vec3 position) {
        GameObject* object = scene.CreateGameObject(name);
        object->transform().SetLocalPosition(position);
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite(name);
        return sprite;
    }
    void Step(int frames = 1) { app->StepFrames(frames, 1.0f / 60); }
    // Belongs to the last frame stepped, even one not drawn, when it is empty. recorder->Last()
    // holds the last frame that really was drawn.
    const DirtyRegion& Region() { return app->Frames().LastRegion(); }

    std::unique_ptr<App> app;
    Platform::RecordingRenderer* recorder = nullptr;
    SpriteRenderer* left = nullptr;
    SpriteRenderer* middle = nullptr;
    SpriteRenderer* right = nullptr;
};

TEST_F(FramePresenterTest, TheFirstFrameIsWholeAndAnUnchangedOneIsNotDrawn) {
    ASSERT_GT(recorder->FrameCount(), 0);
    // There is nothing on screen to compare the first frame with, so no smaller region would do.
    EXPECT_TRUE(recorder->Frames().front().region.IsFull());
    EXPECT_EQ(recorder->Last().list.commands.size(), 3u);
    const long frames = recorder->FrameCount();
    Step(10);
    // The list is built in each of the ten frames, but comparing it with what is on screen finds
    // no difference, so the renderer isn't called.
    EXPECT_EQ(recorder->FrameCount(), frames);
    EXPECT_TRUE(Region().IsEmpty());
    EXPECT_EQ(app->Frames().LastList().commands.size(), 3u) << "still built every frame";
}

struct ChangeCase {
    const char* name;
    // Gets all three squares, so that every case can share one signature; each uses what it needs.
    std::function<void(SpriteRenderer* left, SpriteRenderer* middle, SpriteRenderer* right)> change;
    // What must be dirty, and a place that must not be.
    std::vector<IntRect> dirty;
    IntRect clean;
};
void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the parameter in a derived class and gets the same settled scene, so the one frame expected
// below can only come from the case's change.
class FramePresenterChanges : public FramePresenterTest,
                              public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FramePresenterChanges, DirtyAreTheOldAndNewPlacesOfWhatChanged) {
    const long frames = recorder->FrameCount();
    GetParam().change(left, middle, right);
    Step();
    ASSERT_EQ(recorder->FrameCount(), frames + 1);
    const DirtyRegion& region = recorder->Last().region;
    EXPECT_FALSE(region.IsFull());
    // The region may be larger than the places listed, as nearby rectangles can be joined; it has
    // to contain them in full.
    for (const IntRect& rect : GetParam().dirty) {
        EXPECT_TRUE(region.Covers(rect))
            << rect.x << "," << rect.y << " " << rect.w << "x" << rect.h;
    }
    // Guards the other side: a presenter that redrew far too much would pass the checks above but
    // fail here.
    EXPECT_FALSE(region.Touches(GetParam().clean));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FramePresenterChanges,
    ::testing::Values(ChangeCase{"Moved",
                                 [](SpriteRenderer* l, SpriteRenderer*, SpriteRenderer*) {
                                     // Two units up move the square from {29, 89, 22, 22} to {29,
                                     // 49, 22, 22}. The old place must be drawn too, or the square
                                     // would stay visible there.
                                     l->transform().SetLocalPosition({-3, 2, 0});
                                 },
                                 {SquareAt(-3, 0), SquareAt(-3, 2)},
                                 SquareAt(3, 0)},
                      ChangeCase{"Tinted",
                                 [](SpriteRenderer*, SpriteRenderer*, SpriteRenderer* r) {
                                     // The place is unchanged, so this is found only if the look
                                     // is compared as well as the position.
                                     r->color = {1, 0, 0, 1};
                                 },
                                 {SquareAt(3, 0)},
                                 SquareAt(-3, 0)},
                      ChangeCase{"Hidden",
                                 [](SpriteRenderer*, SpriteRenderer* m, SpriteRenderer*) {
                                     // The square has no command in the new list, so its place has
                                     // to come from the list of the frame before.
                                     m->gameObject().SetActive(false);
                                 },
                                 {SquareAt(0, 0)},
                                 SquareAt(3, 0)},
                      ChangeCase{"Appeared",
                                 [](SpriteRenderer* l, SpriteRenderer*, SpriteRenderer*) {
                                     // The opposite case: there is no old place, only a command
                                     // that the frame before didn't have.
                                     GameObject* object = CreateGameObject("new");
                                     object->transform().SetLocalPosition({0, 3, 0});
                                     object->AddComponent<SpriteRenderer>()->sprite = Sprite("new");
                                     (void)l;
                                 },
                                 {SquareAt(0, 3)},
                                 SquareAt(0, 0)},
                      ChangeCase{"SentBehind",
                                 // Nothing moves, but the middle one now sorts below the other two:
                                 // where it could overlap them is drawn again.
                                 [](SpriteRenderer*, SpriteRenderer* m, SpriteRenderer*) {
                                     m->sortingOrder = -1;
                                 },
                                 {SquareAt(-3, 0), SquareAt(3, 0)},
                                 SquareAt(0, 3)}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST_F(FramePresenterTest, ALookThatHoldsBecomesSteadyAndIsDrawnOnceMoreForIt) {
    left->transform().SetLocalPosition({-3, 1, 0});
    Step();
    // A lambda and not a stored reference, because the list is built anew in each frame. The left
    // square comes first: the middle one sorts above it and the right one was created later.
    auto leftCommand = [&]() -> const DrawCommand& {
        return app->Frames().LastList().commands.front();
    };
    EXPECT_FALSE(leftCommand().steady);
    // Until it is steady the presenter asks for frames, so it gets there without waiting for
    // something else to happen.
    for (int i = 1; i < FramePresenter::SteadyFrames; ++i) {
        // The frame of the move is the first with the new look. With SteadyFrames - 1 more here
        // the look has been seen SteadyFrames times and is still not steady; the step after the
        // loop makes it so.
        Step();
        EXPECT_FALSE(leftCommand().steady);
        // The settling frames are asked for on a beat, and a request can be rounded up to the next
        // one, so the bound is two beats and not one.
        EXPECT_LE(app->SecondsUntilDue(), 2 * FramePresenter::SettleBeat) << "frame " << i;
    }
    const long frames = recorder->FrameCount();
    Step();
    EXPECT_TRUE(leftCommand().steady);
    ASSERT_EQ(recorder->FrameCount(), frames + 1) << "drawn in its steady look";
    // Becoming steady changes how the square is drawn though nothing moved, so its place is dirty
    // once more, and its place alone.
    EXPECT_TRUE(recorder->Last().region.Covers(SquareAt(-3, 1)));
    EXPECT_FALSE(recorder->Last().region.Touches(SquareAt(3, 0)));
    Step();
    EXPECT_EQ(recorder->FrameCount(), frames + 1);
    EXPECT_GE(app->SecondsUntilDue(), App::kForever) << "nothing left to wait for";
}

TEST_F(FramePresenterTest, TheRendererHearsOfRestOnlyOnceNothingIsLeftToDrawOrToSettle) {
    const long before = recorder->AtRestCount();
    left->transform().SetLocalPosition({-3, 1, 0});
    // The move, then the frames its look settles in (the last drawn in its steady look).
    for (int i = 0; i <= FramePresenter::SteadyFrames; ++i) {
        Step();
        // The loop steps the move and then SteadyFrames more, the last of which still draws.
        // Telling the renderer of rest any sooner would come before that final drawing.
        EXPECT_EQ(recorder->AtRestCount(), before) << "frame " << i;
    }
    Step();
    // The first frame with nothing to draw and no look left to settle reports the rest, once.
    EXPECT_EQ(recorder->AtRestCount(), before + 1);
}

TEST_F(FramePresenterTest, AFrameIsWholeWhenTheScreenWasLostOrMostOfItChanged) {
    recorder->LoseContent();
    Step();
    EXPECT_TRUE(recorder->Last().region.IsFull());
    // Nine units are 180 pixels. Together the three squares reach over the full width and from
    // pixel 10 to 190 in height, about 90% of the screen, so the region becomes the whole of it.
    for (SpriteRenderer* s : {left, middle, right}) s->transform().SetLocalScale({9, 9, 1});
    Step();
    EXPECT_TRUE(recorder->Last().region.IsFull()) << "nearly the whole screen changed";
    app->Frames().SetAlwaysRedraw(true);
    const long frames = recorder->FrameCount();
    Step(2);
    // Nothing changes in these two frames, yet both are drawn, and in full: the setting skips the
    // comparison's verdict.
    EXPECT_EQ(recorder->FrameCount(), frames + 2);
    EXPECT_TRUE(recorder->Last().region.IsFull());
}

TEST_F(FramePresenterTest, AFrameNotReadyIsHeldAndTheFirstReadyOneDrawsAllThatChangedMeanwhile) {
    FramePresenter& frames = app->Frames();
    // The budget is still at its default here, and this frame must not prepare anything; the later
    // counts of prepares rest on that start.
    Step();
    EXPECT_EQ(recorder->PrepareCount(), 0) << "without a budget nothing is prepared";
    frames.SetPrepareBudget(0.004);
    // The next two prepares report not ready, so the two steps below are held and the third one
    // draws.
    recorder->SetUnreadyPrepares(2);
    const long drawn = recorder->FrameCount();
    left->transform().SetLocalPosition({-3, 2, 0});
    Step();
    // Changes a second square while the first change is still held, so the two held frames differ
    // from each other as well as from the screen.
    right->transform().SetLocalPosition({3, 2, 0});
    Step();
    EXPECT_EQ(recorder->FrameCount(), drawn) << "held while not ready";
    EXPECT_EQ(frames.FramesHeld(), 2);
    // The screen is behind what the scene shows, so waiting for another reason could leave it that
    // way for good.
    EXPECT_EQ(app->SecondsUntilDue(), 0) << "a held frame asks for the next one at once";
    Step();
    ASSERT_EQ(recorder->FrameCount(), drawn + 1);
    const DirtyRegion& region = recorder->Last().region;
    // The comparison has to be with the last frame drawn, not the last one built. Against the held
    // frame before it, this frame has no difference at all, and both moves would be lost.
    for (const IntRect& place : {SquareAt(-3, 0), SquareAt(-3, 2), SquareAt(3, 0), SquareAt(3, 2)})
        EXPECT_TRUE(region.Covers(place)) << place.x << ", " << place.y;
    EXPECT_EQ(frames.FramesHeld(), 2);
    // Nothing changed: nothing is prepared, nor drawn.
    const long prepares = recorder->PrepareCount();
    // Lets both moved squares become steady. Those frames draw and so prepare; the counts taken
    // after them are the ones that must stand still.
    Step(FramePresenter::SteadyFrames + 2);
    const long settled = recorder->FrameCount();
    const long preparesSettled = recorder->PrepareCount();
    Step(3);
    EXPECT_EQ(recorder->FrameCount(), settled);
    EXPECT_EQ(recorder->PrepareCount(), preparesSettled);
    EXPECT_GT(preparesSettled, prepares) << "the settling frames were drawn, so prepared";
}

TEST_F(FramePresenterTest, ALostScreenIsDrawnAtOnceReadyOrNot) {
    app->Frames().SetPrepareBudget(0.004);
    // More unready answers than the test has frames, so a frame that waited to be ready could not
    // be drawn here.
    recorder->SetUnreadyPrepares(5);
    const long drawn = recorder->FrameCount();
    recorder->LoseContent();
    Step();
    EXPECT_EQ(recorder->FrameCount(), drawn + 1);
    EXPECT_TRUE(recorder->Last().region.IsFull());
    // The number goes down with each unready prepare, so 5 shows that the lost screen skipped
    // preparing altogether. Holding the frame would leave nothing valid on screen.
    EXPECT_EQ(recorder->UnreadyPrepares(), 5) << "not even asked";
}

TEST(DirtyRegionSimplify, JoinsWhatCostsLittleAndKeepsCrossingStripsApart) {
    const IntRect screen{0, 0, 1000, 1000};
    DirtyRegion region;
    region.Add({10, 10, 100, 20});    // a strip
    region.Add({110, 10, 100, 20});   // the strip continued: joined
    region.Add({20, 12, 10, 10});     // inside the strip: joined
    region.Add({500, 0, 20, 400});    // a tall strip ...
    region.Add({300, 300, 400, 20});  // ... crossed by a wide one: kept apart
    region.Add({2000, 10, 50, 50});   // off screen: dropped
    region.Simplify(screen);
    EXPECT_FALSE(region.IsFull());
    // One joined strip, {10, 10, 200, 20}, and the two crossing ones. Joining those would take a
    // box of 400 x 400 = 160000 pixels for two strips of 8000 each.
    EXPECT_EQ(region.Rects().size(), 3u);
    EXPECT_TRUE(region.Covers({10, 10, 200, 20}));
    EXPECT_TRUE(region.Covers({500, 0, 20, 400}));
    EXPECT_TRUE(region.Covers({300, 300, 400, 20}));
    EXPECT_FALSE(region.Touches({0, 900, 100, 100}));
    // The area is a plain sum over the rectangles: 4000 + 8000 + 8000 = 20000. The 20 x 20 pixels
    // where the strips cross count twice.
    EXPECT_EQ(region.Area(), 200 * 20 + 20 * 400 + 400 * 20);
}

TEST(DirtyRegionSimplify, ManyRectanglesAreJoinedAndMostOfTheScreenIsTheScreen) {
    const IntRect screen{0, 0, 1000, 1000};
    DirtyRegion scattered;
    // Eight columns 120 pixels apart and five rows 150 apart, so no two squares touch and joining
    // any of them takes in clean pixels. The limit on the number of rectangles forces that.
    for (int i = 0; i < 40; ++i) scattered.Add({(i % 8) * 120, (i / 8) * 150, 10, 10});
    scattered.Simplify(screen);
    EXPECT_LE(scattered.Rects().size(), static_cast<std::size_t>(DirtyRegion::MaxRects));
    // Joining may add pixels but must lose none: a square left out would keep its old picture on
    // screen.
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(scattered.Covers({(i % 8) * 120, (i / 8) * 150, 10, 10})) << i;

    DirtyRegion most;
    // 700000 of 1000000 pixels, or 70%, is enough for Simplify to give up the rectangle and take
    // the full screen.
    most.Add({0, 0, 1000, 700});
    most.Simplify(screen);
    EXPECT_TRUE(most.IsFull());
    EXPECT_TRUE(most.Covers(screen));
}

}  // namespace
}  // namespace Engine::Tests

namespace Engine::Tests {
namespace {

// A template that counts what its components were told.
class Sleeper : public Component {
  public:
    // Static, because the test has no pointer to a template's components. It outlives a test, so
    // it has to be set to 0 before use.
    static inline int awakened = 0;

  protected:
    void Awake() override { ++awakened; }
    // Adds to the same count as Awake: either hook running would show that the template was not
    // asleep.
    void OnEnable() override { ++awakened; }
};

TEST_F(FramePresenterTest, APrewarmedTemplateIsBuiltAsleepAndOnlyItsLooksReachTheRenderer) {
    Sleeper::awakened = 0;
    const Prefab popup{"Popup", [](GameObject* parent) {
                           GameObject* root = CreateGameObject("PopupRoot", parent);
                           root->AddComponent<Sleeper>();
                           GameObject* child = CreateGameObject("Picture", root);
                           child->SetActive(false);  // shown later: made ready all the same
                           child->transform().SetLocalPosition({0, 2, 0});
                           child->AddComponent<SpriteRenderer>()->sprite = Sprite("picture");
                           return root;
                       }};
    const long frames = recorder->FrameCount();
    // No prepare budget is set here, so the picture is made within this call and can be checked
    // before any frame is stepped.
    Prewarm(popup, nullptr);
    ASSERT_EQ(recorder->PrewarmCount(), 1);
    const DrawList& prewarmed = recorder->Prewarmed();
    // The root has no sprite and adds no command. The one found belongs to the inactive child,
    // which an ordinary frame would leave out.
    ASSERT_EQ(prewarmed.commands.size(), 1u);
    EXPECT_EQ(prewarmed.commands[0].name, "picture");
    EXPECT_TRUE(prewarmed.commands[0].steady) << "its pictures are made for its steady look";
    EXPECT_EQ(Sleeper::awakened, 0) << "no hook of the template ran";
    Step(2);
    EXPECT_EQ(Sleeper::awakened, 0);
    EXPECT_EQ(recorder->FrameCount(), frames) << "nothing of it was ever on screen";
    // The template must also stay out of the scene's own draw list, or a later frame could show
    // it.
    for (const DrawCommand& c : app->Frames().LastList().commands) EXPECT_NE(c.name, "picture");
}

TEST_F(FramePresenterTest, WithAPrepareBudgetAPrewarmIsQueuedAndMadeByPrewarmSome) {
    const Prefab popup{"Popup", [](GameObject* parent) {
                           GameObject* root = CreateGameObject("PopupRoot", parent);
                           root->AddComponent<SpriteRenderer>()->sprite = Sprite("picture");
                           return root;
                       }};
    FramePresenter& frames = app->Frames();
    // Returns whether work is left to do, so with an empty queue the answer is false, and the
    // caller has no reason to come back.
    EXPECT_FALSE(frames.PrewarmSome(*recorder, 0.004)) << "nothing queued: nothing left";
    EXPECT_TRUE(recorder->PrewarmSlices().empty()) << "and the renderer is not asked";

    frames.SetPrepareBudget(0.004);
    // One slice will make nothing and the second will finish, which gives both answers of
    // PrewarmSome below.
    recorder->SetSlowPrewarms(1);
    Prewarm(popup, nullptr);
    EXPECT_EQ(recorder->PrewarmCount(), 0) << "not made in the frame that asks";
    EXPECT_EQ(recorder->PrewarmsQueued(), 1u);
    EXPECT_TRUE(frames.PrewarmPending());
    Step(2);
    // Stepping frames doesn't work on the queue, even with a budget set. Whoever runs the loop has
    // to call PrewarmSome between frames, or the pictures stay pending.
    EXPECT_EQ(recorder->PrewarmCount(), 0) << "frames do not make it either";
    EXPECT_TRUE(frames.PrewarmSome(*recorder, 0.003)) << "a slice that made nothing";
    EXPECT_FALSE(frames.PrewarmSome(*recorder, 0.002)) << "the last slice";
    EXPECT_FALSE(frames.PrewarmPending());
    ASSERT_EQ(recorder->PrewarmCount(), 1);
    ASSERT_EQ(recorder->Prewarmed().commands.size(), 1u);
    EXPECT_EQ(recorder->Prewarmed().commands[0].name, "picture");
    EXPECT_TRUE(recorder->Prewarmed().commands[0].steady);
    // Each slice reaches the renderer with the time its caller gave, not the prepare budget of
    // 0.004, so the caller can shorten one when a frame is near.
    EXPECT_EQ(recorder->PrewarmSlices(), (std::vector<double>{0.003, 0.002}));
}

TEST(FramePresenterPrewarm, WithoutARendererNothingIsBuilt) {
    // Made without backends and so without a renderer. Looks made ahead would have no one to go
    // to, so Prewarm has to return before it calls the template's builder.
    App app;
    bool built = false;
    Prewarm(Prefab{"Anything",
                   [&](GameObject* parent) {
                       built = true;
                       return CreateGameObject("x", parent);
                   }},
            nullptr);
    EXPECT_FALSE(built);
}

}  // namespace
}  // namespace Engine::Tests

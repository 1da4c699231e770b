/*
 * Checks ray casts, point queries, collider bounds and the layer tables. The tests place boxes at
 * known positions and cast mostly along the x axis, where a box of width w at x has its near face
 * at x - w / 2. Two parameterised suites cover bounds under scale and rotation, and changes made
 * between two casts, which must not be answered from outdated bounds. The layer tests at the end
 * need no scene, but they use tables shared by the whole process.
 */
#include <gtest/gtest.h>

#include "Engine/BoxCollider2D.h"
#include "Engine/Layers.h"
#include "Engine/Physics2D.h"
#include "Engine/Transform.h"
#include "EngineFixture.h"
#include "Support/CaseName.h"

namespace Engine::Tests {
namespace {

class Physics2DTest : public EngineFixture {
  protected:
    // Size and layer are set after the component is added, so the collider has to pick up later
    // changes. The defaults give a unit box on layer 0.
    BoxCollider2D* Box(const std::string& name, Vec3 position, Vec2 size = {1, 1}, int layer = 0) {
        GameObject* object = CreateGameObject(name);
        object->transform().SetLocalPosition(position);
        object->SetLayer(layer);
        auto* box = object->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }
};

// The far box is created first, so creation order cannot explain the first result. The near box at
// x = 4 has its face at 3.5.
TEST_F(Physics2DTest, TheNearestColliderWinsAndThePointIsOnItsFace) {
    BoxCollider2D* far = Box("far", {8, 0, 0});
    BoxCollider2D* near = Box("near", {4, 0, 0});
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.point, (Vec2{3.5f, 0}));
    EXPECT_FLOAT_EQ(hit.distance, 3.5f);
    // From the other side the far box is the nearer one, met at 8 + 0.5 = 8.5.
    hit = Physics2D::Raycast({20, 0}, {-1, 0}, 100);
    EXPECT_EQ(hit.collider, far);
    EXPECT_EQ(hit.point, (Vec2{8.5f, 0}));
}

// The face is at 3.5: a reach of 3.4 falls short, while exactly 3.5 still counts as a hit.
TEST_F(Physics2DTest, TheReachLimitsTheRay) {
    Box("box", {4, 0, 0});
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.4f));
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 3.5f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 100));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 100));  // no direction, no ray
}

// A ray that starts inside a box does not look for the face where it leaves. It reports the origin
// itself as the point, so callers must expect a distance of 0.
TEST_F(Physics2DTest, ABoxContainingTheOriginIsMetAtDistanceZero) {
    Box("around", {0, 0, 0}, {2, 2});
    Box("beyond", {4, 0, 0});
    RaycastHit2D hit = Physics2D::Raycast({0.3f, 0.2f}, {1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().Name(), "around");
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.point, (Vec2{0.3f, 0.2f}));
}

// Both boxes have the same face, so distance cannot decide. This is the reverse of
// OverlapPointAll, which lists the newest first.
TEST_F(Physics2DTest, TiesGoToTheColliderCreatedFirst) {
    BoxCollider2D* first = Box("first", {4, 0, 0});
    Box("second", {4, 0, 0});
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider, first);
}

TEST_F(Physics2DTest, LayerMaskIsHonoured) {
    const int tap = Layers::NameToLayer("TapObject");
    const int other = Layers::NameToLayer("PhysicsTestOther");
    Box("near", {2, 0, 0}, {1, 1}, other);
    BoxCollider2D* tapBox = Box("tap", {5, 0, 0}, {1, 1}, tap);
    // The mask hides the nearer box at x = 2. Without a mask that box is hit instead, which shows
    // that it really stands in the way.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, Layers::GetMask({"TapObject"})).collider,
              tapBox);
    EXPECT_NE(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider, tapBox);
    // An empty mask matches no layer, not all of them.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 100, 0));
}

// The four boxes in front of the target each drop out for a different reason: disabled component,
// inactive object, inactive parent, destroyed object. Any one still counted would be hit first.
TEST_F(Physics2DTest, DisabledInactiveAndDestroyedCollidersArePassedThrough) {
    BoxCollider2D* disabled = Box("disabled", {1, 0, 0});
    BoxCollider2D* inactive = Box("inactive", {2, 0, 0});
    GameObject* parent = CreateGameObject("hiddenParent");
    BoxCollider2D* underHidden = Box("underHidden", {3, 0, 0});
    underHidden->gameObject().SetParent(parent);
    BoxCollider2D* destroyed = Box("destroyed", {4, 0, 0});
    BoxCollider2D* target = Box("target", {5, 0, 0});
    disabled->SetEnabled(false);
    inactive->gameObject().SetActive(false);
    parent->SetActive(false);
    // Destroy does not free the object at once, so the first cast must skip it while it still
    // exists and the second after it has been freed.
    Destroy(&destroyed->gameObject());
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider, target);
    app->Step(Frame);  // and once the destroyed one's memory is gone
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider, target);
}

TEST_F(Physics2DTest, DiagonalRaysMeetTheFirstFace) {
    Box("box", {3, 3, 0}, {2, 2});
    // The direction is not of unit length, yet the distance comes out in world units: the corner
    // (2, 2) is sqrt(8), about 2.83, away and not 2.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, 2, 1e-5);
    EXPECT_NEAR(hit.point.y, 2, 1e-5);
    EXPECT_NEAR(hit.distance, std::sqrt(8.0f), 1e-5);
    // This ray runs along y = x + 5, so at x = 2 to 4 it is at 7 to 9, above the top of the box at
    // 4.
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {1, 1}, 100));
}

// One collider setting and the world rectangle it must give for an object at (10, 20).
struct BoundsCase {
    Vec2 size;
    Vec2 offset;
    Vec3 scale;
    // In degrees, counterclockwise: at 90 an offset of (1, 0) points up.
    float rotation;
    // x and y are the lower left corner, w and h the full size.
    Rect expected;
};

class ColliderBounds : public Physics2DTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(ColliderBounds, FollowTheObject) {
    const BoundsCase& c = GetParam();
    BoxCollider2D* box = Box("box", {10, 20, 0}, c.size);
    // Offset, scale and rotation change after the collider exists, so its bounds have to follow
    // them.
    box->offset = c.offset;
    box->transform().SetLocalScale(c.scale);
    box->transform().SetLocalRotationZ(c.rotation);
    const Rect r = box->WorldBounds();
    EXPECT_NEAR(r.x, c.expected.x, 1e-5);
    EXPECT_NEAR(r.y, c.expected.y, 1e-5);
    EXPECT_NEAR(r.w, c.expected.w, 1e-5);
    EXPECT_NEAR(r.h, c.expected.h, 1e-5);
}

// Bounds stay axis-aligned: rotation acts in quarter turns, the nearest one counting. At 90 or
// -270 a 2 x 0.4 box becomes 0.4 x 2, while 170 counts as 180 and leaves it 2 x 0.4. The offset
// turns too: (1, 0) at 90 puts the centre at (10, 21), so the corner is (9.5, 20.5). A negative
// scale of -2 still gives a positive width of 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderBounds,
    ::testing::Values(BoundsCase{{1.2f, 1.2f}, {0, 0}, {1, 1, 1}, 0, {9.4f, 19.4f, 1.2f, 1.2f}},
                      BoundsCase{{2, 0.4f}, {0, 0}, {1, 1, 1}, 90, {9.8f, 19, 0.4f, 2}},
                      BoundsCase{{2, 0.4f}, {0, 0}, {1, 1, 1}, -270, {9.8f, 19, 0.4f, 2}},
                      BoundsCase{{2, 0.4f}, {0, 0}, {1, 1, 1}, 170, {9, 19.8f, 2, 0.4f}},
                      BoundsCase{{1, 1}, {0, 0}, {2, 3, 1}, 0, {9, 18.5f, 2, 3}},
                      BoundsCase{{1, 1}, {1, 0}, {1, 1, 1}, 0, {10.5f, 19.5f, 1, 1}},
                      BoundsCase{{1, 1}, {1, 0}, {1, 1, 1}, 90, {9.5f, 20.5f, 1, 1}},
                      BoundsCase{{1, 1}, {0, 0}, {-2, 1, 1}, 0, {9, 19.5f, 2, 1}}),
    [](const ::testing::TestParamInfo<BoundsCase>& info) {
        const BoundsCase& c = info.param;
        // GoogleTest needs a distinct name for each case, made of letters, digits and underscores.
        // The inputs already tell the cases apart, so the expected rectangle is left out.
        return "Size" + TestSupport::NumbersName({c.size.x, c.size.y}) + "_Offset" +
               TestSupport::NumbersName({c.offset.x, c.offset.y}) + "_Scale" +
               TestSupport::NumbersName({c.scale.x, c.scale.y}) + "_Turn" +
               TestSupport::NumberName(c.rotation);
    });

// Casts remember world bounds between calls; every way a collider's place can change between two
// casts must show in the second one.
struct ChangeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; what they
    // change is passed in.
    void (*change)(BoxCollider2D& box, GameObject& holder, GameObject& other);
    float expectedNearFace;  // where a ray from x = 0 along +x meets the box after the change;
                             // negative: it misses
};

class ColliderChangesBetweenCasts : public Physics2DTest,
                                    public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ColliderChangesBetweenCasts, AreSeenByTheNextCast) {
    // The box (1 x 1) sits at x = 4 under a holder at the origin; `other` stands at (10, 5)
    // scaled by 2.
    GameObject* holder = CreateGameObject("holder");
    GameObject* other = CreateGameObject("other");
    other->transform().SetLocalPosition({10, 5, 0});
    other->transform().SetLocalScale({2, 2, 1});
    BoxCollider2D* box = Box("box", {4, 0, 0});
    // With false the local values are kept. The holder is at the origin, so the box also stays at
    // x = 4 in the world.
    box->gameObject().SetParent(holder, false);
    // This cast is needed to have bounds remembered before the change. Without it the second cast
    // would work them out fresh and the test would prove nothing.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 100);
    ASSERT_EQ(hit.collider, box);
    ASSERT_EQ(hit.point.x, 3.5f);

    GetParam().change(*box, *holder, *other);
    hit = Physics2D::Raycast({0, 0}, {1, 0}, 100);
    // Zero is a valid face position, so only values below it stand for a miss. The cases that
    // destroy the box or its holder all take this branch, which does not use the box again.
    if (GetParam().expectedNearFace < 0) {
        EXPECT_FALSE(hit) << "met at x = " << hit.point.x;
    } else {
        ASSERT_EQ(hit.collider, box);
        EXPECT_NEAR(hit.point.x, GetParam().expectedNearFace, 1e-5);
    }
    // Presses see the same bounds: just inside the new near face, or nothing at the old place.
    if (GetParam().expectedNearFace < 0) {
        EXPECT_TRUE(Physics2D::OverlapPointAll({4, 0}).empty());
    } else {
        // The comparison with a whole list also checks that the box is reported once and nothing
        // else is.
        EXPECT_EQ(Physics2D::OverlapPointAll({GetParam().expectedNearFace + 0.01f, 0}),
                  (std::vector<BoxCollider2D*>{box}));
    }
}

// The cases change the box itself, its parent or its place in the hierarchy. Positions combine as
// parent + parent scale * local, and the near face lies half the scaled width before the result.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderChangesBetweenCasts,
    ::testing::Values(
        ChangeCase{"MovedLocally",
                   [](BoxCollider2D& b, GameObject&, GameObject&) {
                       b.transform().SetLocalPosition({6, 0, 0});
                   },
                   5.5f},
        ChangeCase{"MovedInWorld",
                   [](BoxCollider2D& b, GameObject&, GameObject&) {
                       b.transform().SetPosition({2, 0, 0});
                   },
                   1.5f},
        ChangeCase{"Scaled",
                   [](BoxCollider2D& b, GameObject&, GameObject&) {
                       b.transform().SetLocalScale({3, 1, 1});
                   },
                   2.5f},
        ChangeCase{"TurnedAQuarterWithAWideBox",
                   [](BoxCollider2D& b, GameObject&, GameObject&) {
                       // Unturned, the width of 1 would leave the face at 3.5. The quarter turn
                       // makes the box 3 wide, so the face moves to 4 - 1.5 = 2.5.
                       b.size = {1, 3};
                       b.transform().SetLocalRotationZ(90);
                   },
                   2.5f},
        ChangeCase{"Resized",
                   [](BoxCollider2D& b, GameObject&, GameObject&) {
                       b.size = {5, 1};
                   },
                   1.5f},
        ChangeCase{"Offset",
                   [](BoxCollider2D& b, GameObject&, GameObject&) {
                       b.offset = {-1, 0};
                   },
                   2.5f},
        ChangeCase{"ParentMoved",
                   [](BoxCollider2D&, GameObject& h, GameObject&) {
                       h.transform().SetLocalPosition({3, 0, 0});
                   },
                   6.5f},
        ChangeCase{"ParentScaled",
                   [](BoxCollider2D&, GameObject& h, GameObject&) {
                       // The scale acts on both place and size: the centre goes to 2 * 4 = 8 and
                       // the width to 2, so the face is at 7.
                       h.transform().SetLocalScale({2, 2, 1});
                   },
                   7},
        ChangeCase{"ParentMovedOffTheRay",
                   [](BoxCollider2D&, GameObject& h, GameObject&) {
                       h.transform().SetLocalPosition({0, 3, 0});
                   },
                   -1},
        ChangeCase{"ReparentedKeepingItsLocalValues",
                   [](BoxCollider2D& b, GameObject&, GameObject& o) {
                       b.gameObject().SetParent(&o, false);  // now at (18, 5), off the ray
                   },
                   -1},
        ChangeCase{"ReparentedThenMovedOntoTheOrigin",
                   [](BoxCollider2D& b, GameObject&, GameObject& o) {
                       b.gameObject().SetParent(&o, false);
                       // The centre is -8 + 2 * 4 = 0 and the box reaches from -1 to 1. The ray
                       // starts inside it, hence a face of 0 and not -1.
                       o.transform().SetLocalPosition({-8, 0, 0});  // box at (0, 0) scaled 2
                   },
                   0},
        ChangeCase{"ReparentedInPlaceThenMovedWithItsNewParent",
                   [](BoxCollider2D& b, GameObject&, GameObject& o) {
                       // With true the box keeps its world place at x = 4 and its size. Moving the
                       // new parent by 1 then carries it to 5, with its face at 4.5.
                       b.gameObject().SetParent(&o, true);
                       o.transform().SetLocalPosition({11, 5, 0});
                   },
                   4.5f},
        ChangeCase{"ParentReparented",
                   [](BoxCollider2D&, GameObject& h, GameObject& o) {
                       // The box itself is not touched here; a change two levels up has to reach
                       // it.
                       h.SetParent(&o, false);  // box at (18, 5)
                   },
                   -1},
        ChangeCase{"ParentReparentedUnderAMovedObject",
                   [](BoxCollider2D&, GameObject& h, GameObject& o) {
                       o.transform().SetLocalPosition({1, 0, 0});
                       // Back to scale 1, so the box lands at 1 + 4 = 5 with its old width.
                       o.transform().SetLocalScale({1, 1, 1});
                       h.SetParent(&o, false);
                   },
                   4.5f},
        ChangeCase{
            "Deactivated",
            [](BoxCollider2D& b, GameObject&, GameObject&) { b.gameObject().SetActive(false); },
            -1},
        ChangeCase{"ParentDeactivated",
                   [](BoxCollider2D&, GameObject& h, GameObject&) { h.SetActive(false); }, -1},
        ChangeCase{"MovedWhileInactiveThenShownAgain",
                   [](BoxCollider2D& b, GameObject& h, GameObject&) {
                       h.SetActive(false);
                       // Moved while it is hidden and takes no part in casts, so the change must
                       // not be lost when it is shown again: 7 - 0.5 = 6.5.
                       b.transform().SetLocalPosition({7, 0, 0});
                       h.SetActive(true);
                   },
                   6.5f},
        ChangeCase{"Disabled",
                   [](BoxCollider2D& b, GameObject&, GameObject&) { b.SetEnabled(false); }, -1},
        ChangeCase{"ParentDestroyed",
                   [](BoxCollider2D&, GameObject& h, GameObject&) { Destroy(&h); }, -1},
        ChangeCase{"ColliderDestroyed",
                   [](BoxCollider2D& b, GameObject&, GameObject&) { Destroy(&b); }, -1}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) {
        return TestSupport::CaseName(info.param.name);
    });

// A change made before a frame must still count after it, even though no cast came between. The
// second half does the same for the set of colliders: one that is new is found, and one that has
// been freed is forgotten.
TEST_F(Physics2DTest, ACastAfterAFrameStillSeesMovesMadeDuringIt) {
    BoxCollider2D* box = Box("box", {4, 0, 0});
    ASSERT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).point.x, 3.5f);
    box->transform().SetLocalPosition({8, 0, 0});
    app->Step(Frame);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).point.x, 7.5f);
    // A collider created after the first cast, nearer, and then one destroyed and freed.
    BoxCollider2D* nearer = Box("nearer", {2, 0, 0});
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider, nearer);
    Destroy(&nearer->gameObject());
    app->Step(Frame);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider, box);
}

// The boxes cover x from -1 to 1 and from -0.5 to 1.5, so both contain 0.2. The order matters to
// callers that take the first entry as the topmost.
TEST_F(Physics2DTest, OverlapPointAllListsNewestFirst) {
    BoxCollider2D* a = Box("a", {0, 0, 0}, {2, 2});
    BoxCollider2D* b = Box("b", {0.5f, 0, 0}, {2, 2});
    Box("elsewhere", {5, 0, 0});
    const std::vector<BoxCollider2D*> hits = Physics2D::OverlapPointAll({0.2f, 0});
    EXPECT_EQ(hits, (std::vector<BoxCollider2D*>{b, a}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({0.2f, 0}, 0).empty());
}

TEST(LayersTest, NamesMapToStableIndices) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    const int mirror = Layers::NameToLayer("LayersTestMirror");
    EXPECT_GT(mirror, 0);
    EXPECT_EQ(Layers::NameToLayer("LayersTestMirror"), mirror);
    EXPECT_EQ(Layers::LayerToName(mirror), "LayersTestMirror");
    EXPECT_EQ(Layers::LayerToName(99), "");
    // A mask has bit n set for layer n; Default is layer 0 and adds 1.
    EXPECT_EQ(Layers::GetMask({"Default", "LayersTestMirror"}), 1 | (1 << mirror));
}

TEST(LayersTest, SortingLayersDrawInTheirOrderAndUnknownOnesLast) {
    EXPECT_EQ(Layers::SortingLayerIndex("Default"), 0);
    EXPECT_EQ(Layers::SortingLayerIndex("Tutorial"), 1);
    EXPECT_EQ(Layers::SortingLayerIndex("Popup"), 2);
    // An unknown name gets the number of known layers as its index, 3 for three layers, and so
    // sorts after them.
    EXPECT_EQ(Layers::SortingLayerIndex("Unknown"), 3);
    Layers::SetSortingLayers({"Back", "Default"});
    EXPECT_EQ(Layers::SortingLayerIndex("Default"), 1);
    // The list is shared by the whole process, so the order expected at the top is put back. The
    // checks above do not stop the test when they fail, so this line still runs.
    Layers::SetSortingLayers({"Default", "Tutorial", "Popup"});
}

}  // namespace
}  // namespace Engine::Tests

#include "Engine/Platform/Renderer2D.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/Camera.h"
#include "Engine/Canvas.h"
#include "Engine/CanvasGroup.h"
#include "Engine/DirtyRegion.h"
#include "Engine/DrawList.h"
#include "Engine/FramePresenter.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/LineRenderer.h"
#include "Engine/Log.h"
#include "Engine/ParticleSystem.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/SdlDisplay.h"
#include "Engine/Platform/SdlEvents.h"
#include "Engine/Platform/SpriteCache.h"
#include "Engine/Platform/TextCache.h"
#include "Engine/Prefab.h"
#include "Engine/RectTransform.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/ScrollRect.h"
#include "Engine/SkeletonAnimation.h"
#include "Engine/SortingGroup.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Text.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"

namespace fs = std::filesystem;
using namespace Engine;

namespace {

// 200 x 200 pixels, camera size 5 at the origin: 20 pixels per world unit, world (0, 0) at
// pixel (100, 100), y up.
constexpr int Side = 200;
// Opaque black adds nothing to blended or additive colours, so expected values come from the drawn
// objects alone.
const Color Background{0, 0, 0, 1};

struct Rgb {
    int r, g, b;
};

// Adding a half rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. Nothing is clamped, so
// channels are expected in 0..1.
Rgb ToRgb(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

::testing::AssertionResult Near(Color actual, Rgb expected, int tolerance = 6) {
    Rgb a = ToRgb(actual);
    // Each channel is compared on its own: with the default tolerance a red of 249 still passes
    // for 255, while 248 fails.
    if (std::abs(a.r - expected.r) <= tolerance && std::abs(a.g - expected.g) <= tolerance &&
        std::abs(a.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel is (" << a.r << ", " << a.g << ", " << a.b << "), expected (" << expected.r
           << ", " << expected.g << ", " << expected.b << ")";
}

constexpr Rgb Black{0, 0, 0};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Green{0, 255, 0};
constexpr Rgb Blue{0, 0, 255};

// Owns the sprite files, the captured log and the App for one test. The static helpers build scene
// content, and Pixel and Drawn look at the outcome.
class Renderer2DTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(folder / "sprites");
        WriteSquare("red", "#FF0000");
        WriteSquare("white", "#FFFFFF");
        std::ofstream(folder / "sprites" / "bar.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100" viewBox="0 0 400 100">)"
            << R"(<rect width="400" height="100" fill="#00FF00"/></svg>)";
        // Stripes one pixel of the file wide: any shift in how a stretched copy samples shows.
        {
            // The braces end the stream's life here, which flushes the file before anything can
            // load it.
            std::ofstream stripes(folder / "sprites" / "stripes.svg");
            stripes
                << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="16" viewBox="0 0 64 16">)";
            // Even columns are green and odd ones blue, so sampling that is off by one column
            // swaps the colours.
            for (int x = 0; x < 64; ++x) {
                stripes << R"(<rect x=")" << x << R"(" y="0" width="1" height="16" fill=")"
                        << (x % 2 == 0 ? "#00FF00" : "#0000FF") << R"("/>)";
            }
            stripes << "</svg>";
        }
        // The roots are shared state of Assets, so the previous ones are kept here and put back in
        // TearDown.
        savedRoots = Assets::Roots();
        Assets::SetRoots({folder});
        app = std::make_unique<App>(Platform::CreateHeadlessTestBackends({Side, Side}, true));
    }
    void TearDown() override {
        // The App goes first, while the roots still point at this test's folder.
        app.reset();
        Assets::SetRoots(savedRoots);
    }

    void WriteSquare(const std::string& name, const std::string& colour) {
        std::ofstream(folder / "sprites" / (name + ".svg"))
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
            << R"(<rect width="100" height="100" fill=")" << colour << R"("/></svg>)";
    }

    // Loads a scene with a camera and whatever `build` adds, and draws it.
    void Show(std::function<void(Scene&)> build, int frames = 2) {
        // Static, so names stay distinct across the tests of one process as well: RenderTest1,
        // RenderTest2 and so on.
        static int counter = 0;
        std::string name = "RenderTest" + std::to_string(++counter);
        // The scene is built when it is loaded, not when it is registered, so the lambda keeps its
        // own copy of `build`. Locals that a test captures by reference must still be alive at
        // that point.
        SceneManager::Register(name, [build](Scene& scene) {
            GameObject* cameraObject = scene.CreateGameObject("Main Camera");
            cameraObject->SetTag("MainCamera");
            auto* camera = cameraObject->AddComponent<Camera>();
            camera->orthographicSize = 5;
            camera->backgroundColor = Background;
            build(scene);
        });
        SceneManager::LoadSceneAsync(name);
        app->StepFrames(frames);
    }
    Color Pixel(int x, int y) { return app->Renderer()->ReadPixel(x, y); }
    // Requires the App to run on a Renderer2D; with another renderer the cast gives null and must
    // not be dereferenced.
    Platform::Renderer2D& Drawn() { return *dynamic_cast<Platform::Renderer2D*>(app->Renderer()); }

    static SpriteRenderer* AddSprite(Scene& scene, const std::string& sprite, Vec3 position,
                                     Vec2 size, GameObject* parent = nullptr) {
        GameObject* object = scene.CreateGameObject(sprite, parent);
        // The position is relative to the parent, and the size is in world units before the
        // object's scale: size 1 at scale 2 covers 40 pixels.
        object->transform().SetLocalPosition(position);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite = Sprite(sprite);
        renderer->size = size;
        return renderer;
    }
    static GameObject* AddCanvas(Scene& scene) {
        GameObject* object = scene.CreateGameObject("Canvas");
        auto* canvas = object->AddComponent<Canvas>();
        // Equal to the output size, so one canvas unit is one pixel and UI tests can give plain
        // pixel numbers.
        canvas->referenceResolution = {Side, Side};
        object->AddComponent<RectTransform>()->Stretch();
        return object;
    }
    // A UI rectangle given by its top-left corner and size in screen pixels.
    static GameObject* AddUi(Scene& scene, GameObject* parent, float left, float top, float w,
                             float h) {
        GameObject* object = scene.CreateGameObject("Ui", parent);
        auto* rect = object->AddComponent<RectTransform>();
        // Anchor and pivot both sit at the top-left corner. UI y points up, hence the negated top:
        // left 10, top 10, 80 x 40 covers x 10..90 and y 10..50 on screen.
        rect->SetAnchors({0, 1}, {0, 1});
        rect->pivot = {0, 1};
        rect->anchoredPosition = {left, -top};
        rect->sizeDelta = {w, h};
        return object;
    }

    // Declared before the App, so the folder is still there when the App is destroyed, even
    // without TearDown.
    TestSupport::TempFolder folder{"lumora-render"};
    std::vector<fs::path> savedRoots;
    TestSupport::LogCapture logged;
    std::unique_ptr<App> app;
};

TEST_F(Renderer2DTest, ClearsWithTheCameraBackground) {
    Show([](Scene&) {});
    EXPECT_EQ(Drawn().OutputSize(), Int2(Side, Side));
    EXPECT_TRUE(Near(Pixel(0, 0), Black));
    EXPECT_TRUE(Near(Pixel(199, 199), Black));
}

TEST_F(Renderer2DTest, ASpriteCoversItsWorldRectangleInItsColour) {
    Show([](Scene& scene) { AddSprite(scene, "red", {2, 2, 0}, {2, 2}); });
    // World (1..3, 1..3) is pixels x 120..160, y 40..80.
    EXPECT_TRUE(Near(Pixel(140, 60), Red));
    // The samples stay 2 pixels inside the edges, and the black ones below 4 pixels outside, so a
    // softened edge cannot decide the result.
    EXPECT_TRUE(Near(Pixel(122, 42), Red));
    EXPECT_TRUE(Near(Pixel(158, 78), Red));
    EXPECT_TRUE(Near(Pixel(116, 60), Black));
    EXPECT_TRUE(Near(Pixel(140, 84), Black));
    // The world origin, which would be red if the position were ignored.
    EXPECT_TRUE(Near(Pixel(100, 100), Black));
    EXPECT_EQ(Drawn().LastFrame().sprites, 1);
    EXPECT_TRUE(logged.Problems().empty());
}

TEST_F(Renderer2DTest, ColourScaleAndRotationOfTheObjectApply) {
    Show([](Scene& scene) {
        // Centred at pixel (40, 40). Without the scale it would cover 30..50; doubled it covers
        // 20..60, so (22, 22) is inside and (16, 40) is not.
        SpriteRenderer* tinted = AddSprite(scene, "white", {-3, 3, 0}, {1, 1});
        tinted->color = {0, 0, 1, 1};
        tinted->transform().SetLocalScale({2, 2, 1});
        // A 4 x 1 bar turned a quarter: it stands upright.
        SpriteRenderer* bar = AddSprite(scene, "bar", {2, -2, 0}, {4, 1});
        bar->transform().SetLocalRotationZ(90);
    });
    EXPECT_TRUE(Near(Pixel(40, 40), Blue));
    EXPECT_TRUE(Near(Pixel(22, 22), Blue));  // scaled to 2 x 2 units: 40 pixels
    EXPECT_TRUE(Near(Pixel(16, 40), Black));
    // The centre is pixel (140, 140). Upright, the bar reaches 40 pixels up and down but only 10
    // to each side; unturned, these two samples would be black and the sideways one green.
    EXPECT_TRUE(Near(Pixel(140, 140 + 35), Green));  // 1.75 units below the centre
    EXPECT_TRUE(Near(Pixel(140, 140 - 35), Green));
    EXPECT_TRUE(Near(Pixel(140 + 30, 140), Black));  // 1.5 units to the side
}

TEST_F(Renderer2DTest, QuarterTurnsPutEachSideOfASpriteWhereItBelongs) {
    // Red on the left half, blue on the right, turned 0, 90, 180 and 270 degrees clockwise on
    // screen; steady, so each comes from a picture turned once.
    std::ofstream(folder / "sprites" / "halves.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">)"
        << R"(<rect x="0" y="0" width="50" height="50" fill="#FF0000"/>)"
        << R"(<rect x="50" y="0" width="50" height="50" fill="#0000FF"/></svg>)";
    Show(
        [](Scene& scene) {
            const Vec3 places[] = {
                {-2.5f, 2.5f, 0}, {2.5f, 2.5f, 0}, {-2.5f, -2.5f, 0}, {2.5f, -2.5f, 0}};
            for (int i = 0; i < 4; ++i) {
                SpriteRenderer* s = AddSprite(scene, "halves", places[i], {4, 2});
                // Positive angles turn counter-clockwise with y up, so the minus sign gives
                // clockwise turns: -90 for i = 1, -270 for i = 3.
                s->transform().SetLocalRotationZ(-90.0f * static_cast<float>(i));
            }
        },
        FramePresenter::SteadyFrames + 2);
    // Centres at pixels (50, 50), (150, 50), (50, 150), (150, 150); each half reaches 20 pixels
    // from its centre.
    EXPECT_TRUE(Near(Pixel(30, 50), Red));  // unturned: red left
    EXPECT_TRUE(Near(Pixel(70, 50), Blue));
    EXPECT_TRUE(Near(Pixel(150, 30), Red));  // a quarter clockwise: red above
    EXPECT_TRUE(Near(Pixel(150, 70), Blue));
    EXPECT_TRUE(Near(Pixel(70, 150), Red));  // half a turn: red right
    EXPECT_TRUE(Near(Pixel(30, 150), Blue));
    EXPECT_TRUE(Near(Pixel(150, 170), Red));  // three quarters: red below
    EXPECT_TRUE(Near(Pixel(150, 130), Blue));
    // The second sprite is 80 x 40 pixels unturned. Turned, it spans y 10..90 around row 50, so
    // row 95 lies just below it.
    EXPECT_TRUE(Near(Pixel(150, 95), Black)) << "a turned sprite is as wide as it was high";
}

TEST_F(Renderer2DTest, HalfTransparentColourBlendsWithWhatIsBehind) {
    Show([](Scene& scene) {
        AddSprite(scene, "red", {0, 0, 0}, {4, 4});
        SpriteRenderer* over = AddSprite(scene, "white", {0, 0, 0}, {2, 2});
        over->color = {0, 0, 1, 0.5f};
    });
    // Half of the blue over half of the red: 255 * 0.5 gives about 128 in both channels. The wider
    // tolerance leaves room for rounding in the blend.
    EXPECT_TRUE(Near(Pixel(100, 100), {128, 0, 128}, 8));
    // Red covers x 60..140 and the blue square only 80..120, so column 70 shows red alone.
    EXPECT_TRUE(Near(Pixel(70, 100), Red));
}

TEST_F(Renderer2DTest, DrawOrderIsSortingLayerThenOrderThenHierarchy) {
    Show([](Scene& scene) {
        // Left: the later one wins on equal sorting.
        AddSprite(scene, "red", {-3, 0, 0}, {2, 2});
        // The bar sprite is green, so in this test the colour at a pixel tells which of the two
        // was drawn last.
        AddSprite(scene, "bar", {-3, 0, 0}, {2, 2});
        // Middle: a higher order in layer wins over hierarchy.
        AddSprite(scene, "red", {0, 0, 0}, {2, 2})->sortingOrder = 1;
        AddSprite(scene, "bar", {0, 0, 0}, {2, 2});
        // Right: a later sorting layer wins over any order.
        AddSprite(scene, "red", {3, 0, 0}, {2, 2})->sortingOrder = 50;
        // Both the hierarchy and the sorting layer favour the bar here; its order of -50 against
        // 50 shows that the order in layer does not override the layer.
        SpriteRenderer* popup = AddSprite(scene, "bar", {3, 0, 0}, {2, 2});
        popup->sortingLayerName = "Popup";
        popup->sortingOrder = -50;
    });
    EXPECT_TRUE(Near(Pixel(40, 100), Green));
    EXPECT_TRUE(Near(Pixel(100, 100), Red));
    EXPECT_TRUE(Near(Pixel(160, 100), Green));
}

TEST_F(Renderer2DTest, ASortingGroupSortsItsSubtreeAsOne) {
    Show([](Scene& scene) {
        GameObject* group = scene.CreateGameObject("Group");
        auto* sorting = group->AddComponent<SortingGroup>();
        sorting->sortingOrder = 10;
        // Inside the group, its own order is very low; the group still draws above order 5.
        AddSprite(scene, "bar", {0, 0, 0}, {2, 2}, group)->sortingOrder = -100;
        // Were the child's own -100 compared with this 5, red would cover the centre. The group's
        // 10 is what counts, so green does.
        AddSprite(scene, "red", {0, 0, 0}, {2, 2})->sortingOrder = 5;
        // Inside a group the children sort among themselves by their own order.
        GameObject* second = scene.CreateGameObject("Second");
        second->AddComponent<SortingGroup>()->sortingOrder = 20;
        AddSprite(scene, "red", {3, 0, 0}, {2, 2}, second)->sortingOrder = 2;
        // Added last but with the lower order, so red on top proves that the order decides and not
        // the hierarchy.
        AddSprite(scene, "bar", {3, 0, 0}, {2, 2}, second)->sortingOrder = 1;
    });
    EXPECT_TRUE(Near(Pixel(100, 100), Green));
    EXPECT_TRUE(Near(Pixel(160, 100), Red));
}

TEST_F(Renderer2DTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
    Show([](Scene& scene) {
        // The three squares are hidden in three ways: the object itself is inactive, only its
        // renderer is disabled, or its parent is inactive.
        AddSprite(scene, "red", {-3, 0, 0}, {2, 2})->gameObject().SetActive(false);
        AddSprite(scene, "red", {0, 0, 0}, {2, 2})->SetEnabled(false);
        GameObject* parent = scene.CreateGameObject("Parent");
        AddSprite(scene, "red", {3, 0, 0}, {2, 2}, parent);
        // Set after the child was added: the child's own flag is untouched, yet it must vanish
        // with its parent.
        parent->SetActive(false);
    });
    EXPECT_TRUE(Near(Pixel(40, 100), Black));
    EXPECT_TRUE(Near(Pixel(100, 100), Black));
    EXPECT_TRUE(Near(Pixel(160, 100), Black));
}

TEST_F(Renderer2DTest, ALineIsDrawnInItsColourAlongItsPath) {
    Show([](Scene& scene) {
        GameObject* object = scene.CreateGameObject("Line");
        auto* line = object->AddComponent<LineRenderer>();
        line->SetPositionCount(3);
        line->SetPosition(0, {-4, -3, 0});
        line->SetPosition(1, {4, -3, 0});
        line->SetPosition(2, {4, 4, 0});
        line->startWidth = line->endWidth = 0.5f;
        line->color = {0, 0, 1, 1};
        line->additive = false;
    });
    // Horizontal leg at y = -3 (pixel row 160), 10 pixels wide; vertical leg at x = 4 (pixel 180).
    for (int x : {30, 100, 170}) EXPECT_TRUE(Near(Pixel(x, 160), Blue)) << x;
    // The leg covers rows 155..165, so 156 is just inside while 152 and 168 are just outside.
    EXPECT_TRUE(Near(Pixel(100, 156), Blue));
    EXPECT_TRUE(Near(Pixel(100, 168), Black));
    EXPECT_TRUE(Near(Pixel(100, 152), Black));
    for (int y : {30, 100}) EXPECT_TRUE(Near(Pixel(180, y), Blue)) << y;
    // The vertical leg is 10 pixels wide as well and ends at column 185.
    EXPECT_TRUE(Near(Pixel(190, 100), Black));
    // Three points joined by two legs still count as one line.
    EXPECT_EQ(Drawn().LastFrame().lines, 1);
}

TEST_F(Renderer2DTest, ATexturedAdditiveLineIsTintedAndRepeatsItsTexture) {
    Show([](Scene& scene) {
        // A red band over the full width, rows 40..80. The beam on top is one unit thick and
        // covers only rows 50..70.
        AddSprite(scene, "red", {0, 2, 0}, {10, 2});
        GameObject* object = scene.CreateGameObject("Beam");
        auto* line = object->AddComponent<LineRenderer>();
        line->SetPositionCount(2);
        line->SetPosition(0, {-5, 2, 0});
        line->SetPosition(1, {5, 2, 0});
        line->startWidth = line->endWidth = 1;
        line->mainTexture = Sprite("white");
        // One repeat is 0.7 units or 14 pixels, about 14 repeats over the 10 units. The samples
        // below are 15 pixels apart, so they land at shifting places within the repeat and would
        // catch a gap between two copies.
        line->textureLength = 0.7f;
        line->color = {0, 1, 0, 1};
        line->additive = true;
    });
    // Red behind plus green added: yellow, all the way along.
    for (int x = 5; x < 200; x += 15) EXPECT_TRUE(Near(Pixel(x, 60), {255, 255, 0})) << x;
    // Inside the red band but below the beam, so nothing is added here.
    EXPECT_TRUE(Near(Pixel(100, 75), Red));
}

TEST_F(Renderer2DTest, AMissingSpriteWarnsOnceAndDrawsAPlaceholder) {
    Show(
        [](Scene& scene) {
            // Two sprites share the missing name and are drawn over several frames, yet one
            // warning is expected.
            AddSprite(scene, "no_such_sprite", {0, 0, 0}, {4, 4});
            AddSprite(scene, "no_such_sprite", {3, 3, 0}, {1, 1});
        },
        5);
    ASSERT_EQ(logged.Problems().size(), 1u);
    EXPECT_NE(logged.Problems()[0].find("no_such_sprite"), std::string::npos);
    bool magenta = false;
    // Samples stay inside the larger placeholder, which covers pixels 60..140; the small one is at
    // 150..170 by 30..50 and plays no part.
    for (int y = 62; y < 138; y += 4) {
        for (int x = 62; x < 138; x += 4) {
            Rgb p = ToRgb(Pixel(x, y));
            magenta = magenta || (p.r == 255 && p.g == 0 && p.b == 255);
            // The placeholder consists of exactly magenta and black. As an all-black area would
            // pass this check, the flag makes sure that magenta was seen at all.
            ASSERT_TRUE((p.r == 255 && p.g == 0 && p.b == 255) ||
                        (p.r == 0 && p.g == 0 && p.b == 0));
        }
    }
    EXPECT_TRUE(magenta);
}

TEST_F(Renderer2DTest, ParticlesOfABurstAreDrawnAroundTheEmitter) {
    // Set by the scene's builder and owned by the scene; the test only borrows it to start the
    // burst after loading.
    ParticleSystem* system = nullptr;
    Show(
        [&system](Scene& scene) {
            GameObject* object = scene.CreateGameObject("Burst");
            object->transform().SetLocalPosition({2, 2, 0});
            system = object->AddComponent<ParticleSystem>();
            system->startColor = {1, 1, 0, 1};
            system->burstCount = 30;
            system->startSpeedMin = system->startSpeedMax = 1;
            system->startLifetimeMin = system->startLifetimeMax = 2;
            system->startSizeMin = system->startSizeMax = 0.5f;
            system->additive = false;
        },
        1);
    ASSERT_NE(system, nullptr);
    system->Play();
    app->StepFrames(15);
    EXPECT_GT(Drawn().LastFrame().particles, 0);
    int lit = 0;
    // The emitter is at pixel (140, 60), and this window reaches 40 pixels or two units to each
    // side. The low threshold lets faint particles count as lit.
    for (int y = 20; y < 100; y += 2) {
        for (int x = 100; x < 180; x += 2) lit += ToRgb(Pixel(x, y)).r > 40 ? 1 : 0;
    }
    EXPECT_GT(lit, 10);
    // Nothing far away from the emitter.
    for (int y = 150; y < 200; y += 5) {
        for (int x = 0; x < 60; x += 5) ASSERT_TRUE(Near(Pixel(x, y), Black));
    }
}

TEST_F(Renderer2DTest, ASkeletonDrawsItsSkinsSprite) {
    Show([](Scene& scene) {
        GameObject* object = scene.CreateGameObject("Source");
        object->transform().SetLocalPosition({-2, -2, 0});
        auto* skeleton = object->AddComponent<SkeletonAnimation>();
        skeleton->skins["red"] = {Sprite("red"), Color::White(), Sprite(), Color::White()};
        // This skin tints the white sprite, so blue at the sample shows that both the skin's
        // sprite and its colour are used.
        skeleton->skins["blue"] = {Sprite("white"), {0, 0, 1, 1}, Sprite(), Color::White()};
        skeleton->size = {2, 2};
        skeleton->SetSkin("blue");
    });
    // World (-2, -2) is pixel (60, 140), and a size of 2 covers 40 pixels around it; (100, 140) is
    // beyond its right edge.
    EXPECT_TRUE(Near(Pixel(60, 140), Blue));
    EXPECT_TRUE(Near(Pixel(100, 140), Black));
}

TEST_F(Renderer2DTest, ImagesFillTheirRectangleAndHonourTheFillAmount) {
    Show([](Scene& scene) {
        GameObject* canvas = AddCanvas(scene);
        // No sprite is given, so the rectangle is filled with the plain colour.
        auto* plain = AddUi(scene, canvas, 10, 10, 80, 40)->AddComponent<Image>();
        plain->color = {1, 0, 0, 1};
        auto* half = AddUi(scene, canvas, 110, 10, 80, 40)->AddComponent<Image>();
        half->color = {0, 1, 0, 1};
        half->fillMethod = Image::FillMethod::Horizontal;
        // Fills from the left: of x 110..190 only 110..150 is drawn, so 120 is green and 180 stays
        // black.
        half->fillAmount = 0.5f;
        auto* quarter = AddUi(scene, canvas, 10, 110, 80, 80)->AddComponent<Image>();
        quarter->sprite = Sprite("white");
        quarter->color = {0, 0, 1, 1};
        quarter->fillMethod = Image::FillMethod::Radial360;
        quarter->fillAmount = 0.25f;
        auto* vertical = AddUi(scene, canvas, 110, 110, 80, 80)->AddComponent<Image>();
        vertical->color = {1, 1, 1, 1};
        vertical->fillMethod = Image::FillMethod::Vertical;
        vertical->fillAmount = 0.25f;
    });
    EXPECT_TRUE(Near(Pixel(50, 30), Red));
    EXPECT_TRUE(Near(Pixel(12, 12), Red));
    EXPECT_TRUE(Near(Pixel(50, 55), Black));
    EXPECT_TRUE(Near(Pixel(120, 30), Green));
    EXPECT_TRUE(Near(Pixel(180, 30), Black));
    // Radial from the top, clockwise, a quarter: the top-right quadrant only.
    EXPECT_TRUE(Near(Pixel(70, 130), Blue));
    EXPECT_TRUE(Near(Pixel(30, 130), Black));
    EXPECT_TRUE(Near(Pixel(70, 170), Black));
    EXPECT_TRUE(Near(Pixel(30, 170), Black));
    // Vertical from the bottom: the lowest quarter.
    EXPECT_TRUE(Near(Pixel(150, 185), {255, 255, 255}));
    EXPECT_TRUE(Near(Pixel(150, 160), Black));
    EXPECT_EQ(Drawn().LastFrame().images, 4);
}

TEST_F(Renderer2DTest, CanvasGroupOpacityMultipliesEverythingBelowIt) {
    Show([](Scene& scene) {
        GameObject* canvas = AddCanvas(scene);
        GameObject* hidden = AddUi(scene, canvas, 0, 0, 100, 100);
        // Only the group is transparent; the image below it keeps full alpha and must still
        // disappear.
        hidden->AddComponent<CanvasGroup>()->alpha = 0;
        AddUi(scene, hidden, 10, 10, 50, 50)->AddComponent<Image>()->color = {1, 0, 0, 1};
        GameObject* faint = AddUi(scene, canvas, 100, 100, 100, 100);
        faint->AddComponent<CanvasGroup>()->alpha = 0.5f;
        GameObject* inner = AddUi(scene, faint, 0, 0, 100, 100);
        // Nested groups multiply: 0.5 * 0.5 = 0.25, and white at a quarter over black is about 64.
        inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
        AddUi(scene, inner, 10, 10, 50, 50)->AddComponent<Image>()->color = {1, 1, 1, 1};
    });
    EXPECT_TRUE(Near(Pixel(30, 30), Black));
    EXPECT_TRUE(Near(Pixel(130, 130), {64, 64, 64}, 8));
}

TEST_F(Renderer2DTest, AScrollRectClipsItsContent) {
    Show([](Scene& scene) {
        GameObject* canvas = AddCanvas(scene);
        GameObject* viewport = AddUi(scene, canvas, 50, 50, 100, 100);
        viewport->AddComponent<ScrollRect>();
        // Content twice as large as the viewport, from its corner.
        AddUi(scene, viewport, -50, -50, 200, 200)->AddComponent<Image>()->color = {0, 1, 0, 1};
    });
    EXPECT_TRUE(Near(Pixel(100, 100), Green));
    EXPECT_TRUE(Near(Pixel(52, 52), Green));
    EXPECT_TRUE(Near(Pixel(40, 100), Black));
    EXPECT_TRUE(Near(Pixel(100, 160), Black));
    EXPECT_TRUE(Near(Pixel(5, 5), Black));
}

TEST_F(Renderer2DTest, CanvasesDrawAfterTheWorldInTheirSortingOrder) {
    Show([](Scene& scene) {
        // Higher than the order of either canvas, which must not matter: world sprites stay
        // beneath the UI.
        AddSprite(scene, "red", {0, 0, 0}, {10, 10})->sortingOrder = 1000;
        // Created before the lower canvas, so blue on top at (50, 50) comes from the sorting order
        // and not from the order of creation.
        GameObject* upper = AddCanvas(scene);
        upper->GetComponent<Canvas>()->sortingOrder = 5;
        AddUi(scene, upper, 0, 0, 100, 200)->AddComponent<Image>()->color = {0, 0, 1, 1};
        GameObject* lower = AddCanvas(scene);
        AddUi(scene, lower, 0, 0, 200, 100)->AddComponent<Image>()->color = {0, 1, 0, 1};
    });
    EXPECT_TRUE(Near(Pixel(50, 50), Blue));    // both canvases: the higher order on top
    EXPECT_TRUE(Near(Pixel(150, 50), Green));  // only the lower canvas
    EXPECT_TRUE(Near(Pixel(150, 150), Red));   // only the world
}

TEST_F(Renderer2DTest, TextPutsGlyphPixelsInsideItsRectangleOnly) {
    Text* text = nullptr;
    Show([&text](Scene& scene) {
        GameObject* canvas = AddCanvas(scene);
        text = AddUi(scene, canvas, 20, 60, 160, 80)->AddComponent<Text>();
        text->text = "WM\nHW";
        text->fontSize = 30;
        text->color = {1, 1, 1, 1};
        // A shadow could put pixels outside the glyphs, which the checks on the surroundings would
        // notice.
        text->shadow = false;
    });
    int inside = 0;
    for (int y = 60; y < 140; ++y) {
        // A pixel counts when it is more than half lit, which leaves out the faint edges of the
        // glyphs.
        for (int x = 20; x < 180; ++x) inside += ToRgb(Pixel(x, y)).r > 128 ? 1 : 0;
    }
    EXPECT_GT(inside, 200);
    for (int y = 0; y < 200; y += 3) {
        for (int x = 0; x < 200; x += 3) {
            // Skips the text's rectangle plus a margin of 4 pixels; the rest of the screen is
            // sampled and must be black.
            if (x >= 16 && x < 184 && y >= 56 && y < 144) continue;
            ASSERT_TRUE(Near(Pixel(x, y), Black)) << x << "," << y;
        }
    }
    // Both lines are drawn: glyph pixels in the upper and the lower half.
    auto litRows = [&](int y0, int y1) {
        int lit = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = 20; x < 180; ++x) lit += ToRgb(Pixel(x, y)).r > 128 ? 1 : 0;
        }
        return lit;
    };
    EXPECT_GT(litRows(60, 100), 50);
    EXPECT_GT(litRows(100, 140), 50);
    EXPECT_EQ(Drawn().LastFrame().texts, 1);
    // The same text drawn again is not rendered again; a change is.
    long rendered = Drawn().Texts().RenderCount();
    app->StepFrames(3);
    EXPECT_EQ(Drawn().Texts().RenderCount(), rendered);
    // A single changed letter, and exactly one new rendering is expected.
    text->text = "WM\nHX";
    app->StepFrames(1);
    EXPECT_EQ(Drawn().Texts().RenderCount(), rendered + 1);
}

TEST_F(Renderer2DTest, TextAlignmentPlacesTheLine) {
    Text* left = nullptr;
    Text* right = nullptr;
    Show([&](Scene& scene) {
        GameObject* canvas = AddCanvas(scene);
        // Both rectangles span the full width, so only the alignment can move the two narrow
        // letters to one side.
        left = AddUi(scene, canvas, 0, 20, 200, 40)->AddComponent<Text>();
        left->text = "II";
        left->alignment = Text::Align::Left;
        right = AddUi(scene, canvas, 0, 120, 200, 40)->AddComponent<Text>();
        right->text = "II";
        right->alignment = Text::Align::Right;
        for (Text* t : {left, right}) {
            t->fontSize = 30;
            t->shadow = false;
        }
    });
    // Counts lit pixels in a rectangle whose right and bottom limits are excluded.
    auto litIn = [&](int x0, int x1, int y0, int y1) {
        int lit = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) lit += ToRgb(Pixel(x, y)).r > 128 ? 1 : 0;
        }
        return lit;
    };
    EXPECT_GT(litIn(0, 50, 20, 60), 20);
    EXPECT_EQ(litIn(150, 200, 20, 60), 0);
    EXPECT_GT(litIn(150, 200, 120, 160), 20);
    EXPECT_EQ(litIn(0, 50, 120, 160), 0);
}

TEST_F(Renderer2DTest, AScreenshotIsAPngOfTheFramesSize) {
    Show([](Scene& scene) { AddSprite(scene, "red", {2, 2, 0}, {2, 2}); });
    fs::path file = folder / "shot.png";
    ASSERT_TRUE(app->Renderer()->SaveScreenshot(file.string()));
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The PNG signature takes 8 bytes and the header chunk 25 (length, type, 13 bytes of data,
    // checksum). Beyond 33 bytes there is something after the header, and the reads below stay in
    // range.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    // PNG stores numbers with the highest byte first. The cast to unsigned char keeps a byte of
    // 128 or more from being sign-extended into the other bytes.
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) |
               static_cast<unsigned char>(bytes[at + 3]);
    };
    // Width and height open the header's data, which starts at 8 + 4 + 4 = 16.
    EXPECT_EQ(be32(16), static_cast<unsigned>(Side));
    EXPECT_EQ(be32(20), static_cast<unsigned>(Side));
    // A folder that does not exist has to be reported as a failure.
    EXPECT_FALSE(app->Renderer()->SaveScreenshot((folder / "no-such-dir" / "shot.png").string()));
}

TEST_F(Renderer2DTest, TheHeadlessFrameFollowsTheAppsScreenSize) {
    Show([](Scene& scene) { AddSprite(scene, "red", {0, 0, 0}, {2, 2}); });
    app->SetScreenSize({100, 300});
    app->StepFrames(1);
    EXPECT_EQ(Drawn().OutputSize(), Int2(100, 300));
    // Camera size 5 over 300 pixels: 30 pixels per unit, the sprite 60 pixels at the centre.
    EXPECT_TRUE(Near(Pixel(50, 150), Red));
    // The sprite spans rows 120..180: 28 below the centre is inside, 34 is outside.
    EXPECT_TRUE(Near(Pixel(50, 150 + 28), Red));
    EXPECT_TRUE(Near(Pixel(50, 150 + 34), Black));
}

}  // namespace

// Follows two counters of the sprite cache: pictures rasterised so far, which tells reuse from new
// work, and textures held.
TEST_F(Renderer2DTest, WhatAFrameLeavesBehindIsFreedButPicturesMadeAheadStayUntilShown) {
    SpriteRenderer* left = nullptr;
    SpriteRenderer* right = nullptr;
    Show(
        [&](Scene& scene) {
            left = AddSprite(scene, "red", {-2, 0, 0}, {2, 2});
            right = AddSprite(scene, "stripes", {2, 0, 0}, {4, 1});
        },
        FramePresenter::SteadyFrames + 2);
    // A template shown later, its picture made now.
    const Prefab later{"Later", [](GameObject* parent) {
                           GameObject* root = CreateGameObject("Later", parent);
                           root->transform().SetLocalPosition({0, 3, 0});
                           auto* sprite = root->AddComponent<SpriteRenderer>();
                           sprite->sprite = Sprite("stripes");
                           sprite->size = {2, 1};
                           return root;
                       }};
    Prewarm(later, nullptr);
    // Taken after Prewarm, so a later rise cannot come from preparing the template.
    const long madeAhead = Drawn().Sprites().RasterCount();

    // The striped sprite goes; what it was drawn from is freed once a frame has shown that
    // nothing draws it.
    right->gameObject().SetActive(false);
    Assets::FreeUnused();
    app->Step(1.0f / 60);
    // A frame in which nothing changed is not drawn, so the tint makes sure that a second frame
    // without the striped sprite is.
    left->color = {0.5f, 0.5f, 0.5f, 1};
    app->Step(1.0f / 60);
    const std::size_t kept = Drawn().Sprites().TextureCount();
    right->gameObject().SetActive(true);
    app->StepFrames(FramePresenter::SteadyFrames + 2);
    EXPECT_GT(Drawn().Sprites().RasterCount(), madeAhead) << "rasterised again: it was freed";

    // The template's picture was kept: showing it now rasterises nothing.
    const long before = Drawn().Sprites().RasterCount();
    // If the picture made ahead had been freed together with the sprite's, showing the template
    // would raise the raster count.
    Instantiate(later, nullptr);
    app->StepFrames(FramePresenter::SteadyFrames + 2);
    EXPECT_EQ(Drawn().Sprites().RasterCount(), before);
    EXPECT_GE(Drawn().Sprites().TextureCount(), kept);
    EXPECT_TRUE(logged.Problems().empty());
}

// Frames that cost only what changed: the rectangles whose commands appeared, vanished or
// changed are drawn again, nothing else, and what they show is exactly what a whole frame of
// the same list shows.
class DirtyRegionTest : public Renderer2DTest {
  protected:
    // A red square at world (-2, 2) under everything, and a green one at (2, -2) above it.
    void ShowTwo(int stillOrder = -1) {
        // With the default order of -1 red lies under green; a test that needs it on top passes a
        // higher value.
        Show([&](Scene& scene) {
            still = AddSprite(scene, "red", {-2, 2, 0}, {2, 2});
            still->sortingOrder = stillOrder;
            other = AddSprite(scene, "white", {2, -2, 0}, {2, 2});
            other->color = {0, 1, 0, 1};
        });
    }
    // Steps past the count at which a picture is treated as steady, so later frames differ only by
    // what the test changes.
    void Settle() { app->StepFrames(FramePresenter::SteadyFrames + 2); }

    // Pixels row by row from the top: (x, y) is at index y * width + x.
    std::vector<Rgb> Screen() {
        std::vector<Rgb> pixels;
        for (int y = 0; y < Drawn().OutputSize().y; ++y) {
            for (int x = 0; x < Drawn().OutputSize().x; ++x) pixels.push_back(ToRgb(Pixel(x, y)));
        }
        return pixels;
    }
    // The frame on screen equals the same list drawn again whole.
    ::testing::AssertionResult SameAsAWholeFrame() {
        const std::vector<Rgb> dirty = Screen();
        const Int2 size = Drawn().OutputSize();
        // Draws over the screen with the presenter's last list, bypassing the presenter. The
        // statistics then belong to this draw, so tests look at LastFrame before calling the
        // helper.
        Drawn().Draw(app->Frames().LastList(), DirtyRegion::Full({0, 0, size.x, size.y}));
        const std::vector<Rgb> whole = Screen();
        for (std::size_t i = 0; i < dirty.size(); ++i) {
            const Rgb a = dirty[i];
            const Rgb b = whole[i];
            // Compared exactly, without tolerance: the two drawings use the same list and
            // renderer, so a difference of one step already counts.
            if (a.r != b.r || a.g != b.g || a.b != b.b) {
                return ::testing::AssertionFailure()
                       << "pixel (" << i % size.x << ", " << i / size.x << ") is (" << a.r << ", "
                       << a.g << ", " << a.b << "), a whole frame has (" << b.r << ", " << b.g
                       << ", " << b.b << ")";
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Both are owned by the scene and are null until ShowTwo has run.
    SpriteRenderer* still = nullptr;
    SpriteRenderer* other = nullptr;
};

TEST_F(DirtyRegionTest, WhatStaysStillIsNotDrawnAgain) {
    ShowTwo();
    Settle();
    // Taken once the scene has settled, so five further steps must leave it unchanged while the
    // picture stays on screen.
    const long drawn = app->Frames().FramesDrawn();
    app->StepFrames(5);
    EXPECT_EQ(app->Frames().FramesDrawn(), drawn);
    EXPECT_TRUE(app->Frames().LastRegion().IsEmpty());
    EXPECT_TRUE(Near(Pixel(60, 60), Red));      // world (-2, 2)
    EXPECT_TRUE(Near(Pixel(140, 140), Green));  // world (2, -2)
    EXPECT_TRUE(Near(Pixel(100, 100), Black));
}

TEST_F(DirtyRegionTest, AMoveRedrawsTheOldAndTheNewPlaceOnly) {
    ShowTwo();
    Settle();
    // The square moves straight down from pixel centre (60, 60) to (60, 140); each place is 40 x
    // 40 pixels.
    still->transform().SetLocalPosition({-2, -2, 0});
    app->Step(1.0f / 60);
    const DirtyRegion& region = app->Frames().LastRegion();
    EXPECT_FALSE(region.IsFull());
    EXPECT_TRUE(region.Covers({40, 40, 40, 40})) << "where it was";
    EXPECT_TRUE(region.Covers({40, 120, 40, 40})) << "where it is";
    EXPECT_FALSE(region.Touches({130, 130, 20, 20})) << "the square that stayed";
    // A quarter of the frame is 10000 pixels, while the two places together are 3200, which leaves
    // room for margins around them.
    EXPECT_LT(Drawn().LastFrame().pixels, Side * Side / 4);
    EXPECT_TRUE(Near(Pixel(60, 60), Black)) << "the old place is empty at once";
    EXPECT_TRUE(Near(Pixel(60, 140), Red));
    EXPECT_TRUE(Near(Pixel(140, 140), Green));
    EXPECT_TRUE(SameAsAWholeFrame());
}

TEST_F(DirtyRegionTest, TheDrawOrderHoldsInsideARedrawnRectangle) {
    // The still red square is drawn above the green one moving in under it.
    ShowTwo(5);
    Settle();
    for (int i = 1; i <= 30; ++i) {
        // Green goes from (2, -2) to (-1, 1) in 30 steps of 0.1, that is 2 pixels a frame, so the
        // overlap is also checked while it grows.
        other->transform().SetLocalPosition(
            {2 - 0.1f * static_cast<float>(i), -2 + 0.1f * static_cast<float>(i), 0});
        app->Step(1.0f / 60);
        ASSERT_TRUE(SameAsAWholeFrame()) << "frame " << i;
    }
    // Red covers pixels 40..80, green now 60..100 on both axes.
    EXPECT_TRUE(Near(Pixel(70, 70), Red)) << "where they overlap the red one stays on top";
    EXPECT_TRUE(Near(Pixel(90, 90), Green));
}

TEST_F(DirtyRegionTest, ChangesOfColourVisibilityAndTheCameraShowAtOnce) {
    constexpr Rgb DarkRed{128, 0, 0};
    ShowTwo();
    Settle();
    // The tint multiplies the sprite's colour: 1 * 0.5 in red gives 128, and green and blue stay 0
    // whatever their factor.
    still->color = {0.5f, 1, 1, 1};
    app->Step(1.0f / 60);
    EXPECT_TRUE(Near(Pixel(60, 60), DarkRed)) << "a tint is part of the look";
    EXPECT_TRUE(SameAsAWholeFrame());

    Settle();
    still->gameObject().SetActive(false);
    app->Step(1.0f / 60);
    EXPECT_TRUE(Near(Pixel(60, 60), Black)) << "hidden at once";
    still->gameObject().SetActive(true);
    app->Step(1.0f / 60);
    // Shown again, the object keeps the tint it had before it was hidden.
    EXPECT_TRUE(Near(Pixel(60, 60), DarkRed));

    Settle();
    Camera::Main()->transform().SetPosition({1, 0, -10});  // 20 pixels to the left on screen
    app->Step(1.0f / 60);
    EXPECT_TRUE(Near(Pixel(40, 60), DarkRed));
    // Red covered columns 40..80 and now 20..60, so column 75 tests that the strip it left was
    // cleared.
    EXPECT_TRUE(Near(Pixel(75, 60), Black));
    EXPECT_TRUE(SameAsAWholeFrame());
    Camera::Main()->backgroundColor = {0, 0, 1, 1};
    app->Step(1.0f / 60);
    EXPECT_TRUE(Drawn().LastFrame().full) << "a new background is a new frame";
    EXPECT_TRUE(Near(Pixel(100, 100), Blue));
}

TEST_F(DirtyRegionTest, ScaledCopiesAreNeverCutByARectangleEdge) {
    // A sprite growing frame by frame is drawn from shared textures, stretched; a small one
    // moves across its edge, so the rectangles of the moving one cut through the growing one.
    SpriteRenderer* growing = nullptr;
    SpriteRenderer* mover = nullptr;
    Show([&](Scene& scene) {
        // The fine stripes reveal a copy sampled differently inside a redrawn rectangle than in a
        // whole frame.
        growing = AddSprite(scene, "stripes", {0, 0, 0}, {4, 1});
        mover = AddSprite(scene, "red", {-4, 0, 0}, {0.5f, 0.5f});
        mover->sortingOrder = 1;
    });
    for (int i = 0; i < 24; ++i) {
        // The size changes on every third frame only, up to 1 + 0.07 * 21 = 2.47, so the mover
        // also passes over a sprite whose size is unchanged.
        if (i % 3 == 0)
            growing->transform().SetLocalScale({1 + 0.07f * static_cast<float>(i), 1, 1});
        // Runs from x = -4 to about 4. At y = 0.4 it covers rows 87..97 and the striped sprite
        // 90..110, so it straddles the upper edge.
        mover->transform().SetLocalPosition({-4 + 0.35f * static_cast<float>(i), 0.4f, 0});
        app->Step(1.0f / 60);
        ASSERT_TRUE(SameAsAWholeFrame()) << "frame " << i;
    }
}

TEST_F(DirtyRegionTest, AMissingSpriteDrawsThePlaceholderAndDirtiesItsRectangle) {
    SpriteRenderer* missing = nullptr;
    Show([&](Scene& scene) { missing = AddSprite(scene, "no_such_sprite", {-2, 0, 0}, {2, 2}); });
    Settle();
    // The placeholder has two colours and either may fall on this pixel, hence the exact check
    // against both.
    EXPECT_TRUE(Near(Pixel(60, 100), {255, 0, 255}, 0) || Near(Pixel(60, 100), Black, 0));
    missing->transform().SetLocalPosition({2, 0, 0});
    app->Step(1.0f / 60);
    EXPECT_FALSE(app->Frames().LastRegion().IsFull());
    // The old place was columns 40..80; leftovers of the pattern would show up as magenta.
    for (int x = 42; x < 80; x += 4) ASSERT_TRUE(Near(Pixel(x, 100), Black)) << x;
    EXPECT_TRUE(SameAsAWholeFrame());
    // The count includes the move and the whole redraw, neither of which may report the sprite
    // again.
    ASSERT_EQ(logged.Warnings().size(), 1u) << "reported once";
}

TEST_F(DirtyRegionTest, ANewSizeDrawsTheWholeFrame) {
    ShowTwo();
    Settle();
    app->SetScreenSize({120, 260});
    app->Step(1.0f / 60);
    EXPECT_TRUE(Drawn().LastFrame().full);
    EXPECT_EQ(Drawn().OutputSize(), Int2(120, 260));
    EXPECT_TRUE(SameAsAWholeFrame());
    // Going back to the old size must also draw whole, even though a frame of that size was shown
    // before.
    app->SetScreenSize({Side, Side});
    app->Step(1.0f / 60);
    EXPECT_TRUE(Drawn().LastFrame().full);
    EXPECT_TRUE(Near(Pixel(60, 60), Red));
    EXPECT_TRUE(SameAsAWholeFrame());
}

TEST_F(DirtyRegionTest, AWindowMinimisedAndRestoredIsDrawnWholeWithNothingStaleLeft) {
    // The window's events and its renderer on one display, as in the game.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // The fixture's App is replaced by one whose renderer and events share a display, so a window
    // event can reach the presenter.
    app.reset();
    std::shared_ptr<Platform::SdlDisplay> display =
        Platform::SdlDisplay::OpenHeadless({Side, Side});
    AppBackends backends = Platform::CreateHeadlessTestBackends({Side, Side});
    backends.renderer = std::make_unique<Platform::Renderer2D>(display);
    auto events = std::make_unique<Platform::SdlEvents>(display);
    // Kept because ownership moves into the App; the pointer is valid until the App is reset.
    Platform::SdlEvents* windowEvents = events.get();
    backends.events = std::move(events);
    app = std::make_unique<App>(std::move(backends));
    ShowTwo();
    Settle();

    // What the system made of the hidden window's pixels: not what the game last drew there.
    DrawList lost;
    // An empty list with a blue background, drawn directly on the renderer. The presenter does not
    // learn of it and still takes its own last frame to be on screen.
    lost.size = {Side, Side};
    lost.background = {0, 0, 1, 1};
    Drawn().Draw(lost, DirtyRegion::Full({0, 0, Side, Side}));
    app->Step(1.0f / 60);
    ASSERT_TRUE(Near(Pixel(100, 100), Blue)) << "unknown to the game, nothing is drawn again";

    // Each event is pushed, pumped and followed by a step, so the App goes through the minimised
    // state before the window is restored.
    for (Uint8 change : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = change;
        SDL_PushEvent(&event);
        ASSERT_TRUE(windowEvents->Pump(0));
        app->Step(1.0f / 60);
    }
    // A partial redraw would leave blue behind; black at the centre confirms that the background
    // was drawn again too.
    EXPECT_TRUE(Drawn().LastFrame().full);
    EXPECT_TRUE(Near(Pixel(100, 100), Black));
    EXPECT_TRUE(Near(Pixel(60, 60), Red));
    EXPECT_TRUE(Near(Pixel(140, 140), Green));
    EXPECT_TRUE(SameAsAWholeFrame());
    // The App holds the events object and the display, so it is destroyed before the subsystem is
    // shut down. TearDown's own reset then finds nothing left to do.
    app.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// What lies under a change is kept to copy back only where the same rectangle comes back (a
// look cycling in place); under something gliding along, every rectangle is new and keeping
// it would only cost.
TEST_F(DirtyRegionTest, PicturesAreKeptWhereTheSameRectangleComesBackOnly) {
    SpriteRenderer* cycling = nullptr;
    SpriteRenderer* gliding = nullptr;
    Show(
        [&](Scene& scene) {
            for (float x : {-4.0f, -3.0f, -2.0f, -1.0f, 0.0f, 1.0f, 2.0f, 3.0f})
                AddSprite(scene, "stripes", {x, 3, 0}, {1, 1});
            for (float x : {-4.0f, -3.0f, -2.0f, -1.0f, 0.0f, 1.0f, 2.0f, 3.0f})
                AddSprite(scene, "stripes", {x, -3, 0}, {1, 1});
            cycling = AddSprite(scene, "white", {0, 3, 0}, {0.5f, 0.5f});
            gliding = AddSprite(scene, "white", {-4, -3, 0}, {0.5f, 0.5f});
        },
        FramePresenter::SteadyFrames + 2);
    auto keptIn = [&](int frames, const std::function<void(int)>& change) {
        int kept = 0;
        for (int i = 0; i < frames; ++i) {
            change(i);
            app->Step(1.0f / 60);
            kept += Drawn().LastFrame().picturesKept;
            EXPECT_TRUE(SameAsAWholeFrame()) << "frame " << i;
        }
        return kept;
    };
    const Color looks[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    auto glide = [&](int i) {
        gliding->transform().SetLocalPosition({-4 + 0.35f * static_cast<float>(i), -3, 0});
    };
    keptIn(1, glide);  // (the first frame drawn after the scene settled)
    EXPECT_EQ(keptIn(20, [&](int i) { glide(i + 1); }), 0);
    EXPECT_GT(keptIn(12, [&](int i) { cycling->color = looks[i % 3]; }), 0);
}

TEST_F(DirtyRegionTest, AlwaysRedrawingDrawsEveryFrameWhole) {
    app->Frames().SetAlwaysRedraw(true);
    ShowTwo();
    Settle();
    // The scene is as still as in the test where nothing is drawn again, but here each of the
    // three steps must add a drawn frame.
    const long drawn = app->Frames().FramesDrawn();
    app->StepFrames(3);
    EXPECT_EQ(app->Frames().FramesDrawn(), drawn + 3);
    EXPECT_TRUE(Drawn().LastFrame().full);
    // Both sprites are submitted although neither changed.
    EXPECT_EQ(Drawn().LastFrame().sprites, 2);
    EXPECT_TRUE(Near(Pixel(60, 60), Red));
    EXPECT_TRUE(Near(Pixel(140, 140), Green));
}

namespace {

// A plain colour over what is drawn (a dim layer) comes out of the fast blend exactly as out of
// the plain one: every channel value under it, every opacity, rows of any length.
TEST(Renderer2DBlend, ADimLayerBlendsAsThePlainPathDoes) {
    struct Case {
        Color colour;
        IntRect area;
    };
    const Case cases[] = {
        {Color(0, 0, 0, 0.7f), {0, 0, 257, 256}},
        {Color(0, 0, 0, 1.0f / 255), {3, 1, 250, 200}},
        {Color(1, 1, 1, 0.5f), {1, 2, 255, 254}},
        {Color(0.2f, 0.6f, 0.9f, 254.0f / 255), {5, 0, 7, 256}},
        {Color(0.8f, 0.1f, 0.4f, 0.33f), {0, 0, 3, 9}},
        {Color(0.5f, 0.5f, 0.5f, 1.0f), {2, 3, 200, 100}},
    };
    const Int2 size{257, 256};
    Platform::Renderer2D fast(Platform::SdlDisplay::OpenHeadless(size));
    Platform::Renderer2D plain(Platform::SdlDisplay::OpenHeadless(size));
    plain.SetPlainPaths(true);
    for (const Case& c : cases) {
        DrawList list;
        list.size = size;
        list.background = Color(0.1f, 0.2f, 0.3f, 1);
        // Under it, one column of each red and each green and blue value, opaque.
        for (int x = 0; x < size.x; ++x) {
            DrawCommand column;
            column.kind = DrawKind::Image;
            column.id = static_cast<std::uint64_t>(x + 1);
            column.color = Color(static_cast<float>(x % 256) / 255.0f,
                                 static_cast<float>((x * 7) % 256) / 255.0f,
                                 static_cast<float>(255 - x % 256) / 255.0f, 1);
            column.rect = {static_cast<float>(x), 0, 1, static_cast<float>(size.y)};
            column.bounds = {x, 0, 1, size.y};
            column.clip = list.Screen();
            list.commands.push_back(column);
        }
        DrawCommand dim;
        dim.kind = DrawKind::Image;
        dim.id = 100000;
        dim.color = c.colour;
        dim.rect = {static_cast<float>(c.area.x), static_cast<float>(c.area.y),
                    static_cast<float>(c.area.w), static_cast<float>(c.area.h)};
        dim.bounds = c.area;
        dim.clip = list.Screen();
        const Engine::DirtyRegion whole = Engine::DirtyRegion::Full(list.Screen());
        fast.Draw(list, whole);
        const std::vector<std::uint32_t> under = fast.Pixels();
        list.commands.push_back(dim);
        fast.Draw(list, whole);
        plain.Draw(list, whole);
        const std::vector<std::uint32_t> fastPixels = fast.Pixels();
        ASSERT_EQ(fastPixels, plain.Pixels()) << "alpha " << c.colour.a << " over " << c.area.w;
        EXPECT_NE(fastPixels, under) << "the layer was drawn";
    }
}

// The screen as the steady commands at the bottom draw it is kept and copied back under what
// changes above; it stands for exactly those commands in that order, and for nothing else.
TEST(Renderer2DBlend, TheKeptLowerPartIsUsedOnlyForTheSameCommands) {
    const Int2 size{120, 160};
    auto rectangle = [&](std::uint64_t id, Color colour, IntRect at, bool steady) {
        DrawCommand c;
        c.kind = DrawKind::Image;
        c.id = id;
        c.look = id * 31 + static_cast<std::uint64_t>(at.x);
        c.color = colour;
        c.rect = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w),
                  static_cast<float>(at.h)};
        c.bounds = at;
        c.clip = {0, 0, size.x, size.y};
        c.steady = steady;
        return c;
    };
    const DrawCommand a = rectangle(1, Color(1, 0, 0, 1), {10, 10, 80, 80}, true);
    const DrawCommand b = rectangle(2, Color(0, 1, 0, 0.6f), {40, 40, 70, 90}, true);
    auto moving = [&](int x) {
        return rectangle(3, Color(0, 0, 1, 0.5f), {x, 20, 40, 120}, false);
    };
    struct Frame {
        std::vector<DrawCommand> commands;
        bool whole;
    };
    // Whole (the lower part kept), then changes above it; then the same two in the other order,
    // then without the first: drawn again, not copied back; then as at first.
    const Frame frames[] = {{{a, b, moving(0)}, true},   {{a, b, moving(30)}, false},
                            {{b, a, moving(50)}, false}, {{b, moving(60)}, false},
                            {{a, b, moving(70)}, true},  {{a, b, moving(75)}, false}};
    Platform::Renderer2D fast(Platform::SdlDisplay::OpenHeadless(size));
    Platform::Renderer2D plain(Platform::SdlDisplay::OpenHeadless(size));
    plain.SetPlainPaths(true);
    int copiedBack = 0;
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        DrawList list;
        list.size = size;
        list.commands = frames[i].commands;
        const IntRect screen{0, 0, size.x, size.y};
        // Most of the screen: where the kept lower part pays.
        const Engine::DirtyRegion region =
            frames[i].whole ? Engine::DirtyRegion::Full(screen) : [&] {
                Engine::DirtyRegion r;
                r.Add({0, 0, size.x, size.y - 1});
                return r;
            }();
        fast.Draw(list, region);
        plain.Draw(list, Engine::DirtyRegion::Full(screen));
        ASSERT_EQ(fast.Pixels(), plain.Pixels()) << "frame " << i + 1;
        if (fast.LastFrame().keptBelow > 0) ++copiedBack;
    }
    // After the first, whole frame; and in the last two, the same pair under the change again
    // (a whole frame too copies it back while it stands for the same commands).
    EXPECT_EQ(copiedBack, 3);
    // At rest the kept screen goes.
    EXPECT_TRUE(fast.KeepsTheScreen());
    fast.AtRest();
    EXPECT_FALSE(fast.KeepsTheScreen());
}

// The frame that first keeps the screen under a change (a popup's first frame) does not make it
// itself: Prepare makes it in frames held of their own (a new texture, then the drawing), and the
// frame drawn after copies it back, drawn whole, the same pixels as the plain drawing. A stale
// kept screen is drawn over in one held frame; a bottom that keeps changing is not waited for.
TEST(Renderer2DBlend, TheKeptScreenIsMadeInFramesHeldBeforeTheFrameThatUsesIt) {
    const Int2 size{120, 160};
    const IntRect screen{0, 0, size.x, size.y};
    auto rectangle = [&](std::uint64_t id, std::uint64_t look, Color colour, IntRect at,
                         bool steady) {
        DrawCommand c;
        c.kind = DrawKind::Image;
        c.id = id;
        c.look = look;
        c.color = colour;
        c.rect = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w),
                  static_cast<float>(at.h)};
        c.bounds = at;
        c.clip = screen;
        c.steady = steady;
        return c;
    };
    auto listOf = [&](std::uint64_t bottomLook, int x, bool settled = true) {
        DrawList list;
        list.size = size;
        list.background = Color(0.1f, 0.2f, 0.3f, 1);
        list.commands = {rectangle(1, bottomLook, Color(1, 0, 0, 1), {10, 10, 80, 80}, settled),
                         rectangle(2, 7, Color(0, 1, 0, 0.6f), {40, 40, 70, 90}, settled),
                         rectangle(3, 100 + static_cast<std::uint64_t>(x), Color(0, 0, 1, 0.5f),
                                   {x, 20, 40, 120}, false)};
        return list;
    };
    const Engine::DirtyRegion whole = Engine::DirtyRegion::Full(screen);
    Engine::DirtyRegion part;
    part.Add({0, 0, size.x, size.y / 2});
    Platform::Renderer2D fast(Platform::SdlDisplay::OpenHeadless(size));
    Platform::Renderer2D plain(Platform::SdlDisplay::OpenHeadless(size));
    plain.SetPlainPaths(true);
    auto drawnAsPlain = [&](const DrawList& list, const Engine::DirtyRegion& region) {
        fast.Draw(list, region);
        plain.Draw(list, whole);
        return fast.Pixels() == plain.Pixels();
    };

    // Nothing shown yet, nothing settled at the bottom, or a frame not drawn whole: nothing to
    // make ahead.
    EXPECT_TRUE(fast.Prepare(listOf(1, 0), whole, 1.0));
    EXPECT_TRUE(fast.Prepare(listOf(1, 0, false), whole, 1.0));
    ASSERT_TRUE(drawnAsPlain(listOf(1, 0, false), whole));
    EXPECT_TRUE(fast.Prepare(listOf(1, 5), part, 1.0));
    EXPECT_FALSE(fast.KeepsTheScreen());

    EXPECT_FALSE(fast.Prepare(listOf(1, 10), whole, 1.0)) << "a new texture: held";
    EXPECT_FALSE(fast.Prepare(listOf(1, 20), whole, 1.0)) << "drawn into it: held";
    EXPECT_TRUE(fast.KeepsTheScreen());
    EXPECT_TRUE(fast.Prepare(listOf(1, 30), whole, 1.0)) << "made: drawn now";
    // Drawn whole even where less is asked for: the held frames drew on the screen's pixels.
    ASSERT_TRUE(drawnAsPlain(listOf(1, 30), part));
    EXPECT_TRUE(fast.LastFrame().full);
    EXPECT_EQ(fast.LastFrame().keptBelow, 2) << "copied back, not made in this frame";
    EXPECT_EQ(fast.LastFrame().picturesKept, 0);
    ASSERT_TRUE(drawnAsPlain(listOf(1, 40), whole));
    EXPECT_EQ(fast.LastFrame().keptBelow, 2);

    // The bottom changed: the stale one is drawn over in a single held frame.
    EXPECT_FALSE(fast.Prepare(listOf(2, 50), whole, 1.0));
    EXPECT_TRUE(fast.Prepare(listOf(2, 50), whole, 1.0));
    ASSERT_TRUE(drawnAsPlain(listOf(2, 50), whole));
    EXPECT_EQ(fast.LastFrame().keptBelow, 2);

    // Changing in every frame held for it, it is made by the frame itself after a few.
    int held = 0;
    std::uint64_t look = 3;
    while (!fast.Prepare(listOf(look, 60), whole, 1.0) && held < 10) {
        ++held;
        ++look;
    }
    EXPECT_EQ(held, Platform::Renderer2D::MostHeldForUnderlay);
    ASSERT_TRUE(drawnAsPlain(listOf(look, 60), whole));
    fast.AtRest();
    EXPECT_FALSE(fast.KeepsTheScreen());
}

}  // namespace

namespace Engine::Tests {
namespace {

// Queued to be made ahead (the real-time loop's prewarm), a template's pictures are made one
// slice at a time, none in the frames meanwhile, and are then what it is drawn from.
TEST_F(Renderer2DTest, PicturesQueuedAheadAreMadeASliceAtATimeAndShowingThemMakesNoMore) {
    TestSupport::LogCapture logged;
    Show(
        [](Scene& scene) {
            AddSprite(scene, "red", {-2, 0, 0}, {2, 2});
        },
        FramePresenter::SteadyFrames + 2);
    const Prefab later{"Later", [](GameObject* parent) {
                           GameObject* root = CreateGameObject("Later", parent);
                           for (float i : {0.0f, 1.0f, 2.0f}) {
                               GameObject* child = CreateGameObject("Stripes", root);
                               child->transform().SetLocalPosition({2, -3.0f + 2.5f * i, 0});
                               auto* sprite = child->AddComponent<SpriteRenderer>();
                               sprite->sprite = Sprite(i == 1 ? "bar" : "stripes");
                               sprite->size = {1.0f + i, 1};
                           }
                           return root;
                       }};
    FramePresenter& frames = app->Frames();
    frames.SetPrepareBudget(1e-9);  // each slice makes one picture
    const long before = Drawn().Sprites().RasterCount();
    Prewarm(later, nullptr);
    EXPECT_EQ(Drawn().Sprites().RasterCount(), before) << "nothing made when asked";
    EXPECT_TRUE(frames.PrewarmPending());
    app->StepFrames(2);
    EXPECT_EQ(Drawn().Sprites().RasterCount(), before) << "nor in frames";
    // (The sprites' first looks are taken on threads meanwhile: slices wait for them.)
    int slices = 0;
    for (long made = before; frames.PrewarmSome(*app->Renderer(), 1e-9); ++slices) {
        ASSERT_LT(slices, 5000) << "never done";
        EXPECT_LE(Drawn().Sprites().RasterCount(), made + 1) << "one picture a slice at most";
        made = Drawn().Sprites().RasterCount();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(slices, 2) << "spread over slices";
    EXPECT_EQ(Drawn().PrewarmsQueued(), 0u);
    const long madeAhead = Drawn().Sprites().RasterCount();
    EXPECT_EQ(madeAhead, before + 2) << "the stripes at both sizes; the bar, one colour, is filled";

    frames.SetPrepareBudget(0);
    Instantiate(later, nullptr);
    app->StepFrames(FramePresenter::SteadyFrames + 2);
    EXPECT_EQ(Drawn().Sprites().RasterCount(), madeAhead) << "drawn from what was made ahead";
    EXPECT_TRUE(Near(Pixel(Side / 2 + Side / 5, Side / 2 + Side / 20), Green)) << "the bar";
    EXPECT_TRUE(logged.Problems().empty());
}

// Asking whether a sprite's steady look is drawn differently never reads a sprite not read yet
// (that may be being read ahead); the answer is then the safe one.
TEST_F(Renderer2DTest, ASpriteNotReadYetIsNotReadToTellWhetherItsSteadyLookDiffers) {
    Show([](Scene& scene) { AddSprite(scene, "red", {-2, 0, 0}, {2, 2}); });
    DrawCommand white;
    white.kind = DrawKind::Sprite;
    white.name = "white";
    DrawCommand image = white;
    image.kind = DrawKind::Image;
    for (const DrawCommand& c : {white, image}) {
        EXPECT_TRUE(Drawn().DrawsSteadyDifferently(c));
        EXPECT_FALSE(Drawn().Sprites().IsKnown("white"));
    }
    Color flat;
    ASSERT_TRUE(Drawn().Sprites().IsSolid("white", &flat));
    for (const DrawCommand& c : {white, image})
        EXPECT_FALSE(Drawn().DrawsSteadyDifferently(c)) << "read: a flat colour is filled";
}

// Preparing a frame never makes pictures and then draws in the same frame when making them took
// a good part of the budget, and a large text or picture waits for a call of its own once
// something else was made: making and drawing, or two long makings, never add up in one frame.
class PrepareTest : public Renderer2DTest {
  protected:
    static DrawCommand Stripes(std::uint64_t id, Vec2 size) {
        DrawCommand c;
        c.id = id;
        c.kind = DrawKind::Sprite;
        c.name = "stripes";
        c.size = size;
        c.restSize = size;
        c.steady = true;
        c.bounds = {0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
        return c;
    }
    static DrawCommand Words(std::uint64_t id) {
        DrawCommand c;
        c.id = id;
        c.kind = DrawKind::Text;
        c.world = false;
        c.name = "Guide the light";
        c.rect = {0, 0, 600, 300};
        c.fontPixels = 90;
        c.restFontPixels = 90;
        c.steady = true;
        c.bounds = {0, 0, 600, 300};
        return c;
    }
    // Prepares until a call makes something (the sprite's first look comes from a thread);
    // returns that call's answer.
    bool PrepareUntilMade(const DrawList& list, double seconds) {
        Platform::Renderer2D& r = Drawn();
        const long before = r.Sprites().RasterCount() + r.Texts().RenderCount();
        for (int i = 0; i < 5000; ++i) {
            const bool ready = r.Prepare(list, Engine::DirtyRegion::Full(list.Screen()), seconds);
            if (r.Sprites().RasterCount() + r.Texts().RenderCount() != before) return ready;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "nothing was ever made";
        return false;
    }
};

TEST_F(PrepareTest, AFrameWhosePicturesTookLongToMakeIsDrawnInTheNextOne) {
    Show([](Scene&) {});
    DrawList list;
    list.size = {Side, Side};
    list.commands = {Stripes(1, {40, 10})};
    EXPECT_FALSE(PrepareUntilMade(list, 1e-9)) << "made, and the budget is spent: drawn next";
    const long made = Drawn().Sprites().RasterCount();
    EXPECT_TRUE(Drawn().Prepare(list, Engine::DirtyRegion::Full(list.Screen()), 1e-9))
        << "nothing left to make: drawn now";
    EXPECT_EQ(Drawn().Sprites().RasterCount(), made);

    list.commands = {Stripes(2, {48, 12})};
    EXPECT_TRUE(PrepareUntilMade(list, 10.0)) << "made in a sliver of the budget: drawn at once";
}

// Where every frame makes something new (a tint or texture frame that keeps changing, on a slow
// machine), frames are held for it a couple of times in a row at most: the screen goes on.
TEST_F(PrepareTest, FramesAreNotHeldForeverWhenEachOneMakesSomethingNew) {
    Show([](Scene&) {});
    DrawList list;
    list.size = {Side, Side};
    const Engine::DirtyRegion whole = Engine::DirtyRegion::Full(list.Screen());
    auto prepareNew = [&](int i) {
        list.commands = {Stripes(1, {40.0f + static_cast<float>(i), 10})};
        const long before = Drawn().Sprites().RasterCount();
        const bool ready = Drawn().Prepare(list, whole, 1e-9);
        EXPECT_GT(Drawn().Sprites().RasterCount(), before) << "call " << i << " made a picture";
        return ready;
    };
    ASSERT_TRUE(Drawn().Sprites().IsDrawable("stripes"));  // its first look taken
    EXPECT_FALSE(prepareNew(0));
    EXPECT_FALSE(prepareNew(1));
    EXPECT_TRUE(prepareNew(2)) << "drawn, whatever it made";
    Drawn().Draw(list, whole);
    EXPECT_FALSE(prepareNew(3)) << "after a frame drawn, held again";
}

// A beam's pictures (one per way its segments run) are made while the frame is prepared, so
// that the frame only copies them.
TEST_F(PrepareTest, AStraightBeamsPicturesAreMadeBeforeItsFrame) {
    Show([](Scene&) {});
    DrawList list;
    list.size = {Side, Side};
    list.points = {{10, 10}, {150, 10}, {150, 150}, {20, 150}};
    DrawCommand beam;
    beam.kind = DrawKind::Line;
    beam.id = 1;
    beam.name = "stripes";
    beam.first = 0;
    beam.count = 4;
    beam.startWidth = beam.endWidth = 12;
    beam.textureLength = 48;
    beam.additive = true;
    beam.color = Color(1, 0.5f, 0.2f, 1);
    beam.bounds = {0, 0, Side, Side};
    beam.clip = list.Screen();
    list.commands = {beam};
    const long before = Drawn().Sprites().RasterCount();
    // A frame that draws elsewhere only needs nothing of it.
    Engine::DirtyRegion elsewhere;
    elsewhere.Add({170, 170, 20, 20});
    list.commands[0].bounds = {4, 4, 152, 152};
    EXPECT_TRUE(Drawn().Prepare(list, elsewhere, 10.0));
    EXPECT_EQ(Drawn().Sprites().RasterCount(), before);
    Drawn().Prepare(list, Engine::DirtyRegion::Full(list.Screen()), 10.0);
    const long made = Drawn().Sprites().RasterCount();
    EXPECT_EQ(made - before, 3) << "right, down and left";
    Drawn().Draw(list, Engine::DirtyRegion::Full(list.Screen()));
    EXPECT_EQ(Drawn().LastFrame().lines, 1);
    EXPECT_EQ(Drawn().Sprites().RasterCount(), made) << "nothing made in the frame";
}

TEST_F(PrepareTest, ALargeTextWaitsForACallOfItsOwnOnceSomethingElseWasMade) {
    Show([](Scene&) {});
    DrawList list;
    list.size = {Side, Side};
    list.commands = {Stripes(1, {40, 10}), Words(2)};
    ASSERT_GE(list.commands[1].bounds.Area(), Platform::Renderer2D::MakesAlonePixels);
    ASSERT_TRUE(Drawn().Sprites().IsDrawable("stripes"));  // its first look taken: made at once
    const long texts = Drawn().Texts().RenderCount();
    EXPECT_FALSE(PrepareUntilMade(list, 10.0));
    EXPECT_EQ(Drawn().Texts().RenderCount(), texts) << "not made after the picture";
    EXPECT_TRUE(Drawn().Prepare(list, Engine::DirtyRegion::Full(list.Screen()), 10.0))
        << "made first in its own call, quickly enough";
    EXPECT_GT(Drawn().Texts().RenderCount(), texts);

    // First in a call, or after what was made already, it is made at once.
    list.commands = {Stripes(1, {40, 10}), Words(3)};
    list.commands[1].name = "Other words";
    EXPECT_TRUE(Drawn().Prepare(list, Engine::DirtyRegion::Full(list.Screen()), 10.0));
}

}  // namespace
}  // namespace Engine::Tests

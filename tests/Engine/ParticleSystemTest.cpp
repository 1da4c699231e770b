/*
 * Checks the life of particle effects: emission, motion, fading, death, and what becomes of the
 * object afterwards. Each test loads a fresh scene holding one effect with fixed speed, lifetime
 * and size, changes a few settings, calls Play and steps the app by known times. Because minimum
 * and maximum are equal, the expected distances and alpha values can be worked out from a
 * particle's age.
 */
#include "Engine/ParticleSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"

using namespace Engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app = std::make_unique<App>();
        // The builder registered below captures this fixture, which lives for one test only. A new
        // name for each test keeps a later one from loading a builder whose fixture is gone.
        static int counter = 0;
        std::string name = "Particles" + std::to_string(++counter);
        SceneManager::Register(name, [this](Scene& scene) {
            object = scene.CreateGameObject("Effect");
            object->transform().SetLocalPosition({3, -2, 0});
            system = object->AddComponent<ParticleSystem>();
            system->burstCount = 20;
            system->duration = 0.1f;
            system->startLifetimeMin = 0.5f;
            system->startLifetimeMax = 0.5f;
            system->startSpeedMin = 2;
            system->startSpeedMax = 2;
            system->startSizeMin = 0.3f;
            system->startSizeMax = 0.3f;
            system->startColor = {1, 0.5f, 0, 0.8f};
        });
        SceneManager::LoadSceneAsync(name);
        app->StepFrames(2);
        // The builder runs during the two frames above, not in the load call. Stopping here avoids
        // a null pointer in the test body.
        ASSERT_NE(system, nullptr);
    }

    std::unique_ptr<App> app;
    GameObject* object = nullptr;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, ABurstIsSpreadOverItsDurationAndEmitsItsCount) {
    EXPECT_FALSE(system->HasParticles());
    system->Play();
    EXPECT_TRUE(system->IsPlaying());
    // A quarter of the 0.1 s duration, so only part of the 20 particles is out.
    app->Step(0.025f);
    std::size_t early = system->Particles().size();
    EXPECT_GT(early, 0u);
    EXPECT_LT(early, 20u);
    // Now at 0.275 s: emission is over, but no particle has reached its lifetime of 0.5 s, so all
    // 20 can be counted.
    app->StepFrames(10, 0.025f);
    EXPECT_EQ(system->Particles().size(), 20u);
    EXPECT_FALSE(system->IsPlaying());
    for (const auto& p : system->Particles()) {
        EXPECT_FLOAT_EQ(p.size, 0.3f);
        EXPECT_FLOAT_EQ(p.lifetime, 0.5f);
        EXPECT_NEAR(p.velocity.XY().Length(), 2.0f, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, ParticlesStartAtTheObjectMoveFadeAndDie) {
    // With no duration the whole burst comes out in the first step.
    system->duration = 0;
    system->Play();
    app->Step(0.01f);
    ASSERT_EQ(system->Particles().size(), 20u);
    for (const auto& p : system->Particles()) {
        Vec3 offset = p.position - Vec3(3, -2, 0);
        EXPECT_LT(offset.XY().Length(), 0.05f);
        EXPECT_NEAR(p.color.r, 1.0f, 1e-6f);
    }
    app->StepFrames(10, 0.02f);  // 0.21 s
    for (const auto& p : system->Particles()) {
        Vec3 offset = p.position - Vec3(3, -2, 0);
        EXPECT_NEAR(offset.XY().Length(), 2.0f * p.age, 0.05f);
        // Alpha falls in a straight line from the start value: at an age of 0.21 s it is 0.8 * (1
        // - 0.42) = 0.464.
        EXPECT_NEAR(p.color.a, 0.8f * (1.0f - p.age / 0.5f), 1e-3f);
    }
    app->StepFrames(20, 0.02f);  // past the lifetime
    EXPECT_TRUE(system->Particles().empty());
    EXPECT_FALSE(system->HasParticles());
    EXPECT_TRUE(object->ActiveSelf());
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    system->duration = 0;
    system->startSpeedMin = system->startSpeedMax = 0;
    system->gravity = 10;
    system->Play();
    // After 0.2 s the fall is about 0.5 * 10 * 0.2 * 0.2 = 0.2 units, well past the 0.1 asked for
    // below. With no start speed, x must not change.
    app->StepFrames(20, 0.01f);
    ASSERT_FALSE(system->Particles().empty());
    for (const auto& p : system->Particles()) {
        EXPECT_LT(p.position.y, -2.0f - 0.1f);
        EXPECT_NEAR(p.position.x, 3.0f, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, APooledEffectDeactivatesItsObjectWhenDone) {
    system->deactivateWhenDone = true;
    system->Play();
    // At 0.5 s the last particles, born near 0.1 s, are still alive, so the object has to stay
    // active until about 0.6 s.
    app->StepFrames(10, 0.05f);
    EXPECT_TRUE(object->ActiveSelf());
    app->StepFrames(10, 0.05f);
    EXPECT_FALSE(object->ActiveSelf());
    // Taken from the pool again, it plays once more.
    object->SetActive(true);
    system->Play();
    app->Step(0.05f);
    EXPECT_TRUE(system->HasParticles());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndCanClear) {
    system->loop = true;
    system->Play();
    // 1.5 s is many times the duration; only loop keeps the system playing.
    app->StepFrames(30, 0.05f);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_FALSE(system->Particles().empty());
    // With false, emission ends but living particles stay; with true they are removed at once.
    system->Stop(false);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FALSE(system->Particles().empty());
    system->Stop(true);
    EXPECT_TRUE(system->Particles().empty());
}

TEST_F(ParticleSystemTest, AShapeRadiusSpreadsTheStartPositions) {
    system->duration = 0;
    system->shapeRadius = 1;
    // Without speed, the distance from the object is the start offset alone.
    system->startSpeedMin = system->startSpeedMax = 0;
    system->Play();
    app->Step(0.001f);
    float farthest = 0;
    for (const auto& p : system->Particles()) {
        float d = (p.position - Vec3(3, -2, 0)).XY().Length();
        EXPECT_LE(d, 1.0001f);
        farthest = std::max(farthest, d);
    }
    // Guards against all particles starting at the centre, which would pass the upper limit too.
    EXPECT_GT(farthest, 0.3f);
}

}  // namespace

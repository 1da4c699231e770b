#pragma once
// A headless App (no renderer, in-memory store) with one empty scene loaded and active, for
// tests of components that need objects, frames and game time.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/App.h"
#include "Engine/Prefs.h"
#include "Engine/SceneManager.h"

namespace Tolvar::Tests {

class HeadlessScene : public ::testing::Test {
  protected:
    static constexpr const char* SceneName = "CoreTestScene";
    static constexpr const char* OtherSceneName = "CoreTestOtherScene";
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override {
        app = std::make_unique<Engine::App>();
        for (const char* name : {SceneName, OtherSceneName}) {
            if (!Engine::SceneManager::IsRegistered(name)) {
                Engine::SceneManager::Register(name, [](Engine::Scene&) {});
            }
        }
        LoadSingle(SceneName);
    }

    void TearDown() override { app.reset(); }

    void LoadSingle(const std::string& name) {
        auto op = Engine::SceneManager::LoadSceneAsync(name);
        ASSERT_TRUE(app->StepUntil([&] { return op->IsDone(); }, 2.0f)) << name;
        Engine::SceneManager::SetActiveScene(name);
    }

    std::unique_ptr<Engine::App> app;
};

}  // namespace Tolvar::Tests

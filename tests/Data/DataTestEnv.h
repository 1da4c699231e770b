#pragma once
// A fresh in-memory store, a seeded generator, the configuration of 40 authored levels and
// GameData as at program start, with the assets pointed at a folder of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Configs/GameConfigSO.h"
#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/Prefs.h"
#include "Engine/ProcessState.h"
#include "Engine/Random.h"
#include "Support/TempFolder.h"
#include "Utils/DataUtils/LevelsData.h"

namespace Tolvar::Tests {

class DataTestEnv : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::ProcessState::Reset();
        app = std::make_unique<Engine::App>();
        Engine::Prefs::DeleteAll();
        Engine::Random::Seed(20240611);
        savedRoots = Engine::Assets::Roots();
        std::filesystem::create_directories(assetDir / "config");
        Engine::Assets::SetRoots({assetDir});
        Config::GameConfigSO config;
        config.numOfLevels = 40;
        Config::GameConfigSO::SetActive(config);
    }

    void TearDown() override {
        app.reset();
        Engine::ProcessState::Reset();
        Engine::Assets::SetRoots(savedRoots);
    }

    void WriteAsset(const std::string& relative, const std::string& text) {
        std::ofstream(assetDir / relative, std::ios::binary) << text;
    }

    static void SetNumOfLevels(int count) {
        Config::GameConfigSO config;
        config.numOfLevels = count;
        Config::GameConfigSO::SetActive(config);
    }

    // A catalogue whose records have the ids 0 .. count - 1, so a position is also an id.
    static LevelsData Catalogue(int count) {
        LevelsData catalogue;
        for (int id = 0; id < count; ++id) catalogue.AddNewLevel(id);
        return catalogue;
    }

    std::unique_ptr<Engine::App> app;
    std::vector<std::filesystem::path> savedRoots;
    TestSupport::TempFolder assetDir{"lumora-data-test"};
};

}  // namespace Tolvar::Tests

/*
 * Lookups by id and the list of ids both scan one shared LevelsData, read from the source tree on
 * first use.
 */
#pragma once
// The shipped catalogue, parsed once, for tests that play or search its levels.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GamePlay/Rules/LevelLayout.h"
#include "Utils/DataUtils/LevelsData.h"

namespace Tolvar::Tests {

inline const LevelsData& Catalogue() {
    // A function-local static: the first call runs the lambda, later calls get the same object, so
    // returned references stay valid between tests.
    static const LevelsData data = [] {
        std::ifstream in(std::string(LUMORA_SOURCE_DIR) + "/assets/lumora_levels.txt");
        std::stringstream text;
        text << in.rdbuf();
        LevelsData loaded;
        loaded.LoadFromText(text.str());
        return loaded;
    }();
    return data;
}

inline LevelLayout CatalogueLevel(int id) {
    for (const LevelData& level : Catalogue().ListLevelData()) {
        if (level.Id() == id) return LevelLayout::FromLevel(level);
    }
    // Non-fatal: the test is marked failed but continues with an empty layout.
    ADD_FAILURE() << "no level " << id;
    return {};
}

// Keeps catalogue order; parameterised suites call it before any test runs.
inline std::vector<int> CatalogueIds() {
    std::vector<int> ids;
    for (const LevelData& level : Catalogue().ListLevelData()) ids.push_back(level.Id());
    return ids;
}

}  // namespace Tolvar::Tests

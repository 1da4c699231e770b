#pragma once
// Small hand-made boards for the level tool's tests, written as catalogue records.

#include <gtest/gtest.h>

#include <string>

#include "GamePlay/Rules/LevelLayout.h"
#include "Utils/DataUtils/LevelsData.h"

inline LevelLayout LayoutOf(const std::string& record) {
    LevelsData data;
    data.LoadFromText(record);
    EXPECT_EQ(data.ListLevelData().size(), 1u) << record;
    EXPECT_TRUE(data.Diagnostics().empty()) << record;
    if (data.ListLevelData().empty()) return {};
    return LevelLayout::FromLevel(data.ListLevelData()[0]);
}

#pragma once
// A level as the tools handle it: the record's numbers in plain, writable form, so that mirrored
// variants and generated boards can be built without touching the catalogue's records.

#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Utils/DataUtils/BlockInput.h"
#include "Utils/DataUtils/LevelData.h"

struct LevelLayout {
    int id = 0;
    int rows = 6;
    int cols = 6;
    int timer = 300;
    std::vector<BlockInput> entries;
    std::vector<Engine::Int2> teleports;

    static LevelLayout FromLevel(const LevelData& level);
    // One catalogue record, "id|cols|rows|timer|entries|teleports@".
    std::string ToRecord() const;
};

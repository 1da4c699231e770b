/*
 * Copies a level's numbers into an editable layout and joins a layout's numbers back into one line
 * of record text.
 */
#include "LevelLayout.h"

LevelLayout LevelLayout::FromLevel(const LevelData& level) {
    LevelLayout layout;
    layout.id = level.Id();
    // The map size holds columns in x and rows in y, the reverse of a hint cell's (row, column)
    // order.
    layout.cols = level.MapSize().x;
    layout.rows = level.MapSize().y;
    layout.timer = level.Timer();
    layout.entries = level.ListBlockInputs();
    layout.teleports = level.ListTeleportGroups();
    return layout;
}

std::string LevelLayout::ToRecord() const {
    std::string text = std::to_string(id) + "|" + std::to_string(cols) + "|" +
                       std::to_string(rows) + "|" + std::to_string(timer) + "|";
    for (size_t i = 0; i < entries.size(); ++i) {
        const BlockInput& e = entries[i];
        // Separators go only between items, so an empty list leaves an empty field: a default
        // layout gives 0|6|6|300||@.
        if (i > 0) text += ";";
        text += std::to_string(e.coordX) + "," + std::to_string(e.coordY) + "," +
                std::to_string(e.typeNum) + "," + std::to_string(e.directionNum) + "," +
                std::to_string(e.colorNum);
    }
    text += "|";
    for (size_t i = 0; i < teleports.size(); ++i) {
        if (i > 0) text += ";";
        text += std::to_string(teleports[i].x) + "," + std::to_string(teleports[i].y);
    }
    text += "@";
    return text;
}

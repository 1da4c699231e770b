#pragma once
// What the catalogue parser dropped, for tools; the game itself drops silently.

#include <string>

struct LevelDiagnostic {
    int levelId = -1;     // the record's id, or the piece index when the id is unreadable
    std::string field;    // "id", "width", "height", "timer", "blocks", "teleports", "record"
    std::string text;     // the text found
    std::string message;  // what was dropped and why
};

#pragma once
// Builds the "DailyPopup" scene: the daily screen's widgets, declared with the screen kit.

#include "Engine/Scene.h"

namespace Tolvar::Daily {

class DailyScreen {
  public:
    static void Build(Engine::Scene& scene);
};

}  // namespace Tolvar::Daily

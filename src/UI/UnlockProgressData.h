#pragma once
// The unlock range that matched a won level, copied from its configuration entry.

#include <string>

#include "Configs/UnlockProgressSO.h"
#include "Engine/Sprite.h"

namespace Tolvar::UI {

class UnlockProgressData {
  public:
    explicit UnlockProgressData(const Config::UnlockProgressSO& so);

    int levelStart = 0;
    int levelEnd = 0;
    int levelCount = 0;
    std::string textTitle;
    std::string textDes;
    Engine::Sprite spriteThumb;
};

}  // namespace Tolvar::UI

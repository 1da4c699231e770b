/*
 * Copies the entry's fields and derives levelCount as the difference of the two levels: start 5
 * and end 10 give 5.
 */
#include "UI/UnlockProgressData.h"

namespace Tolvar::UI {

UnlockProgressData::UnlockProgressData(const Config::UnlockProgressSO& so)
    : levelStart(so.levelStart),
      levelEnd(so.levelEnd),
      levelCount(so.levelEnd - so.levelStart),
      textTitle(so.textTitle),
      textDes(so.textDes),
      spriteThumb(so.spriteThumb) {}

}  // namespace Tolvar::UI

#pragma once
// The board's history made a step: true for a redo, false for an undo. Raised after the step
// is accepted (a refused press raises nothing), once per step, while the turn back is still
// running. Each step costs what a press costs wherever presses are counted.

#include "Core/ATolvEvent.h"

namespace Tolvar::Undo {

class HistoryStepEvent : public Core::ATolvEvent<bool> {
  public:
    HistoryStepEvent() = default;
};

}  // namespace Tolvar::Undo

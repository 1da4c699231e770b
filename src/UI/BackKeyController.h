#pragma once
// Hands each press of the back key to the topmost screen or popup that answers it. Lives with
// the app-wide managers, so one press is handled once whatever scenes are loaded.

#include "Engine/Component.h"

namespace Tolvar::UI {

class IBackKeyHandler;

class BackKeyController : public Engine::Component {
  public:
    // The active handler that stands highest (the last one found on a tie), or null.
    static IBackKeyHandler* TopHandler();

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Tolvar::UI

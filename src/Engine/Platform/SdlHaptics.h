#pragma once
// Vibration through SDL's haptic rumble when the machine has a haptic device; nothing otherwise.

#include "Engine/IHapticsBackend.h"
#include "Engine/Platform/SdlHandle.h"

namespace Engine::Platform {

class SdlHaptics : public IHapticsBackend {
  public:
    SdlHaptics() = default;
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    // Looks for a device once; Pop and Vibrate call it when nobody did.
    void Init() override;
    void Pop() override;
    void Vibrate(int milliseconds) override;
    bool HasDevice() const { return haptic_ != nullptr; }

  private:
    void Rumble(float strength, int milliseconds);

    bool initialised_ = false;
    bool subsystem_ = false;
    SdlHandle::Haptic haptic_;
};

}  // namespace Engine::Platform

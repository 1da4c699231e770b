#pragma once

namespace Engine {

// Device vibration of the running App (silently nothing without a device).
class Haptics {
  public:
    static void Init();
    static void Pop();
    static void Vibrate(int milliseconds);
};

}  // namespace Engine

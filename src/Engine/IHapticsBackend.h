#pragma once

namespace Engine {

class IHapticsBackend {
  public:
    virtual ~IHapticsBackend() = default;
    virtual void Init() = 0;
    virtual void Pop() = 0;  // a short pop
    virtual void Vibrate(int milliseconds) = 0;
};

}  // namespace Engine

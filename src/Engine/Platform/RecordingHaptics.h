#pragma once
// A vibration backend for tests: records every call, in order.

#include <vector>

#include "Engine/IHapticsBackend.h"

namespace Engine::Platform {

class RecordingHaptics : public IHapticsBackend {
  public:
    enum class Call { Init, Pop, Vibrate };
    struct Entry {
        Call call = Call::Pop;
        int milliseconds = 0;  // Vibrate only
    };

    std::vector<Entry> calls;

    void Init() override { calls.push_back({Call::Init, 0}); }
    void Pop() override { calls.push_back({Call::Pop, 0}); }
    void Vibrate(int milliseconds) override { calls.push_back({Call::Vibrate, milliseconds}); }

    int Count(Call call) const;
    void Clear() { calls.clear(); }
};

}  // namespace Engine::Platform

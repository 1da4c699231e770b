#pragma once
// Frame time, fixed step and game time of the running App (simulated in tests).

namespace Engine {

class Time {
public:
    static float DeltaTime();       // seconds of the current frame (the fixed step inside FixedUpdate)
    static float FixedDeltaTime();  // 0.02
    static double GameTime();       // seconds of game time since the App started
    static long FrameCount();
};

}  // namespace Engine

#pragma once
// Frame time, fixed step and game time of the running App (simulated in tests).

namespace Engine {

class Time {
  public:
    static float DeltaTime();  // seconds of the current frame (the fixed step inside FixedUpdate)
    static float FixedDeltaTime();  // 0.02
    static double GameTime();       // seconds of game time since the App started
    static long FrameCount();

    // The real-time loop sleeps while nothing is due. Waits, tweens, particles and skeleton
    // animations keep it going by themselves; a component that animates in Update or
    // FixedUpdate asks for its frames here, in each frame it runs. A request holds for the frame
    // it is made in; simulated frames (App::Step) do not depend on it.
    // A frame as soon as the frame rate allows.
    static void RequestFrame();
    // A frame no later than `gameTime`. With `period` > 0 the moment moves on to the next
    // multiple of it, so that animations of one rate change on the same frames and share one
    // wake-up.
    static void RequestFrameAt(double gameTime, double period = 0);
};

}  // namespace Engine

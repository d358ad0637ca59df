// Frame time. The world advances it at the start of every frame.
#pragma once

namespace pp {

struct TimeState {
    float deltaTime = 0;  // this frame's step, capped at maximumDeltaTime
    float unscaledDeltaTime = 0;
    double time = 0;  // game time since the world started
    double unscaledTime = 0;
    int frameCount = 0;  // frames begun so far
    float maximumDeltaTime = 1.f / 3.f;
    float timeScale = 1;
};

// Static access to the current world's time, as game code reads it.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float s);
    // Seconds since the process started, from the wall clock.
    static float realtimeSinceStartup();
};

}  // namespace pp

#pragma once

namespace engine {

/// Clocks of one world. Game time is scaled by `timeScale`; unscaled time is not.
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 1.0f / 60.0f;
    /// A frame longer than this (a stall) counts as this long.
    float maximumDeltaTime = 0.1f;
    long long frameCount = 0;
    bool inFixedStep = false;
};

/// Static access to the current world's clocks, for gameplay code.
class Time {
public:
    /// Scaled seconds of this frame (the fixed step inside FixedUpdate).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    /// Game seconds since start; > 0 from the first frame on.
    static double GameTime();
    static double UnscaledTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static long long FrameCount();
};

} // namespace engine

#pragma once
// Frame time of the running player (zeros when none runs).
namespace engine {

struct TimeState {
    float deltaTime = 0;          // scaled
    float unscaledDeltaTime = 0;
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    unsigned long long frameCount = 0;
    float timeScale = 1;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static unsigned long long FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
};

}  // namespace engine

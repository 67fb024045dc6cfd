#pragma once
// Start-up settings (graphics by device class, drag threshold, number formatting) and the load-time
// counter: a background thread that adds 10 every 10 ms while the app is in the foreground.
#include <atomic>
#include <thread>

namespace game {

class LauncherDefine {
public:
    static constexpr float AndroidTransitionTime = 0.4f;

    static void Init();
    static void SetGraphic();
    static void SetPixelDragThreshold();
    static void SetScreenResolution();
    // The width rule for devices that are not high class: above 720 -> 720, 641..720 -> 640, else as is;
    // the height keeps the aspect (truncated).
    static void ComputeScreenResolution(int w, int h, int* newW, int* newH);
    // 1 % of the smaller side, truncated.
    static int DragThresholdFor(int w, int h);

    static void StarTimeThread();
    static void StopTimeThread();
    static void PauseTimeThread(bool isPause) { _threadPause = isPause; }
    static int LoadTime() { return _loadTime.load(); }
    static void SetLoadTime(int ms) { _loadTime = ms; }
    static bool ThreadRunning() { return _threadRun.load(); }

private:
    static inline std::atomic<int> _loadTime{0};
    static inline std::atomic<bool> _threadRun{false};
    static inline std::atomic<bool> _threadPause{false};
    // Joins itself when the process ends, so a quit before start-up finished still exits cleanly.
    static inline std::jthread _thread;
};

}  // namespace game

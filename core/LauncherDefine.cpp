/*
 * Sets up frame rate, touch and drag handling and the locale, and runs a background counter of
 * load time. Init does the first part and skips what needs a player when there is none.
 * StarTimeThread and StopTimeThread bracket the counter and share _threadRun and _loadTime with
 * its thread.
 */
#include "core/LauncherDefine.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <locale>

#include "core/D.h"
#include "engine/loop/Player.h"
#include "engine/ui/EventSystem.h"
#include "platform/device/DeviceDefine.h"

namespace game {

void LauncherDefine::Init() {
    SetGraphic();
    SetPixelDragThreshold();
    // Number and date formatting of the whole game: the classic locale writes numbers as "en-US" does.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
}

void LauncherDefine::SetGraphic() {
    engine::Player* player = engine::Player::Current();
    if (player) player->Input().SetMultiTouchEnabled(false);
    DeviceLevel level = DeviceDefine::GetDeviceLevel();
    engine::Log::Info(D::SafeFormat("[Launcher] DeviceLevel={0}", static_cast<int>(level)));
    if (!player) return;
    if (level == DeviceLevel::High) {
        player->SetTargetFrameRate(60);
    } else {
        player->SetTargetFrameRate(30);
        SetScreenResolution();
    }
}

// Widths above 720 become 720, those from 641 to 720 become 640, smaller ones stay, and the height
// follows in proportion: 1440x2880 gives 720x1440. A width of 0 or less returns h unchanged, which
// avoids dividing by zero.
void LauncherDefine::ComputeScreenResolution(int w, int h, int* newW, int* newH) {
    int width = w;
    if (w > 720)
        width = 720;
    else if (w > 640)
        width = 640;
    *newW = width;
    *newH = w > 0 ? static_cast<int>(static_cast<double>(h) / w * width) : h;
}

void LauncherDefine::SetScreenResolution() {
    engine::Player* player = engine::Player::Current();
    if (!player) return;
    int w = 0, h = 0;
    ComputeScreenResolution(player->ScreenWidth(), player->ScreenHeight(), &w, &h);
    // A desktop window keeps its size: the rule is a phone's render resolution, logged for the record.
    engine::Log::Info(D::SafeFormat("[Launcher] Screen resolution {0}x{1}", w, h));
}

// One hundredth of the shorter side, rounded down: 1080x1920 gives 10.
int LauncherDefine::DragThresholdFor(int w, int h) {
    return static_cast<int>(std::min(w, h) * 0.01);
}

void LauncherDefine::SetPixelDragThreshold() {
    engine::Player* player = engine::Player::Current();
    if (!player) return;
    if (engine::EventSystem* events = engine::EventSystem::CurrentOf(player))
        events->pixelDragThreshold = DragThresholdFor(player->ScreenWidth(), player->ScreenHeight());
}

void LauncherDefine::StarTimeThread() {
    if (_threadRun) return;
    if (_thread.joinable()) _thread.join();  // a previous counter that has been told to stop
    _loadTime = 0;
    _threadRun = true;
    _threadPause = false;
    _thread = std::jthread([](std::stop_token stop) {
        // The stop token ends the loop when the jthread is destroyed without StopTimeThread; its
        // destructor joins, and with _threadRun alone it would wait forever.
        while (_threadRun && !stop.stop_requested()) {
            if (!_threadPause) _loadTime += 10;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

void LauncherDefine::StopTimeThread() {
    _threadRun = false;
    // After the join the counter thread no longer writes _loadTime, so the count holds until the
    // next start.
    if (_thread.joinable()) _thread.join();
}

}  // namespace game

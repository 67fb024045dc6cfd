#pragma once
// The ad SDK bridge's own debug lines, on until the SDK is started with its show-log flag.
#include <string_view>

#include "core/D.h"

namespace game::ADSDKv3 {

class AdLog {
public:
    static constexpr const char* TAG = "ADSDK";
    static inline bool isDebug = true;

    static void SetLog(bool on) { isDebug = on; }
    template <class... Args>
    static void Log(std::string_view content, Args&&... args) {
        if (!isDebug) return;
        std::string text;
        if constexpr (sizeof...(Args) == 0)
            text = std::string(content);
        else
            text = D::SafeFormat(content, std::forward<Args>(args)...);
        engine::Log::Info(fmt::format("[{0}]: {1}", TAG, text));
    }
};

}  // namespace game::ADSDKv3

#include "platform/deeplink/DeepLinkingMgr.h"

#include <regex>

#include "core/D.h"
#include "engine/native/NativeBridge.h"

namespace game {
namespace {

struct Uri {
    std::string scheme, host;
};

// Absolute URIs only: a scheme, "://", and a host.
bool ParseAbsolute(const std::string& text, Uri* out) {
    static const std::regex form(R"(^([A-Za-z][A-Za-z0-9+.\-]*)://([^/?#:]*))");
    std::smatch m;
    if (!std::regex_search(text, m, form)) return false;
    out->scheme = m[1];
    out->host = m[2];
    return true;
}

}  // namespace

DeepLinkingMgr* DeepLinkingMgr::Create() {
    if (Inst) return Inst;
    Inst = new DeepLinkingMgr();
    Inst->Init();
    return Inst;
}

void DeepLinkingMgr::Release() {
    delete Inst;
    Inst = nullptr;
}

std::string DeepLinkingMgr::AbsoluteURL() {
    return engine::native::AsString(engine::native::NativeBridge::CallStatic("engine.Application", "absoluteURL"));
}

void DeepLinkingMgr::Init() {
    std::string url = AbsoluteURL();
    if (!url.empty()) OnColdStartDeepLinkActivated(url);
    IsInited = true;
}

void DeepLinkingMgr::OnColdStartDeepLinkActivated(const std::string& url) {
    Uri uri;
    if (ParseAbsolute(url, &uri) && uri.scheme == "todo" && uri.host == "activity") {
        IsLaunchedByDeeplink = true;
        StartActivity(url);
    } else {
        D::Error("[ProcessDeepLinkMgr]: unsupported link: " + url);
        IsLaunchedByDeeplink = false;
    }
}

std::string DeepLinkingMgr::StartActivity(const std::string& uri) {
    size_t first = uri.find('?');
    if (first == std::string::npos) return {};
    size_t second = uri.find('?', first + 1);
    std::string target = uri.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    // Known targets ("butterfly", "todo") have no action attached yet.
    return target;
}

void DeepLinkingMgr::EndDeepLink() {
    if (!IsDeepLinking) return;
    auto cb = std::move(_deepLinkCallback);
    _deepLinkCallback = nullptr;
    IsDeepLinking = false;
    if (cb) cb();
}

void DeepLinkingMgr::ResetDeepLink() {
    if (!IsDeepLinking) return;
    _deepLinkCallback = nullptr;
    IsDeepLinking = false;
}

void DeepLinkingMgr::ExecuteDeepLinkCallback() {
    auto cb = std::move(_deepLinkCallback);
    _deepLinkCallback = nullptr;
    if (cb) cb();
}

void DeepLinkingMgr::OnApplicationEnter() { IsLaunchedByDeeplink = !AbsoluteURL().empty(); }

}  // namespace game

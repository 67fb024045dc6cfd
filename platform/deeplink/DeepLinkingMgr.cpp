/*
 * Checks the link the app was launched with and sets up a receiver for links that arrive later.
 * Create makes the single manager and runs Init, which parses the launch URL, builds the receiver
 * node and then gives its name to the native side. Separately, the manager holds one callback and
 * a flag for a deep link in progress, which the End, Reset and Execute methods treat differently.
 */
#include "platform/deeplink/DeepLinkingMgr.h"

#include <uriparser/Uri.h>

#include "core/D.h"
#include "engine/loop/Player.h"
#include "engine/native/NativeBridge.h"
#include "engine/object/Node.h"

namespace game {
// Parsing alone is not enough: relative text such as "activity?x" is valid for the parser but has
// no scheme, so it is rejected by the later check. `error` may be null when the caller does not
// need the reason.
std::optional<AbsoluteUri> AbsoluteUri::Parse(const std::string& text, std::string* error) {
    UriUriA uri;
    const char* errorPos = nullptr;
    const char* first = text.data();
    if (uriParseSingleUriExA(&uri, first, first + text.size(), &errorPos) != URI_SUCCESS) {
        if (error) *error = "Invalid URI: not a URI from position " + std::to_string(errorPos ? errorPos - first : 0);
        return std::nullopt;
    }
    // A part that the URI lacks has null pointers, which must not reach the string constructor.
    auto range = [](const UriTextRangeA& r) {
        return r.first && r.afterLast ? std::string(r.first, r.afterLast) : std::string();
    };
    // The parts are copied into strings before the parser's members are freed, as the ranges must
    // not be read after that.
    AbsoluteUri out{range(uri.scheme), range(uri.hostText)};
    uriFreeUriMembersA(&uri);
    if (out.scheme.empty()) {
        if (error) *error = "Invalid URI: The format of the URI could not be determined.";
        return std::nullopt;
    }
    return out;
}

bool DeepLinkReceiver::OnNativeMessage(std::string_view method, const std::string& arg) {
    if (method != "OnDeepLinkActivated") return false;
    // The message counts as handled even when the manager has already been released.
    if (DeepLinkingMgr::Inst) DeepLinkingMgr::Inst->OnDeepLinkActivated(arg);
    return true;
}

DeepLinkingMgr* DeepLinkingMgr::Create() {
    if (Inst) return Inst;
    Inst = new DeepLinkingMgr();
    Inst->Init();
    return Inst;
}

void DeepLinkingMgr::Release() {
    // The node has to go first, because its handle is a member of the manager deleted next. The
    // handle gives null if the node no longer exists.
    if (Inst)
        if (engine::Node* node = Inst->_receiver.Get()) node->Destroy();
    delete Inst;
    Inst = nullptr;
}

std::string DeepLinkingMgr::AbsoluteURL() {
    return engine::native::AsString(engine::native::NativeBridge::CallStatic("engine.Application", "absoluteURL"));
}

void DeepLinkingMgr::Init() {
    std::string url = AbsoluteURL();
    if (!url.empty()) OnColdStartDeepLinkActivated(url);
    if (engine::Player* player = engine::Player::Current()) {
        engine::Node* node = player->GetScene().CreateNode(DeepLinkReceiver::ObjectName);
        node->AddComponent<DeepLinkReceiver>();
        _receiver = node;
    }
    // Comes after the node is created, so the name already leads to a receiver when the native
    // side learns it.
    engine::native::NativeBridge::CallStatic("engine.Application", "setDeepLinkReceiver",
                                             {std::string(DeepLinkReceiver::ObjectName)});
    IsInited = true;
}

void DeepLinkingMgr::OnColdStartDeepLinkActivated(const std::string& url) {
    // The link is outside input: it is only compared and logged as plain text.
    std::string error;
    auto uri = AbsoluteUri::Parse(url, &error);
    if (!uri) {
        D::Error("[ProcessDeepLinkMgr]: error on OnColdStartDeepLinkActivated, " + error + ", url: " + url);
        IsLaunchedByDeeplink = false;
        return;
    }
    if (uri->scheme == "todo" && uri->host == "activity") {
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
    // The callback is moved out and the state cleared before it runs, so it can set up a new deep
    // link without having that wiped afterwards.
    auto cb = std::move(_deepLinkCallback);
    _deepLinkCallback = nullptr;
    IsDeepLinking = false;
    if (cb) cb();
}

// Ends the deep link like EndDeepLink, but discards the callback without running it.
void DeepLinkingMgr::ResetDeepLink() {
    if (!IsDeepLinking) return;
    _deepLinkCallback = nullptr;
    IsDeepLinking = false;
}

// Runs the callback at most once, whatever IsDeepLinking says, and leaves that flag unchanged.
void DeepLinkingMgr::ExecuteDeepLinkCallback() {
    auto cb = std::move(_deepLinkCallback);
    _deepLinkCallback = nullptr;
    if (cb) cb();
}

void DeepLinkingMgr::OnApplicationEnter() { IsLaunchedByDeeplink = !AbsoluteURL().empty(); }

}  // namespace game

/*
 * Turns each push operation into one static call on the Java helper, choosing the Java method by
 * its name as a string. Nothing is kept on this side, and only the permission query reads a value
 * back. These names must match the Java methods exactly, since the C++ compiler cannot check them.
 */
#include "platform/push/AndroidPushBridge.h"

#include "engine/native/NativeBridge.h"

namespace game {
namespace {

engine::native::Value Call(const std::string& method, const engine::native::Args& args = {}) {
    return engine::native::NativeBridge::CallStatic(AndroidPushBridge::JavaClassName, method, args);
}

}  // namespace

void AndroidPushBridge::Init() {
    Call("init");
}
void AndroidPushBridge::SetNelvar(const std::string& id) {
    Call("initNelvar", {id});
}
void AndroidPushBridge::SetPushActive(bool active) {
    Call("enablePush", {active});
}
void AndroidPushBridge::AddMultiLocalPush(const std::vector<NotificationData>& list) {
    // The whole list crosses in one call as a single JSON string, so the Java side needs no list
    // or object conversion.
    Call("addMultiLocalPush", {NotificationData::ListToJson(list)});
}
void AndroidPushBridge::RemoveAllLocalPush() {
    Call("removeAllLocalPush");
}
bool AndroidPushBridge::IsPermissionEnabled() {
    return engine::native::AsBool(Call("isPermissionEnabled"));
}
// Both overloads call the same Java name and differ only in their arguments: five strings here, an
// int and a string below.
void AndroidPushBridge::RequestPermission(const std::string& titleText, const std::string& contentText,
                                          const std::string& cancelText, const std::string& confirmText,
                                          const std::string& position) {
    Call("requestPushPermission", {titleText, contentText, cancelText, confirmText, position});
}
void AndroidPushBridge::RequestPermission(int type, const std::string& position) {
    Call("requestPushPermission", {type, position});
}

}  // namespace game

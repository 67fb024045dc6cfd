/*
 * Keeps the latest attribution result and hands it to one pair of listeners, whichever comes
 * first. Incoming data is parsed, stored and passed on; a listener set later gets the stored
 * values from SetListener. All state is static, so the whole process shares it.
 */
#include "platform/analytics/AFConversionDataListener.h"

#include "platform/analytics/AnalyticsEngineHelper.h"
#include "platform/analytics/AnalyticsLog.h"

namespace game::Platform::Analyze {

void AFConversionDataListener::Init(const std::string& afData) {
    AnalyticsEngineHelper::Create();
    SetupAfSuccessData(afData);
}

void AFConversionDataListener::SetupAfSuccessData(const std::string& data) {
    if (data.empty()) return;
    std::string error;
    auto json = engine::JsonUtil::ParseBounded(data, {1u << 20, 16}, &error);
    if (!json || !json->is_object()) {
        AnalyticsLog::Error("Conversion data is not a JSON object: " + (json ? std::string("wrong kind") : error));
        return;
    }
    // Stored before the call, so data that arrives with no listener set waits for SetListener.
    _savedData = std::move(*json);
    CallSuccess(*_savedData);
}

void AFConversionDataListener::SetupAfFailData(const std::string& data) {
    _failData = data;
    CallFail(_failData);
}

void AFConversionDataListener::SetListener(SuccessAction action, FailAction failAction) {
    _action = std::move(action);
    _failAction = std::move(failAction);
    // Success is replayed before failure, and both can fire, because storing one doesn't clear the
    // other.
    if (_savedData && !_savedData->empty()) CallSuccess(*_savedData);
    if (!_failData.empty()) CallFail(_failData);
}

void AFConversionDataListener::CallSuccess(const engine::Json& data) {
    if (!_action) return;
    // A std::exception from the listener stops here, so in SetListener a throwing success action
    // doesn't prevent the failure replay.
    try {
        _action(data);
    } catch (const std::exception& e) {
        AnalyticsLog::Error(std::string("Conversion data listener failed: ") + e.what());
    }
}

void AFConversionDataListener::CallFail(const std::string& info) {
    if (!_failAction) return;
    try {
        _failAction(info);
    } catch (const std::exception& e) {
        AnalyticsLog::Error(std::string("Conversion failure listener failed: ") + e.what());
    }
}

void AFConversionDataListener::ResetForTests() {
    _savedData.reset();
    _failData.clear();
    _action = nullptr;
    _failAction = nullptr;
}

}  // namespace game::Platform::Analyze

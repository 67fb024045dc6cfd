#pragma once
// The install's attribution as the native analytics SDK delivers it: cached at start-up, then possibly
// again (or for the first time) later as a message. The last data and the last failure are kept and
// replayed to a new listener.
#include <functional>
#include <optional>
#include <string>

#include "engine/io/Json.h"

namespace game::Platform::Analyze {

class AFConversionDataListener {
public:
    using SuccessAction = std::function<void(const engine::Json& data)>;
    using FailAction = std::function<void(const std::string& info)>;

    // At package start: makes the helper object and takes the SDK's cached text as a success.
    static void Init(const std::string& afData);
    // Empty text is ignored; anything but a JSON object is logged and changes nothing.
    static void SetupAfSuccessData(const std::string& data);
    static void SetupAfFailData(const std::string& data);
    // Replaces both listeners and replays the stored data (when it has entries) and failure (when not empty).
    static void SetListener(SuccessAction action, FailAction failAction);
    // The last data received, absent until then.
    static const std::optional<engine::Json>& GetData() { return _savedData; }
    static void ResetForTests();

private:
    static void CallSuccess(const engine::Json& data);
    static void CallFail(const std::string& info);

    static inline std::optional<engine::Json> _savedData;
    static inline std::string _failData;
    static inline SuccessAction _action;
    static inline FailAction _failAction;
};

}  // namespace game::Platform::Analyze

#pragma once
// Polls once a second whether a placement's ad is available, for an offer page that shows its button
// only then. The page calls Request every frame.
#include <functional>
#include <memory>
#include <string>

namespace game {

class RequestAdUtils {
public:
    static constexpr float Interval = 1.0f;
    using Callback = std::function<void(bool)>;

    RequestAdUtils(std::string placementId, std::string positionId, Callback callBack);
    ~RequestAdUtils();
    RequestAdUtils(const RequestAdUtils&) = delete;
    RequestAdUtils& operator=(const RequestAdUtils&) = delete;

    void BeginRequest();
    void StopRequest() { _canRequest = false; }
    // `deltaTime` defaults to the frame's time.
    void Request();
    void Request(float deltaTime);

    bool IsRequesting() const { return _requesting; }
    bool IsAdReady() const { return _adIsReady; }

private:
    void OnAnswer(bool ready);

    std::string _placementId;
    std::string _positionId;
    Callback _callBack;
    bool _canRequest = false;
    bool _adIsReady = false;
    bool _requesting = false;
    float _time = 0;
    // An answer may arrive after the page (and this poller) is gone.
    std::shared_ptr<RequestAdUtils*> _self;
};

}  // namespace game

/*
 * Runs the poll: BeginRequest arms it, Request adds up frame time and asks AdMgr, and OnAnswer
 * ends the polling on true or leaves it for another round.
 */
#include "platform/ads/RequestAdUtils.h"

#include "engine/loop/Time.h"
#include "platform/ads/AdMgr.h"

namespace game {

RequestAdUtils::RequestAdUtils(std::string placementId, std::string positionId, Callback callBack)
    : _placementId(std::move(placementId)),
      _positionId(std::move(positionId)),
      _callBack(std::move(callBack)),
      _self(std::make_shared<RequestAdUtils*>(this)) {}

RequestAdUtils::~RequestAdUtils() {
    *_self = nullptr;
}

void RequestAdUtils::BeginRequest() {
    _canRequest = true;
    _adIsReady = false;
    _requesting = false;
    _time = Interval;  // the first question goes out on the next frame
    if (_callBack) _callBack(false);
}

void RequestAdUtils::Request() {
    Request(engine::Time::DeltaTime());
}

void RequestAdUtils::Request(float deltaTime) {
    if (!_canRequest || _adIsReady || _requesting) return;
    _time += deltaTime;
    // Strictly greater: BeginRequest leaves 1.0, so a 0.016 s frame gives 1.016 and asks.
    if (_time <= Interval) return;
    _time = 0;
    if (!AdMgr::Inst) return;
    // Set before the call, since an answer given at once clears it in OnAnswer; set afterwards, it
    // would block further questions.
    _requesting = true;
    std::weak_ptr<RequestAdUtils*> self = _self;
    AdMgr::Inst->IsValid(_placementId, _positionId, [self](bool ready) {
        if (auto alive = self.lock(); alive && *alive) (*alive)->OnAnswer(ready);
    });
}

void RequestAdUtils::OnAnswer(bool ready) {
    if (!_canRequest) return;
    _adIsReady = ready;
    _requesting = false;
    if (_callBack) _callBack(ready);
}

}  // namespace game

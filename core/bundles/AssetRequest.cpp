/*
 * Collects callbacks until the load finishes, then calls each one once with the request itself.
 */
#include "core/bundles/AssetRequest.h"

namespace game {

void AssetRequest::OnComplete(Callback callback) {
    IsStart = true;
    if (!callback) return;
    if (_isDone) {
        callback(*this);
        return;
    }
    _onComplete.push_back(std::move(callback));
}

void AssetRequest::Finish(std::shared_ptr<engine::Asset> asset) {
    _asset = std::move(asset);
    _isDone = true;
    // The list is moved out first: a callback registering another finds the request done and runs
    // it at once.
    auto callbacks = std::move(_onComplete);
    _onComplete.clear();
    for (auto& cb : callbacks) cb(*this);
}

void AssetRequest::Release() {
    IsStart = false;
    _asset.reset();
    _onComplete.clear();
}

void AssetRequest::Abort() {
    Release();
    IsAbort = true;
}

}  // namespace game

#pragma once
// The handle of one asynchronous asset load. Observing it (IsDone, OnComplete, a routine waiting on it)
// marks it started; the loader starts unobserved requests one at a time, in order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/loop/Routine.h"

namespace game {

class AssetRequest : public engine::AsyncRequest, public std::enable_shared_from_this<AssetRequest> {
public:
    using Callback = std::function<void(AssetRequest&)>;

    explicit AssetRequest(std::string assetPath) : AssetPath(std::move(assetPath)) {}

    std::string AssetPath;
    bool IsStart = false;
    bool IsAbort = false;

    bool IsDone() const override {
        IsStartMutable() = true;
        return _isDone;
    }
    // Done without marking started (the loader's own checks).
    bool PeekDone() const { return _isDone; }
    const std::shared_ptr<engine::Asset>& GetAsset() const { return _asset; }
    template <class T>
    std::shared_ptr<T> Asset() const {
        return std::dynamic_pointer_cast<T>(_asset);
    }
    // A done request calls back at once.
    void OnComplete(Callback callback);
    void Finish(std::shared_ptr<engine::Asset> asset);
    void Release();
    void Abort();
    // Marks it started: what a routine does when it waits on the request.
    std::shared_ptr<AssetRequest> Wait() {
        IsStart = true;
        return shared_from_this();
    }

private:
    bool& IsStartMutable() const { return const_cast<AssetRequest*>(this)->IsStart; }

    std::shared_ptr<engine::Asset> _asset;
    bool _isDone = false;
    std::vector<Callback> _onComplete;
};

}  // namespace game

#pragma once
// A queued open request: the page to open and its argument. Taken from and given back to the reference pool.
#include <memory>

#include "core/IReferencePoolObject.h"
#include "ui/framework/PageArg.h"
#include "ui/framework/UIInfo.h"

namespace game {

class QueueInfo : public IReferencePoolObject {
public:
    const ::game::UIInfo* UIInfo = nullptr;
    std::shared_ptr<PageArg> Args;

    void OnRecycle() override {
        UIInfo = nullptr;
        Args.reset();
    }
};

}  // namespace game

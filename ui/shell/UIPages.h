#pragma once
// The flows' page opener on the UI manager: plain openings, and queued ones behind the pop-ups already up.
// Without a UI manager (a reload in progress) nothing opens.
#include "core/GameContext.h"
#include "ui/shell/UIMgr.h"

namespace game {

class UIMgrPages final : public PageOpener {
public:
    void OpenPage(const UIType& type, std::shared_ptr<PageArg> arg) override {
        if (UIMgr::Inst) UIMgr::Inst->OpenPage(type, std::move(arg));
    }
    void QueuePage(const UIType& type) override {
        if (UIMgr::Inst) UIMgr::Inst->OpenPage(type, BaseUIPolicy::Queue, nullptr);
    }
};

}  // namespace game

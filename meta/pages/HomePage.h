#pragma once
// The home screen.
// Its view comes with the page templates; for now the page takes part in the page flow only.
#include "platform/abtest/AbTestMgr.h"
#include "ui/shell/GamePage.h"

namespace game {

class HomePage : public GamePage {
    ENGINE_COMPONENT(HomePage)
public:
    void Prepare(std::shared_ptr<PageArg> arg) override {
        GamePage::Prepare(std::move(arg));
        // Seeing home with the journey open counts as meeting the journey experiment.
        if (AbTestMgr::Inst) AbTestMgr::Inst->StainJourney();
    }
};

}  // namespace game

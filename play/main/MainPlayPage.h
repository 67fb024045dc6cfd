#pragma once
// The main level's play screen. Its view comes with the page templates; for now the page takes part in
// the page flow only (created hidden at start-up).
#include "core/data/DataMgr.h"
#include "platform/abtest/AbTestMgr.h"
#include "ui/shell/GamePage.h"

namespace game {

class MainPlayPage : public GamePage {
    ENGINE_COMPONENT(MainPlayPage)
public:
    void Prepare(std::shared_ptr<PageArg> arg) override {
        GamePage::Prepare(std::move(arg));
        // Each preparation from level 20 on counts as meeting the bonus-word experiment.
        if (AbTestMgr::Inst && DataMgr::Inst && DataMgr::Inst->MainPlayDataMgr)
            AbTestMgr::Inst->StainBonus(DataMgr::Inst->MainPlayDataMgr->StageData.LevelIndex());
    }
};

}  // namespace game

#pragma once
// A loaded save root on a fake device clock, with the message bus emptied around each test.
#include <vector>

#include "../store/StoreTestEnv.h"
#include "core/Messager.h"
#include "core/store/StoreMgr.h"

namespace game::testing {

class DataTestEnv : public StoreTestEnv {
protected:
    void SetUp() override {
        StoreTestEnv::SetUp();
        Messager::Reset();
        store.Init();
        Messager::Add(MessageCmd::OnCrossDay, Action<int>([this](int days) { crossDays.push_back(days); }));
        Messager::Add(MessageCmd::OnStuckConditionAreMet, Action<>([this] { ++stuck; }));
    }
    void TearDown() override {
        Messager::Reset();
        StoreTestEnv::TearDown();
    }

    StoreMgr store;
    std::vector<int> crossDays;
    int stuck = 0;
};

}  // namespace game::testing

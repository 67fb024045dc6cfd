#pragma once
// A returning player at home in the whole game: start-up loads the save, `edit` changes it, and the opening
// runs on to the home page, shown (a test failure when it never gets there).
#include <gtest/gtest.h>

#include <functional>

#include "e2e/InProcessGame.h"

namespace game::test {

struct PlayerAtHome {
    InProcessGame game;
    UIMgr* ui = nullptr;

    // `deviceSettings` as InProcessGame takes them.
    explicit PlayerAtHome(const std::function<void(StoreRoot&)>& edit, const engine::Json& deviceSettings = nullptr)
        : game(engine::DateTime::FromParts(2026, 4, 10, 10, 0, 0), deviceSettings) {
        EXPECT_TRUE(game.ReachHome(edit));
        ui = UIMgr::Inst;
    }
    static bool Shown(const BaseUIType& type) { return InProcessGame::Shown(type); }
    bool Click(const engine::Node* node) { return game.Click(node); }
};

}  // namespace game::test

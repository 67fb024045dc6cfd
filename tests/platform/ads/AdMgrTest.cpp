#include <gtest/gtest.h>

#include "platform/ads/AdMgr.h"

using namespace game;

TEST(AdMgrCreate, StartsWithEveryKindOfAdDisallowed) {
    AdMgr* mgr = AdMgr::Create(false, engine::DateTime::FromParts(2026, 1, 1));
    ASSERT_EQ(AdMgr::Inst, mgr);
    EXPECT_FALSE(mgr->_isRewardAllowed);
    EXPECT_FALSE(mgr->_isInterAllowed);
    EXPECT_FALSE(mgr->_isBannerAllowed);
    mgr->SetBannerAllowed(true);
    EXPECT_TRUE(mgr->_isBannerAllowed);
    AdMgr::Release();
    EXPECT_EQ(AdMgr::Inst, nullptr);
}

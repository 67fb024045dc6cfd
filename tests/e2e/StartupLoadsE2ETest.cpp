// What a returning player's start reads on its way home: each bundle's table once, however often the
// bundle is opened and closed again.
#include <gtest/gtest.h>

#include "core/bundles/BundleManager.h"
#include "e2e/PlayerAtHome.h"

using namespace game;

TEST(StartupLoads, AReturningPlayersStartReadsEachBundleTableOnce) {
    test::PlayerAtHome home([](StoreRoot& save) { save.Play->LevelIndex = 5; });
    ASSERT_NE(BundleManager::Instance, nullptr);
    BundleLoader* loader = BundleManager::Instance->Loader();
    ASSERT_NE(loader, nullptr);
    EXPECT_GT(loader->TablesRead(), 0u);
    EXPECT_EQ(loader->TablesRead(), loader->TablesKnown()) << "no table read twice";
    EXPECT_GT(loader->Opens(), loader->TablesRead()) << "bundles are opened again after closing";
    std::printf("bundle opens %zu, tables read %zu\n", loader->Opens(), loader->TablesRead());
}

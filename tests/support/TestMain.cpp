// Shared test entry: quiet logs unless a test captures them, and a fixed seed for the shared generator.
#include <gtest/gtest.h>

#include "engine/loop/Random.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Random::Shared().Seed(12345);
    return RUN_ALL_TESTS();
}

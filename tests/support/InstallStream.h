#pragma once

#include "engine/Core/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

// Expects what a fresh install draws (freshInstallDraw sets up the install and draws) to follow the install
// stream's seed only: two installs under the same game seed differ, the same install seed repeats the draw.
inline void ExpectFollowsTheInstallStreamOnly(const std::function<std::string()>& freshInstallDraw) {
    const auto drawWith = [&](uint64_t installSeed) {
        Engine::Random::Seed(1);
        Engine::InstallRandom::Seed(installSeed);
        return freshInstallDraw();
    };
    const std::string first = drawWith(7);
    EXPECT_NE(drawWith(8), first) << "the game's seed does not decide it";
    EXPECT_EQ(drawWith(7), first) << "the install stream's seed does";
}

#pragma once

#include "Modules/UI/ScreenManager/BaseScreenParameters.h"

#include <cstdint>

namespace GamePlay {

// The level whose stage could not be loaded.
class LevelLoadErrorScreenParameters final : public Modules::UI::ScreenManager::BaseScreenParameters {
public:
    explicit LevelLoadErrorScreenParameters(int32_t levelIndex) : levelIndex(levelIndex) {}

    int32_t levelIndex;
};

} // namespace GamePlay

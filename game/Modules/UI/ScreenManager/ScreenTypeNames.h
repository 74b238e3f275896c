/*
 * Gives the engine's enum helpers a compile-time table that pairs each ScreenType value with its
 * spelling, the text used when screen templates are named.
 */
#pragma once

#include "Modules/UI/ScreenManager/ScreenType.h"
#include "engine/Core/EnumNames.h"

// Written by EnumUpdater together with ScreenType.h: change the data asset, not this file.
template <>
struct Engine::EnumNames<Modules::UI::ScreenManager::ScreenType> {
    using ScreenType = Modules::UI::ScreenManager::ScreenType;
    static constexpr std::string_view typeName = "ScreenType";
    // The size is written out, so a sixth member needs both a new row and a 6 here.
    static constexpr std::array<EnumName<ScreenType>, 5> names{{
        {"SuccessScreen", ScreenType::SuccessScreen},
        {"FailScreen", ScreenType::FailScreen},
        {"DefaultInfoScreen", ScreenType::DefaultInfoScreen},
        {"DefaultSettingsScreen", ScreenType::DefaultSettingsScreen},
        {"LevelLoadErrorScreen", ScreenType::LevelLoadErrorScreen},
    }};
};

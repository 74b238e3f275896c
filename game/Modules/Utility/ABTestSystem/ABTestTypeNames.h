#pragma once

#include "Modules/Utility/ABTestSystem/ABTestType.h"
#include "engine/Core/EnumNames.h"

// Written by EnumUpdater together with ABTestType.h: change the data asset, not this file.
template <>
struct Engine::EnumNames<Modules::Utility::ABTestSystem::ABTestType> {
    using ABTestType = Modules::Utility::ABTestSystem::ABTestType;
    static constexpr std::string_view typeName = "ABTestType";
    static constexpr std::array<EnumName<ABTestType>, 1> names{{
        {"WaterFillSpeed", ABTestType::WaterFillSpeed},
    }};
};

#pragma once

#include "engine/Core/EnumNames.h"

#include <cstdint>

namespace Modules::Utility::SceneHandler {

// Each member's name is the name of an engine scene.
enum class SceneType : int32_t {
    None = 0,
    LevelEditor = 1,
};

} // namespace Modules::Utility::SceneHandler

template <>
struct Engine::EnumNames<Modules::Utility::SceneHandler::SceneType> {
    using SceneType = Modules::Utility::SceneHandler::SceneType;
    static constexpr std::array<EnumName<SceneType>, 2> names{{
        {"None", SceneType::None},
        {"LevelEditor", SceneType::LevelEditor},
    }};
};

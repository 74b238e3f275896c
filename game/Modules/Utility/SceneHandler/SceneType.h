#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Modules::Utility::SceneHandler {

// Each member's name is the name of an engine scene.
enum class SceneType : int32_t {
    None = 0,
    LevelEditor = 1,
};

std::string ToString(SceneType type);
// Exact, case-sensitive member name; nothing for a name that is no member.
std::optional<SceneType> ParseSceneType(std::string_view name);

} // namespace Modules::Utility::SceneHandler

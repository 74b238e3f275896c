#include "Modules/Utility/SceneHandler/SceneType.h"

#include <array>
#include <utility>

namespace Modules::Utility::SceneHandler {
namespace {

constexpr std::array<std::pair<SceneType, std::string_view>, 2> NAMES{{
    {SceneType::None, "None"},
    {SceneType::LevelEditor, "LevelEditor"},
}};

} // namespace

std::string ToString(SceneType type) {
    for (const auto& [member, name] : NAMES)
        if (member == type)
            return std::string(name);
    // Not a member: the number, as an enumeration without a name prints.
    return std::to_string(static_cast<int32_t>(type));
}

std::optional<SceneType> ParseSceneType(std::string_view name) {
    for (const auto& [member, memberName] : NAMES)
        if (memberName == name)
            return member;
    return std::nullopt;
}

} // namespace Modules::Utility::SceneHandler

#pragma once

#include "engine/Core/EnumNames.h"

#include <cstdint>

namespace LevelEditor {

// The kind of a stage node; stored as its number.
enum class NodeType : int32_t {
    Flower = 0,
    // An invisible junction that only passes water on.
    Dummy = 1,
    Tunnel = 2,
    // A water source; its neighbours are open from the start.
    Start = 3,
};

} // namespace LevelEditor

template <>
struct Engine::EnumNames<LevelEditor::NodeType> {
    using NodeType = LevelEditor::NodeType;
    static constexpr std::array<EnumName<NodeType>, 4> names{{
        {"Flower", NodeType::Flower},
        {"Dummy", NodeType::Dummy},
        {"Tunnel", NodeType::Tunnel},
        {"Start", NodeType::Start},
    }};
};

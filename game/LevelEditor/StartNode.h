#pragma once

#include "LevelEditor/MarkerNode.h"

namespace LevelEditor {

// A water source: its neighbours are open from the start.
class StartNode final : public MarkerNode {};

} // namespace LevelEditor

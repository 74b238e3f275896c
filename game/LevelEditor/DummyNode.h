#pragma once

#include "LevelEditor/MarkerNode.h"

namespace LevelEditor {

// An invisible junction that only passes water on.
class DummyNode final : public MarkerNode {};

} // namespace LevelEditor

#pragma once

#include "LevelEditor/CustomLevelProperties.h"
#include "Modules/Utility/LevelSystem/LevelDataBase.h"

namespace LevelEditor {

// A stage of this game. The reader and writer work on the base over CustomLevelProperties.
struct LevelData : Modules::Utility::LevelSystem::LevelDataBase<CustomLevelProperties> {};

} // namespace LevelEditor

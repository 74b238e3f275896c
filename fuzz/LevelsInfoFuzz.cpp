// The levels table, as the level system reads it on first use.
#include "FuzzInput.h"

#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "Modules/Utility/LevelSystem/LevelsInfoData.h"
#include "engine/Storage/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Modules::Utility::LevelSystem::LevelHelper;
    using Modules::Utility::LevelSystem::LevelsInfoData;
    Fuzz::ReadOrRefuse([&] {
        return LevelsInfoData::FromJson(
            Engine::Resources::ParseJson(Fuzz::AsText(data, size), LevelHelper::LEVELS_INFO_PATH));
    });
    return 0;
}

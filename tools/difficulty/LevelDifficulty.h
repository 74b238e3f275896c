#pragma once

#include "tools/fairplay/StagePlay.h"

#include "GamePlay/Tutorial/Mechanic.h"
#include "Modules/Utility/LevelSystem/LevelType.h"

#include <string>
#include <string_view>
#include <vector>

namespace Difficulty {

// One level as the difficulty report measures it: the player-like bot's plays of the whole level, whether
// any play can lose a stage of it, and what it holds to be learnt.
struct LevelDifficulty {
    int level = 0;
    int stages = 0;
    Modules::Utility::LevelSystem::LevelType type = Modules::Utility::LevelSystem::LevelType::Normal;
    FairPlay::LevelMeasure measure;
    // Some order of taps fills the tray in some stage, for some draw checked.
    bool losable = false;
    // Over all its stages, in Mechanic order, as the tutorial finds them.
    std::vector<GamePlay::Tutorial::Mechanic> mechanics;
};

// The mechanics by the tutorial's names, in the order given.
inline std::string MechanicNames(const std::vector<GamePlay::Tutorial::Mechanic>& mechanics,
                                 std::string_view separator) {
    std::string names;
    for (const GamePlay::Tutorial::Mechanic mechanic : mechanics) {
        names += names.empty() ? "" : separator;
        names += GamePlay::Tutorial::InfoOf(mechanic).name;
    }
    return names;
}

} // namespace Difficulty

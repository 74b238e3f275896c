#pragma once

#include "Modules/Utility/LevelSystem/LevelsInfoData.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace App::Editor {

// The levels-info table as the editor changes it: read from the resources, written back to the project's
// file in the layout it is authored in (one level a line), so an unchanged table writes the same bytes.
class LevelsTable {
public:
    using LevelsInfoData = Modules::Utility::LevelSystem::LevelsInfoData;

    // The table as the game reads it; an empty table when the resource is missing.
    static LevelsTable Load();

    const LevelsInfoData& Data() const { return _data; }
    int32_t LevelCount() const { return static_cast<int32_t>(_data.LevelsInfo.size()); }
    // 0 for a level the table does not hold.
    int32_t StageCount(int32_t level) const;
    int32_t LoopStart() const { return _data.LoopStartLevel; }

    // Throw std::out_of_range for a level the table does not hold, std::invalid_argument for a count below 1.
    void SetStageCount(int32_t level, int32_t count);
    void SetLoopStart(int32_t level);
    // A level of one stage after the last, of the last level's type and rewards; returns its number.
    int32_t AppendLevel();

    // The text of the project's file.
    std::string ToText() const;
    // Writes the project's file atomically, and makes the game read the table anew.
    void Save() const;
    static std::filesystem::path FilePath();

private:
    LevelsInfoData _data;
};

} // namespace App::Editor

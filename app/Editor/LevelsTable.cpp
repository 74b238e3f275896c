/*
 * Reads the levels table, edits it in memory and writes it back as hand-laid JSON text. Levels are
 * numbered from 1 and found by their position in the list, not by their stored LevelIndex. Edits
 * change only the copy held here until Save writes the file.
 */
#include "app/Editor/LevelsTable.h"

#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "engine/Storage/Resources.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

namespace App::Editor {
namespace {

using Modules::Utility::LevelSystem::LevelHelper;
using Modules::Utility::LevelSystem::LevelInfo;

// The rewards as a one-line array, "[]" when there are none. Types are written as their enum
// numbers, and doubled braces are fmt's way to print a single one.
std::string RewardsText(const LevelInfo& level) {
    std::string text = "[";
    for (size_t index = 0; index < level.RewardData.size(); ++index) {
        if (index > 0)
            text += ", ";
        text += fmt::format(R"({{ "Type": {}, "Amount": {} }})",
                            static_cast<int>(level.RewardData[index].Type), level.RewardData[index].Amount);
    }
    text += "]";
    return text;
}

std::string LevelLine(const LevelInfo& level) {
    return fmt::format(
        R"(        {{ "LevelIndex": {}, "StageCount": {}, "LevelType": {}, "RewardData": {} }})",
        level.LevelIndex, level.StageCount, static_cast<int>(level.LevelType), RewardsText(level));
}

} // namespace

LevelsTable LevelsTable::Load() {
    LevelsTable table;
    if (Engine::Resources::Exists(LevelHelper::LEVELS_INFO_PATH))
        table._data = LevelsInfoData::FromJson(Engine::Resources::LoadJson(LevelHelper::LEVELS_INFO_PATH));
    return table;
}

int32_t LevelsTable::StageCount(int32_t level) const {
    // Level 1 is element 0, so this check also keeps the subtraction below from wrapping round.
    if (level < 1 || level > LevelCount())
        return 0;
    return _data.LevelsInfo[static_cast<size_t>(level) - 1].StageCount;
}

void LevelsTable::SetStageCount(int32_t level, int32_t count) {
    if (level < 1 || level > LevelCount())
        throw std::out_of_range("The levels table has no level " + std::to_string(level));
    if (count < 1)
        throw std::invalid_argument("A level has at least one stage");
    _data.LevelsInfo[static_cast<size_t>(level) - 1].StageCount = count;
}

void LevelsTable::SetLoopStart(int32_t level) {
    if (level < 1 || level > LevelCount())
        throw std::out_of_range("The levels table has no level " + std::to_string(level));
    _data.LoopStartLevel = level;
}

int32_t LevelsTable::AppendLevel() {
    LevelInfo level;
    if (!_data.LevelsInfo.empty()) {
        level.LevelType = _data.LevelsInfo.back().LevelType;
        level.RewardData = _data.LevelsInfo.back().RewardData;
    }
    // Numbered before the push: with 3 levels held the new one gets 4, and the count taken after
    // the push is 4 as well.
    level.LevelIndex = LevelCount() + 1;
    level.StageCount = 1;
    _data.LevelsInfo.push_back(std::move(level));
    _data.LevelCount = LevelCount();
    // A loop start below 1 names no level; now that level 1 surely exists, it can be the start.
    if (_data.LoopStartLevel < 1)
        _data.LoopStartLevel = 1;
    return LevelCount();
}

std::string LevelsTable::ToText() const {
    std::string text = "{\n";
    // LevelCount comes from the stored field, not the list's size, so whatever adds or removes
    // levels must keep the two in step.
    text += fmt::format("    \"LoopStartLevel\": {},\n    \"LevelCount\": {},\n    \"LevelsInfo\": [\n",
                        _data.LoopStartLevel, _data.LevelCount);
    for (size_t index = 0; index < _data.LevelsInfo.size(); ++index) {
        text += LevelLine(_data.LevelsInfo[index]);
        // JSON allows no comma after the last element.
        text += index + 1 < _data.LevelsInfo.size() ? ",\n" : "\n";
    }
    text += "    ]\n}\n";
    return text;
}

void LevelsTable::Save() const {
    // The file is written first, so the read that follows the forgetting finds the new text.
    LevelHelper::WriteProjectFile(FilePath(), ToText());
    LevelHelper::ForgetLevelsInfo();
}

std::filesystem::path LevelsTable::FilePath() {
    return LevelHelper::GetLevelsInfoFilePath();
}

} // namespace App::Editor

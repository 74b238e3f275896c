/*
 * Maps the player's level number, which may run past the authored levels, to the level info and
 * level text to use. Numbers beyond the last level loop back through GetRealLevelIndex; info
 * lookups always apply that loop, while text lookups first try the number's own asset. The levels
 * info table is loaded once and shared by the lookups. Stage and project files are written through
 * a temporary file, and the current level and attempt number live in PersistenceManager.
 */
#include "Modules/Utility/LevelSystem/LevelHelper.h"

#include "Modules/Analytics/AnalyticsManager/AnalyticsManager.h"
#include "Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "Modules/Utility/LevelSystem/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "engine/Storage/Application.h"
#include "engine/Storage/Resources.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Modules::Utility::LevelSystem {
namespace {

// The stream is closed before it is checked, because buffered text may only reach the disk, and
// fail, at that point.
void WriteWholeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        throw std::runtime_error("Cannot write " + file.string());
}

} // namespace

using LocalPersistence::PersistenceManager;

void LevelHelper::RegisterToGameEventHub() {
    using GameEventHub::GameEventHandler;
    GameEventHub::GameEventHubHelper::Register(GameEventHub::GameEventType::LevelSuccess, std::nullopt,
                                               GameEventHandler::Static<&OnLevelSuccessDistribute>());
    Analytics::AnalyticsManager::AnalyticsManager::GatherAnyEventParameters().Subscribe(
        &AddToAnyEventParameters);
}

void LevelHelper::AddToAnyEventParameters(Parameters&) {}

void LevelHelper::OnLevelSuccessDistribute(const Parameters&) {}

int LevelHelper::GetLevelIndex() {
    return PersistenceManager::Get(PersistedTypes::MainLevelIndex);
}

// Loops numbers past LevelCount back to LoopStartLevel. With 50 levels and a loop start of 11 the
// loop is 40 long: 51 gives 11 + 40 % 40 = 11, 95 gives 11 + 84 % 40 = 15, and 5 gives 11 + (-6) %
// 40 = 5.
int LevelHelper::GetRealLevelIndex(int index) {
    const LevelsInfoData& info = GetLevelsInfo();
    // 64 bits: authored numbers far apart must not overflow on the way.
    const int64_t loopStart = info.LoopStartLevel;
    const int64_t loopLength = int64_t{info.LevelCount} - loopStart + 1;
    // A loop start one past LevelCount makes the loop empty; returning here avoids a division by
    // zero.
    if (loopLength == 0)
        return index;
    // % truncates toward zero, so numbers up to LevelCount come back unchanged; the result lies between the
    // loop start and index, so it fits an int.
    return static_cast<int>(loopStart + (index - loopStart) % loopLength);
}

const LevelsInfoData& LevelHelper::GetLevelsInfo() {
    // If loading or parsing throws, _levelsInfo stays empty and the next call tries again.
    if (!_levelsInfo)
        _levelsInfo = LevelsInfoData::FromJson(Engine::Resources::LoadJson(LEVELS_INFO_PATH));
    return *_levelsInfo;
}

const LevelInfo& LevelHelper::GetLevelInfo(int index) {
    const std::vector<LevelInfo>& levels = GetLevelsInfo().LevelsInfo;
    const int realIndex = GetRealLevelIndex(index);
    // The table's size is checked apart from LevelCount, since the two are separate data and may
    // disagree. Testing for less than 1 first keeps a negative number from turning into a huge
    // size_t.
    if (realIndex < 1 || static_cast<size_t>(realIndex) > levels.size())
        throw std::out_of_range("Level " + std::to_string(index) + " loops to " + std::to_string(realIndex) +
                                ", which the levels info table of " + std::to_string(levels.size()) +
                                " entries does not hold");
    // Levels count from 1 and the vector from 0, so level 1 is entry 0.
    return levels[static_cast<size_t>(realIndex) - 1];
}

LevelType LevelHelper::GetLevelType(int index) {
    return GetLevelInfo(index).LevelType;
}

const std::vector<InventorySystem::RewardData>& LevelHelper::GetRewardDataForLevel(int index) {
    return GetLevelInfo(index).RewardData;
}

int LevelHelper::GetLevelAttemptNumber() {
    return PersistenceManager::Get(PersistedTypes::LevelAttemptNumber);
}

// Counts an attempt only for a main load of the player's current level; any other load gets -1 and
// leaves the stored number alone. The new number is stored before it is returned.
int LevelHelper::TryUpdateAttemptNumber(LevelLoadType levelLoadType, int index) {
    if (levelLoadType != LevelLoadType::Main || index != GetLevelIndex())
        return -1;
    const int attempt = OneMore(GetLevelAttemptNumber());
    PersistenceManager::Set(PersistedTypes::LevelAttemptNumber, attempt);
    return attempt;
}

// Stays at the largest int instead of overflowing, which is undefined for signed numbers.
int LevelHelper::OneMore(int number) {
    return number < std::numeric_limits<int>::max() ? number + 1 : number;
}

std::string LevelHelper::GetLevelPath(int index) {
    return std::string(LEVEL_PATH) + "Levels/Level" + std::to_string(index);
}

std::string LevelHelper::GetStagePath(int index, int stageIndex) {
    return GetLevelPath(index) + "-" + std::to_string(stageIndex);
}

std::filesystem::path LevelHelper::GetStageFilePath(int index, int stageIndex) {
    // Built from two integers only, so no outside text can steer the path.
    return Engine::Application::ProjectPath() / "GamePlay" / "Resources" /
           (GetStagePath(index, stageIndex) + ".json");
}

// Stages go through LoadStageText so that a matching _standIn is used; a level without a stage is
// read straight from its asset.
nlohmann::ordered_json LevelHelper::LoadLevelText(int index, std::optional<int> stageIndex) {
    if (stageIndex) {
        const LevelText text = LoadStageText(index, *stageIndex);
        return Engine::Resources::ParseJson(*text.text, text.path);
    }
    return Engine::Resources::LoadJson(FindLevelText(index, stageIndex));
}

LevelHelper::LevelText LevelHelper::LoadStageText(int index, int stageIndex) {
    // Both numbers must match exactly: _standIn is compared with the number asked for, before any
    // looping, and then no asset is looked up.
    if (_standIn && _standIn->index == index && _standIn->stageIndex == stageIndex)
        return {_standIn->text, GetStagePath(index, stageIndex)};
    std::string path = FindLevelText(index, stageIndex);
    auto text = std::make_shared<const std::string>(Engine::Resources::LoadText(path));
    return {std::move(text), std::move(path)};
}

// The number's own text wins even past LevelCount, and the looped number is used only when that is
// absent. With 50 levels looping from 11, level 51 without a text of its own takes Level11. The
// stage number is never looped, and the fallback path is returned without checking that it exists.
std::string LevelHelper::FindLevelText(int index, std::optional<int> stageIndex) {
    const auto pathOf = [stageIndex](int level) {
        return stageIndex ? GetStagePath(level, *stageIndex) : GetLevelPath(level);
    };
    std::string path = pathOf(index);
    if (!Engine::Resources::Exists(path))
        path = pathOf(GetRealLevelIndex(index));
    return path;
}

void LevelHelper::WriteStageFile(int index, int stageIndex, const std::string& text) {
    WriteProjectFile(GetStageFilePath(index, stageIndex), text);
}

std::filesystem::path LevelHelper::GetLevelsInfoFilePath() {
    return Engine::Application::ProjectPath() / "GamePlay" / "Resources" /
           (std::string(LEVELS_INFO_PATH) + ".json");
}

// Creates absent folders first, and throws when any step fails.
void LevelHelper::WriteProjectFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // Written beside the file and renamed over it, so a failed write never leaves half a file behind.
    std::filesystem::path temporary = file;
    // Appends to the whole file name, so Level3-1.json becomes Level3-1.json.tmp in the same
    // folder, where a rename does not have to cross file systems.
    temporary += ".tmp";
    try {
        WriteWholeFile(temporary, text);
        std::filesystem::rename(temporary, file);
    } catch (...) {
        // The error_code overload keeps a failed removal from throwing, so the caller gets the
        // original error from the rethrow below.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
}

} // namespace Modules::Utility::LevelSystem

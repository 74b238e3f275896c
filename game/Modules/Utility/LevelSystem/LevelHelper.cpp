#include "Modules/Utility/LevelSystem/LevelHelper.h"

#include "Modules/Analytics/AnalyticsManager/AnalyticsManager.h"
#include "Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "Modules/Utility/LevelSystem/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "engine/Storage/Resources.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Modules::Utility::LevelSystem {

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

int LevelHelper::GetRealLevelIndex(int index) {
    const LevelsInfoData& info = GetLevelsInfo();
    // 64 bits: authored numbers far apart must not overflow on the way.
    const int64_t loopStart = info.LoopStartLevel;
    const int64_t loopLength = int64_t{info.LevelCount} - loopStart + 1;
    if (loopLength == 0)
        return index;
    // % truncates toward zero, so numbers up to LevelCount come back unchanged.
    return static_cast<int>(loopStart + (index - loopStart) % loopLength);
}

const LevelsInfoData& LevelHelper::GetLevelsInfo() {
    if (!_levelsInfo)
        _levelsInfo = LevelsInfoData::FromJson(Engine::Resources::LoadJson(LEVELS_INFO_PATH));
    return *_levelsInfo;
}

const LevelInfo& LevelHelper::GetLevelInfo(int index) {
    const std::vector<LevelInfo>& levels = GetLevelsInfo().LevelsInfo;
    const int realIndex = GetRealLevelIndex(index);
    if (realIndex < 1 || static_cast<size_t>(realIndex) > levels.size())
        throw std::out_of_range("Level " + std::to_string(index) + " loops to " + std::to_string(realIndex) +
                                ", which the levels info table of " + std::to_string(levels.size()) +
                                " entries does not hold");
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

int LevelHelper::TryUpdateAttemptNumber(LevelLoadType levelLoadType, int index) {
    if (levelLoadType != LevelLoadType::Main || index != GetLevelIndex())
        return -1;
    // Through 64 bits: a stored maximum wraps around instead of overflowing.
    const auto attempt = static_cast<int>(int64_t{GetLevelAttemptNumber()} + 1);
    PersistenceManager::Set(PersistedTypes::LevelAttemptNumber, attempt);
    return attempt;
}

} // namespace Modules::Utility::LevelSystem

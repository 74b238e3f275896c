#pragma once

#include "Modules/Utility/InventorySystem/RewardData.h"
#include "Modules/Utility/LevelSystem/LevelDataBase.h"
#include "Modules/Utility/LevelSystem/LevelLoadType.h"
#include "Modules/Utility/LevelSystem/LevelType.h"
#include "Modules/Utility/LevelSystem/LevelsInfoData.h"
#include "Modules/Utility/Parameters/ParameterMap.h"

#include "engine/Storage/Json.h"
#include "engine/Storage/Resources.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Modules::Utility::LevelSystem {

// The framework's level system: the authored levels table, the looping of level numbers past the last
// authored level, and the stored level and attempt numbers.
class LevelHelper {
public:
    using Parameters = Modules::Utility::Parameters::ParameterMap;

    // Resource folder of every level text.
    static constexpr const char* LEVEL_PATH = "MainLevels/";
    static constexpr const char* LEVELS_INFO_PATH = "MainLevels/LevelsInfo";

    // Start-up hook: the level system's (empty) event hub and analytics handlers.
    static void RegisterToGameEventHub();
    // Gathered into every analytics event; the level system adds nothing.
    static void AddToAnyEventParameters(Parameters& parameters);
    // Distribute handler of LevelSuccess; does nothing.
    static void OnLevelSuccessDistribute(const Parameters& obj);

    // The stored "MainLevelIndex".
    static int GetLevelIndex();
    // Past the last authored level, numbers run through the loop again; an empty loop changes nothing.
    static int GetRealLevelIndex(int index);
    // Read on first use and kept for the run; a missing or malformed resource throws and caches nothing.
    // The reference lives until Reset.
    static const LevelsInfoData& GetLevelsInfo();
    // The table entry at the looped number's position; throws std::out_of_range past the table.
    static const LevelInfo& GetLevelInfo(int index);
    static LevelType GetLevelType(int index);
    static const std::vector<InventorySystem::RewardData>& GetRewardDataForLevel(int index);

    // The stored "LevelAttemptNumber".
    static int GetLevelAttemptNumber();
    // Counts one more attempt at the current main level; -1, and nothing stored, for any other level.
    static int TryUpdateAttemptNumber(LevelLoadType levelLoadType, int index);
    // The next level or attempt number; the largest stays the largest, as a wrapped one would be negative.
    static int OneMore(int number);

    // "MainLevels/Levels/Level<index>", the text of a level of one stage.
    static std::string GetLevelPath(int index);
    // "MainLevels/Levels/Level<index>-<stageIndex>".
    static std::string GetStagePath(int index, int stageIndex);
    // Where the editor writes a stage: <project>/GamePlay/Resources/ + GetStagePath + ".json".
    static std::filesystem::path GetStageFilePath(int index, int stageIndex);
    // Where the editor writes the levels-info table: <project>/GamePlay/Resources/ + LEVELS_INFO_PATH +
    // ".json".
    static std::filesystem::path GetLevelsInfoFilePath();
    // Replaces a file of the project (its folders made first) so that it holds either the old text or the
    // new one, never a part; file system errors throw.
    static void WriteProjectFile(const std::filesystem::path& file, const std::string& text);

    // A level of one stage; a level without a text of its own reads the looped level's. Throws
    // std::runtime_error when neither exists or the text does not read as the record.
    template <LevelProperties T>
    static LevelDataBase<T> GetLevelData(int index) {
        return LevelDataBase<T>::FromJson(LoadLevelText(index, std::nullopt));
    }
    // The same for stage stageIndex of the level.
    template <LevelProperties T>
    static LevelDataBase<T> GetLevelData(int index, int stageIndex) {
        return LevelDataBase<T>::FromJson(LoadLevelText(index, stageIndex));
    }
    // The same, offering the stage's text to readText first: a reader for the texts it knows gives the
    // record FromJson would read, or nullopt to leave the text to FromJson.
    template <LevelProperties T, typename ReadText>
    static LevelDataBase<T> GetLevelData(int index, int stageIndex, ReadText readText) {
        const LevelText text = LoadStageText(index, stageIndex);
        if (std::optional<LevelDataBase<T>> record = readText(std::string_view(*text.text)))
            return std::move(*record);
        return LevelDataBase<T>::FromJson(Engine::Resources::ParseJson(*text.text, text.path));
    }
    // Replaces the stage's file with the record's compact text; file system errors throw.
    template <LevelProperties T>
    static void SaveLevelData(int index, int stageIndex, const LevelDataBase<T>& levelData) {
        WriteStageFile(index, stageIndex, Engine::Json::Write(levelData.ToJson()));
    }

    // A stage's text read in place of its file until cleared: the level editor's play-test of an edit that
    // has not been saved. One at a time.
    static void SetStandInStage(int index, int stageIndex, std::string text) {
        _standIn = StandIn{index, stageIndex, std::make_shared<const std::string>(std::move(text))};
    }
    static void ClearStandInStage() { _standIn.reset(); }
    // The table's file was rewritten (by the editor): the next use reads it again.
    static void ForgetLevelsInfo() { _levelsInfo.reset(); }

    static void Reset() {
        ForgetLevelsInfo();
        ClearStandInStage();
    }

private:
    // Texts are shared, so a large stand-in is not copied at every load.
    struct StandIn {
        int index = 0;
        int stageIndex = 0;
        std::shared_ptr<const std::string> text;
    };
    struct LevelText {
        std::shared_ptr<const std::string> text;
        // The resource path it was read from, or would have been for a stand-in.
        std::string path;
    };

    static nlohmann::ordered_json LoadLevelText(int index, std::optional<int> stageIndex);
    static LevelText LoadStageText(int index, int stageIndex);
    // The resource path of the level's or stage's text: its own, else the looped level's.
    static std::string FindLevelText(int index, std::optional<int> stageIndex);
    static void WriteStageFile(int index, int stageIndex, const std::string& text);

    static inline std::optional<LevelsInfoData> _levelsInfo;
    static inline std::optional<StandIn> _standIn;
};

} // namespace Modules::Utility::LevelSystem

#pragma once

#include "Modules/Utility/GameController/GameParameters.h"
#include "Modules/Utility/GridSystem/YarvGrid.h"
#include "Modules/Utility/LevelSystem/LevelDataBase.h"
#include "Modules/Utility/LevelSystem/LevelLoadType.h"
#include "Modules/Utility/LevelSystem/LevelType.h"
#include "Modules/Utility/Parameters/ParameterMap.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Object.h"
#include "engine/Core/Time.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Modules::Utility::GameController {

// Seconds with one decimal, rounded half away from zero, always with "." whatever the locale: 2.34 -> "2.3".
std::string FormatOneDecimal(double seconds);

// The framework's base of the component that runs a level in a play scene: the single live controller per
// properties type, the loaded level, the attempt bookkeeping, the move limit, and the level events' builders.
template <LevelSystem::LevelProperties T>
class GameControllerBase : public Engine::Component {
public:
    using Parameters = Modules::Utility::Parameters::ParameterMap;

    // The live controller over T, or null once it is destroyed.
    static GameControllerBase* Instance() { return _instance.Get(); }

    // The tile grid of grid-based levels; nothing in this game sets it.
    const std::shared_ptr<GridSystem::YarvGrid>& GetYarvGrid() const { return _yarvGrid; }
    void SetYarvGrid(std::shared_ptr<GridSystem::YarvGrid> yarvGrid) { _yarvGrid = std::move(yarvGrid); }

    // A second controller over T removes its own object at the end of the frame; Instance stays.
    void Awake() override {
        if (Instance()) {
            Engine::Destroy(GetGameObject());
            return;
        }
        _instance = this;
    }

    // Takes the move limit and type of the level the derived class loaded; throws std::logic_error when none.
    void Start() override {
        // A duplicate on its way out does not take part in the level.
        if (GetGameObject().IsDestroyRequested())
            return;
        if (!levelDataBase)
            throw std::logic_error("The game controller starts without a loaded level");
        _moveLimit = levelDataBase->custom_level_properties.Move;
        UpdateMoveCount(_moveLimit);
        _levelType = levelDataBase->Type;
    }

    virtual Parameters GetLevelStartParameters() { return GetDefaultParameters(); }
    virtual Parameters GetLevelSuccessParameters() { return GetDefaultParameters(); }
    virtual Parameters GetLevelFailParameters() { return GetDefaultParameters(); }
    // The attempt id, the attempt number and the seconds since the scene loaded, in that order.
    virtual Parameters GetDefaultParameters() {
        Parameters parameters;
        parameters.Add(GameParameters::AttemptId, _attemptId);
        parameters.Add(GameParameters::AttemptNumber, _attemptNumber);
        parameters.Add(GameParameters::LevelTime, FormatOneDecimal(Engine::Time::TimeSinceLevelLoad()));
        return parameters;
    }
    // The keys of each map to report to analytics; derived classes append theirs.
    virtual std::vector<std::string> GetLevelStartAnalyticParameters() {
        return GetDefaultAnalyticParameters();
    }
    virtual std::vector<std::string> GetLevelSuccessAnalyticParameters() {
        return GetDefaultAnalyticParameters();
    }
    virtual std::vector<std::string> GetLevelFailAnalyticParameters() {
        return GetDefaultAnalyticParameters();
    }
    // Learns the move limit at the start step; does nothing here.
    virtual void UpdateMoveCount(int32_t moveCount) { static_cast<void>(moveCount); }

    std::vector<std::string> GetDefaultAnalyticParameters() const {
        return {GameParameters::AttemptId, GameParameters::AttemptNumber, GameParameters::LevelTime};
    }

protected:
    std::shared_ptr<GridSystem::YarvGrid> _yarvGrid;
    // Set by the derived class when it loads, before the first frame.
    std::optional<LevelSystem::LevelDataBase<T>> levelDataBase;
    LevelSystem::LevelLoadType _levelLoadType = LevelSystem::LevelLoadType::Main;
    LevelSystem::LevelType _levelType = LevelSystem::LevelType::Normal;
    int32_t _levelIndex = 0;
    int32_t _moveCount = 0;
    int32_t _moveLimit = 0;
    int32_t _attemptNumber = 0;
    std::string _attemptId;
    // One of the GameEndType texts once the attempt has ended.
    std::string _gameEndType;

private:
    static inline Engine::Ref<GameControllerBase> _instance;
};

} // namespace Modules::Utility::GameController

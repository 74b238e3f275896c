/*
 * Builds what the level start, success and fail events carry: a parameter map and a matching list
 * of key names, each begun by the framework's base class and extended here with the game's own
 * entries. TriggerLevelEvent hands the two to the event hub. Start parameters are counted from the
 * stage's nodes at the moment of the call. End parameters read the counters and the move list
 * gathered during play, so _gameEndType and _stageTimes must hold their final values before they
 * are built.
 */
#include "LevelEditor/Flower.h"
#include "LevelEditor/GameController.h"
#include "LevelEditor/GameParameters.h"
#include "LevelEditor/Tunnel.h"
#include "Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "engine/Core/Log.h"

#include <algorithm>
#include <array>
#include <string>

namespace LevelEditor {
namespace {

using Modules::Utility::GameEventHub::GameEventType;

// The keys each map adds after the framework's, in the order they are added and reported.
constexpr std::array<const char*, 6> START_KEYS{
    GameParameters::LevelIndex,  GameParameters::StageIndex,    GameParameters::NumColors,
    GameParameters::FlowerCount, GameParameters::TunnelFlowers, GameParameters::ClosedFlowers,
};
// Shared by the success and fail events. It mirrors what WithEndParameters adds, so a key added in
// one place belongs in the other too. The size is written out: a number larger than the names
// listed would leave null pointers at the end, which WithKeys cannot turn into strings.
constexpr std::array<const char*, 11> END_KEYS{
    GameParameters::LevelIndex,        GameParameters::StageIndex,       GameParameters::CompleteType,
    GameParameters::NumMoves,          GameParameters::WrongMoves,       GameParameters::TunnelFlowerMoves,
    GameParameters::MatchCount,        GameParameters::Move1_15Sequence, GameParameters::Move16_30Sequence,
    GameParameters::Move31_45Sequence, GameParameters::StageTimes,
};

// Takes the framework's list by value, so the caller's temporary is extended and moved out again
// rather than copied.
template <size_t N>
std::vector<std::string> WithKeys(std::vector<std::string> keys, const std::array<const char*, N>& added) {
    keys.insert(keys.end(), added.begin(), added.end());
    return keys;
}

} // namespace

GameController::Parameters GameController::GetLevelStartParameters() {
    Parameters parameters = GameControllerBase::GetLevelStartParameters();
    parameters.Add(GameParameters::LevelIndex, LevelIndex);
    parameters.Add(GameParameters::StageIndex, StageIndex);
    // Colours are counted over flower nodes only, while the flower count below includes flowers
    // inside tunnels. Flowers of colours A, A and B beside a tunnel listing three of colour C give
    // 2 colours, 6 flowers and 3 tunnel flowers.
    parameters.Add(GameParameters::NumColors, GetDifferentColorCount());
    parameters.Add(GameParameters::FlowerCount, GetFlowerCount());
    parameters.Add(GameParameters::TunnelFlowers, GetTunnelFlowerCount());
    parameters.Add(GameParameters::ClosedFlowers, GetClosedFlowerCount());
    return parameters;
}

GameController::Parameters GameController::GetLevelSuccessParameters() {
    return WithEndParameters(GameControllerBase::GetLevelSuccessParameters());
}

GameController::Parameters GameController::GetLevelFailParameters() {
    return WithEndParameters(GameControllerBase::GetLevelFailParameters());
}

// Both endings share these entries; they differ only in the base map passed in and in the value of
// _gameEndType.
GameController::Parameters GameController::WithEndParameters(Parameters parameters) const {
    parameters.Add(GameParameters::LevelIndex, LevelIndex);
    parameters.Add(GameParameters::StageIndex, StageIndex);
    parameters.Add(GameParameters::CompleteType, _gameEndType);
    parameters.Add(GameParameters::NumMoves, static_cast<int32_t>(_moveSequence.size()));
    parameters.Add(GameParameters::WrongMoves, _wrongMoveCount);
    parameters.Add(GameParameters::TunnelFlowerMoves, _tunnelMoveCount);
    parameters.Add(GameParameters::MatchCount, _matchCount);
    // The three windows cover moves 1 to 45. A later move still counts in NumMoves but appears in
    // no sequence.
    parameters.Add(GameParameters::Move1_15Sequence, GetMoveSequence(1, 15));
    parameters.Add(GameParameters::Move16_30Sequence, GetMoveSequence(16, 30));
    parameters.Add(GameParameters::Move31_45Sequence, GetMoveSequence(31, 45));
    // By now this is the stage's duration, since the end checks have already subtracted the
    // starting time from the clock.
    parameters.Add(GameParameters::StageTimes,
                   Modules::Utility::GameController::FormatOneDecimal(_stageTimes));
    return parameters;
}

std::vector<std::string> GameController::GetLevelStartAnalyticParameters() {
    return WithKeys(GameControllerBase::GetLevelStartAnalyticParameters(), START_KEYS);
}

std::vector<std::string> GameController::GetLevelSuccessAnalyticParameters() {
    return WithKeys(GameControllerBase::GetLevelSuccessAnalyticParameters(), END_KEYS);
}

std::vector<std::string> GameController::GetLevelFailAnalyticParameters() {
    return WithKeys(GameControllerBase::GetLevelFailAnalyticParameters(), END_KEYS);
}

// The hub receives pointers to this call's own copies, which live only until the function returns.
void GameController::TriggerLevelEvent(GameEventType type, Parameters parameters,
                                       std::vector<std::string> keys) {
    Modules::Utility::GameEventHub::GameEventHubHelper::TriggerEvent(type, &parameters, &keys);
}

int32_t GameController::GetDifferentColorCount() const {
    std::vector<FlowerColor> seen;
    for (const auto& [id, node] : nodes)
        if (const auto* flower = NodeAs<const Flower>(node.Get());
            flower && std::find(seen.begin(), seen.end(), flower->Color) == seen.end())
            seen.push_back(flower->Color);
    return static_cast<int32_t>(seen.size());
}

// Placed flowers and those listed by tunnels are disjoint sets, so the sum counts none twice.
int32_t GameController::GetFlowerCount() const {
    return GetFlowerCountWithoutTunnels() + GetTunnelFlowerCount();
}

int32_t GameController::GetFlowerCountWithoutTunnels() const {
    int32_t count = 0;
    for (const auto& [id, node] : nodes)
        count += NodeAs<const Flower>(node.Get()) ? 1 : 0;
    return count;
}

int32_t GameController::GetTunnelFlowerCount() const {
    int32_t count = 0;
    for (const auto& [id, node] : nodes)
        if (const auto* tunnel = NodeAs<const Tunnel>(node.Get()))
            count += static_cast<int32_t>(tunnel->FlowerColors().size());
    return count;
}

int32_t GameController::GetClosedFlowerCount() const {
    int32_t count = 0;
    for (const auto& [id, node] : nodes)
        if (const auto* flower = NodeAs<const Flower>(node.Get()))
            count += flower->IsClosed ? 1 : 0;
    return count;
}

// Unlike GetDifferentColorCount, this looks inside tunnels as well: one placed flower of the
// colour and a tunnel listing two more give 3.
int32_t GameController::GetFlowerCountForColor(FlowerColor color) const {
    int32_t count = 0;
    for (const auto& [id, node] : nodes) {
        if (const auto* flower = NodeAs<const Flower>(node.Get()))
            count += flower->Color == color ? 1 : 0;
        else if (const auto* tunnel = NodeAs<const Tunnel>(node.Get()))
            count += static_cast<int32_t>(
                std::count(tunnel->FlowerColors().begin(), tunnel->FlowerColors().end(), color));
    }
    return count;
}

// Both ends are inclusive. Each id is followed by a comma, the last one too: moves on ids 4, 7 and
// 9 give "4,7,9,".
std::string GameController::GetMoveSequence(int32_t startIndex, int32_t endIndex) const {
    std::string text;
    // Moves are numbered from 1; numbers outside the moves made add nothing.
    const int64_t first = std::max<int64_t>(startIndex, 1);
    // With 20 moves made, the window 16 to 30 ends at 20, and the window 31 to 45 has its start
    // past its end, so the loop never runs and the text stays empty.
    const int64_t last = std::min<int64_t>(endIndex, static_cast<int64_t>(_moveSequence.size()));
    for (int64_t move = first; move <= last; ++move)
        text += std::to_string(_moveSequence[static_cast<size_t>(move - 1)]) + ",";
    Engine::Log(text);
    return text;
}

} // namespace LevelEditor

#include "Modules/Utility/ABTestSystem/ABHelper.h"

#include "Modules/Analytics/AnalyticsManager/AnalyticsManager.h"
#include "Modules/Utility/ABTestSystem/ABTestTypeNames.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/Storage/Resources.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace Modules::Utility::ABTestSystem {

using Analytics::AnalyticsManager::AnalyticsManager;
using Conditions::ProcessResult;
using Engine::PlayerPrefs;

void ABHelper::Init() {
    auto& gather = AnalyticsManager::GatherAnyEventParameters();
    // A second Init replaces the first subscription rather than adding "ab_values" twice.
    gather.Unsubscribe(_gatherListener);
    _gatherListener = gather.Subscribe(&AddToAnyEventParameters);
    ProcessABTests();
}

void ABHelper::ProcessABTests() {
    for (const ABTestItem& test : _abData().Items)
        if (!IsValueAssignedForAB(test.Name))
            ProcessABItem(test);
}

void ABHelper::ProcessABItem(const ABTestItem& test) {
    // Drawn before the conditions: a player who loses it is out for good, even where a condition
    // would have asked to wait.
    if (!(Engine::InstallRandom::Value() * 100.0f < test.ParticipationRatio)) {
        SetABVariantId(test.Name, NOT_TAKING_PART);
        return;
    }
    const ProcessResult result = test.ProcessConditions();
    // Left undecided, so the next launch draws again.
    if (result == ProcessResult::Later)
        return;
    SetABVariantId(test.Name,
                   result == ProcessResult::Success ? DrawVariant(test.Variants) : NOT_TAKING_PART);
}

int32_t ABHelper::DrawVariant(const std::vector<ABTestVariant>& variants) {
    float total = 0.0f;
    for (const ABTestVariant& variant : variants)
        total += variant.Weight;
    // Subtracting in list order sends a draw on a boundary to the earlier variant.
    float remaining = Engine::InstallRandom::Range(0.0f, total);
    for (const ABTestVariant& variant : variants) {
        remaining -= variant.Weight;
        if (remaining <= 0.0f)
            return variant.VariantID;
    }
    // No variants, or rounding left a sliver above 0 after the last weight.
    return 0;
}

int32_t ABHelper::GetVariantId(ABTestType testType) {
    return std::max(GetPersistedABValue(Engine::EnumToString(testType)), 0);
}

const std::string& ABHelper::VariantValue(ABTestType testType) {
    const std::string name = Engine::EnumToString(testType);
    const std::vector<ABTestItem>& tests = _abData().Items;
    const auto test =
        std::find_if(tests.begin(), tests.end(), [&](const ABTestItem& t) { return t.Name == name; });
    if (test == tests.end())
        throw std::out_of_range(fmt::format("No A/B test named \"{}\" in {}", name, ABDataFileName));
    const int32_t variantId = GetVariantId(testType);
    if (static_cast<size_t>(variantId) >= test->Variants.size())
        throw std::out_of_range(
            fmt::format("The A/B test \"{}\" has no variant at position {}", name, variantId));
    return test->Variants[static_cast<size_t>(variantId)].Value;
}

int32_t ABHelper::GetPersistedABValue(std::string_view testName) {
    return PlayerPrefs::GetInt(GetABPersistenceKey(testName), NOT_TAKING_PART);
}

bool ABHelper::IsValueAssignedForAB(std::string_view name) {
    return PlayerPrefs::HasKey(GetABPersistenceKey(name));
}

void ABHelper::SetABVariantId(std::string_view name, int32_t value) {
    PlayerPrefs::SetInt(GetABPersistenceKey(name), value);
}

std::string ABHelper::GetABPersistenceKey(std::string_view name) {
    return PERSISTENCE_KEY_PREFIX + std::string(name);
}

std::string ABHelper::GetABStatusString() {
    std::vector<std::string> taken;
    for (const ABTestItem& test : _abData().Items) {
        const int32_t value = GetPersistedABValue(test.Name);
        if (value >= 0)
            taken.push_back(fmt::format("{0}:{1}", test.Name, value));
    }
    return fmt::format("{}", fmt::join(taken, ","));
}

void ABHelper::AddToAnyEventParameters(Modules::Utility::Parameters::ParameterMap& parameters) {
    // Set, not Add: a caller's own "ab_values" must not make the whole event fail.
    parameters.Set(AB_VALUES_PARAMETER, GetABStatusString());
}

void ABHelper::Reset() {
    AnalyticsManager::GatherAnyEventParameters().Unsubscribe(_gatherListener);
    _gatherListener = {};
    _cachedABData.reset();
}

const ABTestData& ABHelper::_abData() {
    if (!_cachedABData)
        _cachedABData = LoadABData();
    return *_cachedABData;
}

ABTestData ABHelper::LoadABData() {
    try {
        return ABTestData::FromJson(Engine::Resources::LoadJson(ABDataFileName));
    } catch (const std::exception& error) {
        // Every event asks for the status: a throw here would stop each of them, and the level flow
        // with them. Said once, then the run goes on without tests.
        Engine::LogError(
            fmt::format("\"{}\" cannot be read, so no A/B test runs: {}", ABDataFileName, error.what()));
        return {};
    }
}

} // namespace Modules::Utility::ABTestSystem

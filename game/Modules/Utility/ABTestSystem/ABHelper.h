#pragma once

#include "Modules/Utility/ABTestSystem/ABTestData.h"
#include "Modules/Utility/ABTestSystem/ABTestType.h"
#include "Modules/Utility/Parameters/ParameterMap.h"
#include "engine/Core/Event.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Modules::Utility::ABTestSystem {

// Assigns the player once and for all to a variant of each A/B test of the "ABTestData" resource, and
// reads the value of the assigned variant. Each test's outcome is stored under "abtest_" + its name:
// -1 when the player does not take part, else the VariantID drawn.
class ABHelper {
public:
    static constexpr const char* ABDataFileName = "ABTestData";
    static constexpr const char* PERSISTENCE_KEY_PREFIX = "abtest_";
    static constexpr const char* AB_VALUES_PARAMETER = "ab_values";
    static constexpr int32_t NOT_TAKING_PART = -1;

    // Start-up hook: adds "ab_values" to every analytics event, then decides every undecided test.
    static void Init();
    // Decides each test with no stored outcome, in data order: the participation draw, then the
    // conditions, then the weighted draw, all from Engine::InstallRandom. An error stops at its test;
    // the later ones stay undecided.
    static void ProcessABTests();

    // The player's variant's Value parsed into T; players outside the test get the first variant. Throws
    // std::out_of_range when no test has the member's name or the stored id is no variant position, and
    // nlohmann::json::exception when the text is not JSON of T.
    template <typename T>
    static T GetABValue(ABTestType testType) {
        return nlohmann::json::parse(VariantValue(testType)).template get<T>();
    }
    // The stored VariantID; 0 when undecided or not taking part.
    static int32_t GetVariantId(ABTestType testType);
    // The stored value; -1 when undecided.
    static int32_t GetPersistedABValue(std::string_view testName);
    // Whether the test is decided, either way.
    static bool IsValueAssignedForAB(std::string_view name);
    static void SetABVariantId(std::string_view name, int32_t value);
    static std::string GetABPersistenceKey(std::string_view name);

    // "name:variant" of every test taken part in, in data order, joined by ","; empty when none.
    static std::string GetABStatusString();
    // Sets "ab_values" to the status string.
    static void AddToAnyEventParameters(Modules::Utility::Parameters::ParameterMap& parameters);

    // Forgets the data and the analytics subscription.
    static void Reset();

private:
    // Read on first use and kept for the run; a missing or malformed resource is logged once and read
    // as no tests.
    static const ABTestData& _abData();
    static ABTestData LoadABData();
    static void ProcessABItem(const ABTestItem& test);
    static int32_t DrawVariant(const std::vector<ABTestVariant>& variants);
    static const std::string& VariantValue(ABTestType testType);

    static inline std::optional<ABTestData> _cachedABData;
    static inline Engine::ListenerId _gatherListener;
};

} // namespace Modules::Utility::ABTestSystem

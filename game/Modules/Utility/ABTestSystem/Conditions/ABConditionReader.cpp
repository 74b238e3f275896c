/*
 * Turns one JSON element into a condition object. Read finds the "$type", KindOf splits it into
 * class and code module and maps the class to an ABConditionType, and Create builds the matching
 * object from the element's other members. A new condition class therefore needs an enumerator, a
 * row in the table and a case in Create.
 */
#include "Modules/Utility/ABTestSystem/Conditions/ABConditionReader.h"

#include "Modules/Utility/ABTestSystem/ABJsonFields.h"
#include "Modules/Utility/ABTestSystem/Conditions/ABConditionType.h"
#include "Modules/Utility/ABTestSystem/Conditions/ABNameList.h"
#include "Modules/Utility/ABTestSystem/Conditions/InABCondition.h"
#include "Modules/Utility/ABTestSystem/Conditions/LevelCondition.h"
#include "Modules/Utility/ABTestSystem/Conditions/NewExistingUserCondition.h"
#include "Modules/Utility/ABTestSystem/Conditions/NotInABCondition.h"
#include "Modules/Utility/ABTestSystem/Conditions/PlatformCondition.h"
#include "Modules/Utility/ABTestSystem/Conditions/VersionCondition.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace Modules::Utility::ABTestSystem::Conditions {
namespace {

using Json = nlohmann::ordered_json;
using Fields = ABTestSystem::ABJsonFields;

// Keep the size equal to the number of rows: with a larger one, the spare rows would hold an empty
// name paired with Version, and an empty class name would match them.
constexpr std::array<std::pair<std::string_view, ABConditionType>, 6> CLASSES{{
    {"Modules.Utility.ABTestSystem.Conditions.VersionCondition", ABConditionType::Version},
    {"Modules.Utility.ABTestSystem.Conditions.PlatformCondition", ABConditionType::Platform},
    {"Modules.Utility.ABTestSystem.Conditions.LevelCondition", ABConditionType::Level},
    {"Modules.Utility.ABTestSystem.Conditions.InABCondition", ABConditionType::InAB},
    {"Modules.Utility.ABTestSystem.Conditions.NotInABCondition", ABConditionType::NotInAB},
    {"Modules.Utility.ABTestSystem.Conditions.NewExistingUserCondition", ABConditionType::NewExistingUser},
}};

// The comparison is exact, including case, unlike the lookup of member names.
ABConditionType KindOfClass(std::string_view fullName) {
    for (const auto& [name, kind] : CLASSES)
        if (name == fullName)
            return kind;
    throw std::runtime_error("ABTestData names the unknown condition class \"" + std::string(fullName) +
                             "\"");
}

// For "Modules.Utility.ABTestSystem.Conditions.LevelCondition, Waterbloom.Game" the part before
// the comma gives Level and the trimmed rest is the module. The class is checked first, so an
// unknown class is reported even when the module is wrong too.
ABConditionType KindOf(const Json& typeName) {
    if (!typeName.is_string())
        throw std::runtime_error("ABTestData holds a \"$type\" that is not a string: " + typeName.dump());
    const std::string_view text = typeName.get_ref<const std::string&>();
    const size_t comma = text.find(',');
    const ABConditionType kind = KindOfClass(ABNameList::Trim(text.substr(0, comma)));
    // Without a comma the module is empty and fails the check below. Only the first comma splits,
    // so anything after a second one stays in the module and fails as well.
    const std::string_view module =
        comma == std::string_view::npos ? "" : ABNameList::Trim(text.substr(comma + 1));
    if (module != ABConditionReader::MODULE_NAME)
        throw std::runtime_error("ABTestData's \"$type\" \"" + std::string(text) +
                                 "\" names the code module \"" + std::string(module) + "\", not " +
                                 std::string(ABConditionReader::MODULE_NAME));
    return kind;
}

// Members missing from the element take their defaults: a Level element without fields compares
// against 0 with the operator whose value is 0, and a Platform element without flags has both set
// to false.
std::unique_ptr<BaseABCondition> Create(ABConditionType kind, const Json& element) {
    switch (kind) {
    case ABConditionType::Version:
        return std::make_unique<VersionCondition>(Fields::Int32(element, "Version"),
                                                  Fields::Enum<NumericOperator>(element, "Operator"));
    case ABConditionType::Platform:
        return std::make_unique<PlatformCondition>(Fields::Bool(element, "EnabledForIOS"),
                                                   Fields::Bool(element, "EnabledForAndroid"));
    case ABConditionType::Level:
        return std::make_unique<LevelCondition>(Fields::Int32(element, "Level"),
                                                Fields::Enum<NumericOperator>(element, "Operator"));
    case ABConditionType::InAB:
        return std::make_unique<InABCondition>(Fields::String(element, "ABNames"));
    case ABConditionType::NotInAB:
        return std::make_unique<NotInABCondition>(Fields::String(element, "ABNames"));
    case ABConditionType::NewExistingUser:
        return std::make_unique<NewExistingUserCondition>(Fields::Bool(element, "ForNewUsers"),
                                                          Fields::Bool(element, "ForExistingUsers"));
    }
    // Reached when a kind has no case above, such as an enumerator added to the table alone.
    throw std::invalid_argument("No condition class of kind " + std::to_string(static_cast<int32_t>(kind)));
}

} // namespace

std::unique_ptr<BaseABCondition> ABConditionReader::Read(const nlohmann::ordered_json& element) {
    Fields::RequireObject(element, "condition");
    // Found wherever it stands and in any case: a "$type" missed would silently make the element a
    // condition that always passes.
    const Json* type = Engine::Json::FindMember(element, TYPE_PROPERTY);
    // A "$type" that is present but null still goes to KindOf, which throws, since this lookup
    // does not treat null as absent.
    std::unique_ptr<BaseABCondition> condition =
        type ? Create(KindOf(*type), element) : std::make_unique<BaseABCondition>();
    // Set after construction because the constructors do not take it; this covers the plain base
    // as well.
    condition->CanBeProcessedLater = Fields::Bool(element, "CanBeProcessedLater");
    return condition;
}

} // namespace Modules::Utility::ABTestSystem::Conditions

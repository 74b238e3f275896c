/*
 * Builds the list of tests from parsed JSON and combines the results of a test's conditions.
 * FromJson goes through the items, ReadItem fills one test, and ReadVariant and ABConditionReader
 * handle its nested elements. Errors pass through uncaught, so one bad element discards the whole
 * load, not just its own test.
 */
#include "Modules/Utility/ABTestSystem/ABTestData.h"

#include "Modules/Utility/ABTestSystem/ABJsonFields.h"
#include "Modules/Utility/ABTestSystem/Conditions/ABConditionReader.h"

#include <algorithm>

namespace Modules::Utility::ABTestSystem {
namespace {

using Conditions::ProcessResult;
using Fields = ABJsonFields;
using Json = nlohmann::ordered_json;

ABTestVariant ReadVariant(const Json& json) {
    Fields::RequireObject(json, "variant");
    return {Fields::Int32(json, "VariantID"), Fields::Float(json, "Weight"), Fields::String(json, "Value")};
}

ABTestItem ReadItem(const Json& json) {
    Fields::RequireObject(json, "test");
    ABTestItem item;
    item.Name = Fields::RequiredString(json, "Name");
    item.ParticipationRatio = Fields::Float(json, "ParticipationRatio");
    for (const Json& variant : Fields::Array(json, "Variants"))
        item.Variants.push_back(ReadVariant(variant));
    for (const Json& condition : Fields::Array(json, "Conditions"))
        item.Conditions.push_back(Conditions::ABConditionReader::Read(condition));
    return item;
}

} // namespace

// std::max relies on ProcessResult's values growing from best to worst. There is no early exit, so
// a condition that throws does so even after an earlier one has rejected.
ProcessResult ABTestItem::ProcessConditions() const {
    ProcessResult worst = ProcessResult::Success;
    for (const auto& condition : Conditions)
        worst = std::max(worst, condition->Process());
    return worst;
}

ABTestData ABTestData::FromJson(const nlohmann::ordered_json& json) {
    Fields::RequireObject(json, "root");
    ABTestData data;
    for (const Json& item : Fields::Array(json, "Items"))
        data.Items.push_back(ReadItem(item));
    return data;
}

} // namespace Modules::Utility::ABTestSystem

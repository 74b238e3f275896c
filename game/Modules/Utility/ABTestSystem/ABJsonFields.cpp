/*
 * Reads typed members out of JSON objects for the A/B test data. The readers here look a member up
 * through Find, fall back to the type's default when it yields nothing, check the JSON kind, and
 * report a mismatch through ThrowBadMember. RequiredString puts a presence check in front of
 * String. The functions keep no state between calls apart from one constant empty array.
 */
#include "Modules/Utility/ABTestSystem/ABJsonFields.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace Modules::Utility::ABTestSystem {

// A member present with the value null is folded into nullptr, so callers have a single "not
// there" case to handle.
const ABJsonFields::Json* ABJsonFields::Find(const Json& object, std::string_view name) {
    const Json* value = Engine::Json::FindMember(object, name);
    return value && !value->is_null() ? value : nullptr;
}

void ABJsonFields::ThrowBadMember(std::string_view name, std::string_view expected) {
    throw std::runtime_error("ABTestData member \"" + std::string(name) + "\" is not " +
                             std::string(expected));
}

void ABJsonFields::RequireObject(const Json& json, std::string_view what) {
    if (!json.is_object())
        throw std::runtime_error("ABTestData " + std::string(what) + " is not a JSON object");
}

int32_t ABJsonFields::Int32(const Json& object, std::string_view name) {
    const Json* value = Find(object, name);
    if (!value)
        return 0;
    // Unsigned first: a large unsigned number read as signed would wrap into range.
    if (value->is_number_unsigned() && std::in_range<int32_t>(value->get<uint64_t>()))
        return static_cast<int32_t>(value->get<uint64_t>());
    // is_number_integer also holds for unsigned values, hence the exclusion. For example, -5 is
    // returned here, while 3000000000 fails the range test above, is kept out of the signed read
    // and reaches the throw, as does 3.0.
    if (value->is_number_integer() && !value->is_number_unsigned() &&
        std::in_range<int32_t>(value->get<int64_t>()))
        return static_cast<int32_t>(value->get<int64_t>());
    ThrowBadMember(name, "a 32-bit integer");
}

float ABJsonFields::Float(const Json& object, std::string_view name) {
    const Json* value = Find(object, name);
    if (!value)
        return 0.0f;
    // Whole numbers count too, so 50 reads as 50.0f.
    if (!value->is_number())
        ThrowBadMember(name, "a number");
    return static_cast<float>(value->get<double>());
}

bool ABJsonFields::Bool(const Json& object, std::string_view name) {
    const Json* value = Find(object, name);
    if (!value)
        return false;
    if (!value->is_boolean())
        ThrowBadMember(name, "true or false");
    return value->get<bool>();
}

std::string ABJsonFields::String(const Json& object, std::string_view name) {
    const Json* value = Find(object, name);
    if (!value)
        return {};
    if (!value->is_string())
        ThrowBadMember(name, "a string");
    return value->get<std::string>();
}

std::string ABJsonFields::RequiredString(const Json& object, std::string_view name) {
    // String would turn an absent member into "", so presence is tested first; a member that holds
    // "" passes.
    if (!Find(object, name))
        throw std::runtime_error("ABTestData member \"" + std::string(name) + "\" is missing");
    return String(object, name);
}

const ABJsonFields::Json& ABJsonFields::Array(const Json& object, std::string_view name) {
    // Static because a reference to it is returned and must outlive the call.
    static const Json EMPTY = Json::array();
    const Json* value = Find(object, name);
    if (!value)
        return EMPTY;
    if (!value->is_array())
        ThrowBadMember(name, "an array");
    return *value;
}

} // namespace Modules::Utility::ABTestSystem

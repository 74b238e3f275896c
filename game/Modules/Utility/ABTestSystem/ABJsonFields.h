#pragma once

#include "engine/Storage/Json.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Modules::Utility::ABTestSystem {

// Members of the A/B test data: matched exactly, else ignoring case; absent and null ones read as the
// type's default. A value of the wrong kind throws std::runtime_error naming the member.
class ABJsonFields {
public:
    using Json = nlohmann::ordered_json;

    static int32_t Int32(const Json& object, std::string_view name);
    static float Float(const Json& object, std::string_view name);
    static bool Bool(const Json& object, std::string_view name);
    static std::string String(const Json& object, std::string_view name);
    // As String, but an absent or null member throws too.
    static std::string RequiredString(const Json& object, std::string_view name);
    // The array's elements; an empty array when absent.
    static const Json& Array(const Json& object, std::string_view name);
    // By number or member name.
    template <typename E>
    static E Enum(const Json& object, std::string_view name) {
        const Json* value = Find(object, name);
        return value ? Engine::Json::ReadEnum<E>(*value) : E{};
    }

    static void RequireObject(const Json& json, std::string_view what);

private:
    static const Json* Find(const Json& object, std::string_view name);
    [[noreturn]] static void ThrowBadMember(std::string_view name, std::string_view expected);
};

} // namespace Modules::Utility::ABTestSystem

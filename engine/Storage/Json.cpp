#include "engine/Storage/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Engine::Json {
namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

template <typename BasicJson>
const BasicJson* Find(const BasicJson& object, std::string_view name) {
    if (!object.is_object())
        return nullptr;
    if (auto exact = object.find(name); exact != object.end())
        return &*exact;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (EqualsIgnoreCase(it.key(), name))
            return &*it;
    return nullptr;
}

template <typename BasicJson>
const BasicJson& Require(const BasicJson& object, std::string_view name) {
    if (const BasicJson* member = Find(object, name))
        return *member;
    std::string message = "Missing JSON member \"";
    message += name;
    message += '"';
    throw std::runtime_error(message);
}

template <typename Number>
void AppendChars(std::string& out, Number value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Appends the shortest round-trip form, with ".0" when it would otherwise read as an integer.
template <typename Number>
void AppendReal(std::string& out, Number value) {
    const size_t start = out.size();
    AppendChars(out, value);
    if (out.find_first_of(".eE", start) == std::string::npos)
        out += ".0";
}

void AppendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    AppendReal(out, value);
}

template <typename BasicJson>
void Append(std::string& out, const BasicJson& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first)
                out += ',';
            first = false;
            out += BasicJson(it.key()).dump();
            out += ':';
            Append(out, it.value());
        }
        out += '}';
        return;
    }
    case nlohmann::json::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first)
                out += ',';
            first = false;
            Append(out, item);
        }
        out += ']';
        return;
    }
    case nlohmann::json::value_t::number_float: {
        const double number = value.template get<double>();
        // Our data is 32-bit; a double beyond float range is kept as a double rather than lost as infinity.
        if (std::isfinite(number) &&
            std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
            AppendReal(out, number);
        else
            AppendFloat(out, static_cast<float>(number));
        return;
    }
    default:
        // Strings, integers, booleans and null leave exactly as nlohmann writes them.
        out += value.dump();
        return;
    }
}

} // namespace

namespace Detail {
void ThrowEnumError(std::string_view problem, const std::string& shownValue) {
    std::string message(problem);
    message += shownValue;
    throw std::runtime_error(message);
}
} // namespace Detail

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

const ordered_json* FindMember(const ordered_json& object, std::string_view name) {
    return Find(object, name);
}
const json* FindMember(const json& object, std::string_view name) {
    return Find(object, name);
}
const ordered_json& Member(const ordered_json& object, std::string_view name) {
    return Require(object, name);
}
const json& Member(const json& object, std::string_view name) {
    return Require(object, name);
}

std::string Write(const ordered_json& value) {
    std::string out;
    Append(out, value);
    return out;
}

std::string Write(const json& value) {
    std::string out;
    Append(out, value);
    return out;
}

std::string WriteFloat(float value) {
    std::string out;
    AppendFloat(out, value);
    return out;
}

} // namespace Engine::Json

#include "engine/Storage/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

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

// printf and strtod share the locale's decimal point, so a text is read back as it was made; the digits are
// taken out of it whatever that point is.
template <typename Number>
Number ReadBack(const char* text) {
    if constexpr (std::is_same_v<Number, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// value as printf's %e with the fewest digits that read back as value. Floating std::to_chars, which would do
// this directly, is missing from the web build's library.
template <typename Number>
std::string ShortestScientific(Number value) {
    constexpr int MOST_DECIMALS = std::numeric_limits<Number>::max_digits10 - 1;
    char buffer[48];
    for (int decimals = 0;; ++decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*e", decimals, static_cast<double>(value));
        if (decimals == MOST_DECIMALS || ReadBack<Number>(buffer) == value)
            return buffer;
    }
}

// Significant digits d1 d2 ... dn of a value d1.d2...dn times ten to the exponent; no sign.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal DecimalOf(const std::string& scientific) {
    Decimal decimal;
    const size_t exponentAt = scientific.find('e');
    for (size_t i = 0; i < exponentAt; ++i)
        if (scientific[i] >= '0' && scientific[i] <= '9')
            decimal.digits += scientific[i];
    decimal.exponent = std::atoi(scientific.c_str() + exponentAt + 1);
    return decimal;
}

// "1.25e+300", "1e-07": at least two exponent digits, as printf writes them.
std::string ScientificForm(const Decimal& decimal) {
    std::string text = decimal.digits.substr(0, 1);
    if (decimal.digits.size() > 1) {
        text += '.';
        text.append(decimal.digits, 1);
    }
    const int magnitude = std::abs(decimal.exponent);
    text += decimal.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10)
        text += '0';
    text += std::to_string(magnitude);
    return text;
}

// "0.001", "12.5", "392244953088": a whole number shows the value's own digits, not zeros after the
// shortest ones, as those are just as short and closer.
template <typename Number>
std::string FixedForm(const Decimal& decimal, Number value) {
    const std::string& digits = decimal.digits;
    std::string text;
    if (decimal.exponent < 0) {
        text = "0.";
        text.append(static_cast<size_t>(-decimal.exponent - 1), '0');
        text += digits;
        return text;
    }
    const auto pointAt = static_cast<size_t>(decimal.exponent) + 1;
    if (pointAt >= digits.size()) {
        char buffer[320];
        std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(static_cast<double>(value)));
        return buffer;
    }
    text = digits.substr(0, pointAt);
    text += '.';
    text.append(digits, pointAt);
    return text;
}

// The shortest round-trip text as C++'s plain form has it (fixed unless scientific is shorter), with ".0"
// where it would otherwise read as an integer.
template <typename Number>
void AppendReal(std::string& out, Number value) {
    const Decimal decimal = DecimalOf(ShortestScientific(value));
    const std::string fixed = FixedForm(decimal, value);
    const std::string scientific = ScientificForm(decimal);
    const std::string& shortest = fixed.size() <= scientific.size() ? fixed : scientific;
    if (std::signbit(value))
        out += '-';
    out += shortest;
    if (shortest.find_first_of(".e") == std::string::npos)
        out += ".0";
}

template <typename Number>
void AppendFinite(std::string& out, Number value) {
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
    case nlohmann::json::value_t::number_float:
        AppendFinite(out, value.template get<double>());
        return;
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
    AppendFinite(out, value);
    return out;
}

double FloatNumber(float value) {
    if (!std::isfinite(value))
        return value;
    return std::strtod(ShortestScientific(value).c_str(), nullptr);
}

} // namespace Engine::Json

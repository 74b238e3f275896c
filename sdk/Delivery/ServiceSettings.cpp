/*
 * Keeps the text of a settings asset and looks members up in it, parsing it again at each lookup
 * that no environment variable answers.
 */
#include "sdk/Delivery/ServiceSettings.h"

#include "engine/Storage/Json.h"
#include "engine/Storage/Resources.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace Sdk {

ServiceSettings::ServiceSettings(std::string_view asset) {
    const std::string name(asset);
    if (Engine::Resources::Exists(name))
        _text = Engine::Resources::LoadText(name);
}

std::string ServiceSettings::Value(std::string_view member, const char* environmentVariable) const {
    // A variable that is set but empty still wins, so it can blank out a member of the asset.
    if (const char* overridden = std::getenv(environmentVariable))
        return overridden;
    // Parsed without exceptions: a parse error's message quotes the text, which holds keys.
    const auto settings = nlohmann::ordered_json::parse(_text, nullptr, false);
    // Empty or malformed text parses to a discarded value, which is no object.
    if (!settings.is_object())
        return {};
    const nlohmann::ordered_json* value = Engine::Json::FindMember(settings, member);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

} // namespace Sdk

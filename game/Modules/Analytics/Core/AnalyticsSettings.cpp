/*
 * Reads the analytics settings asset into a plain struct and builds the path of its file for
 * tools.
 */
#include "Modules/Analytics/Core/AnalyticsSettings.h"

#include "engine/Core/Log.h"
#include "engine/Storage/Application.h"
#include "engine/Storage/Json.h"
#include "engine/Storage/Resources.h"

namespace Modules::Analytics::Core {

std::filesystem::path AnalyticsSettings::settingsFilePath() {
    return Engine::Application::ProjectPath() / settingsFileDirectory / settingsFileName;
}

std::optional<AnalyticsSettings> AnalyticsSettings::Load() {
    if (!Engine::Resources::Exists(ASSET_NAME)) {
        Engine::LogError(std::string("[analytics] settings asset ") + ASSET_NAME +
                         " is missing; the attribution service cannot start");
        return std::nullopt;
    }
    const auto json = Engine::Resources::LoadJson(ASSET_NAME);
    // Filled by position, so the order must match the member declarations; both are strings, and a
    // swap would still compile.
    return AnalyticsSettings{
        Engine::Json::Member(json, "AppsFlyerSDKKey").get<std::string>(),
        Engine::Json::Member(json, "AppsFlyerAppId").get<std::string>(),
    };
}

} // namespace Modules::Analytics::Core

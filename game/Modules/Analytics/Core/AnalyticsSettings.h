#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Modules::Analytics::Core {

// The analytics settings asset "AnalyticsSettings". The key is a secret: never log or record it.
struct AnalyticsSettings {
    static constexpr const char* ASSET_NAME = "AnalyticsSettings";
    // Where authoring tools find the asset, relative to the project folder.
    static constexpr const char* settingsFileDirectory = "Modules/Analytics/Core/Resources";
    static constexpr const char* settingsFileName = "AnalyticsSettings.json";

    std::string AppsFlyerSDKKey;
    std::string AppsFlyerAppId;

    static std::filesystem::path settingsFilePath();
    // The asset, or nothing (with an error logged) when it is missing; a malformed asset throws.
    static std::optional<AnalyticsSettings> Load();
};

} // namespace Modules::Analytics::Core

#pragma once

#include "engine/Storage/Resources.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>

// The only resource folder while it lives: an "AnalyticsFTUEData" asset with the given items (JSON text).
class FTUEAssetFolder {
public:
    explicit FTUEAssetFolder(const std::string& items) {
        std::filesystem::create_directories(AssetPath().parent_path());
        Write(items);
        Engine::Resources::SetBaseFolder(_base.Path());
    }

    void Write(const std::string& items) const {
        std::ofstream(AssetPath()) << "{\"Items\": " << items << "}";
    }

private:
    std::filesystem::path AssetPath() const { return _base.Path() / "Resources" / "AnalyticsFTUEData.json"; }

    TempDir _base;
};

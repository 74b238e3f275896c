#pragma once

#include "engine/Storage/Resources.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>

// The only resource folder while it lives: an "InventoryData" asset with the given items (JSON text).
class InventoryAssetFolder {
public:
    explicit InventoryAssetFolder(const std::string& items) {
        const std::filesystem::path resources = _base.Path() / "Resources";
        std::filesystem::create_directories(resources);
        std::ofstream(resources / "InventoryData.json") << R"({"Items": )" << items << "}";
        Engine::Resources::SetBaseFolder(_base.Path());
    }

    // One item's JSON text.
    static std::string Item(const std::string& name, int defaultValue, bool isTimed = false,
                            const std::string& mappingEnum = "none") {
        return R"({"name": ")" + name + R"(", "defaultValue": )" + std::to_string(defaultValue) +
               R"(, "isTimed": )" + (isTimed ? "true" : "false") + R"(, "mappingEnum": ")" + mappingEnum +
               R"(", "isRestorable": false})";
    }

private:
    TempDir _base;
};

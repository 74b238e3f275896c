#pragma once

#include "support/ResourceFolder.h"

#include <string>

// The only resource folder while it lives: an "InventoryData" asset with the given items (JSON text).
class InventoryAssetFolder : public ResourceFolder {
public:
    explicit InventoryAssetFolder(const std::string& items) { WriteItemsAsset("InventoryData", items); }

    // One item's JSON text.
    static std::string Item(const std::string& name, int defaultValue, bool isTimed = false,
                            const std::string& mappingEnum = "none") {
        return R"({"name": ")" + name + R"(", "defaultValue": )" + std::to_string(defaultValue) +
               R"(, "isTimed": )" + (isTimed ? "true" : "false") + R"(, "mappingEnum": ")" + mappingEnum +
               R"(", "isRestorable": false})";
    }
};

#pragma once

#include "support/ResourceFolder.h"

// The only resource folder while it lives: an "AnalyticsFTUEData" asset with the given items (JSON text).
class FTUEAssetFolder : public ResourceFolder {
public:
    explicit FTUEAssetFolder(const std::string& items) { Write(items); }

    void Write(const std::string& items) const { WriteItemsAsset("AnalyticsFTUEData", items); }
};

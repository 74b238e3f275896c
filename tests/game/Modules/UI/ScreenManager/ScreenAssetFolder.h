#pragma once

#include "support/ResourceFolder.h"

// The only resource folder while it lives, holding a "ScreenData" asset with the given items (JSON text).
class ScreenAssetFolder : public ResourceFolder {
public:
    explicit ScreenAssetFolder(const std::string& items) { WriteItemsAsset("ScreenData", items); }
};

#pragma once

#include "engine/Storage/Resources.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>

// The only resource folder while it lives, so a test sees none of the shipped resources.
class ResourceFolder {
public:
    // The folder exists from the start, as the engine finds resource folders once per base.
    ResourceFolder() {
        std::filesystem::create_directories(Folder());
        Engine::Resources::SetBaseFolder(_base.Path());
    }

    // The resource file as the next read finds it.
    void Write(const std::string& fileName, const std::string& text) const {
        std::ofstream(Folder() / fileName, std::ios::binary) << text;
    }

    // A data asset whose one member "Items" holds the given JSON list.
    void WriteItemsAsset(const std::string& assetName, const std::string& items) const {
        Write(assetName + ".json", R"({"Items": )" + items + "}");
    }

private:
    std::filesystem::path Folder() const { return _base.Path() / "Resources"; }

    TempDir _base;
};

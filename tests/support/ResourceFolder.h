#pragma once

#include "Scenes/PlaySceneValues.h"
#include "engine/Storage/Resources.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>

// The only resource folder while it lives, so a test sees none of the shipped resources but the play
// scene's values, which every load of that scene reads; they sit in a resource folder of their own.
class ResourceFolder {
public:
    // The folder exists from the start, as the engine finds resource folders once per base.
    ResourceFolder() {
        std::filesystem::create_directories(Folder());
        KeepPlaySceneValues();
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

    void KeepPlaySceneValues() const {
        const auto shipped = Engine::Resources::FindFile(Game::PlaySceneValues::RESOURCE_PATH);
        if (!shipped)
            return;
        const std::filesystem::path folder = _base.Path() / "Scenes" / "Resources";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(*shipped, folder / shipped->filename());
    }

    TempDir _base;
};

#pragma once

#include "Scenes/PlaySceneValues.h"
#include "engine/Storage/Resources.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>

// The only resource folder while it lives. It starts with none of the shipped resources but the play
// scene's values, which every load of that scene reads (they sit in a resource folder of their own), or
// with a copy of every shipped resource folder, for whole-game runs on changed assets.
class ResourceFolder {
public:
    enum class Start { PlaySceneValues, ShippedCopy };

    // The folder exists from the start, as the engine finds resource folders once per base.
    explicit ResourceFolder(Start start = Start::PlaySceneValues) {
        std::filesystem::create_directories(Folder());
        if (start == Start::ShippedCopy)
            CopyShipped();
        else
            KeepPlaySceneValues();
        Engine::Resources::SetBaseFolder(_base.Path());
    }

    // The resource file as the next read finds it.
    void Write(const std::string& fileName, const std::string& text) const {
        std::ofstream(Folder() / fileName, std::ios::binary) << text;
    }
    void Remove(const std::string& fileName) const { std::filesystem::remove(Folder() / fileName); }
    // The file a resource path names in the copy, wherever its root, given new text; false without one.
    bool Replace(const std::string& resourcePath, const std::string& text) const {
        const auto file = Engine::Resources::FindFile(resourcePath);
        if (!file)
            return false;
        std::ofstream(*file, std::ios::binary | std::ios::trunc) << text;
        return true;
    }

    // A data asset whose one member "Items" holds the given JSON list.
    void WriteItemsAsset(const std::string& assetName, const std::string& items) const {
        Write(assetName + ".json", R"({"Items": )" + items + "}");
    }

private:
    // The game's main resource folder, where the shipped data assets sit.
    std::filesystem::path Folder() const { return _base.Path() / "Resources"; }

    void KeepPlaySceneValues() const {
        const auto shipped = Engine::Resources::FindFile(Game::PlaySceneValues::RESOURCE_PATH);
        if (!shipped)
            return;
        const std::filesystem::path folder = _base.Path() / "Scenes" / "Resources";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(*shipped, folder / shipped->filename());
    }

    void CopyShipped() const {
        const std::filesystem::path shippedBase = Engine::Resources::BaseFolder();
        for (const std::filesystem::path& root : Engine::Resources::Roots()) {
            const std::filesystem::path copy = _base.Path() / root.lexically_relative(shippedBase);
            std::filesystem::create_directories(copy);
            std::filesystem::copy(root, copy, std::filesystem::copy_options::recursive);
        }
    }

    TempDir _base;
};

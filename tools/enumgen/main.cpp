#include "EnumSources.h"

#include "engine/Storage/Application.h"
#include "engine/Storage/Resources.h"

#include <exception>
#include <iostream>
#include <string_view>

// enumgen [--check]: rewrites the game's generated enumerations from their data assets, or with
// --check writes nothing and fails listing every enumeration that differs from its asset.
int main(int argc, char** argv) {
    const bool check = argc == 2 && std::string_view(argv[1]) == "--check";
    if (argc > 2 || (argc == 2 && !check)) {
        std::cerr << "usage: enumgen [--check]\n";
        return 2;
    }
    try {
        // Read the assets from the tree the enumerations are written into, never from a build copy.
        Engine::Resources::SetBaseFolder(Engine::Application::ProjectPath());
        const auto enumerations = EnumGen::EnumSources::Render();
        if (check) {
            const auto stale = EnumGen::EnumSources::Stale(enumerations);
            for (const auto& path : stale)
                std::cout << "enumgen: " << path << " differs from its asset; run enumgen\n";
            return stale.empty() ? 0 : 1;
        }
        for (const auto& enumeration : enumerations) {
            Modules::FrameworkUtility::Utils::EnumUpdater::Write(enumeration.files);
            for (const auto& file : enumeration.files)
                std::cout << "wrote " << file.path.string() << '\n';
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "enumgen: " << error.what() << '\n';
        return 1;
    }
}

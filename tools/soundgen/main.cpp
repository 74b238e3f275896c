#include "SoundSet.h"

#include <exception>
#include <iostream>

// soundgen: synthesises the game's sound set into the "Audio/Clips" resource folder of the project.
int main(int argc, char**) {
    if (argc != 1) {
        std::cerr << "usage: soundgen\n";
        return 2;
    }
    try {
        for (const auto& file : SoundGen::SoundSet::Write(SoundGen::SoundSet::ProjectFolder()))
            std::cout << "wrote " << file.string() << '\n';
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "soundgen: " << error.what() << '\n';
        return 1;
    }
}

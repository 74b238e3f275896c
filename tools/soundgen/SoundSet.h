#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace SoundGen {

// One synthesised clip, named after the sound type it serves.
struct Sound {
    std::string name;
    std::vector<int16_t> samples; // mono at SAMPLE_RATE
};

// The game's sound set, synthesised the same way on every run.
class SoundSet {
public:
    // Button, LevelSuccess, LevelFail, FlowerTap, Match, BoxBreak and Wrong.
    static std::vector<Sound> Render();
    // <folder>/<name>.wav for every sound; returns the files written.
    static std::vector<std::filesystem::path> Write(const std::filesystem::path& folder);
    // Where the clips live in the project: the "Audio/Clips" resource folder.
    static std::filesystem::path ProjectFolder();
};

} // namespace SoundGen

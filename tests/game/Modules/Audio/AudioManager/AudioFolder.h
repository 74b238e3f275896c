#pragma once

#include "engine/Storage/Resources.h"

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>

// Builds root/Resources/Audio with copies of the committed clips named, found through the resources in
// use, and returns that folder. Call it before pointing the resources at root.
inline std::filesystem::path MakeAudioFolder(const std::filesystem::path& root,
                                             std::initializer_list<const char*> clips) {
    const auto audio = root / "Resources/Audio";
    std::filesystem::create_directories(audio / "Clips");
    for (const std::string clip : clips) {
        const auto committed = Engine::Resources::FindFile("Audio/Clips/" + clip, {".wav"});
        if (!committed)
            throw std::runtime_error("the committed clip " + clip + " is missing");
        std::filesystem::copy_file(*committed, audio / "Clips" / (clip + ".wav"));
    }
    return audio;
}

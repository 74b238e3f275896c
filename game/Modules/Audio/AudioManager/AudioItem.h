#pragma once

#include "Modules/Audio/AudioManager/AudioType.h"
#include "engine/Audio/AudioClip.h"

#include <memory>
#include <string_view>

namespace Modules::Audio::AudioManager {

// One audio data asset: the clip and volume that play for a sound type.
struct AudioItem {
    static constexpr const char* FOLDER = "Audio";

    // The asset at a resource path: "AudioType" (name or number), "AudioClip" (a clip path under the
    // folder, such as "Clips/Button") and an optional "Volume". Throws std::runtime_error when the asset,
    // a member or the clip is missing or malformed.
    static AudioItem Load(std::string_view assetPath);

    Modules::Audio::AudioManager::AudioType AudioType = AudioType::None;
    std::shared_ptr<const Engine::AudioClip> AudioClip;
    // 0 to 1.
    float Volume = 1.0f;
};

} // namespace Modules::Audio::AudioManager

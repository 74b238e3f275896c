#pragma once

#include "Modules/Audio/AudioManager/AudioType.h"
#include "engine/Core/Component.h"

namespace Modules::Audio::AudioManager {

// Lets animation clips play effects in step with their motion.
class SFXAnimHelper final : public Engine::Component {
public:
    void PlayAudio(AudioType type);
};

} // namespace Modules::Audio::AudioManager

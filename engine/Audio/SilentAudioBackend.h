#pragma once

#include "engine/Audio/AudioBackend.h"

namespace Engine {

// The backend when no output device is open: tests, tools, headless runs and machines without sound.
class SilentAudioBackend final : public AudioBackend {
public:
    std::unique_ptr<AudioVoice> CreateVoice() override;
    bool HasDevice() const override { return false; }
};

} // namespace Engine

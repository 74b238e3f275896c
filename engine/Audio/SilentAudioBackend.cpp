/*
 * Creates silent voices that share this backend, which must itself be owned by a shared_ptr.
 */
#include "engine/Audio/SilentAudioBackend.h"

#include "engine/Audio/SilentAudioVoice.h"

namespace Engine {

std::unique_ptr<AudioVoice> SilentAudioBackend::CreateVoice() {
    return std::make_unique<SilentAudioVoice>(shared_from_this());
}

} // namespace Engine

/*
 * Keeps the backend's count of live voices, one up at construction and one down at destruction.
 */
#include "engine/Audio/AudioVoice.h"

#include "engine/Audio/AudioBackend.h"

namespace Engine {

AudioVoice::AudioVoice(std::shared_ptr<AudioBackend> backend) : _backend(std::move(backend)) {
    ++_backend->_voiceCount;
}

AudioVoice::~AudioVoice() {
    --_backend->_voiceCount;
}

} // namespace Engine

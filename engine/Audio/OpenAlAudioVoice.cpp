/*
 * Drives one OpenAL source as a voice, from its creation in the constructor to its deletion in the
 * destructor. SetClip asks the backend for the clip's buffer and binds it, and the setters and
 * Play act on the source directly. The source is asked for state and position while it plays;
 * while it does not, _pendingTime answers for it.
 */
#include "engine/Audio/OpenAlAudioVoice.h"

#include "engine/Audio/OpenAlAudioBackend.h"

namespace Engine {

OpenAlAudioVoice::OpenAlAudioVoice(const std::shared_ptr<OpenAlAudioBackend>& backend)
    : AudioVoice(backend), _backend(*backend) {
    alGenSources(1, &_source);
    OpenAlAudioBackend::ThrowOnError("creating a source");
    // Interface sounds come from nowhere in particular: no position, no distance fading.
    alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(_source, AL_ROLLOFF_FACTOR, 0.0f);
}

OpenAlAudioVoice::~OpenAlAudioVoice() {
    alSourceStop(_source);
    alDeleteSources(1, &_source);
}

void OpenAlAudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    // OpenAL refuses a buffer change on a playing source.
    Stop();
    // The buffer is made before the old one is unbound, so a failure leaves the old clip in place.
    const ALuint buffer = clip ? _backend.BufferFor(clip) : 0;
    alSourcei(_source, AL_BUFFER, static_cast<ALint>(buffer));
    // The old clip is let go only once its buffer is unbound.
    _clip = std::move(clip);
}

void OpenAlAudioVoice::SetGain(float gain) {
    alSourcef(_source, AL_GAIN, gain);
}

void OpenAlAudioVoice::SetPitch(float pitch) {
    alSourcef(_source, AL_PITCH, pitch);
}

void OpenAlAudioVoice::SetLooping(bool looping) {
    alSourcei(_source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioVoice::Play() {
    alSourcePlay(_source);
    // The offset is used up by this play, so GetTime reads 0 after the clip ends.
    _pendingTime = 0.0;
}

void OpenAlAudioVoice::Stop() {
    alSourceStop(_source);
    _pendingTime = 0.0;
}

bool OpenAlAudioVoice::IsPlaying() const {
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

double OpenAlAudioVoice::GetTime() const {
    if (!IsPlaying())
        return _pendingTime;
    ALfloat seconds = 0.0f;
    alGetSourcef(_source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioVoice::SetTime(double seconds) {
    alSourcef(_source, AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
    _pendingTime = IsPlaying() ? 0.0 : seconds;
}

} // namespace Engine

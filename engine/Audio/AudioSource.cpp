/*
 * Keeps a source's clip and settings and passes each change on to the voice that plays it. The
 * settings are stored here as well as in the voice, so MoveToBackend can set up a fresh voice from
 * them. OnDestroy drops the voice, after which calls that need it throw through Voice().
 */
#include "engine/Audio/AudioSource.h"

#include "engine/Audio/AudioBackend.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/AudioVoice.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

AudioSource::AudioSource() : _voice(AudioSystem::Backend().CreateVoice()) {}

AudioSource::~AudioSource() = default;

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // The voice goes first: if the source is destroyed this throws and _clip stays as it was.
    Voice().SetClip(clip);
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // clamp would let NaN through, as it compares false with both bounds.
    if (std::isnan(volume))
        throw std::invalid_argument("AudioSource volume must be a number");
    _volume = std::clamp(volume, 0.0f, 1.0f);
    Voice().SetGain(_volume);
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch) || pitch <= 0.0f)
        throw std::invalid_argument("AudioSource pitch must be finite and above 0, not " +
                                    std::to_string(pitch));
    _pitch = pitch;
    Voice().SetPitch(_pitch);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    Voice().SetLooping(_loop);
}

float AudioSource::GetTime() const {
    return static_cast<float>(Voice().GetTime());
}

void AudioSource::SetTime(float seconds) {
    if (seconds == 0.0f) {
        Voice().SetTime(0.0);
        return;
    }
    const double length = _clip ? _clip->GetLengthExact() : 0.0;
    // Without a clip the length is 0, so every time but 0 is refused. The negated test also
    // catches NaN.
    if (!(seconds > 0.0f && seconds < length))
        throw std::out_of_range("AudioSource time " + std::to_string(seconds) + " s is outside the clip of " +
                                std::to_string(length) + " s");
    Voice().SetTime(seconds);
}

void AudioSource::Play() {
    if (_clip)
        Voice().Play();
}

void AudioSource::Stop() {
    Voice().Stop();
}

bool AudioSource::IsPlaying() const {
    return Voice().IsPlaying();
}

void AudioSource::OnDestroy() {
    _voice.reset();
}

void AudioSource::MoveToBackend(AudioBackend& backend) {
    if (!_voice)
        return;
    // The new voice exists before the old one is released, so a failure to create it leaves the
    // source as it was.
    _voice = backend.CreateVoice();
    _voice->SetClip(_clip);
    _voice->SetGain(_volume);
    _voice->SetPitch(_pitch);
    _voice->SetLooping(_loop);
}

AudioVoice& AudioSource::Voice() const {
    if (!_voice)
        throw std::logic_error("AudioSource used after it was destroyed");
    return *_voice;
}

} // namespace Engine

/*
 * Works out playback from the clock alone, with no work per frame. The position is _startPosition
 * plus the time since _startClock times the pitch, and a clip that does not loop ends when it
 * reaches its length. New pitch and loop flags therefore go through Rebase first.
 */
#include "engine/Audio/SilentAudioVoice.h"

#include "engine/Audio/AudioClip.h"
#include "engine/Core/Time.h"

#include <cmath>

namespace Engine {

SilentAudioVoice::SilentAudioVoice(std::shared_ptr<AudioBackend> backend) : AudioVoice(std::move(backend)) {}

void SilentAudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    _length = clip ? clip->GetLengthExact() : 0.0;
}

void SilentAudioVoice::SetPitch(float pitch) {
    Rebase();
    _pitch = pitch;
}

void SilentAudioVoice::SetLooping(bool looping) {
    // Folds a looped position back into the clip: 25 s into looping a 10 s clip becomes 5 s, so 5
    // s of clip remain when looping ends.
    Rebase();
    _looping = looping;
}

void SilentAudioVoice::Play() {
    if (_length <= 0.0)
        return;
    // A voice that has played (or is playing) starts over; only a position set while stopped carries.
    _startPosition = _started ? 0.0 : _startPosition;
    _startClock = Time::UnscaledTimeExact();
    _started = true;
}

void SilentAudioVoice::Stop() {
    _started = false;
    _startPosition = 0.0;
}

bool SilentAudioVoice::IsPlaying() const {
    return _started && (_looping || Unwrapped() < _length);
}

double SilentAudioVoice::GetTime() const {
    if (!_started)
        return _startPosition;
    if (_looping)
        return std::fmod(Unwrapped(), _length);
    return IsPlaying() ? Unwrapped() : 0.0;
}

void SilentAudioVoice::SetTime(double seconds) {
    // A clip that has ended counts as stopped here, so the new position waits for the next Play.
    _started = IsPlaying();
    _startPosition = seconds;
    _startClock = Time::UnscaledTimeExact();
}

double SilentAudioVoice::Unwrapped() const {
    return _startPosition + (Time::UnscaledTimeExact() - _startClock) * _pitch;
}

void SilentAudioVoice::Rebase() {
    if (IsPlaying())
        SetTime(GetTime());
    else if (_started)
        Stop();
}

} // namespace Engine

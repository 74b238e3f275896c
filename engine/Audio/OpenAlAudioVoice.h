#pragma once

#include "engine/Audio/AudioVoice.h"

#include <AL/al.h>

namespace Engine {

class OpenAlAudioBackend;

// One OpenAL source, unpositioned (gain, pitch, looping and offset only).
class OpenAlAudioVoice final : public AudioVoice {
public:
    // Throws std::runtime_error when the device has no source left.
    explicit OpenAlAudioVoice(const std::shared_ptr<OpenAlAudioBackend>& backend);
    ~OpenAlAudioVoice() override;

    void SetClip(std::shared_ptr<const AudioClip> clip) override;
    void SetGain(float gain) override;
    void SetPitch(float pitch) override;
    void SetLooping(bool looping) override;
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;
    double GetTime() const override;
    void SetTime(double seconds) override;

private:
    OpenAlAudioBackend& _backend;
    ALuint _source = 0;
    std::shared_ptr<const AudioClip> _clip; // keeps the bound buffer from being released
    // OpenAL applies an offset set while stopped at the next play but reads 0 until then.
    double _pendingTime = 0.0;
};

} // namespace Engine

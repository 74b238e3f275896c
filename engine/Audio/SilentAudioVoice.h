#pragma once

#include "engine/Audio/AudioVoice.h"

namespace Engine {

// Plays nowhere, but keeps the state and moves the position with the engine's unscaled clock, so a clip
// is playing for exactly its length over the pitch, as it would be on a device.
class SilentAudioVoice final : public AudioVoice {
public:
    explicit SilentAudioVoice(std::shared_ptr<AudioBackend> backend);

    void SetClip(std::shared_ptr<const AudioClip> clip) override;
    void SetGain(float) override {}
    void SetPitch(float pitch) override;
    void SetLooping(bool looping) override;
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;
    double GetTime() const override;
    void SetTime(double seconds) override;

private:
    // The position now if the clip went on for ever.
    double Unwrapped() const;
    // Starts the clock again from the current position, so a new pitch or loop flag counts from now.
    void Rebase();

    double _length = 0.0; // seconds at pitch 1; 0 without a clip
    double _pitch = 1.0;
    bool _looping = false;
    bool _started = false;       // Play ran with no Stop or clip change since; it may have ended by now
    double _startClock = 0.0;    // the clock when the position was last set
    double _startPosition = 0.0; // the position then; before Play, where Play starts
};

} // namespace Engine

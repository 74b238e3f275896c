#pragma once

#include "engine/Core/Component.h"

#include <memory>

namespace Engine {

class AudioBackend;
class AudioClip;
class AudioVoice;

// Plays one clip at a time on the audio system's backend, with volume, pitch, looping and position.
class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& GetClip() const { return _clip; }
    // Stops playback and rewinds.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float GetVolume() const { return _volume; }
    // Clamped to 0–1; throws std::invalid_argument for NaN.
    void SetVolume(float volume);
    float GetPitch() const { return _pitch; }
    // Playback speed, 1 for normal; throws std::invalid_argument unless finite and above 0.
    void SetPitch(float pitch);
    bool GetLoop() const { return _loop; }
    void SetLoop(bool loop);
    // Seconds into the clip: where it plays now, or where the next Play starts.
    float GetTime() const;
    // Throws std::out_of_range outside [0, clip length); 0 is always accepted.
    void SetTime(float seconds);

    // Starts from the set time, or from the start when already playing; without a clip nothing plays.
    void Play();
    // Stops and rewinds.
    void Stop();
    // False once a clip that does not loop has played to its end.
    bool IsPlaying() const;

    // Falls silent and frees the playback source at once rather than at the end of the frame.
    void OnDestroy() override;

private:
    friend class AudioSystem;
    // A new voice on backend with this source's clip and settings; a destroyed source stays without one.
    void MoveToBackend(AudioBackend& backend);
    // Throws std::logic_error once the source is destroyed.
    AudioVoice& Voice() const;

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    std::unique_ptr<AudioVoice> _voice;
};

} // namespace Engine

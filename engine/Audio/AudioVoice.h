#pragma once

#include <memory>

namespace Engine {

class AudioBackend;
class AudioClip;

// One playback source of a backend; an AudioSource owns one. Positions are seconds into the clip.
// Every backend behaves alike: Play restarts a playing voice from 0 and otherwise starts from the set
// position; Stop, a clip change and the natural end all leave it stopped at 0.
class AudioVoice {
public:
    virtual ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Stops the voice; null plays nothing.
    virtual void SetClip(std::shared_ptr<const AudioClip> clip) = 0;
    virtual void SetGain(float gain) = 0;
    virtual void SetPitch(float pitch) = 0;
    virtual void SetLooping(bool looping) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual double GetTime() const = 0;
    // Within the clip; the caller checks the range.
    virtual void SetTime(double seconds) = 0;

protected:
    explicit AudioVoice(std::shared_ptr<AudioBackend> backend);

private:
    // Keeps the device and the shared buffers alive for as long as the voice plays on them.
    std::shared_ptr<AudioBackend> _backend;
};

} // namespace Engine

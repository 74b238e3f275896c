#pragma once

#include <cstddef>
#include <memory>

namespace Engine {

class AudioVoice;

// Where sound goes: an output device, or nowhere. Always owned by a shared_ptr, which its voices share.
class AudioBackend : public std::enable_shared_from_this<AudioBackend> {
public:
    virtual ~AudioBackend() = default;

    virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
    virtual bool HasDevice() const = 0;
    // Holds or resumes all playback; nothing to hold without a device.
    virtual void SetPaused(bool /*paused*/) {}
    // Voices created here and not yet destroyed.
    size_t VoiceCount() const { return _voiceCount; }

private:
    friend class AudioVoice;
    size_t _voiceCount = 0;
};

} // namespace Engine

#pragma once

#include "engine/Audio/AudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip;

// The default output device through OpenAL Soft: one device, one context, one buffer per clip.
class OpenAlAudioBackend final : public AudioBackend {
public:
    // Opens the device and makes its context current; throws std::runtime_error saying why it cannot.
    static std::shared_ptr<OpenAlAudioBackend> Open();
    OpenAlAudioBackend(ALCdevice* device, ALCcontext* context);
    ~OpenAlAudioBackend() override;

    std::unique_ptr<AudioVoice> CreateVoice() override;
    bool HasDevice() const override { return true; }
    // Through ALC_SOFT_pause_device; a device without it plays on.
    void SetPaused(bool paused) override;

    // The clip's samples in a buffer, made on first use and shared by every voice that plays the clip.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);

    // Throws std::runtime_error naming what failed if OpenAL has an error pending.
    static void ThrowOnError(std::string_view what);

private:
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint id;
    };
    // A clip that is gone is bound to no voice any more (voices hold their clip), so its buffer can go.
    void ReleaseBuffersOfGoneClips();

    ALCdevice* _device;
    ALCcontext* _context;
    std::vector<Buffer> _buffers;
};

} // namespace Engine

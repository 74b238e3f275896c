/*
 * Plays clips through OpenAL, holding the device, its context and one sample buffer per clip. Open
 * acquires them in order and undoes what it has when a step fails; the destructor releases them in
 * reverse. BufferFor uploads a clip on its first use and afterwards returns the same buffer, and
 * each upload first frees the buffers of clips that are gone.
 */
#include "engine/Audio/OpenAlAudioBackend.h"

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/OpenAlAudioVoice.h"
#include "engine/Platform/OnDemandLibrary.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

std::runtime_error Error(ALenum error, std::string_view what) {
    return std::runtime_error("OpenAL error " + std::to_string(error) + " " + std::string(what));
}

// Compares ownership rather than addresses, which works for an expired clip too: a new clip placed
// where an old one lay is not taken for it.
bool SameClip(const std::weak_ptr<const AudioClip>& a, const std::shared_ptr<const AudioClip>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

std::shared_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open() {
    OnDemandLibrary::OpenAl().Load();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        throw std::runtime_error("no output device could be opened");
    ALCcontext* context = alcCreateContext(device, nullptr);
    // OpenAL's al calls act on the current context, so without this step no buffer could be made.
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        throw std::runtime_error("the OpenAL output device has no usable context");
    }
    return std::make_shared<OpenAlAudioBackend>(device, context);
}

OpenAlAudioBackend::OpenAlAudioBackend(ALCdevice* device, ALCcontext* context)
    : _device(device), _context(context) {}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    // Voices keep the backend alive, so by now no source holds any of these buffers.
    for (const Buffer& buffer : _buffers)
        alDeleteBuffers(1, &buffer.id);
    // Buffers go while the context is still current; then it is released, destroyed, and its
    // device closed last.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

std::unique_ptr<AudioVoice> OpenAlAudioBackend::CreateVoice() {
    return std::make_unique<OpenAlAudioVoice>(
        std::static_pointer_cast<OpenAlAudioBackend>(shared_from_this()));
}

void OpenAlAudioBackend::SetPaused(bool paused) {
    if (!alcIsExtensionPresent(_device, "ALC_SOFT_pause_device"))
        return;
    // Pause and resume share one signature, declared here: alext.h does not build against every al.h.
    using DevicePauseCall = void (*)(ALCdevice*);
    const auto call = reinterpret_cast<DevicePauseCall>(
        alcGetProcAddress(_device, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (call)
        call(_device);
}

ALuint OpenAlAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    const auto found = std::find_if(_buffers.begin(), _buffers.end(),
                                    [&](const Buffer& buffer) { return SameClip(buffer.clip, clip); });
    if (found != _buffers.end())
        return found->id;
    ReleaseBuffersOfGoneClips();
    // Asked for before any buffer exists, so a clip that fails to decode leaves nothing to clean
    // up.
    const std::vector<int16_t>& samples = clip->GetSamples();
    // Counted in samples so the byte size cannot overflow ALsizei: with 32 bits the limit is
    // 2147483647 / 2 = 1073741823 samples.
    if (samples.size() > static_cast<size_t>(std::numeric_limits<ALsizei>::max()) / sizeof(int16_t))
        throw std::runtime_error("Audio clip \"" + clip->GetName() + "\" is too large for OpenAL");
    ALuint id = 0;
    alGenBuffers(1, &id);
    ThrowOnError("creating a buffer for \"" + clip->GetName() + "\"");
    alBufferData(id, clip->GetChannels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->GetFrequency());
    // Not left to ThrowOnError, because the new buffer must be deleted before the exception
    // leaves.
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        throw Error(error, "filling the buffer for \"" + clip->GetName() + "\"");
    }
    // Held weakly, so this list does not keep a clip alive.
    _buffers.push_back({clip, id});
    return id;
}

void OpenAlAudioBackend::ThrowOnError(std::string_view what) {
    if (const ALenum error = alGetError(); error != AL_NO_ERROR)
        throw Error(error, what);
}

void OpenAlAudioBackend::ReleaseBuffersOfGoneClips() {
    // The test also deletes the OpenAL buffer; erase_if applies it once to each entry, so no id is
    // deleted twice.
    std::erase_if(_buffers, [](const Buffer& buffer) {
        if (!buffer.clip.expired())
            return false;
        alDeleteBuffers(1, &buffer.id);
        return true;
    });
}

} // namespace Engine

#include "engine/Audio/AudioSystem.h"

#include "engine/Audio/AudioSource.h"
#include "engine/Audio/OpenAlAudioBackend.h"
#include "engine/Audio/SilentAudioBackend.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Log.h"

#include <stdexcept>
#include <string>

namespace Engine {
namespace {

std::shared_ptr<AudioBackend>& Current() {
    static std::shared_ptr<AudioBackend> backend = std::make_shared<SilentAudioBackend>();
    return backend;
}

} // namespace

void AudioSystem::Init(bool allowDevice) {
    // An open device closes first, so two never compete.
    Reset();
    if (!allowDevice)
        return;
    try {
        Current() = OpenAlAudioBackend::Open();
    } catch (const std::runtime_error& error) {
        // A machine without sound is a normal place to run: the game goes on silently.
        Log(std::string("Audio: ") + error.what() + "; playing silently");
    }
}

bool AudioSystem::HasDevice() {
    return Current()->HasDevice();
}

size_t AudioSystem::SourceCount() {
    return Current()->VoiceCount();
}

AudioBackend& AudioSystem::Backend() {
    return *Current();
}

void AudioSystem::SetPaused(bool paused) {
    Current()->SetPaused(paused);
}

void AudioSystem::Reset() {
    Current() = std::make_shared<SilentAudioBackend>();
}

void AudioSystem::Shutdown() {
    Reset();
    // The sources' voices are what keeps the device open.
    for (const auto& component : Lifecycle::AllComponents())
        if (auto* source = dynamic_cast<AudioSource*>(component.Get()))
            source->MoveToBackend(Backend());
}

} // namespace Engine

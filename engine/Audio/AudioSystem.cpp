#include "engine/Audio/AudioSystem.h"

#include "engine/Audio/AudioSource.h"
#include "engine/Audio/OpenAlAudioBackend.h"
#include "engine/Audio/SilentAudioBackend.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Log.h"
#include "engine/Platform/PlatformTraits.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

std::shared_ptr<AudioBackend>& Current() {
    static std::shared_ptr<AudioBackend> backend = std::make_shared<SilentAudioBackend>();
    return backend;
}

// ALSA's error handler and its setter, declared here: ALSA is OpenAL Soft's to load, never linked by us.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Whether ALSA is to be quietened when a device opens: the user has not asked for the libraries' logs.
bool& AlsaToQuieten() {
    static bool quieten = false;
    return quieten;
}

// OpenAL Soft opens libasound when it probes its ALSA backend and gets the instance loaded here, with the
// handler already set. Never closed, so the handler stays for the whole run.
void QuietenAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
        return;
    if (const auto setHandler =
            reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(&IgnoreAlsaError);
}

} // namespace

void AudioSystem::QuietenLibraryLogs() {
    // A browser's OpenAL is the toolchain's own, over Web Audio: no OpenAL Soft, no ALSA.
    if (PlatformTraits::IS_BROWSER || std::getenv("ALSOFT_LOGLEVEL"))
        return;
    // OpenAL Soft reads it once, on its first device call.
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    AlsaToQuieten() = true;
}

void AudioSystem::Init(bool allowDevice) {
    // An open device closes first, so two never compete.
    Reset();
    if (!allowDevice)
        return;
    // Only a run that opens a device maps ALSA, as it does OpenAL.
    if (AlsaToQuieten())
        QuietenAlsa();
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

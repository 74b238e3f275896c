#pragma once

#include <cstddef>
#include <memory>

namespace Engine {

class AudioBackend;

// Chooses where new audio sources play: the output device, or the silent backend. Silent until Init.
class AudioSystem {
public:
    // Tries the default output device when allowDevice; when none opens, says so in one plain log line
    // and stays silent. Sources created before keep the backend they were created on.
    static void Init(bool allowDevice);
    static bool HasDevice();
    // Audio sources alive on the current backend.
    static size_t SourceCount();

    // The backend new sources play on.
    static AudioBackend& Backend();

    // Holds or resumes the output device's playback, for an app that leaves the screen.
    static void SetPaused(bool paused);

    // The sound libraries keep their own logs to themselves, so that a machine without a sound card shows
    // only Init's line and not a dozen of theirs first; a user who asks OpenAL Soft for its log with
    // ALSOFT_LOGLEVEL gets both its lines and ALSA's. Sets the environment: call before any thread starts.
    static void QuietenLibraryLogs();

    // Back to silent; a device closes once its last source is gone.
    static void Reset();
    // Closes the output device now, before the process ends: every live source goes on silently with its
    // clip and settings, and later sources are silent too.
    static void Shutdown();
};

} // namespace Engine

/*
 * Opens a shared library at run time and points the program's entry points at its functions. Each
 * accessor below holds one static OnDemandLibrary, made on first use from its file names and its
 * table in OnDemandEntryPoints. Load opens the first file that works, looks up the functions and
 * then writes the slots, so it must have returned before any of those functions is called.
 */
#include "engine/Platform/OnDemandLibrary.h"

#include "engine/Platform/OnDemandEntryPoints.h"

#include <dlfcn.h>

#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

// dlerror clears the message as it returns it, so this is called once for each failure, before the
// next dl call.
std::string LoaderError() {
    const char* error = dlerror();
    return error ? error : "unknown reason";
}

} // namespace

OnDemandLibrary::OnDemandLibrary(std::string purpose, std::span<const char* const> files,
                                 std::span<const Function> functions)
    : _purpose(std::move(purpose)), _files(files), _functions(functions), _loaded(functions.empty()) {}

void OnDemandLibrary::Load() {
    const std::lock_guard lock(_mutex);
    if (_loaded)
        return;
    // If either step throws, _loaded stays false and a later Load tries again from the start.
    FillSlots(Open());
    _loaded = true;
}

bool OnDemandLibrary::IsLoaded() const {
    const std::lock_guard lock(_mutex);
    return _loaded;
}

// Never closed: drivers the library loaded in turn (Mesa's, PulseAudio's) do not survive an unload.
void* OnDemandLibrary::Open() const {
    std::string reasons;
    for (const char* file : _files) {
        // RTLD_NOW makes unresolved symbols fail here, where the next file can be tried, rather
        // than at some later call. RTLD_LOCAL keeps the library's symbols from serving libraries
        // loaded afterwards.
        if (void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL))
            return library;
        if (!reasons.empty())
            reasons += "; ";
        reasons += LoaderError();
    }
    std::string message = "cannot load the ";
    message += _purpose;
    message += " library: ";
    message += reasons;
    throw std::runtime_error(message);
}

// Every function is found before any slot changes, so a library that lacks one leaves all slots as they were.
void OnDemandLibrary::FillSlots(void* library) const {
    std::vector<Slot> found;
    found.reserve(_functions.size());
    for (const Function& function : _functions) {
        // Searching by this handle covers the library and its dependencies, not the program, so it
        // finds the real function and not the entry point of the same name.
        void* address = dlsym(library, function.name);
        if (!address) {
            std::string message = "the ";
            message += _purpose;
            message += " library lacks ";
            message += function.name;
            throw std::runtime_error(message);
        }
        found.push_back(reinterpret_cast<Slot>(address));
    }
    for (size_t i = 0; i < _functions.size(); ++i)
        *_functions[i].slot = found[i];
}

OnDemandLibrary& OnDemandLibrary::Sdl() {
    // Static because the library keeps only a span over these names and reads them when Load runs.
    static const char* const files[] = {"libSDL2-2.0.so.0", "libSDL2.so"};
    static OnDemandLibrary library("SDL2 window", files, OnDemandEntryPoints::Sdl());
    return library;
}

OnDemandLibrary& OnDemandLibrary::Gl() {
    // GLVND's OpenGL dispatcher serves GLX and EGL contexts alike; a system without GLVND has only libGL.
    static const char* const files[] = {"libOpenGL.so.0", "libGL.so.1"};
    static OnDemandLibrary library("OpenGL", files, OnDemandEntryPoints::Gl());
    return library;
}

OnDemandLibrary& OnDemandLibrary::Egl() {
    static const char* const files[] = {"libEGL.so.1", "libEGL.so"};
    static OnDemandLibrary library("EGL", files, OnDemandEntryPoints::Egl());
    return library;
}

OnDemandLibrary& OnDemandLibrary::OpenAl() {
    static const char* const files[] = {"libopenal.so.1", "libopenal.so"};
    static OnDemandLibrary library("OpenAL sound", files, OnDemandEntryPoints::OpenAl());
    return library;
}

OnDemandLibrary& OnDemandLibrary::Png() {
    static const char* const files[] = {"libpng16.so.16", "libpng16.so"};
    static OnDemandLibrary library("PNG", files, OnDemandEntryPoints::Png());
    return library;
}

OnDemandLibrary& OnDemandLibrary::Curl() {
    static const char* const files[] = {"libcurl.so.4", "libcurl.so"};
    static OnDemandLibrary library("libcurl HTTP", files, OnDemandEntryPoints::Curl());
    return library;
}

} // namespace Engine

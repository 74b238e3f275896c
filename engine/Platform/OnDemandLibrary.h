#pragma once

#include <mutex>
#include <span>
#include <string>

namespace Engine {

// A shared library mapped when a run first wants it rather than by the loader at start, so that a headless
// run never maps the window, GL and sound libraries and the sixty more they pull in, nor the PNG writer or
// libcurl and the thirty it pulls in. The
// program calls the library's functions by their own names: each name is an entry point (OnDemandEntryPoints)
// that jumps through a slot, which Load fills from the library. Until then a slot stops the program with a
// message naming the library. Where the libraries are linked as usual (the browser) there is nothing to load.
class OnDemandLibrary {
public:
    using Slot = void (*)();
    struct Function {
        const char* name;
        Slot* slot;
    };

    // files: the names to try in turn, the first the loader finds is used.
    OnDemandLibrary(std::string purpose, std::span<const char* const> files,
                    std::span<const Function> functions);

    // Maps the library and fills every slot once; later calls return at once. Throws std::runtime_error
    // naming the library and the loader's reason when it is missing or lacks a function. Thread-safe.
    void Load();
    bool IsLoaded() const;

    // SDL: the window and its events, the GL context, haptics.
    static OnDemandLibrary& Sdl();
    // The GL entry points the renderer calls.
    static OnDemandLibrary& Gl();
    // EGL: a GL context without a window, for pictures written to files.
    static OnDemandLibrary& Egl();
    // OpenAL: the sound device.
    static OnDemandLibrary& OpenAl();
    // libpng: screenshots.
    static OnDemandLibrary& Png();
    // libcurl: the analytics clients' HTTP transport, which a run without a configured client never starts.
    static OnDemandLibrary& Curl();

private:
    void* Open() const;
    void FillSlots(void* library) const;

    std::string _purpose;
    std::span<const char* const> _files;
    std::span<const Function> _functions;
    mutable std::mutex _mutex;
    bool _loaded;
};

} // namespace Engine

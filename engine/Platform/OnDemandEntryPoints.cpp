/*
 * Gives each listed library function a global symbol of its own name that jumps through a pointer,
 * its slot, and hands out the tables by which OnDemandLibrary fills those slots. Each list of
 * names is expanded three times: into slots that first point at a stub, into assembly entry
 * points, and into a table of names and slot addresses. A call made before the library's Load
 * lands in the stub, which names the library and aborts; after Load it goes on to the library.
 * Without WATERBLOOM_LIBRARIES_ON_DEMAND the tables are empty and no symbols are defined here.
 */
#include "engine/Platform/OnDemandEntryPoints.h"

#include <cstdio>
#include <cstdlib>

namespace Engine::OnDemandEntryPoints {

#ifdef WATERBLOOM_LIBRARIES_ON_DEMAND

// Each function the program (Dear ImGui's SDL backend among it) calls in an on-demand library, by name. A
// call to one not listed fails to link ("undefined reference"): add it to its library's list.
// clang-format off
#define WATERBLOOM_SDL_FUNCTIONS(X) \
    X(SDL_CaptureMouse) X(SDL_CreateSystemCursor) X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_FreeCursor) \
    X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext) X(SDL_GL_GetDrawableSize) X(SDL_GL_SetAttribute) \
    X(SDL_GL_SetSwapInterval) X(SDL_GL_SwapWindow) X(SDL_GameControllerGetAxis) X(SDL_GameControllerGetButton) \
    X(SDL_GameControllerOpen) X(SDL_GetClipboardText) X(SDL_GetCurrentVideoDriver) X(SDL_GetError) \
    X(SDL_GetGlobalMouseState) X(SDL_GetKeyboardFocus) X(SDL_GetModState) X(SDL_GetMouseFocus) \
    X(SDL_GetMouseState) X(SDL_GetPerformanceCounter) X(SDL_GetPerformanceFrequency) X(SDL_GetWindowFlags) \
    X(SDL_GetWindowPosition) X(SDL_GetWindowSize) X(SDL_HapticClose) X(SDL_HapticOpen) X(SDL_HapticRumbleInit) \
    X(SDL_HapticRumblePlay) X(SDL_HapticRumbleSupported) X(SDL_InitSubSystem) X(SDL_NumHaptics) X(SDL_PollEvent) \
    X(SDL_QuitSubSystem) X(SDL_SetClipboardText) X(SDL_SetCursor) X(SDL_SetHint) X(SDL_SetWindowTitle) \
    X(SDL_ShowCursor) X(SDL_WaitEventTimeout) X(SDL_WarpMouseInWindow) X(SDL_free)

// X is the macro applied to each name, so one entry added here makes the slot, the entry point and
// the table row together. Load finds these by symbol name, which needs no current context, so it
// can run before a context exists, as it does in OffscreenContext.
#define WATERBLOOM_GL_FUNCTIONS(X) \
    X(glActiveTexture) X(glAttachShader) X(glBindBuffer) X(glBindFramebuffer) X(glBindRenderbuffer) \
    X(glBindTexture) X(glBindVertexArray) X(glBlendFuncSeparate) X(glBufferData) X(glCheckFramebufferStatus) \
    X(glClear) X(glClearColor) X(glClientWaitSync) X(glCompileShader) X(glCreateProgram) X(glCreateShader) \
    X(glCullFace) X(glDeleteBuffers) X(glDeleteFramebuffers) X(glDeleteProgram) X(glDeleteRenderbuffers) \
    X(glDeleteShader) X(glDeleteSync) X(glDeleteTextures) X(glDeleteVertexArrays) X(glDepthMask) X(glDisable) \
    X(glDrawArrays) X(glDrawElements) X(glDrawElementsInstanced) X(glEnable) X(glEnableVertexAttribArray) X(glFenceSync) X(glFinish) \
    X(glFramebufferRenderbuffer) X(glFramebufferTexture2D) X(glFrontFace) X(glGenBuffers) X(glGenFramebuffers) \
    X(glGenRenderbuffers) X(glGenTextures) X(glGenVertexArrays) X(glGetIntegerv) X(glGetProgramInfoLog) \
    X(glGetProgramiv) X(glGetShaderInfoLog) X(glGetShaderiv) X(glGetString) X(glGetUniformLocation) \
    X(glLinkProgram) X(glPixelStorei) X(glReadPixels) X(glRenderbufferStorage) X(glShaderSource) X(glTexImage2D) \
    X(glTexParameteri) X(glUniform1f) X(glUniform1i) X(glUniform2fv) X(glUniform3fv) X(glUniform4fv) \
    X(glUniformMatrix3fv) X(glUniformMatrix4fv) X(glUseProgram) X(glVertexAttribDivisor) X(glVertexAttribPointer) X(glViewport)

// eglQueryDevicesEXT is an extension function that OffscreenContext asks eglGetProcAddress for, so
// it needs no entry. A listed name is a requirement: Load throws if the library does not export
// it.
#define WATERBLOOM_EGL_FUNCTIONS(X) \
    X(eglBindAPI) X(eglCreateContext) X(eglDestroyContext) X(eglGetError) X(eglGetPlatformDisplay) \
    X(eglGetProcAddress) X(eglInitialize) X(eglMakeCurrent) X(eglTerminate)

// A name may stand only once across the lists: a second entry would define its slot and its global
// symbol twice and break the build.
#define WATERBLOOM_OPENAL_FUNCTIONS(X) \
    X(alBufferData) X(alDeleteBuffers) X(alDeleteSources) X(alGenBuffers) X(alGenSources) X(alGetError) \
    X(alGetSourcef) X(alGetSourcei) X(alSource3f) X(alSourcePlay) X(alSourceStop) X(alSourcef) X(alSourcei) \
    X(alcCloseDevice) X(alcCreateContext) X(alcDestroyContext) X(alcGetProcAddress) X(alcIsExtensionPresent) \
    X(alcMakeContextCurrent) X(alcOpenDevice)

#define WATERBLOOM_PNG_FUNCTIONS(X) X(png_image_write_to_stdio) X(png_image_free)

// curl_easy_setopt and curl_easy_getinfo take variable arguments. They work like the others
// because an entry point only jumps, so registers and stack reach libcurl just as the caller set
// them.
#define WATERBLOOM_CURL_FUNCTIONS(X) \
    X(curl_easy_cleanup) X(curl_easy_getinfo) X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_strerror) \
    X(curl_free) X(curl_global_init) X(curl_multi_add_handle) X(curl_multi_cleanup) X(curl_multi_info_read) \
    X(curl_multi_init) X(curl_multi_perform) X(curl_multi_poll) X(curl_multi_remove_handle) \
    X(curl_multi_wakeup) X(curl_slist_append) X(curl_slist_free_all) X(curl_url) X(curl_url_cleanup) \
    X(curl_url_get) X(curl_url_set)
// clang-format on

namespace {

// Ends the process rather than returning, because the caller expects the real function's result
// and there is none to give it.
[[noreturn]] void StopUnloaded(const char* library) {
    std::fprintf(stderr, "waterbloom: a function of the %s library was called before it was loaded\n",
                 library);
    std::abort();
}

// Each library has a stub of its own, since a slot holds a bare address and cannot carry the
// library's name along. A stub is reached with whatever arguments the real function was given; it
// reads none of them and does not return, so the differing signature does not matter.
void SdlUnloaded() {
    StopUnloaded("SDL2");
}
void GlUnloaded() {
    StopUnloaded("OpenGL");
}
void EglUnloaded() {
    StopUnloaded("EGL");
}
void OpenAlUnloaded() {
    StopUnloaded("OpenAL");
}
void PngUnloaded() {
    StopUnloaded("PNG");
}
void CurlUnloaded() {
    StopUnloaded("libcurl");
}

} // namespace

// The slots, named so that the entry points below can reach them from assembly.
#define WATERBLOOM_SLOT(library, name)                                                                       \
    extern "C" {                                                                                             \
    __attribute__((visibility("hidden"))) OnDemandLibrary::Slot waterbloom_slot_##name = &library##Unloaded; \
    }
// The first argument is pasted in front of Unloaded to choose the stub: Sdl gives SdlUnloaded.
// Renaming a stub means changing it here too. These one-argument wrappers exist because the lists
// pass X nothing but the function's name.
#define WATERBLOOM_SDL_SLOT(name) WATERBLOOM_SLOT(Sdl, name)
#define WATERBLOOM_GL_SLOT(name) WATERBLOOM_SLOT(Gl, name)
#define WATERBLOOM_EGL_SLOT(name) WATERBLOOM_SLOT(Egl, name)
#define WATERBLOOM_OPENAL_SLOT(name) WATERBLOOM_SLOT(OpenAl, name)
#define WATERBLOOM_PNG_SLOT(name) WATERBLOOM_SLOT(Png, name)
#define WATERBLOOM_CURL_SLOT(name) WATERBLOOM_SLOT(Curl, name)
// For SDL_free this defines waterbloom_slot_SDL_free, holding the address of SdlUnloaded. That is
// a constant initialiser, so the slots point at their stubs before any constructor of a global
// object runs. The extern "C" linkage keeps the symbol unmangled, as the assembly below spells it.
WATERBLOOM_SDL_FUNCTIONS(WATERBLOOM_SDL_SLOT)
WATERBLOOM_GL_FUNCTIONS(WATERBLOOM_GL_SLOT)
WATERBLOOM_EGL_FUNCTIONS(WATERBLOOM_EGL_SLOT)
WATERBLOOM_OPENAL_FUNCTIONS(WATERBLOOM_OPENAL_SLOT)
WATERBLOOM_PNG_FUNCTIONS(WATERBLOOM_PNG_SLOT)
WATERBLOOM_CURL_FUNCTIONS(WATERBLOOM_CURL_SLOT)

// An entry point is a global function of the library's name that jumps through its slot, arguments and
// return untouched, so it needs no signature: the library's header declares the function as ever.
#if defined(__x86_64__)
#define WATERBLOOM_JUMP_THROUGH(name) "\tjmp *waterbloom_slot_" #name "(%rip)\n"
#elif defined(__aarch64__)
#define WATERBLOOM_JUMP_THROUGH(name)                                                                        \
    "\tadrp x16, waterbloom_slot_" #name "\n"                                                                \
    "\tldr x16, [x16, :lo12:waterbloom_slot_" #name "]\n"                                                    \
    "\tbr x16\n"
#else
#error "on-demand libraries need an entry point for this processor; build with them linked instead"
#endif
// clang-format off
#define WATERBLOOM_ENTRY_POINT(name)                                                                         \
    asm(".pushsection .text\n"                                                                               \
        ".globl " #name "\n"                                                                                 \
        ".type " #name ", %function\n"                                                                       \
        ".p2align 4\n"                                                                                       \
        #name ":\n"                                                                                          \
        WATERBLOOM_JUMP_THROUGH(name)                                                                        \
        ".size " #name ", . - " #name "\n"                                                                   \
        ".popsection\n");
// clang-format on
WATERBLOOM_SDL_FUNCTIONS(WATERBLOOM_ENTRY_POINT)
WATERBLOOM_GL_FUNCTIONS(WATERBLOOM_ENTRY_POINT)
WATERBLOOM_EGL_FUNCTIONS(WATERBLOOM_ENTRY_POINT)
WATERBLOOM_OPENAL_FUNCTIONS(WATERBLOOM_ENTRY_POINT)
WATERBLOOM_PNG_FUNCTIONS(WATERBLOOM_ENTRY_POINT)
WATERBLOOM_CURL_FUNCTIONS(WATERBLOOM_ENTRY_POINT)

#define WATERBLOOM_FUNCTION(name) {#name, &waterbloom_slot_##name},

std::span<const OnDemandLibrary::Function> Sdl() {
    // A row reads {"SDL_free", &waterbloom_slot_SDL_free}: the name to look up and the very slot
    // the entry point jumps through, so storing an address there redirects later calls. The array
    // is static because the span returned only views it, and OnDemandLibrary keeps that span.
    static const OnDemandLibrary::Function functions[] = {WATERBLOOM_SDL_FUNCTIONS(WATERBLOOM_FUNCTION)};
    return functions;
}

std::span<const OnDemandLibrary::Function> Gl() {
    // The rows are const but the slots they point at are not, which is what lets Load write
    // through them.
    static const OnDemandLibrary::Function functions[] = {WATERBLOOM_GL_FUNCTIONS(WATERBLOOM_FUNCTION)};
    return functions;
}

std::span<const OnDemandLibrary::Function> Egl() {
    static const OnDemandLibrary::Function functions[] = {WATERBLOOM_EGL_FUNCTIONS(WATERBLOOM_FUNCTION)};
    return functions;
}

std::span<const OnDemandLibrary::Function> OpenAl() {
    static const OnDemandLibrary::Function functions[] = {WATERBLOOM_OPENAL_FUNCTIONS(WATERBLOOM_FUNCTION)};
    return functions;
}

std::span<const OnDemandLibrary::Function> Png() {
    static const OnDemandLibrary::Function functions[] = {WATERBLOOM_PNG_FUNCTIONS(WATERBLOOM_FUNCTION)};
    return functions;
}

std::span<const OnDemandLibrary::Function> Curl() {
    static const OnDemandLibrary::Function functions[] = {WATERBLOOM_CURL_FUNCTIONS(WATERBLOOM_FUNCTION)};
    return functions;
}

#else

// An empty table makes OnDemandLibrary count as loaded from its construction, so Load returns
// without opening a file and callers need no separate path for this build.
std::span<const OnDemandLibrary::Function> Sdl() {
    return {};
}

std::span<const OnDemandLibrary::Function> Gl() {
    return {};
}

std::span<const OnDemandLibrary::Function> Egl() {
    return {};
}

std::span<const OnDemandLibrary::Function> OpenAl() {
    return {};
}

std::span<const OnDemandLibrary::Function> Png() {
    return {};
}

std::span<const OnDemandLibrary::Function> Curl() {
    return {};
}

#endif

} // namespace Engine::OnDemandEntryPoints

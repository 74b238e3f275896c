#include "engine/Platform/OffscreenContext.h"

#include "engine/Input/Screen.h"
#include "engine/Platform/OnDemandLibrary.h"
#include "engine/Platform/RelocationTables.h"

#ifndef __EMSCRIPTEN__
#include <EGL/egl.h>
#include <EGL/eglext.h>
#endif

#include <cstdio>
#include <stdexcept>
#include <string>

namespace Engine {

#ifdef __EMSCRIPTEN__

// A page draws into its canvas only.
OffscreenContext::OffscreenContext() {
    throw std::runtime_error("a page has no offscreen OpenGL context");
}

OffscreenContext::OffscreenContext(glm::ivec2) : OffscreenContext() {}

std::unique_ptr<OffscreenContext> OffscreenContext::MakeUnbound() {
    return std::unique_ptr<OffscreenContext>(new OffscreenContext());
}

OffscreenContext::~OffscreenContext() = default;

void OffscreenContext::MakeCurrent() {}

void OffscreenContext::Unbind() {}

#else

namespace {

[[noreturn]] void ThrowEglError(const char* step) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    std::string message = "cannot create an offscreen OpenGL context: ";
    message += step;
    message += " failed (EGL error ";
    message += code;
    message += ")";
    throw std::runtime_error(message);
}

// More than a machine has: the first that starts is taken.
constexpr EGLint MAX_DEVICES = 16;

constexpr EGLint CONTEXT_ATTRIBUTES[] = {EGL_CONTEXT_MAJOR_VERSION,
                                         3,
                                         EGL_CONTEXT_MINOR_VERSION,
                                         3,
                                         EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                         EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                         EGL_NONE};

// The first of EGL's devices that starts, initialised: a GPU, or without one Mesa's software rasteriser.
// The device platform is the one every vendor's EGL has, so this works wherever SDL's offscreen window did.
EGLDisplay StartFirstDevice() {
    const auto queryDevices =
        reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (!queryDevices)
        ThrowEglError("finding eglQueryDevicesEXT");
    EGLDeviceEXT devices[MAX_DEVICES];
    EGLint count = 0;
    if (!queryDevices(MAX_DEVICES, devices, &count))
        ThrowEglError("eglQueryDevicesEXT");
    for (EGLint i = 0; i < count; ++i) {
        const EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
            return display;
    }
    ThrowEglError("starting any of EGL's devices");
}

} // namespace

OffscreenContext::OffscreenContext() {
    OnDemandLibrary::Egl().Load();
    OnDemandLibrary::Gl().Load();
    _display = StartFirstDevice();
    try {
        if (!eglBindAPI(EGL_OPENGL_API))
            ThrowEglError("binding desktop OpenGL");
        // Without a surface the context needs no configuration of one.
        _context = eglCreateContext(_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, CONTEXT_ATTRIBUTES);
        if (_context == EGL_NO_CONTEXT)
            ThrowEglError("eglCreateContext");
        // The driver's state for the context is made on its first binding: on the thread that makes it.
        MakeCurrent();
    } catch (...) {
        Release();
        throw;
    }
    // The driver and the libraries it pulled in are mapped and relocated by now.
    RelocationTables::Release();
}

OffscreenContext::OffscreenContext(glm::ivec2 size) : OffscreenContext() {
    Screen::SetSize(size.x, size.y);
}

std::unique_ptr<OffscreenContext> OffscreenContext::MakeUnbound() {
    std::unique_ptr<OffscreenContext> context(new OffscreenContext());
    context->Unbind();
    return context;
}

// The API a thread has bound chooses which of its contexts EGL binds or releases; a new thread's is OpenGL
// ES.
void OffscreenContext::MakeCurrent() {
    if (!eglBindAPI(EGL_OPENGL_API))
        ThrowEglError("binding desktop OpenGL");
    if (!eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context))
        ThrowEglError("making the context current without a surface");
}

void OffscreenContext::Unbind() {
    if (!eglBindAPI(EGL_OPENGL_API) ||
        !eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT))
        ThrowEglError("unbinding the context from its thread");
}

OffscreenContext::~OffscreenContext() {
    Release();
}

void OffscreenContext::Release() {
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (_context != EGL_NO_CONTEXT)
        eglDestroyContext(_display, _context);
    eglTerminate(_display);
}

#endif

} // namespace Engine

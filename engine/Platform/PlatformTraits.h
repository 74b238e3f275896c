#pragma once

// What the platform the engine was built for can do, for the few places that must do without. The one
// place that asks the compiler which platform this is.
namespace Engine::PlatformTraits {

#ifdef __EMSCRIPTEN__
inline constexpr bool IS_BROWSER = true;
#else
inline constexpr bool IS_BROWSER = false;
#endif

// A page's code runs on the page's one thread: threads would need shared memory, which a page gets only
// from a server that sends cross-origin isolation headers, and the site must be hostable anywhere.
inline constexpr bool HAS_THREADS = !IS_BROWSER;
// WebGL never lets the page wait on the GPU; the browser paces the frames itself.
inline constexpr bool CAN_WAIT_FOR_GPU = !IS_BROWSER;
// The browser calls each frame at its display's pace; a frame never waits for its slot.
inline constexpr bool PACES_FRAMES = IS_BROWSER;
// One page owns its storage: there is no second process to keep off it.
inline constexpr bool SHARES_DATA_FOLDER = !IS_BROWSER;

} // namespace Engine::PlatformTraits

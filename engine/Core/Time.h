#pragma once

#include <cstdint>

namespace Engine {

// The frame clock. Every frame advances it by the frame's real duration (measured in a window,
// fixed in tests and headless runs), so the same steps give the same times.
class Time {
public:
    // Game time: stretches with the time scale and stands still at 0.
    static float GameTime() { return static_cast<float>(_gameTime); }
    static double GameTimeExact() { return _gameTime; }
    static float DeltaTime() { return _deltaTime; }
    // Real time since start, whatever the time scale.
    static float UnscaledTime() { return static_cast<float>(_unscaledTime); }
    static double UnscaledTimeExact() { return _unscaledTime; }
    static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
    static float RealtimeSinceStartup() { return UnscaledTime(); }
    // Game time since the current scene loaded.
    static float TimeSinceLevelLoad() { return static_cast<float>(_gameTime - _levelLoadTime); }
    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float scale);
    static uint64_t FrameCount() { return _frameCount; }
    // Frames per second the window loop aims for; -1 means as fast as vsync allows.
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Frame loop side.
    static void BeginFrame(float unscaledDelta);
    static void OnSceneLoaded() { _levelLoadTime = _gameTime; }
    static void Reset();

private:
    static inline double _gameTime = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline double _levelLoadTime = 0.0;
    static inline float _deltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline float _timeScale = 1.0f;
    static inline uint64_t _frameCount = 0;
    static inline int _targetFrameRate = -1;
};

} // namespace Engine

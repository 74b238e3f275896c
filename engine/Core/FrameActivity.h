#pragma once

#include "engine/Core/Object.h"
#include "engine/Core/Time.h"

#include <utility>
#include <vector>

namespace Engine {

class Component;

// Whether frames still change what is drawn, and whether the player has left the game alone. A window
// draws only while something changes, so a still board costs next to nothing. What is drawn reports each
// change: transforms, colours and texts that take a new value, tweens, animators, particles, objects made,
// shown, hidden or destroyed, and the platform's events. A component that changes the picture some other
// way each frame reports it itself.
class FrameActivity {
public:
    // Frames keep being drawn this long after the last change (real seconds): what fades on its own, like
    // a trail, fades out on screen, and what a component sets a frame after a change is seen.
    static constexpr float DRAW_AFTER_CHANGE_SECONDS = 0.5f;
    // Real seconds without input after which looping motion settles, where resting is allowed.
    static constexpr float REST_AFTER_SECONDS = 5.0f;

    // Inline: every transform, colour and text setter that changes something comes here.
    static void ReportChange() { _lastChange = Time::UnscaledTimeExact(); }
    // A setter of something drawn: stores value, and reports a change when it differs.
    template <typename T, typename V>
    static void Assign(T& field, V&& value) {
        if (field == value)
            return;
        field = std::forward<V>(value);
        ReportChange();
    }
    // An event from the player or the platform: a change that also ends any rest.
    static void ReportInput();

    // True while the last change is recent enough for the frame to be drawn.
    static bool NeedsDrawing();
    // Only the windowed game's loop rests; headless, autoplay and test runs play every motion out.
    static void SetRestingAllowed(bool allowed);
    // Resting is allowed and no input came for REST_AFTER_SECONDS.
    static bool IsResting();
    // Sets the component idle until the rest ends, when it is woken in time for that frame's update step.
    static void IdleUntilRestEnds(Component& component);

    static void Reset();

private:
    static inline double _lastChange = 0.0;
    static inline double _lastInput = 0.0;
    static inline bool _restingAllowed = false;
    static inline std::vector<Ref<Component>> _idleUntilRestEnds;

    static void EndRest();
};

} // namespace Engine

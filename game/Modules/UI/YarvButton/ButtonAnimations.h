#pragma once

#include "engine/Animation/AnimationClip.h"

#include <optional>

namespace Modules::UI::YarvButton {

// The state clips of a YarvButton, played by their own names; an absent clip leaves that look alone.
struct ButtonAnimations {
    std::optional<Engine::AnimationClip> Normal_Animation;
    std::optional<Engine::AnimationClip> Pressed_Animation;
    std::optional<Engine::AnimationClip> Disabled_Animation;
};

} // namespace Modules::UI::YarvButton

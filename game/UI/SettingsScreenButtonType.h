#pragma once

namespace UI {

// The stored switch a settings toggle shows and flips.
enum class SettingsScreenButtonType {
    Sound = 0,
    Haptic = 1,
};

} // namespace UI

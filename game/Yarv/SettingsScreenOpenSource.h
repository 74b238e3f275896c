#pragma once

namespace Yarv {

// Where the settings screen was opened from.
enum class SettingsScreenOpenSource {
    Menu = 0,
    Gameplay = 1,
};

} // namespace Yarv

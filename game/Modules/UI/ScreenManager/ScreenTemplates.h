#pragma once

namespace Modules::UI::ScreenManager {

// Registers the "ScreenCanvas" template and one screen template per ScreenType under "Screens/".
void RegisterScreenTemplates();

} // namespace Modules::UI::ScreenManager

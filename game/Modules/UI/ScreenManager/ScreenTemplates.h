#pragma once

namespace Modules::UI::ScreenManager {

// Registers the "ScreenCanvas" template and the framework's own screen templates under "Screens/".
void RegisterScreenTemplates();

} // namespace Modules::UI::ScreenManager

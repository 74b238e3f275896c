#pragma once

namespace Modules::UI::ScreenManager {

// What a screen is given on opening: a screen that needs data declares a subclass and casts in Prepare.
class BaseScreenParameters {
public:
    virtual ~BaseScreenParameters() = default;
};

} // namespace Modules::UI::ScreenManager

#pragma once

#include "Modules/UI/ScreenManager/BaseScreenParameters.h"
#include "engine/Core/Component.h"

namespace Modules::UI::ScreenManager {

// The base of every pop-up screen; the screen manager shows it, the screen hides itself.
class BaseScreen : public Engine::Component {
public:
    // Runs on the first showing of this screen object only.
    virtual void PrepareOnce() {}
    // Runs on every showing, after PrepareOnce; parameters may be null.
    virtual void Prepare(const BaseScreenParameters* parameters);
    // Deactivates this screen's object, then gives its drawing slot back through the manager. A screen
    // with a ScreenTransition does both once its exit has played; a call while it leaves is the same hide.
    virtual void HideScreen();
    // The platform's back action while this is the topmost open screen: hides it unless the screen has a
    // better answer.
    virtual void OnBack() { HideScreen(); }

protected:
    BaseScreen() = default;

private:
    void Deactivate();
};

} // namespace Modules::UI::ScreenManager

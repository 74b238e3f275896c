#pragma once

#include "engine/Core/Component.h"

namespace UI {

// Answers the platform's back action (Escape, a phone's back key): the topmost open pop-up handles it;
// with none open, the scene's settings button opens the settings. It listens whether or not the board
// takes input, since the end-of-stage screens show while the board's input is off.
class BackKeyHandler final : public Engine::Component {
public:
    void Update() override;
};

} // namespace UI

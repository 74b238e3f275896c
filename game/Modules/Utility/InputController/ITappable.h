#pragma once

#include "Modules/Utils/GeneralUtils/Direction.h"

#include <glm/vec3.hpp>

namespace Modules::Utility::InputController {

// An object that reacts to the pointer. Implemented by components; every call has an empty default.
class ITappable {
public:
    virtual ~ITappable() = default;
    // The pointer went down on this object.
    virtual void OnTap() {}
    // The pointer was released while this object was selected.
    virtual void OnUp() {}
    // The pointer is beyond the swipe threshold from where it went down.
    virtual void OnSwipe(Utils::GeneralUtils::Direction direction) { (void)direction; }
    // The pointer moved by dragVector screen pixels since the previous frame.
    virtual void OnDrag(glm::vec3 dragVector) { (void)dragVector; }
};

} // namespace Modules::Utility::InputController

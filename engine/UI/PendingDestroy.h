#pragma once

#include "engine/Core/GameObject.h"

namespace Engine {

// True when the object or one above it is to be destroyed at the end of this frame: the pointer no longer
// reaches it.
inline bool IsDestroyPending(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->GetParent())
        if (t->GetGameObject().IsDestroyRequested())
            return true;
    return false;
}

} // namespace Engine

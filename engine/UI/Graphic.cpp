/*
 * Takes a graphic's screen rectangle from the layout of its object.
 */
#include "engine/UI/Graphic.h"

#include "engine/UI/RectTransform.h"

namespace Engine {

Rect Graphic::GetScreenRect() const {
    return RectTransform::ScreenRectOf(GetGameObject());
}

} // namespace Engine

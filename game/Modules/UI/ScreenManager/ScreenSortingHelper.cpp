/*
 * Puts a shown screen on the shared sorting layer at the order held in one static counter, then
 * moves the counter on by a slot. The screen's canvas and its listed fixers are lifted from the
 * same base, so their order among themselves stays as authored. Each HandleSorting needs one
 * matching OnScreenHidden, or the counter drifts until ResetSorting.
 */
#include "Modules/UI/ScreenManager/ScreenSortingHelper.h"

#include "Modules/UI/ScreenManager/ScreenSortingHandler.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/SortingLayer.h"

#include <stdexcept>
#include <string>

namespace Modules::UI::ScreenManager {
namespace {

template <typename T>
T& GetOrAdd(Engine::GameObject& object) {
    if (T* existing = object.GetComponent<T>())
        return *existing;
    return object.AddComponent<T>();
}

void Lift(Engine::Canvas& canvas, int layerId, int order) {
    canvas.SetOverrideSorting(true);
    canvas.SetSortingLayerId(layerId);
    canvas.SetSortingOrder(order);
}

void LiftFixers(const ScreenSortingHandler& handler, int layerId, int baseSorting) {
    for (const Engine::Ref<ScreenSortingFixer>& ref : handler.SortingFixers) {
        // A destroyed fixer counts as absent.
        const ScreenSortingFixer* fixer = ref.Get();
        if (!fixer)
            continue;
        // With a base of 20, an offset of 3 gives 23. Offsets from 0 to 9 stay below the next
        // screen's base of 30.
        const int order = fixer->SortingOffset + baseSorting;
        const Engine::GameObject& object = fixer->GetGameObject();
        if (auto* renderer = object.GetComponent<Engine::Renderer>()) {
            renderer->SetSortingLayerId(layerId);
            renderer->SetSortingOrder(order);
        }
        if (auto* canvas = object.GetComponent<Engine::Canvas>())
            Lift(*canvas, layerId, order);
    }
}

} // namespace

int ScreenSortingHelper::GetSortingLayerId() {
    const int id = Engine::SortingLayer::NameToId(SORTING_LAYER_NAME);
    if (id < 0)
        throw std::invalid_argument(std::string("no sorting layer is named \"") + SORTING_LAYER_NAME + "\"");
    return id;
}

void ScreenSortingHelper::HandleSorting(Engine::GameObject& screen) {
    // Looked up before anything changes, so a missing layer throws with the screen and the counter
    // untouched.
    const int layerId = GetSortingLayerId();
    Engine::Canvas& canvas = GetOrAdd<Engine::Canvas>(screen);
    GetOrAdd<Engine::GraphicRaycaster>(screen);
    canvas.SetOverridePixelPerfect(false);
    Lift(canvas, layerId, _currentBaseSorting);
    if (const auto* handler = screen.GetComponent<ScreenSortingHandler>())
        LiftFixers(*handler, layerId, _currentBaseSorting);
    _currentBaseSorting += SORTING_OFFSET;
}

void ScreenSortingHelper::OnScreenHidden(const Engine::GameObject&) {
    // Screens at 10 and 20 leave the counter at 30; hiding the one at 20 brings it back to 20, the
    // slot just freed.
    _currentBaseSorting -= SORTING_OFFSET;
}

} // namespace Modules::UI::ScreenManager

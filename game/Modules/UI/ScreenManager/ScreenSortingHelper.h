#pragma once

namespace Engine {
class GameObject;
}

namespace Modules::UI::ScreenManager {

// Gives each shown screen a drawing order above every screen still open, on the "Screens" layer.
// One counter for the whole process: it assumes screens hide in the reverse order of showing.
class ScreenSortingHelper {
public:
    static constexpr int SORTING_OFFSET = 10;
    static constexpr int BASE_SORTING = 10;
    static constexpr const char* SORTING_LAYER_NAME = "Screens";

    // The engine's id of the "Screens" layer, looked up on each use; throws std::invalid_argument
    // when no such layer is registered.
    static int GetSortingLayerId();
    // The drawing order the next shown screen receives.
    static int GetCurrentBaseSorting() { return _currentBaseSorting; }

    // Lifts the screen's canvas (added with a UI ray caster when missing) and its listed fixers to the
    // next slot, then takes that slot.
    static void HandleSorting(Engine::GameObject& screen);
    // Gives the last slot back; the hidden screen keeps its orders.
    static void OnScreenHidden(const Engine::GameObject& screen);
    static void ResetSorting() { _currentBaseSorting = BASE_SORTING; }

private:
    static inline int _currentBaseSorting = BASE_SORTING;
};

} // namespace Modules::UI::ScreenManager

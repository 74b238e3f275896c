#pragma once

#include "Modules/Utility/InputController/ITappable.h"
#include "engine/Core/Component.h"

#include <glm/vec3.hpp>

#include <unordered_map>

namespace Modules::Utility::InputController {

// Turns the primary pointer into tap, swipe, drag and release calls on the registered tappable under it.
// One per scene: a second controller destroys its own object when it wakes.
class InputControllerBase : public Engine::Component {
public:
    // The live controller, or null.
    static InputControllerBase* Instance() { return _instance.Get(); }

    bool IsInputEnabled() const { return _isInputEnabled; }
    void SetIsInputEnable(bool isEnable) { _isInputEnabled = isEnable; }
    // Tappables are components; a tappable registers when it starts and unregisters when destroyed.
    void AddTappable(ITappable& tappable);
    void RemoveTappable(ITappable& tappable);
    // True suspends all input processing for as long as it stays true.
    virtual bool HasTapConstraint() { return false; }

    // Swipe threshold in pixels of a 2688-pixel-high screen.
    static int GetMoveThresholdFactor() { return _moveThresholdFactor; }
    static void SetMoveThresholdFactor(int factor) { _moveThresholdFactor = factor; }
    float GetMoveThreshold() const { return _moveThreshold; }
    ITappable* GetSelectedTappable() const;
    static int InputMask();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static void Reset();

private:
    // A tappable with the component that carries it, so a destroyed one reads as gone.
    struct TappableRef {
        ITappable* tappable = nullptr;
        Engine::Ref<Engine::Component> owner;
        ITappable* Get() const { return owner ? tappable : nullptr; }
    };

    void UpdateMoveThreshold();
    bool HasLiveTappable() const;
    ITappable* FindRegistered(ITappable* tappable) const;
    void PressAt(glm::vec3 pointer);
    bool TrySwipe(ITappable& selected, glm::vec3 pointer);

    static inline Engine::Ref<InputControllerBase> _instance;
    bool _isInputEnabled = true;
    TappableRef _selectedTappable;
    glm::vec3 _mouseDownPos{0.0f};
    glm::vec3 _previousMousePos{0.0f};
    float _moveThreshold = 0.0f;
    static inline int _moveThresholdFactor = 65;
    std::unordered_map<ITappable*, Engine::Ref<Engine::Component>> _tappables;
};

} // namespace Modules::Utility::InputController

#pragma once

#include "GamePlay/TileSlot.h"
#include "Modules/Utility/Parameters/ParameterMap.h"
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"
#include "engine/Render/MeshRenderer.h"

#include <glm/glm.hpp>

#include <vector>

namespace GamePlay {

// Warns that the tray is filling up. With two slots left its empty slots pulse gently and the shelf warms
// towards a warning colour; with one left both grow stronger; fewer flowers calm it again. A lost stage
// shakes the tray with its flowers and baskets, and the shake ends before the fail screen shows.
class TrayPressure final : public Engine::Component {
public:
    // Free slots from which each warning holds.
    static constexpr int GENTLE_FREE_SLOTS = 2;
    static constexpr int STRONG_FREE_SLOTS = 1;
    // Within the wait between a lost stage and its fail screen.
    static constexpr float SHAKE_SECONDS = 0.4f;

    struct Slot {
        Engine::Ref<TileSlot> slot;
        // What pulses while the slot is empty: a look of its own at unit scale, so the slot's place
        // stays still.
        Engine::Ref<Engine::MeshRenderer> look;
    };

    // Listens for a lost stage.
    void Awake() override;
    void OnDestroy() override;
    // Takes the colours the looks and the shelf rest in.
    void Start() override;
    void Update() override;

    // 0 calm, 1 the gentle warning, 2 the strong one; eased, so it passes through the values between.
    float GetPressure() const { return _pressure; }
    bool IsShaking() const { return !_shaken.empty(); }

    void OnLevelFailDistribute(const Modules::Utility::Parameters::ParameterMap& parameters);

    // Left to right.
    std::vector<Slot> slots;
    Engine::Ref<Engine::MeshRenderer> shelf;

private:
    // A transform the shake moves, and where it rests in its parent.
    struct Shaken {
        Engine::Ref<Engine::Transform> transform;
        glm::vec3 restPosition;
    };

    float TargetPressure() const;
    void Pulse();
    void Tint();
    void StartShake();
    void AddShaken(Engine::Transform& transform);
    void Shake();

    float _pressure = 0.0f;
    // Radians of the pulse's wave.
    float _phase = 0.0f;
    std::vector<glm::vec4> _lookColors;
    glm::vec4 _shelfColor{1.0f};
    std::vector<Shaken> _shaken;
    float _shakeElapsed = 0.0f;
};

} // namespace GamePlay

#pragma once

#include "GamePlay/Tutorial/Mechanic.h"
#include "GamePlay/Tutorial/TutorialHand.h"
#include "LevelEditor/NodeBase.h"
#include "Modules/Utility/Parameters/ParameterMap.h"
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace LevelEditor {
class GameController;
}

namespace GamePlay::Tutorial {

// Teaches each mechanic the first time a stage holds it: once the board stands still, a hand taps the node
// whose tap shows the mechanic and a one-line hint above the tray explains it. The hand goes at the
// player's next press (or once its node can no longer be tapped); the hint a little later. A mechanic
// shown once is stored as seen and never shown again. Nothing it draws catches the pointer.
class MechanicTutorial final : public Engine::Component {
public:
    using Parameters = Modules::Utility::Parameters::ParameterMap;

    // Seconds the board must stand still before a hand shows.
    static constexpr float SETTLE_SECONDS = 0.5f;
    // Seconds the hint stays once the hand has gone: long enough to finish reading, short enough not to hide
    // the nodes behind it for the rest of the stage.
    static constexpr float HINT_LINGER_SECONDS = 3.0f;
    // Reference units from the tray's middle slot up to the hint's centre: just above the shelf.
    static constexpr float HINT_ABOVE_TRAY = 150.0f;

    // Wired when the tutorial is built.
    Engine::Ref<TutorialHand> hand;
    Engine::Ref<Engine::RectTransform> hint;
    Engine::Ref<Engine::Text> hintText;

    // Registers the level-start distribute handler, which every stage start raises.
    void Awake() override;
    void OnDestroy() override;
    // The new stage's mechanics that the player has not yet been shown, from its file.
    void OnLevelStartDistribute(const Parameters& parameters);
    void Update() override;

    // The mechanic whose hint shows, or none.
    std::optional<Mechanic> ShownMechanic() const { return _shown; }
    // The node the hand points at; null while no hand shows.
    const LevelEditor::NodeBase* HandTarget() const;
    // The mechanics of this stage still waiting to be shown.
    const std::vector<MechanicSighting>& Pending() const { return _pending; }

private:
    bool IsBoardStill(const LevelEditor::GameController& controller);
    // Shows the first waiting mechanic that has a node to tap, if any.
    void TryShowNext(const LevelEditor::GameController& controller);
    void Show(Mechanic mechanic, LevelEditor::NodeBase& target);
    void FollowTarget(const LevelEditor::GameController& controller);
    void HideHand();
    void HideAll();

    std::vector<MechanicSighting> _pending;
    std::optional<Mechanic> _shown;
    Engine::Ref<LevelEditor::NodeBase> _target;
    float _stillSeconds = 0.0f;
    float _hintSecondsLeft = 0.0f;
    std::optional<glm::vec3> _lastCameraPosition;
};

} // namespace GamePlay::Tutorial

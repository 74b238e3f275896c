#pragma once

#include "LevelEditor/Flower.h"
#include "LevelEditor/NodeBase.h"
#include "LevelEditor/TunnelNodeData.h"
#include "Modules/Utility/InputController/ITappable.h"
#include "engine/Core/Template.h"
#include "engine/Tween/TweenHandle.h"

#include <vector>

namespace LevelEditor {

// A node holding a queue of flower colours, released front first: the front flower stands in the mouth,
// a count tells how many wait behind it, and the neighbours open only when the queue is empty.
class Tunnel final : public NodeBase, public Modules::Utility::InputController::ITappable {
public:
    static constexpr float FIRST_FLOWER_DELAY = 0.1f;
    static constexpr float NEXT_FLOWER_OPEN_DELAY = 0.2f;
    // A later flower comes forward out of the hollow from this far behind the mouth, hidden until it nears
    // it, so it never stands inside the one leaving.
    static constexpr float NEXT_FLOWER_DEPTH = 0.8f;
    static constexpr float NEXT_FLOWER_COME_OUT_TIME = 0.25f;

    Engine::Template flowerPrefab;
    // Where the front flower stands; released flowers are its children.
    Engine::Ref<Engine::Transform> flowerParent;
    Engine::Ref<Engine::TextMesh> countText;
    // The flower now standing in the mouth.
    Engine::Ref<Flower> CurrentFlower;

    // Reads the payload as TunnelNodeData; a missing queue is an empty one.
    void Init(NodeType type, int32_t id, glm::vec3 position, glm::vec3 rotation,
              nlohmann::ordered_json data) override;
    // The queue, front first; one list with the node data's Colors.
    std::vector<FlowerColor>& FlowerColors() { return *_nodeData.Colors; }
    const std::vector<FlowerColor>& FlowerColors() const { return *_nodeData.Colors; }
    bool IsFinished() const { return FlowerColors().empty(); }
    // Until its queue is empty.
    bool IsStillToPlay() const override { return !IsFinished(); }

    // Brings out the first flower 0.1 s later, registers the tap, keeps the count upright.
    void Start() override;
    void OnDestroy() override;
    // Refused (a wrong move) when blocked, empty, the tray is full or no flower stands in the mouth yet;
    // else the front flower goes.
    void OnTap() final;
    // Puts a flower of the front colour in the mouth; an empty queue makes none.
    void GenerateNextFlower(bool isFirst);
    // Draws every None entry, front first.
    void UpdateRandomColors();
    // Editor: writes the queue back to the node's payload.
    void UpdateList();

private:
    void UpdateText();

    TunnelNodeData _nodeData;
    // The current flower's way out of the hollow, finished at once when it is handed over.
    Engine::TweenId _comeOut;
};

} // namespace LevelEditor

#pragma once

#include "LevelEditor/NodeType.h"
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Render/TextMesh.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>

namespace LevelEditor {

// The root component of every node of a stage: its id, kind, raw payload and the play flags.
class NodeBase : public Engine::Component {
public:
    // Shows the node id in the editor; hidden in play.
    Engine::Ref<Engine::TextMesh> text;
    int32_t Id = 0;
    NodeType Type = NodeType::Flower;
    // The kind's payload, written back to the stage file unchanged.
    nlohmann::ordered_json Data = nlohmann::ordered_json::object();
    bool IsBlocked = false;
    bool IsCollected = false;

    // Names the object "<Kind> <id>", labels it, places it (rotation in degrees) and keeps the payload.
    // Called once, by the graph, right after the node is created.
    virtual void Init(NodeType type, int32_t id, glm::vec3 position, glm::vec3 rotation,
                      nlohmann::ordered_json data);
    // Hides the id label in play.
    void Start() override;

    void SetBlocked(bool value) { IsBlocked = value; }
    void SetIsCollected(bool value) { IsCollected = value; }
};

} // namespace LevelEditor

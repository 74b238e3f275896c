#pragma once

#include "LevelEditor/NodeType.h"
#include "Modules/Utility/InputController/ITappable.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Render/TextMesh.h"
#include "engine/Tween/TweenHandle.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>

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

    // True while the node still has a part to play in its stage, so the stage is not won yet.
    virtual bool IsStillToPlay() const { return false; }

    void SetBlocked(bool value) { IsBlocked = value; }
    void SetIsCollected(bool value) { IsCollected = value; }

protected:
    // A part the template leaves out is skipped.
    static void SetShown(const Engine::Ref<Engine::GameObject>& part, bool shown);
    // A one-shot delayed call that dies with this node, so a torn-down stage never calls into it.
    Engine::TweenHandle After(float seconds, std::function<void()> callback) const;
    // With the scene's input controller, when there is one.
    static void RegisterTap(Modules::Utility::InputController::ITappable& tappable);
    static void UnregisterTap(Modules::Utility::InputController::ITappable& tappable);
};

// The node as T when that is its class, else null: what dynamic_cast gives, for T final, by one comparison of
// classes. A cast that fails walks the node's whole class tree, and a stage's counts ask it of every node.
template <typename T, typename Node>
requires std::is_final_v<std::remove_const_t<T>> T* NodeAs(Node* node) {
    return node && typeid(*node) == typeid(T) ? static_cast<T*>(node) : nullptr;
}

} // namespace LevelEditor

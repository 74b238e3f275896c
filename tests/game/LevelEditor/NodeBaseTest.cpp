/*
 * Checks what a level-editor node takes over from the values given to Init, and which of its child
 * objects stay visible in play. MakeNode builds an object holding the node and the children it
 * refers to; the tests then drive the node through Init or one stepped frame and read back its
 * public state.
 */
#include "LevelEditor/NodeBase.h"

#include "BoardParts.h"
#include "LevelEditor/DummyNode.h"
#include "LevelEditor/StartNode.h"
#include "engine/Storage/Application.h"
#include "support/GameTest.h"

namespace {

using namespace LevelEditor;

class NodeBaseTest : public GameTest {
protected:
    template <typename T>
    static T& MakeNode() {
        Engine::GameObject& root = Engine::GameObject::Create("Node");
        T& node = root.AddComponent<T>();
        // The label is wired before the node is handed out, because the tests read it after Init
        // or the first frame.
        node.text = BoardParts::AddLabel(root);
        // The branch is discarded at compile time for types not derived from MarkerNode, so
        // NodeBase needs no visuals member.
        if constexpr (std::is_base_of_v<MarkerNode, T>)
            node.visuals = BoardParts::AddChild(root, "Marker");
        return node;
    }
};

TEST_F(NodeBaseTest, InitNamesLabelsAndPlacesTheNodeAndKeepsItsKindAndPayload) {
    const struct {
        NodeType type;
        int32_t id;
        const char* name;
    } cases[] = {
        {NodeType::Flower, 12, "Flower 12"},
        {NodeType::Dummy, 101, "Dummy 101"},
        {NodeType::Tunnel, 203, "Tunnel 203"},
        {NodeType::Start, 301, "Start 301"},
    };
    const glm::vec3 rotation{10.0f, 200.0f, 350.0f};
    const nlohmann::ordered_json data = {{"Colors", {1, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase& node = MakeNode<NodeBase>();
        node.Init(c.type, c.id, {1.5f, -2.0f, 0.25f}, rotation, data);
        EXPECT_EQ(node.GetGameObject().GetName(), c.name);
        EXPECT_EQ(node.Id, c.id);
        EXPECT_EQ(node.text->GetText(), std::to_string(c.id));
        EXPECT_EQ(node.GetTransform().GetPosition(), glm::vec3(1.5f, -2.0f, 0.25f));
        const glm::quat expected = Engine::Transform::EulerToQuat(rotation);
        // A quaternion and its negation describe the same rotation, so the absolute dot product is
        // compared with 1, not the single components.
        EXPECT_NEAR(std::abs(glm::dot(node.GetTransform().GetRotation(), expected)), 1.0f, 1e-5f);
        EXPECT_EQ(node.Type, c.type);
        EXPECT_EQ(node.Data, data);
    }
}

TEST_F(NodeBaseTest, InPlayTheIdLabelAndTheMarkersOfStartsAndJunctionsAreHidden) {
    for (const bool playing : {true, false}) {
        SCOPED_TRACE(playing ? "play" : "editor");
        // The flag is set before the nodes are made and stepped, so the whole life of each node
        // runs in one mode.
        Engine::Application::SetIsPlaying(playing);
        const NodeBase& plain = MakeNode<NodeBase>();
        const StartNode& start = MakeNode<StartNode>();
        const DummyNode& junction = MakeNode<DummyNode>();
        StepFrames(1);
        for (const NodeBase* node :
             {&plain, static_cast<const NodeBase*>(&start), static_cast<const NodeBase*>(&junction)})
            EXPECT_EQ(node->text->GetGameObject().IsActiveSelf(), !playing);
        EXPECT_EQ(start.visuals->IsActiveSelf(), !playing);
        EXPECT_EQ(junction.visuals->IsActiveSelf(), !playing);
    }
}

} // namespace

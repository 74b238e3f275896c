/*
 * Builds, edits, saves and queries the graph of one stage: nodes held by id and channels held by
 * an ordered pair of ids, with the objects of both placed under LevelParent. Nodes have to exist
 * before the channels that join them, because a channel is drawn between the positions of its two
 * ends. Lookups of a channel by key respect the order of the pair, while the neighbour queries and
 * the water treat both directions alike. Water spreads by turns: OpenNodes starts a fill in the
 * touching channels, and OnWaterArrived, called back for the far node, may call OpenNodes again
 * from there.
 */
#include "LevelEditor/DummyNode.h"
#include "LevelEditor/Flower.h"
#include "LevelEditor/GameController.h"
#include "LevelEditor/SerializedVector3.h"
#include "LevelEditor/Tunnel.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"

#include <stdexcept>
#include <string>

namespace LevelEditor {
namespace {

std::string PairText(const GameController::ConnectionKey& key) {
    return "(" + std::to_string(key.first) + ", " + std::to_string(key.second) + ")";
}

} // namespace

// The object is created first and entered in nodes last, so a throw in between leaves it under
// LevelParent but unknown to the graph.
void GameController::AddNode(NodeType type, int32_t id, glm::vec3 position, glm::vec3 rotation,
                             std::optional<nlohmann::ordered_json> data) {
    const Engine::Template* prefab = GetPrefabFromType(type);
    if (!prefab)
        throw std::invalid_argument("No node template for kind " + std::to_string(static_cast<int>(type)));
    Engine::GameObject& object = InstantiateUnderParent(*prefab, "node");
    auto* node = object.GetComponent<NodeBase>();
    if (!node)
        throw std::invalid_argument("The " + Engine::EnumToString(type) + " template carries no node");
    if (id == -1)
        id = GetFirstAvailableIdFromType(type);
    node->Init(type, id, position, rotation, data ? std::move(*data) : nlohmann::ordered_json::object());
    if (nodes.Contains(id))
        throw std::invalid_argument("Node id " + std::to_string(id) + " is already in the stage");
    nodes.Add(id, node);
}

const Engine::Template* GameController::GetPrefabFromType(NodeType type) const {
    switch (type) {
    case NodeType::Flower:
        return &flowerPrefab;
    case NodeType::Dummy:
        return &dummyPrefab;
    case NodeType::Tunnel:
        return &tunnelPrefab;
    case NodeType::Start:
        return &startPrefab;
    }
    return nullptr;
}

// Each known kind owns a block of 100 ids starting at its enum value times 100 plus 1: a kind of
// value 2 searches 201 to 300. Gaps left by removed nodes are filled first, since the search runs
// upwards from the block's start.
int32_t GameController::GetFirstAvailableIdFromType(NodeType type) const {
    const auto kind = static_cast<int32_t>(type);
    const bool isKnownKind =
        kind >= static_cast<int32_t>(NodeType::Flower) && kind <= static_cast<int32_t>(NodeType::Start);
    const int32_t first = isKnownKind ? kind * NODE_IDS_PER_KIND + 1 : 0;
    for (int32_t id = first; id < first + NODE_IDS_PER_KIND; ++id)
        if (!nodes.Contains(id))
            return id;
    // Reached when the whole block is taken. This 1 is not checked against nodes, so AddNode's
    // duplicate test decides whether it can be used.
    return 1;
}

void GameController::ConnectNodes(int32_t id1, int32_t id2) {
    // Each end falls back separately: (-1, 5) with ConnectionId1 at 3 gives the key (3, 5).
    const ConnectionKey key{id1 == -1 ? ConnectionId1 : id1, id2 == -1 ? ConnectionId2 : id2};
    Engine::GameObject& object = InstantiateUnderParent(lineRendererPrefab, "channel");
    auto* connection = object.GetComponent<Connection>();
    if (!connection)
        throw std::invalid_argument("The channel template carries no Connection");
    connection->SetBottomLine(GetNode(key.first).GetTransform().GetPosition(),
                              GetNode(key.second).GetTransform().GetPosition());
    if (connections.Contains(key))
        throw std::invalid_argument("Channel " + PairText(key) + " is already in the stage");
    connections.Add(key, connection);
}

void GameController::RemoveConnection(int32_t id1, int32_t id2) {
    const ConnectionKey key{id1 == -1 ? ConnectionId1 : id1, id2 == -1 ? ConnectionId2 : id2};
    if (!connections.Contains(key))
        throw std::out_of_range("No channel " + PairText(key) + " in the stage");
    DestroyConnection(key);
}

void GameController::RemoveAllConnections() {
    // DestroyConnection removes from connections during this loop, so the walk goes over the list
    // from Keys() and not over the map itself.
    for (const ConnectionKey& key : connections.Keys())
        DestroyConnection(key);
}

void GameController::RemoveNode() {
    const int32_t id = RemoveNodeId;
    NodeBase& node = GetNode(id);
    // GetNode has already thrown for an unknown id, so nothing changes in that case. The entry
    // leaves the map before the object dies, so nodes never holds a destroyed node here.
    nodes.Remove(id);
    Engine::DestroyImmediate(node.GetGameObject());
    for (const ConnectionKey& key : connections.Keys())
        if (key.first == id || key.second == id)
            DestroyConnection(key);
}

void GameController::DestroyConnection(const ConnectionKey& key) {
    // The reference is copied out first because removing the entry drops the map's own. The object
    // may already be gone, in which case only the entry is removed.
    Engine::Ref<Connection> channel = connections.At(key);
    connections.Remove(key);
    if (Connection* live = channel.Get())
        Engine::DestroyImmediate(live->GetGameObject());
}

void GameController::SaveLevel() {
    LevelRecord record;
    record.Index = LevelIndex;
    CustomLevelProperties& properties = record.custom_level_properties;
    for (const auto& [id, ref] : nodes) {
        // Throws for a node whose object has been destroyed. The record is written only at the
        // end, so such a throw leaves the stored level as it was.
        const NodeBase& node = GetNode(id);
        const Engine::Transform& transform = node.GetTransform();
        // Euler angles come back in [0, 360).
        properties.Nodes->push_back(
            {node.Type, node.Id, SerializedVector3::ToSerializedVector3(transform.GetPosition()),
             SerializedVector3::ToSerializedVector3(transform.GetEulerAngles()), node.Data});
    }
    for (const auto& [key, channel] : connections)
        properties.Connections->push_back({key.first, key.second});
    // The editor's own list is saved, not _randomFlowerColorData, which draws count down.
    properties.RandomFlowerColorData = RandomColorData;
    // The loaded stage's limits, which the editor may have changed; 0 for a stage made from nothing.
    if (levelDataBase) {
        properties.Move = levelDataBase->custom_level_properties.Move;
        properties.Time = levelDataBase->custom_level_properties.Time;
    }
    SaveLevelData(LevelIndex, StageIndex, record);
}

// Returns copies, so a caller can go on looping over them while the graph changes.
std::vector<GameController::ConnectionMap::Entry> GameController::GetConnections(int32_t id) const {
    std::vector<ConnectionMap::Entry> touching;
    for (const ConnectionMap::Entry& entry : connections)
        if (entry.first.second == id || entry.first.first == id)
            touching.push_back(entry);
    return touching;
}

// True means no channel of this node has a start at either end, so a node without channels is
// blocked, and a start with a channel of its own is not.
bool GameController::IsBlockForStart(int32_t id) const {
    for (const auto& [key, channel] : GetConnections(id))
        if (JoinsAStart(key))
            return false;
    return true;
}

bool GameController::JoinsAStart(const ConnectionKey& key) const {
    return GetNode(key.first).Type == NodeType::Start || GetNode(key.second).Type == NodeType::Start;
}

std::set<int32_t> GameController::NodesBesideAStart() const {
    std::set<int32_t> beside;
    // Both ends go in, the start included, to agree with IsBlockForStart. With 9 a start and
    // channels (9, 5) and (5, 6), the set is {5, 9}; node 6 stays out.
    for (const auto& [key, channel] : connections)
        if (JoinsAStart(key))
            beside.insert({key.first, key.second});
    return beside;
}

void GameController::OpenNodes(int32_t id) {
    const glm::vec3 from = GetNode(id).GetTransform().GetPosition();
    for (const auto& [key, channel] : GetConnections(id)) {
        // The far end is picked whichever way round the pair was stored. The channel the water
        // came in by is among these too, as no direction of flow is kept here.
        NodeBase& other = GetNode(key.first == id ? key.second : key.first);
        Connection* live = channel.Get();
        if (!live)
            continue;
        // The node itself, not its id, so a late arrival never reaches a node of a later stage.
        live->StartWaterFillAnimation(
            from, other.GetTransform().GetPosition(),
            [self = Engine::Ref<GameController>(this), target = Engine::Ref<NodeBase>(other)] {
                if (self && target)
                    self->OnWaterArrived(*target);
            });
    }
}

// A flower, or a tunnel with a current flower, opens and holds the water at this point; nothing
// here sends it further.
void GameController::OnWaterArrived(NodeBase& node) {
    node.SetBlocked(false);
    if (auto* flower = dynamic_cast<Flower*>(&node)) {
        flower->PlayOpenAnimation();
    } else if (auto* tunnel = dynamic_cast<Tunnel*>(&node)) {
        // An empty tunnel has no last flower whose taking would send the water on: it passes it on at once,
        // as a junction does. One without its first flower yet only unblocks; that flower opens when made.
        if (tunnel->IsFinished())
            OpenNodes(node.Id);
        else if (Flower* current = tunnel->CurrentFlower.Get())
            current->PlayOpenAnimation();
    } else if (dynamic_cast<DummyNode*>(&node)) {
        OpenNodes(node.Id);
    }
}

// An id that was never added and one whose object has since been destroyed end in the same
// exception, so callers can use the result without a null check.
NodeBase& GameController::GetNode(int32_t id) const {
    const Engine::Ref<NodeBase>* node = nodes.Find(id);
    if (!node || !*node)
        throw std::out_of_range("No node " + std::to_string(id) + " in the stage");
    return **node;
}

Engine::Transform& GameController::NodeParent() const {
    Engine::Transform* parent = LevelParent.Get();
    if (!parent)
        throw std::logic_error("The game controller has no LevelParent");
    return *parent;
}

Engine::GameObject& GameController::InstantiateUnderParent(const Engine::Template& original,
                                                           const char* what) {
    if (!original.IsValid())
        throw std::invalid_argument(std::string("The game controller has no ") + what + " template");
    // NodeParent throws before Instantiate runs, so a missing LevelParent leaves no stray object
    // behind.
    return Engine::Instantiate(original, &NodeParent());
}

} // namespace LevelEditor

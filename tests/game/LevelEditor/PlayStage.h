/*
 * Turns lists of nodes and channels into the JSON of a stage and its level index, then builds a
 * GameController that loads them. WriteStage has to run before MakeController; once the controller
 * exists, NodeOf fetches its nodes by id. The resource folder and the log capture are members, so
 * they last as long as the PlayStage object that a test holds.
 */
#pragma once

#include "BoardParts.h"
#include "GamePlay/TileSlot.h"
#include "LevelEditor/GameController.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Storage/Resources.h"
#include "support/LogCapture.h"
#include "support/ResourceFolder.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A play-mode game controller wired by hand with the board parts' templates and a tray of seven slots,
// playing a one-stage level whose file the test writes. The resource folder holds only that level.
class PlayStage {
public:
    // Tests that fill the tray count up to this constant, and the slot positions below are centred
    // for seven.
    static constexpr int SLOT_COUNT = 7;

    struct Node {
        LevelEditor::NodeType type;
        int32_t id;
        glm::vec3 position;
        // Defaults to an empty object, not JSON null, so a start node listed without a payload is
        // written with "Data": {}.
        nlohmann::ordered_json data = nlohmann::ordered_json::object();
    };

    // The level file of stage 1 of level 1; a controller made later plays it.
    void WriteStage(const std::vector<Node>& nodes, const std::vector<std::pair<int32_t, int32_t>>& channels,
                    const std::vector<int32_t>& drawCounts = std::vector<int32_t>(15, 0)) const {
        nlohmann::ordered_json nodeList = nlohmann::ordered_json::array();
        for (const Node& node : nodes)
            nodeList.push_back(
                {{"Type", static_cast<int32_t>(node.type)},
                 {"Id", node.id},
                 {"Position", {{"X", node.position.x}, {"Y", node.position.y}, {"Z", node.position.z}}},
                 {"Rotation", {{"X", 0.0}, {"Y", 0.0}, {"Z", 0.0}}},
                 {"Data", node.data}});
        nlohmann::ordered_json channelList = nlohmann::ordered_json::array();
        // The pair {301, 201} becomes {"Id1": 301, "Id2": 201}; the order of the two ids is kept
        // as the test gives it.
        for (const auto& [id1, id2] : channels)
            channelList.push_back({{"Id1", id1}, {"Id2", id2}});
        const nlohmann::ordered_json stage = {{"Index", 1},
                                              {"Type", 0},
                                              {"width", 0},
                                              {"height", 0},
                                              {"tiles", nullptr},
                                              {"custom_level_properties",
                                               {{"Nodes", nodeList},
                                                {"Connections", channelList},
                                                {"RandomFlowerColorData", drawCounts},
                                                {"Move", 0},
                                                {"Time", 0}}}};
        // The nested folder is made before the writes; create_directories accepts one that already
        // exists, so calling WriteStage again does not fail here.
        std::filesystem::create_directories(Engine::Resources::BaseFolder() / "Resources/MainLevels/Levels");
        _resources.Write("MainLevels/Levels/Level1-1.json", stage.dump());
        // The index declares one level with one stage, matching the 1-1 in the file name above.
        // Changing one without the other would leave the index pointing at a stage that was not
        // written.
        _resources.Write("MainLevels/LevelsInfo.json",
                         R"({"LoopStartLevel": 1, "LevelCount": 1, "LevelsInfo": [)"
                         R"({"LevelIndex": 1, "StageCount": 1, "LevelType": 0, "RewardData": []}]})");
    }

    // Its creation step loads the stage, so every scene value is set first.
    LevelEditor::GameController& MakeController() {
        // The scope stays open until the function returns, past AddComponent and all the
        // assignments below. Holding back the creation step this long is what lets it find the
        // parent, slots and prefabs in place.
        Engine::ConstructionScope scope;
        Engine::GameObject& root = Engine::GameObject::Create("GameController");
        auto& controller = root.AddComponent<LevelEditor::GameController>();
        controller.LevelParent = Engine::GameObject::Create("LevelParent").GetTransform();
        for (int index = 0; index < SLOT_COUNT; ++index) {
            Engine::GameObject& slot = Engine::GameObject::Create("Slot " + std::to_string(index));
            // Seven slots are centred on x = 0: index 0 lies at -3, index 3 at 0 and index 6 at 3.
            slot.GetTransform().SetPosition({static_cast<float>(index - 3), -6.0f, 0.0f});
            auto& tileSlot = slot.AddComponent<GamePlay::TileSlot>();
            tileSlot.FlowerTarget = BoardParts::AddChild(slot, "FlowerTarget").GetTransform();
            // Slots are appended from left to right, and tests rely on this order when they expect
            // the first collected flower in slots[0].
            controller.slots.emplace_back(tileSlot);
        }
        controller.flowerPrefab = BoardParts::FlowerTemplate();
        // The tunnel's prefab is spelled out as a name and a builder function that adds the parts
        // to the object it is given.
        controller.tunnelPrefab = {"Tunnel", [](Engine::GameObject& node) { BoardParts::BuildTunnel(node); }};
        controller.startPrefab = BoardParts::MarkerTemplate<LevelEditor::StartNode>();
        controller.dummyPrefab = BoardParts::MarkerTemplate<LevelEditor::DummyNode>();
        controller.lineRendererPrefab = BoardParts::ChannelTemplate();
        controller.oneBasket = BoardParts::BasketTemplate();
        return controller;
    }

    template <typename T>
    static T& NodeOf(const LevelEditor::GameController& controller, int32_t id) {
        // The cast to a reference throws std::bad_cast when the node is of another type, so a
        // wrong id cannot hand a test the wrong kind of node.
        return dynamic_cast<T&>(controller.GetNode(id));
    }

private:
    ResourceFolder _resources;
    // The controller's analytics start reports the settings asset this folder lacks.
    std::shared_ptr<LogCapture> _log = LogCapture::Install();
};

/*
 * Lets a test write stage files to a temporary folder, load the play scene over them, press nodes
 * and read back the tray, the log and the recorded analytics. The constructor points the engine at
 * the folder and registers the scene builder, which runs anew at each load. Stage files therefore
 * have to be written before Play or Edit, because the first stage is built during the load. Play
 * passes the level on through the persisted value, while Edit passes level and stage through two
 * fields that the builder copies into the controller. An error left in the log fails the test at
 * the end.
 */
#pragma once

#include "BoardParts.h"
#include "GamePlay/Basket.h"
#include "GamePlay/TileSlot.h"
#include "LevelEditor/Connection.h"
#include "LevelEditor/DummyNode.h"
#include "LevelEditor/FlowerNodeData.h"
#include "LevelEditor/GameController.h"
#include "LevelEditor/PersistedTypes.h"
#include "LevelEditor/StartNode.h"
#include "LevelEditor/Tunnel.h"
#include "LevelEditor/TunnelNodeData.h"
#include "Modules/Analytics/Core/Analytics.h"
#include "Modules/UI/LevelInfoPlate/LevelInfoPlate.h"
#include "Modules/UI/LevelInfoPlate/LevelInfoPlateBuilder.h"
#include "Modules/Utility/InputController/TestInputController.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "Scenes/GameContent.h"
#include "engine/Core/Frame.h"
#include "engine/Core/SceneManager.h"
#include "engine/Physics/Camera.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Storage/Application.h"
#include "engine/Storage/Json.h"
#include "engine/Storage/Resources.h"
#include "engine/UI/Canvas.h"
#include "sdk/Haptics/HapticsSdk.h"
#include "sdk/Haptics/RecordingHapticsBackend.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"
#include "support/RecordingAnalyticsPlatform.h"
#include "support/TempDir.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The play scene built by hand around the game controller: a camera, the level plate, an input controller,
// the node container, a tray of seven slots and minimal templates of every node kind, the channel and the
// basket. Stages are tiny files in the test's own resource folder; the scene is registered under the play
// scene's name, so a reload from the controller builds it again.
class GameControllerTest : public GameTest {
protected:
    using GameController = LevelEditor::GameController;
    using FlowerColor = LevelEditor::FlowerColor;
    using NodeType = LevelEditor::NodeType;
    using NodeData = LevelEditor::NodeData;

    // BuildScene makes this many slots and Tray() gives one character for each, so the expected
    // trays in the tests are seven characters long.
    static constexpr int SLOT_COUNT = 7;
    // The water curve of the channel template ends here. A test that taps flowers behind a channel
    // first waits a little longer than this.
    static constexpr float FILL_SECONDS = 0.4f;
    static constexpr float CAMERA_SECONDS = 0.6f;
    // The letters match the ones Tray() prints. It computes them from the numeric value of the
    // colour, so the colours have to stay numbered in sequence from 1.
    static constexpr FlowerColor A = FlowerColor::Color1;
    static constexpr FlowerColor B = FlowerColor::Color2;
    static constexpr FlowerColor C = FlowerColor::Color3;
    static constexpr FlowerColor D = FlowerColor::Color4;
    static constexpr FlowerColor E = FlowerColor::Color5;
    static constexpr FlowerColor F = FlowerColor::Color6;
    static constexpr FlowerColor G = FlowerColor::Color7;
    static constexpr FlowerColor H = FlowerColor::Color8;

    // What a test varies in a stage file. WriteStage turns it into a full level record, whose
    // other members keep their defaults.
    struct Stage {
        std::vector<NodeData> nodes;
        std::vector<LevelEditor::ConnectionData> connections;
        // A list of zeros, one per draw candidate, unless the test says otherwise. Being optional,
        // it can also be none, which is a different case from an empty list.
        std::optional<std::vector<int32_t>> counts = std::vector<int32_t>(GameController::DRAW_CANDIDATES, 0);
    };

    // The folders come first, since an output stream does not create missing ones and would fail
    // without a word. Creating the levels folder also creates Resources above it, where the
    // settings files go.
    GameControllerTest() {
        std::filesystem::create_directories(LevelsFolder());
        // The attribution service starts with the controller; its key means nothing here.
        std::ofstream(resources.Path() / "Resources" / "AnalyticsSettings.json")
            << R"({"AppsFlyerSDKKey": "test", "AppsFlyerAppId": "test"})";
        // Every channel asks for its A/B fill speed, and play reports the onboarding steps.
        std::ofstream(resources.Path() / "Resources" / "ABTestData.json") << R"({"Items": []})";
        std::ofstream(resources.Path() / "Resources" / "AnalyticsFTUEData.json")
            << R"({"Items": [{"Name": "FirstTap", "Index": 1}, {"Name": "FirstMatch", "Index": 2},
                             {"Name": "FirstStageWon", "Index": 3}]})";
        Engine::Resources::SetBaseFolder(resources.Path());
        Engine::Application::SetProjectPath(project.Path());
        // The builder captures the fixture, so it reads editorLevel and editorStage as they are at
        // each load and not as they were at registration. It must not run once the fixture is
        // gone.
        Engine::SceneManager::RegisterScene(Game::PLAY_SCENE, [this] { BuildScene(); });
        Sdk::Haptics::HapticsSdk::SetBackend(haptics);
        Modules::Analytics::Core::Analytics::AddPlatform(analytics);
        // The default table has ten levels of one stage each. A test that needs several stages in
        // a level writes its own table before it loads the scene.
        WriteLevelsInfo(1, 10, std::vector<int>(10, 1));
    }
    // An error still in the log fails the test even if all its expectations held. A test that
    // provokes errors has to remove them with TakeErrors() first. The check runs before the base
    // teardown, so it sees only what was logged up to then.
    void TearDown() override {
        for (const auto& line : log->lines)
            if (line.type == Engine::LogType::Exception || line.type == Engine::LogType::Error)
                ADD_FAILURE() << "logged: " << line.message;
        GameTest::TearDown();
    }

    // --- Stage files
    static NodeData Node(NodeType type, int32_t id, glm::vec3 position = {},
                         nlohmann::ordered_json data = nlohmann::ordered_json::object(),
                         glm::vec3 rotation = {}) {
        // Position and rotation are converted here, so tests can work with plain glm vectors.
        // Without data given, the node carries an empty JSON object and not null.
        return {type, id, LevelEditor::SerializedVector3::ToSerializedVector3(position),
                LevelEditor::SerializedVector3::ToSerializedVector3(rotation), std::move(data)};
    }
    static NodeData FlowerAt(int32_t id, FlowerColor color, glm::vec3 position = {}, bool closed = false) {
        return Node(NodeType::Flower, id, position, LevelEditor::FlowerNodeData{color, closed}.ToJson());
    }
    static NodeData TunnelAt(int32_t id, std::vector<FlowerColor> colors, glm::vec3 position = {}) {
        return Node(NodeType::Tunnel, id, position, LevelEditor::TunnelNodeData{std::move(colors)}.ToJson());
    }
    // A start node 301 joined to every flower given, each of its colour (ids from 1).
    static Stage OpenFlowers(const std::vector<FlowerColor>& colors) {
        Stage stage{{Node(NodeType::Start, 301)}, {}};
        // For {A, B} this gives flower 1 at (0, 2, 0) and flower 2 at (1, 2, 0), with the
        // connections 301-1 and 301-2. The flower ids stay clear of the start node's 301 as long
        // as there are at most 300 flowers.
        for (size_t index = 0; index < colors.size(); ++index) {
            const auto id = static_cast<int32_t>(index + 1);
            stage.nodes.push_back(FlowerAt(id, colors[index], {static_cast<float>(index), 2.0f, 0.0f}));
            stage.connections.push_back({301, id});
        }
        return stage;
    }

    std::filesystem::path LevelsFolder() const {
        return resources.Path() / "Resources" / "MainLevels" / "Levels";
    }
    // Level 1, stage 2 goes to Level1-2.json. The text is stored as given, in binary mode so that
    // line ends are not converted, which also lets a test store content that is no valid stage.
    void WriteStageText(int level, int stage, const std::string& text) const {
        std::ofstream(LevelsFolder() /
                          ("Level" + std::to_string(level) + "-" + std::to_string(stage) + ".json"),
                      std::ios::binary)
            << text;
    }
    // Goes through the game's own record and JSON writer, so the tests do not have to spell out
    // the file layout.
    void WriteStage(int level, int stage, const Stage& content) const {
        GameController::LevelRecord record;
        record.Index = level;
        record.custom_level_properties.Nodes = content.nodes;
        record.custom_level_properties.Connections = content.connections;
        record.custom_level_properties.RandomFlowerColorData = content.counts;
        WriteStageText(level, stage, Engine::Json::Write(record.ToJson()));
    }
    // Entry k holds level levelIndices[k] (k + 1 when not given) with stageCounts[k] stages.
    void WriteLevelsInfo(int loopStart, int levelCount, const std::vector<int>& stageCounts,
                         const std::vector<int>& levelIndices = {}) const {
        // With stageCounts {2, 3} and levelIndices {5}, the entries are level 5 with two stages
        // and level 2 with three: the second has no index given and falls back to its place, 1 +
        // 1.
        nlohmann::ordered_json table{{"LoopStartLevel", loopStart}, {"LevelCount", levelCount}};
        table["LevelsInfo"] = nlohmann::ordered_json::array();
        for (size_t k = 0; k < stageCounts.size(); ++k)
            table["LevelsInfo"].push_back(
                {{"LevelIndex", k < levelIndices.size() ? levelIndices[k] : static_cast<int>(k + 1)},
                 {"StageCount", stageCounts[k]}});
        // The temporary stream is closed at the end of this statement, so the whole table is on
        // disk before the helper is reset.
        std::ofstream(LevelsFolder().parent_path() / "LevelsInfo.json", std::ios::binary) << table.dump();
        Modules::Utility::LevelSystem::LevelHelper::Reset();
    }

    // --- The scene
    // Stores the level to play and loads the scene; the controller has built its first stage on return.
    GameController& Play(int level = 1) {
        Modules::Utility::LocalPersistence::PersistenceManager::Set(
            LevelEditor::PersistedTypes::StagedLevelIndex, level);
        Engine::SceneManager::LoadSceneNow(Game::PLAY_SCENE);
        // The reference belongs to this load. After a reload the scene has a new controller, so a
        // test has to ask Controller() again.
        return Controller();
    }
    // The controller as the engine's editor has it: it only loads the scene's level and stage.
    GameController& Edit(int level, int stage) {
        // Play mode is switched off before the load, so the controller is already created as in
        // the editor. It stays off after the call.
        Engine::Application::SetIsPlaying(false);
        editorLevel = level;
        editorStage = stage;
        Engine::SceneManager::LoadSceneNow(Game::PLAY_SCENE);
        return *Engine::FindFirstObjectOfType<GameController>();
    }
    // Throws when there is none, so a test stops with a readable message and not on a null
    // pointer.
    static GameController& Controller() {
        if (GameController* controller = GameController::Ins())
            return *controller;
        throw std::logic_error("no live game controller");
    }
    static Engine::Transform& LevelParent() { return *Controller().LevelParent; }

    // The cast to a reference throws std::bad_cast if the node is of another kind, so a wrong id
    // or type shows up at once.
    template <typename T = LevelEditor::Flower>
    static T& NodeOf(int32_t id) {
        return dynamic_cast<T&>(Controller().GetNode(id));
    }
    // As the input controller delivers a press on the node.
    static void Tap(int32_t id) {
        // Casts across from the node base to the tap interface, which throws if the node does not
        // implement it. The input controller is bypassed, so its enabled state is not consulted
        // before OnTap is called.
        dynamic_cast<Modules::Utility::InputController::ITappable&>(NodeOf<LevelEditor::NodeBase>(id))
            .OnTap();
    }

    // The tray by colour letter (A for Color1), "_" for an empty slot.
    static std::string Tray() {
        std::string tray;
        for (const auto& slot : Controller().slots) {
            const LevelEditor::Flower* flower = slot->Flower.Get();
            // Color3 has the value 3 and gives 'A' + 3 - 1, which is 'C'.
            tray += flower ? static_cast<char>('A' + static_cast<int>(flower->Color) - 1) : '_';
        }
        return tray;
    }
    static glm::vec3 CameraPosition() { return Controller().CameraTransform()->GetPosition(); }

    // Returns copies in the order of recording. The list does not grow with later events, so a
    // test calls this again after waiting.
    std::vector<RecordingAnalyticsPlatform::Event> Events(const std::string& name) const {
        std::vector<RecordingAnalyticsPlatform::Event> named;
        for (const auto& event : analytics->events)
            if (event.name == name)
                named.push_back(event);
        return named;
    }
    // The errors logged so far, which the test thereby expects.
    std::vector<std::string> TakeErrors() {
        std::vector<std::string> errors;
        // The predicate both collects and selects. It runs exactly once per line, so no message is
        // taken twice, and the lines it accepts leave the log, where TearDown would otherwise
        // report them.
        std::erase_if(log->lines, [&errors](const LogCapture::Line& line) {
            const bool isError =
                line.type == Engine::LogType::Exception || line.type == Engine::LogType::Error;
            if (isError)
                errors.push_back(line.message);
            return isError;
        });
        return errors;
    }
    // Compares the whole message, not a part of it, and accepts lines of every log type.
    bool Logged(const std::string& message) const {
        return std::ranges::any_of(log->lines,
                                   [&](const LogCapture::Line& line) { return line.message == message; });
    }

    TempDir resources;
    TempDir project;
    // Copied into the controller at every scene build. Edit sets them; without it the controller
    // gets level 1 and stage 1.
    int editorLevel = 1;
    int editorStage = 1;
    std::shared_ptr<Sdk::Haptics::RecordingHapticsBackend> haptics =
        std::make_shared<Sdk::Haptics::RecordingHapticsBackend>();
    std::shared_ptr<RecordingAnalyticsPlatform> analytics = std::make_shared<RecordingAnalyticsPlatform>();
    // Installed while the members are initialised, so it is in place before the constructor body
    // runs.
    std::shared_ptr<LogCapture> log = LogCapture::Install();

private:
    // Serves the start and the dummy nodes alike. T needs the members text and visuals, which
    // point to parts created under the same root.
    template <typename T>
    static Engine::Template MarkerTemplate(const char* name) {
        return {name, [](Engine::GameObject& root) {
                    auto& node = root.AddComponent<T>();
                    node.text = BoardParts::AddLabel(root);
                    node.visuals = BoardParts::AddChild(root, "Marker");
                }};
    }
    static Engine::Template TunnelTemplate() {
        return {"Tunnel", [](Engine::GameObject& root) {
                    // Tap does not depend on this layer or on the collider below, as it calls the
                    // node directly.
                    root.SetLayer(Game::INPUT_MASK_LAYER);
                    auto& tunnel = root.AddComponent<LevelEditor::Tunnel>();
                    tunnel.text = BoardParts::AddLabel(root);
                    tunnel.countText = BoardParts::AddLabel(root, "Count");
                    tunnel.flowerParent = BoardParts::AddChild(root, "Mouth").GetTransform();
                    // The same flower template as the controller's own, so flowers from a tunnel
                    // have the same parts as those placed by the stage.
                    tunnel.flowerPrefab = BoardParts::FlowerTemplate();
                    root.AddComponent<Engine::SphereCollider>().SetRadius(0.5f);
                }};
    }

    void BuildScene() const {
        Engine::GameObject& camera = Engine::GameObject::Create("Main Camera");
        camera.GetTransform().SetPosition({0.0f, 0.0f, -20.0f});
        camera.AddComponent<Engine::Camera>().SetMain(true);
        Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        Modules::UI::LevelInfoPlate::MakeLevelInfoPlate(canvas.GetTransform());
        Engine::GameObject::Create("InputController")
            .AddComponent<Modules::Utility::InputController::TestInputController>();

        // The references below are assigned after AddComponent has returned, so the controller
        // cannot use them while it is being added. They have to be complete by the time it builds
        // its stage.
        auto& controller = Engine::GameObject::Create("GameController").AddComponent<GameController>();
        controller.LevelParent = Engine::GameObject::Create("LevelParent").GetTransform();
        Engine::GameObject& land = Engine::GameObject::Create("topLand");
        land.GetTransform().SetPosition({3.0f, 0.0f, 7.0f});
        controller.topLand = land.GetTransform();
        for (int index = 0; index < SLOT_COUNT; ++index) {
            Engine::GameObject& slotObject = Engine::GameObject::Create("TileSlot" + std::to_string(index));
            // The slots stand 1.5 apart and centred on x = 0: slot 0 at -4.5, slot 3 at 0 and slot
            // 6 at 4.5.
            slotObject.GetTransform().SetPosition({static_cast<float>(index) * 1.5f - 4.5f, -6.0f, 0.0f});
            auto& slot = slotObject.AddComponent<GamePlay::TileSlot>();
            Engine::GameObject& target = BoardParts::AddChild(slotObject, "FlowerTarget");
            // Half a unit above the slot, so at y = -5.5. The tray tests measure a flower's
            // distance to this target and not to the slot.
            target.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
            slot.FlowerTarget = target.GetTransform();
            // Added from left to right, so the index in the list is the place in the tray that
            // Tray() prints.
            controller.slots.emplace_back(slot);
        }
        controller.flowerPrefab = BoardParts::FlowerTemplate();
        controller.tunnelPrefab = TunnelTemplate();
        controller.startPrefab = MarkerTemplate<LevelEditor::StartNode>("Start");
        controller.dummyPrefab = MarkerTemplate<LevelEditor::DummyNode>("Dummy");
        // The curve rises evenly from 0 to 1, so it stands at one half after 0.2 s and ends after
        // 0.4 s.
        controller.lineRendererPrefab = {"Channel", [](Engine::GameObject& root) {
                                             root.AddComponent<LevelEditor::Connection>().waterFillCurve =
                                                 Engine::AnimationCurve::Linear(0.0f, 0.0f, FILL_SECONDS,
                                                                                1.0f);
                                         }};
        controller.oneBasket = {"Basket", [](Engine::GameObject& root) {
                                    root.AddComponent<GamePlay::Basket>().animator =
                                        BoardParts::AddAnimator(root, {GamePlay::Basket::DISAPPEAR_STATE});
                                }};
        controller.cameraExitCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, CAMERA_SECONDS, 1.0f);
        controller.cameraEnterCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, CAMERA_SECONDS, 1.0f);
        controller.LevelIndex = editorLevel;
        controller.StageIndex = editorStage;
    }
};

#include "e2e/BotGameTest.h"

#include "app/Editor/EditorModel.h"

#include "LevelEditor/GameController.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/SceneManager.h"
#include "engine/Storage/Application.h"
#include "engine/Storage/Resources.h"
#include "support/ResourceFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using App::Editor::EditorModel;
using LevelEditor::FlowerColor;
using LevelEditor::NodeType;

// A designer's checkout: the shipped resources copied into a project folder the editor writes to and the
// game reads from.
class EditorStageRunTest : public BotGameTest {
protected:
    EditorStageRunTest() { Engine::Application::SetProjectPath(Engine::Resources::BaseFolder()); }

    static LevelEditor::GameController& OpenEditScene() {
        Engine::Application::SetIsPlaying(false);
        Engine::SceneManager::LoadSceneNow(Game::PLAY_SCENE);
        StepFrames(1);
        return *Engine::FindFirstObjectOfType<LevelEditor::GameController>();
    }

    ResourceFolder resources{ResourceFolder::Start::ShippedCopy};
};

// A level made from nothing through the editor's own commands, saved, then played to its win by the bot in
// the real game loop: start, a junction, fixed and drawn flowers, a tunnel with a drawn entry, channels.
TEST_F(EditorStageRunTest, AStageBuiltInTheEditorIsWonByTheBot) {
    EditorModel model;
    model.AttachScene(OpenEditScene());
    model.NewLevel();
    const int32_t level = model.Level();
    const int32_t start = model.AddNode(NodeType::Start, {0.0f, 5.0f, 0.0f});
    const int32_t junction = model.AddNode(NodeType::Dummy, {0.0f, 3.0f, 0.0f});
    std::vector<int32_t> fixed;
    for (const glm::vec3 place :
         {glm::vec3(-2.0f, 6.2f, 0.0f), glm::vec3(-2.0f, 3.8f, 0.0f), glm::vec3(2.0f, 6.2f, 0.0f)})
        fixed.push_back(model.AddNode(NodeType::Flower, place));
    const int32_t drawn = model.AddNode(NodeType::Flower, {2.0f, 3.8f, 0.0f});
    model.SetFlowerColor(drawn, FlowerColor::None);
    model.SetFlowerClosed(drawn, true);
    const int32_t tunnel = model.AddNode(NodeType::Tunnel, {0.0f, 7.4f, 0.0f});
    model.InsertTunnelEntry(tunnel, 0, FlowerColor::Color2);
    model.InsertTunnelEntry(tunnel, 1, FlowerColor::None);
    for (const int32_t id : {fixed[0], fixed[1], fixed[2], tunnel, junction})
        model.Connect(start, id);
    model.Connect(junction, drawn);
    model.SetDrawCount(2, 2);

    const App::Editor::CheckReport check = model.LatestCheck();
    EXPECT_TRUE(check.problems.empty()) << check.problems.front().text;
    model.Save();
    EXPECT_FALSE(model.IsDirty());
    ASSERT_EQ(Modules::Utility::LevelSystem::LevelHelper::GetLevelInfo(level).StageCount, 1);

    Engine::Application::SetIsPlaying(true);
    Start(level);
    App::AutoplayBot bot;
    const std::vector<StageReport> reports =
        PlayUntil(bot, [](const StageReport& report) { return report.endsLevel; });

    ASSERT_FALSE(bot.Failure()) << *bot.Failure();
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].level, level);
    EXPECT_TRUE(reports[0].won);
    EXPECT_FALSE(reports[0].unplayable);
    EXPECT_EQ(reports[0].moves, 6);
    EXPECT_EQ(reports[0].wrongMoves, 0);
}

} // namespace

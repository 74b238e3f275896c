/*
 * Runs the whole program in editor mode on level 8 for three frames, then checks that a picture
 * was written and that the persisted staged level is still 1.
 */
#include "app/CommandLine.h"
#include "app/Program.h"

#include "LevelEditor/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Modules::Utility::LocalPersistence::PersistenceManager;

class EditorScreenshotTest : public GameTest {};

// `--editor --level L` opens the level for editing without making it the level to play.
TEST_F(EditorScreenshotTest, TheEditorsPictureLeavesTheLevelToPlayAlone) {
    App::Options options;
    options.editor = true;
    options.level = 8;
    options.frames = 3;
    options.screenshot = (dataDir.Path() / "editor.png").string();
    options.dataDir = (dataDir.Path() / "data").string();
    ASSERT_EQ(App::Program::Run(options), 0);

    EXPECT_GT(std::filesystem::file_size(*options.screenshot), 0u);
    // Level 8 was opened, so a run that also staged the edited level would leave 8 here.
    EXPECT_EQ(PersistenceManager::Get(LevelEditor::PersistedTypes::StagedLevelIndex), 1);
}

} // namespace

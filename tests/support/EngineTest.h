#pragma once

#include "engine/Core/Frame.h"
#include "engine/Storage/Application.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

// Every engine test starts from and leaves behind a process-start engine, with a data folder of its
// own. The reset runs in the constructor, so fixtures may build objects in their member initialisers.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        Engine::ResetAll();
        Engine::Application::SetPersistentDataPath(dataDir.Path());
    }
    void TearDown() override { Engine::ResetAll(); }

    // Runs frames of the real frame loop with a fixed step.
    static void StepFrames(int frames, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i)
            Engine::Step(delta);
    }

private:
    TempDir dataDir; // constructed before the constructor body runs
};

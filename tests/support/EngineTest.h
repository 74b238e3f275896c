#pragma once

#include "engine/Core/Frame.h"

#include <gtest/gtest.h>

// Every engine test starts from and leaves behind a process-start engine. The reset runs in the
// constructor, so fixtures may build objects in their member initialisers.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { Engine::ResetAll(); }
    void TearDown() override { Engine::ResetAll(); }

    // Runs frames of the real frame loop with a fixed step.
    static void StepFrames(int frames, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i)
            Engine::Step(delta);
    }
};

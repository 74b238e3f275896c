/*
 * Checks the scripted pointer helpers by the frames they produce. A script queues its input, then
 * the tests step frames and read the pointer through Input, either as one short string per frame
 * or by direct queries. Tap spreads its press and release over two frames, while Press, MoveTo and
 * Release act on the next frame and may share it. The last test calls Tap from Update, so its
 * press is seen one frame later.
 */
#include "engine/Input/ScriptedInput.h"

#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

class ScriptedInputTest : public EngineTest {
protected:
    // "D@x" for a down, "U@x" for an up, "-" for a frame with neither, one entry per frame.
    static std::vector<std::string> Record(int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            std::string frame;
            // Position at the end of the frame, cut to a whole number. Down and up share it, so a
            // press at 10 moved to 60 and released in one frame reads "D@60U@60".
            const std::string at = "@" + std::to_string(static_cast<int>(Input::PointerPosition().x));
            if (Input::GetPointerDown())
                frame += "D" + at;
            if (Input::GetPointerUp())
                frame += "U" + at;
            seen.push_back(frame.empty() ? "-" : frame);
        }
        return seen;
    }
};

TEST_F(ScriptedInputTest, ScriptsBecomeFramesOfDownsAndUps) {
    struct Case {
        const char* name;
        // A plain function pointer, so the scripts must be lambdas without captures.
        void (*script)();
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {"tap presses, then releases on the next frame",
         [] {
             ScriptedInput::Tap({40, 50});
         },
         {"D@40", "U@40", "-"}},
        {"taps in a row stay separate",
         [] {
             // All three taps are queued before the first frame, yet they take six frames, one
             // edge each; the seventh is idle.
             ScriptedInput::Tap({1, 0});
             ScriptedInput::Tap({2, 0});
             ScriptedInput::Tap({3, 0});
         },
         {"D@1", "U@1", "D@2", "U@2", "D@3", "U@3", "-"}},
        {"release goes up where the queued move left the pointer",
         [] {
             ScriptedInput::Press({10, 0});
             ScriptedInput::MoveTo({60, 0});
             ScriptedInput::Release();
         },
         {"D@60U@60", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        c.script();
        // The length of the expected list decides how many frames are stepped, so the closing "-"
        // is what checks that nothing follows.
        EXPECT_EQ(Record(static_cast<int>(c.frames.size())), c.frames);
    }
}

TEST_F(ScriptedInputTest, PressHoldsUntilRelease) {
    ScriptedInput::Press({10, 20});
    // No input arrives in the second and third frame; held has to carry over.
    StepFrames(3);
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::PointerPosition(), glm::vec3(10, 20, 0));
    ScriptedInput::MoveTo({30, 40});
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointer());
    ScriptedInput::Release();
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::PointerPosition(), glm::vec3(30, 40, 0));
}

TEST_F(ScriptedInputTest, BotTapsFromUpdateWithOneCall) {
    // Taps once, then counts what the following frames read.
    class Bot final : public Component {
    public:
        void Update() override {
            // Adds 1 in a frame that sees the edge and 0 otherwise.
            downs += Input::GetPointerDown();
            ups += Input::GetPointerUp();
            if (!tapped)
                ScriptedInput::Tap({100, 200});
            tapped = true;
        }
        bool tapped = false;
        int downs = 0;
        int ups = 0;
    };
    auto& bot = GameObject::Create("Bot").AddComponent<Bot>();
    // Frame 1 queues the tap and frame 2 reads the press. The release falls in frame 3, so ups is
    // still 0 here.
    StepFrames(2);
    EXPECT_EQ(bot.downs, 1);
    EXPECT_EQ(bot.ups, 0);
    StepFrames(3);
    EXPECT_EQ(bot.downs, 1);
    EXPECT_EQ(bot.ups, 1);
    EXPECT_FALSE(Input::GetPointer());
}

} // namespace
} // namespace Engine

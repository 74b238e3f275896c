#include "engine/Platform/OffscreenContextAhead.h"

#include "engine/Input/Screen.h"
#include "engine/Render/GlRenderBackend.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace Engine {
namespace {

using ::testing::HasSubstr;

class OffscreenContextAheadTest : public EngineTest {};

constexpr glm::ivec2 PICTURE_SIZE{48, 80};

// The taken context is current here: the renderer draws the picture with it at the size given ahead.
void ExpectItDrawsHere() {
    GlRenderBackend renderer;
    renderer.SetClearColor({0.0f, 0.0f, 1.0f, 1.0f});
    const PixelImage image = renderer.RenderToImage();
    ASSERT_EQ(glm::ivec2(image.width, image.height), PICTURE_SIZE);
    EXPECT_EQ(image.At(PICTURE_SIZE.x - 1, PICTURE_SIZE.y - 1), glm::u8vec4(0, 0, 255, 255));
}

// However many of the maker's tries fail, the caller gets a context current on its own thread, or the last
// failure's reason.
TEST_F(OffscreenContextAheadTest, TakeGivesAContextCurrentHereOrTheReasonThereIsNone) {
    const struct {
        const char* name;
        int failingTries;
        bool taken;
    } cases[] = {
        {"made ahead", 0, true},
        {"failed ahead, made here", 1, true},
        {"failed ahead and here", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> tries = 0;
        std::atomic<bool> madeElsewhere = false;
        const std::thread::id here = std::this_thread::get_id();
        OffscreenContextAhead ahead(PICTURE_SIZE, [&] {
            if (std::this_thread::get_id() != here)
                madeElsewhere = true;
            if (tries++ < c.failingTries)
                throw std::runtime_error("no device today");
            return OffscreenContext::MakeUnbound();
        });
        // The Screen is the picture's at once, for what is built before the context is taken.
        EXPECT_EQ(glm::ivec2(Screen::Width(), Screen::Height()), PICTURE_SIZE);
        if (!c.taken) {
            EXPECT_THAT([&] { ahead.Take(); },
                        ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("no device today")));
            continue;
        }
        const std::unique_ptr<OffscreenContext> context = ahead.Take();
        EXPECT_TRUE(madeElsewhere);
        EXPECT_EQ(tries, c.failingTries + 1);
        ExpectItDrawsHere();
    }
}

// A run that fails before it takes its context leaves none behind and no thread running.
TEST_F(OffscreenContextAheadTest, AContextNotTakenIsPutAway) {
    std::atomic<bool> made = false;
    {
        const OffscreenContextAhead ahead(PICTURE_SIZE, [&] {
            auto context = OffscreenContext::MakeUnbound();
            made = true;
            return context;
        });
    }
    EXPECT_TRUE(made);
    // The driver still gives a context afterwards.
    OffscreenContextAhead again(PICTURE_SIZE);
    const std::unique_ptr<OffscreenContext> context = again.Take();
    ExpectItDrawsHere();
}

} // namespace
} // namespace Engine

#include "engine/Input/Screen.h"

#include "support/EngineTest.h"

namespace Engine {
namespace {

class ScreenTest : public EngineTest {};

TEST_F(ScreenTest, PortraitDefaultResizeAndReset) {
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1280);
    // A minimised window reports zero; the last real size stays.
    Screen::SetSize(0, 1280);
    Screen::SetSize(720, -1);
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1280);
    ResetAll();
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
}

} // namespace
} // namespace Engine

#include "GameRenderTest.h"

#include "GameDebugOptions.h"
#include "Modules/Analytics/Core/AnalyticsJournal.h"
#include "engine/Debug/DebugPanel.h"

#include <gtest/gtest.h>

#include <optional>

using Modules::Analytics::Core::AnalyticsJournal;
using Modules::Analytics::Core::JournalStatus;

namespace {

// The hues of pending, sent and refused rows over the panel's dark background.
bool IsAmber(glm::u8vec4 p) {
    return p.x > 150 && p.y > 110 && p.z < p.y / 2;
}
bool IsGreen(glm::u8vec4 p) {
    return p.y > 120 && p.y * 2 > p.x * 3 && p.y * 2 > p.z * 3;
}
bool IsRed(glm::u8vec4 p) {
    return p.x > 120 && p.x > 2 * p.y && p.x > 2 * p.z;
}

} // namespace

// The debug panel with the game's own entries over an empty frame, so every coloured pixel is the panel's.
class EventInspectorLooksTest : public GameRenderTest {
protected:
    EventInspectorLooksTest() {
        Game::GameDebugOptions::Register();
        panel.SetOpen(true);
    }

    // Pixels of a hue and the highest image row (y up) with one.
    struct Hue {
        int count = 0;
        std::optional<int> top;
    };
    static Hue Find(const Engine::PixelImage& image, bool (*test)(glm::u8vec4)) {
        Hue hue;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (test(image.At(x, y))) {
                    ++hue.count;
                    hue.top = y;
                }
        return hue;
    }

    // ImGui measures the auto-sized panel in one frame and shows it in the next.
    Engine::PixelImage Shown() {
        Frame();
        return Frame();
    }

    Engine::DebugPanel panel{window, renderer};
};

TEST_F(EventInspectorLooksTest, ThePanelShowsEachPlatformsEventsNewestFirstInTheirTones) {
    const Engine::PixelImage empty = Shown();

    AnalyticsJournal::SetQueueLengthSource("firebase", [] { return size_t{3}; });
    AnalyticsJournal::Add("firebase", "level_start", {{"level_number", "int", "1"}}, JournalStatus::Sent);
    AnalyticsJournal::Add("gameanalytics", "Start:Level_001", {}, JournalStatus::Sent);
    const uint64_t refused =
        AnalyticsJournal::Add("firebase", "tapped_a_flower_while_the_tray_was_almost_full", {});
    AnalyticsJournal::SetStatus(refused, JournalStatus::Refused, "name is longer than 40 characters");
    AnalyticsJournal::Add("firebase", "flower_tap", {{"color", "string", "red"}});
    const Engine::PixelImage filled = Shown();

    for (bool (*test)(glm::u8vec4) : {&IsAmber, &IsGreen, &IsRed})
        EXPECT_EQ(Find(empty, test).count, 0) << "no events, no tones";
    const Hue pending = Find(filled, IsAmber), refusal = Find(filled, IsRed), sent = Find(filled, IsGreen);
    EXPECT_GT(pending.count, 100);
    EXPECT_GT(refusal.count, 100);
    EXPECT_GT(sent.count, 100);
    // firebase's rows, newest first: the pending tap, the refused event, the sent start.
    ASSERT_TRUE(pending.top && refusal.top && sent.top);
    EXPECT_GT(*pending.top, *refusal.top);
    EXPECT_GT(*refusal.top, *sent.top);
}

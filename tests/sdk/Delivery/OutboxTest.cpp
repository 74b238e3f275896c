/*
 * Checks the outbox as a queue kept in a file: entries are read oldest first without being taken
 * out, and leave when removed by id or when newer ones push them over the limit. Named values and
 * the count of drops are kept in the same file, which the tests show by opening it a second time.
 */
#include "sdk/Delivery/Outbox.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using Sdk::Outbox;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Asks for 100 entries, above the limits of 10 and 3 used here, so it returns the whole content in
// order.
std::vector<std::string> Bodies(const Outbox& outbox) {
    std::vector<std::string> bodies;
    for (const Outbox::Entry& entry : outbox.Oldest(100))
        bodies.push_back(entry.body);
    return bodies;
}

} // namespace

class OutboxTest : public ::testing::Test {
protected:
    TempDir folder;
    // The fixture does not create the parent folder, so opening the outbox has to.
    std::filesystem::path file = folder.Path() / "analytics" / "outbox.sqlite";
};

TEST_F(OutboxTest, EventsLeaveOnlyWhenRemovedAndOutliveTheFileBeingClosed) {
    {
        // The inner scope closes this outbox before the file is opened again, so what is read
        // afterwards comes from the file.
        Outbox outbox(file, 10);
        ASSERT_TRUE(outbox.IsOpen());
        for (const char* body : {"a", "b", "c"})
            EXPECT_TRUE(outbox.Add(body));
        const auto oldest = outbox.Oldest(2);
        ASSERT_EQ(oldest.size(), 2u);
        EXPECT_EQ(oldest[0].body, "a");
        // Taking entries to send them removes nothing.
        EXPECT_EQ(outbox.Size(), 3u);
        outbox.Remove({oldest[0].id});
        outbox.SetValue("session_num", "7");
    }
    Outbox reopened(file, 10);
    EXPECT_THAT(Bodies(reopened), ElementsAre("b", "c"));
    EXPECT_EQ(reopened.Value("session_num"), "7");
    EXPECT_EQ(reopened.Value("absent"), std::nullopt);
}

TEST_F(OutboxTest, AboveItsLimitTheOldestAreDroppedCountedAndWarnedOfOnce) {
    const auto log = LogCapture::Install();
    {
        Outbox outbox(file, 3);
        for (const char* body : {"1", "2", "3", "4", "5"})
            outbox.Add(body);
        // With a limit of 3, adding "4" drops "1" and adding "5" drops "2".
        EXPECT_THAT(Bodies(outbox), ElementsAre("3", "4", "5"));
        EXPECT_EQ(outbox.DroppedCount(), 2u);
    }
    // The count is the file's, so it survives a relaunch.
    EXPECT_EQ(Outbox(file, 3).DroppedCount(), 2u);
    // Two drops and a reopening give a single warning.
    ASSERT_EQ(log->Count(Engine::LogType::Warning), 1u);
    EXPECT_THAT(log->lines[0].message, HasSubstr("oldest are dropped"));
    // The fixture does not derive from EngineTest, so the test resets the logger itself.
    Engine::Logger::Reset();
}

TEST_F(OutboxTest, AFileThatCannotBeOpenedRefusesEventsAndSaysSo) {
    const auto log = LogCapture::Install();
    std::filesystem::create_directories(file); // a folder where the file should be
    Outbox outbox(file, 3);
    EXPECT_FALSE(outbox.IsOpen());
    EXPECT_FALSE(outbox.Add("a"));
    EXPECT_EQ(outbox.Size(), 0u);
    // The failed opening and the refused Add together log one error.
    EXPECT_EQ(log->Count(Engine::LogType::Error), 1u);
    Engine::Logger::Reset();
}

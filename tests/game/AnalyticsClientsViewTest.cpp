/*
 * Drives the debug view of the analytics clients through two states: both switched off, then one
 * whose first request has failed. The second state is reached for real, by pointing the SDK at a
 * dead local port through environment variables and pumping it until it waits to retry. The view
 * is a snapshot, so it is built again after the change.
 */
#include "GameDebugOptions.h"
#include "sdk/Delivery/ClientRuntime.h"
#include "sdk/GameAnalytics/GameAnalyticsSdk.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace std::chrono_literals;
using Sdk::GameAnalytics::GameAnalyticsSdk;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

const char* const GAME_KEY = "0123456789abcdef0123456789abcdef";
const char* const SECRET_KEY = "fedcba9876543210fedcba9876543210fedcba98";

} // namespace

class AnalyticsClientsViewTest : public GameTest {
protected:
    // Environment variables and SDK state belong to the process, not the fixture. Clearing them in
    // the destructor covers a failed ASSERT as well, which leaves the test body early.
    ~AnalyticsClientsViewTest() override {
        for (const char* name : {"WATERBLOOM_GA_URL", "WATERBLOOM_GA_GAME_KEY", "WATERBLOOM_GA_SECRET_KEY"})
            unsetenv(name);
        GameAnalyticsSdk::Reset();
        Sdk::ClientRuntime::Reset();
    }
};

TEST_F(AnalyticsClientsViewTest, EachClientShowsItsStateOutboxAndLastErrorButNoKey) {
    Engine::DebugView view = Game::GameDebugOptions::AnalyticsClients();
    ASSERT_EQ(view.sections.size(), 2u);
    for (const Engine::DebugViewSection& section : view.sections) {
        EXPECT_EQ(section.summary, "off \u00b7 outbox: 0");
        EXPECT_THAT(section.rows.at(0).cells, ElementsAre("none"));
    }
    EXPECT_EQ(view.sections[0].title, "gameanalytics");
    EXPECT_EQ(view.sections[1].title, "firebase");

    // Nothing listens on port 1, so the init fails at once and waits a minute for its retry.
    setenv("WATERBLOOM_GA_URL", "http://127.0.0.1:1", 1);
    setenv("WATERBLOOM_GA_GAME_KEY", GAME_KEY, 1);
    setenv("WATERBLOOM_GA_SECRET_KEY", SECRET_KEY, 1);
    // A long delay holds the client in its waiting state while the view is built and read.
    Sdk::ClientRuntime::SetRetryDelays(60s, 60s);
    ASSERT_TRUE(GameAnalyticsSdk::Initialize());
    // The deadline turns a client that never reaches the state into a failed expectation below
    // instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (GameAnalyticsSdk::Status().state != Sdk::ClientStatus::State::WaitingToRetry &&
           std::chrono::steady_clock::now() < deadline) {
        GameAnalyticsSdk::Pump();
        std::this_thread::yield();
    }

    view = Game::GameDebugOptions::AnalyticsClients();
    const Engine::DebugViewSection& section = view.sections[0];
    // The session start waits in the outbox.
    EXPECT_THAT(section.summary, ::testing::MatchesRegex("waiting to retry \\(in [0-9.]+ s\\) .+ outbox: 1"));
    const Engine::DebugViewRow& row = section.rows.at(0);
    EXPECT_THAT(row.cells.at(0), StartsWith("init: "));
    EXPECT_EQ(row.tone, Engine::DebugTone::Failed);
    // The error text and the summary are both searched, since a failed request could carry a key
    // into either.
    for (const char* key : {GAME_KEY, SECRET_KEY}) {
        EXPECT_THAT(section.summary, Not(HasSubstr(key)));
        EXPECT_THAT(row.cells.at(0), Not(HasSubstr(key)));
    }
}

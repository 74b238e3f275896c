/*
 * Steps the delivery loop by hand: the time is an argument of Pump and the transport answers when
 * told to, so back-off is tested without waiting. The protocol turns the oldest two outbox entries
 * into a request and judges the response, and by that judgement the loop removes the entries or
 * plans a retry. An answer or failure given to the transport shows its effect after the next Pump.
 */
#include "sdk/Delivery/DeliveryLoop.h"

#include "support/ScriptedTransport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::chrono_literals;
using Sdk::ClientStatus;
using Sdk::Delivery;
using Sdk::DeliveryLoop;
using Sdk::Judgement;
using Sdk::Outbox;

namespace {

// Two entries a request, each request's body the entries' bodies joined; 500 asks for a retry.
class PairsProtocol final : public Sdk::DeliveryProtocol {
public:
    // With a, b and c stored, the first body is "ab"; once those two are removed, the next is "c".
    std::optional<Delivery> NextDelivery(const Outbox& outbox) override {
        Delivery delivery;
        for (const Outbox::Entry& entry : outbox.Oldest(2)) {
            delivery.entryIds.push_back(entry.id);
            delivery.request.body += entry.body;
        }
        // No value means there is nothing to send, as opposed to a request with an empty body.
        if (delivery.entryIds.empty())
            return std::nullopt;
        return delivery;
    }
    // The first field asks for a retry, the second is the error text: 200 gives false and "", 400
    // gives false and "answered 400", 503 gives true and "answered 503".
    Judgement Judge(const Delivery&, const Sdk::Http::HttpResponse& response) override {
        if (response.outcome != Sdk::Http::HttpOutcome::Answered)
            return {true, response.error};
        return {response.status >= 500,
                response.status >= 400 ? "answered " + std::to_string(response.status) : ""};
    }
};

} // namespace

class DeliveryLoopTest : public ::testing::Test {
protected:
    DeliveryLoopTest() {
        for (const char* body : {"a", "b", "c"})
            outbox.Add(body);
    }

    // The order of these members matters: the outbox file lies in the folder, and the loop is
    // built from the outbox, protocol and transport, so it comes after them and is destroyed
    // before them.
    TempDir folder;
    Outbox outbox{folder.Path() / "outbox.sqlite", 100};
    PairsProtocol protocol;
    ScriptedTransport transport;
    DeliveryLoop loop{outbox, protocol, transport, Sdk::RetryPolicy(1000ms, 8000ms, 3)};
    DeliveryLoop::Clock::time_point start = DeliveryLoop::Clock::now();
};

TEST_F(DeliveryLoopTest, OneRequestAtATimeAndEntriesLeaveOnlyWhenAnswered) {
    loop.Pump(start);
    loop.Pump(start);
    ASSERT_EQ(transport.requests.size(), 1u) << "a second request waits for the first's answer";
    EXPECT_EQ(transport.requests[0].body, "ab");
    EXPECT_EQ(loop.Status().state, ClientStatus::State::Sending);
    EXPECT_EQ(outbox.Size(), 3u);

    transport.Answer(200);
    // One Pump takes the answer and sends the next request, so a and b leave and c is already
    // under way.
    loop.Pump(start);
    EXPECT_EQ(outbox.Size(), 1u);
    ASSERT_EQ(transport.requests.size(), 2u);
    EXPECT_EQ(transport.requests[1].body, "c");
    transport.Answer(400);
    loop.Pump(start);
    // A refusal for good lets the entries go, and says why.
    EXPECT_EQ(outbox.Size(), 0u);
    EXPECT_EQ(loop.Status().state, ClientStatus::State::Idle);
    EXPECT_EQ(loop.Status().lastError, "answered 400");
}

TEST_F(DeliveryLoopTest, AFailureWaitsOutTheBackOffThenSendsTheSameEntriesAgain) {
    loop.Pump(start);
    transport.Fail(Sdk::Http::HttpOutcome::ConnectTimedOut, "no connection within 5000 ms");
    loop.Pump(start);
    const ClientStatus waiting = loop.Status();
    EXPECT_EQ(waiting.state, ClientStatus::State::WaitingToRetry);
    EXPECT_EQ(waiting.lastError, "no connection within 5000 ms");
    EXPECT_EQ(waiting.outboxLength, 3u);
    // The first delay lies between half of the 1000 ms base and all of it.
    EXPECT_GE(waiting.retryAt, start + 500ms);
    EXPECT_LE(waiting.retryAt, start + 1000ms);

    // One millisecond early sends nothing, while exactly at retryAt the request goes out.
    loop.Pump(waiting.retryAt - 1ms);
    EXPECT_EQ(transport.requests.size(), 1u);
    loop.Pump(waiting.retryAt);
    ASSERT_EQ(transport.requests.size(), 2u);
    EXPECT_EQ(transport.requests[1].body, "ab");

    transport.Answer(503);
    loop.Pump(waiting.retryAt);
    // The second failure in a row waits longer.
    EXPECT_GE(loop.Status().retryAt, waiting.retryAt + 1000ms);
}

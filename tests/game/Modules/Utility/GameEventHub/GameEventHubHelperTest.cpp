/*
 * Checks what GameEventHubHelper::TriggerEvent does and in which order: gather handlers fill the
 * parameters, distribute handlers see the result, and then the chosen keys go to analytics.
 * Listener objects and a few free functions serve as handlers and write their calls to a shared
 * journal, which the fixture points at its own list. A recording platform keeps the events sent,
 * so each test compares calls, parameters and events after a trigger. Further tests change
 * registrations, destroy an owner or make a step fail.
 */
#include "Modules/Utility/GameEventHub/GameEventHubHelper.h"

#include "Modules/Analytics/Core/Analytics.h"
#include "Modules/Utility/YarvID/YarvIdHelper.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "support/GameTest.h"
#include "support/RecordingAnalyticsPlatform.h"

#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Modules::Utility::GameEventHub::GameEventHandler;
using Modules::Utility::GameEventHub::GameEventHubHelper;
using Modules::Utility::GameEventHub::GameEventType;
using Modules::Utility::Parameters::ParameterMap;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Set by the fixture's constructor and cleared by its destructor. Handlers have a fixed signature,
// so they reach the running test's list through this pointer, and they may only run while a
// fixture lives.
std::vector<std::string>* journal = nullptr;

// A scene object whose member functions are hub handlers; each call is written to the journal.
class Listener : public Engine::Component {
public:
    // Adds an entry named after the object.
    void Gather(ParameterMap& parameters) {
        Note("gather");
        // The object's name is the key, so listeners with different names add separate entries.
        parameters.Add(Name(), std::string("from ") + Name());
    }
    // Notes which keys it sees.
    void Distribute(ParameterMap& parameters) {
        // The blank goes before each key, so an empty map gives "distribute sees" with nothing
        // after it.
        std::string seen;
        for (const auto& [key, value] : parameters)
            seen += " " + key;
        Note("distribute sees" + seen);
    }
    void DistributeOnce(ParameterMap&) {
        Note("distribute once");
        // Builds a new handler for the same object and function; the hub finds the registration by
        // equality, not by identity.
        GameEventHubHelper::Unregister(GameEventType::LevelStart, std::nullopt,
                                       GameEventHandler::Member<&Listener::DistributeOnce>(*this));
    }
    // Throws without a journal entry, so a failed call leaves no trace in the list.
    void Fail(ParameterMap&) { throw std::runtime_error(Name() + " failed"); }

private:
    std::string Name() const { return GetGameObject().GetName(); }
    void Note(const std::string& what) const { journal->push_back(Name() + " " + what); }
};

void StaticDistribute(ParameterMap&) {
    journal->push_back("static distribute");
}

// Handlers built by separate calls for the same listener are equal, which the tests rely on to
// unregister.
GameEventHandler Gather(Listener& listener) {
    return GameEventHandler::Member<&Listener::Gather>(listener);
}
GameEventHandler Distribute(Listener& listener) {
    return GameEventHandler::Member<&Listener::Distribute>(listener);
}

// A static handler has no owner to carry data, so the listener to register is passed through this
// variable. Set it before triggering.
Listener* lateListener = nullptr;

// Registers lateListener's gather and distribute handlers while a gather step runs.
void RegisterLateListener(ParameterMap&) {
    GameEventHubHelper::Register(GameEventType::LevelStart, Gather(*lateListener), Distribute(*lateListener));
}

} // namespace

class GameEventHubHelperTest : public GameTest {
protected:
    GameEventHubHelperTest() {
        // The members declared below are already built when this body runs, so both the list and
        // the platform can be used here.
        journal = &calls;
        Modules::Analytics::Core::Analytics::AddPlatform(platform);
    }
    // Without this the pointer would outlive the list it points at.
    ~GameEventHubHelperTest() override { journal = nullptr; }

    static Listener& MakeListener(const std::string& name) {
        return Engine::GameObject::Create(name).AddComponent<Listener>();
    }
    // Asks the helper for the id, so the expected events do not depend on a fixed value.
    static std::string UserId() { return Modules::Utility::YarvID::YarvIdHelper::GetID(); }

    std::vector<std::string> calls;
    // Analytics is given this same object, so the tests can read here what was sent.
    std::shared_ptr<RecordingAnalyticsPlatform> platform = std::make_shared<RecordingAnalyticsPlatform>();
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
};

TEST_F(GameEventHubHelperTest, ATypeNobodyRegisteredStillSendsWhatTheManagerAdds) {
    const struct {
        GameEventType type;
        const char* eventName;
    } cases[] = {
        {GameEventType::LevelStart, "level_start"},
        {GameEventType::LevelSuccess, "level_success"},
        {GameEventType::LevelFail, "level_fail"},
    };
    for (const auto& c : cases) {
        // Drops the previous row's event, so the count of one below belongs to this row alone.
        platform->events.clear();
        GameEventHubHelper::TriggerEvent(c.type);

        ASSERT_EQ(platform->events.size(), 1u) << c.eventName;
        EXPECT_EQ(platform->events[0].name, c.eventName);
        // With no parameters and no reported keys, the user id is all that remains.
        EXPECT_EQ(platform->events[0].parameters, (ParameterMap{{"user_id", UserId()}}));
    }
}

TEST_F(GameEventHubHelperTest, MoveCountUpdateRunsItsHandlersAndSendsNothing) {
    GameEventHubHelper::Register(GameEventType::MoveCountUpdate, Gather(a), Distribute(a));
    GameEventHubHelper::TriggerEvent(GameEventType::MoveCountUpdate);

    // Both handlers run and the gathered key reaches the second one, although this type has no
    // analytics event.
    EXPECT_THAT(calls, ElementsAre("a gather", "a distribute sees a"));
    EXPECT_THAT(platform->events, IsEmpty());
}

TEST_F(GameEventHubHelperTest, GatheredEntriesReachEveryDistributeHandlerAndTheCaller) {
    GameEventHubHelper::Register(GameEventType::LevelStart, Gather(a), Distribute(a));
    GameEventHubHelper::Register(GameEventType::LevelStart, Gather(b), Distribute(b));
    ParameterMap parameters{{"level_no", int32_t{3}}};
    // Only the keys named here are sent, so level_no and a stay out of the event.
    const std::vector<std::string> reported{"b"};
    GameEventHubHelper::TriggerEvent(GameEventType::LevelStart, &parameters, &reported);

    // Both gather handlers run before the first distribute handler, which is why a's distribute
    // already sees b's entry.
    EXPECT_THAT(calls, ElementsAre("a gather", "b gather", "a distribute sees level_no a b",
                                   "b distribute sees level_no a b"));
    // The caller's map gains the gathered entries but not the user id, which is added to the event
    // only.
    EXPECT_EQ(
        parameters,
        (ParameterMap{{"level_no", int32_t{3}}, {"a", std::string("from a")}, {"b", std::string("from b")}}));
    ASSERT_EQ(platform->events.size(), 1u);
    EXPECT_EQ(platform->events[0].parameters,
              (ParameterMap{{"b", std::string("from b")}, {"user_id", UserId()}}));
}

TEST_F(GameEventHubHelperTest, RegisteredKeysComeFirstAndUnregisteringRemovesAKeysFirstOccurrence) {
    const std::vector<std::string> first{"x", "y"}, second{"x"}, trigger{"w", "v"};
    GameEventHubHelper::Register(GameEventType::LevelFail, std::nullopt, std::nullopt, &first);
    GameEventHubHelper::Register(GameEventType::LevelFail, std::nullopt, std::nullopt, &second);
    // The registered keys x, y, x lose their first x and become y, x. The trigger's own w, v
    // follow, giving y, x, w, v. Nobody reports z, so it is not sent.
    GameEventHubHelper::Unregister(GameEventType::LevelFail, std::nullopt, std::nullopt, &second);
    ParameterMap parameters{{"v", 1}, {"w", 2}, {"x", 3}, {"y", 4}, {"z", 5}};
    GameEventHubHelper::TriggerEvent(GameEventType::LevelFail, &parameters, &trigger);

    ASSERT_EQ(platform->events.size(), 1u);
    EXPECT_EQ(platform->events[0].parameters,
              (ParameterMap{{"y", 4}, {"x", 3}, {"w", 2}, {"v", 1}, {"user_id", UserId()}}));
}

TEST_F(GameEventHubHelperTest, UnregisterRemovesOneEqualRegistrationOfThatOwnerAndFunction) {
    Listener& neverRegistered = MakeListener("c");
    const auto staticHandler = GameEventHandler::Static<&StaticDistribute>();
    for (const auto& handler : {Distribute(a), Distribute(b), Distribute(a), staticHandler, staticHandler})
        GameEventHubHelper::Register(GameEventType::LevelSuccess, std::nullopt, handler);
    // One of a's two registrations goes. The a that remains still runs before b, so it was the
    // later one that was removed, unlike reported keys, where the first occurrence goes.
    // Unregistering a handler that was never registered changes nothing.
    for (const auto& handler : {Distribute(a), staticHandler, Distribute(neverRegistered)})
        GameEventHubHelper::Unregister(GameEventType::LevelSuccess, std::nullopt, handler);
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess);

    EXPECT_THAT(calls, ElementsAre("a distribute sees", "b distribute sees", "static distribute"));
}

TEST_F(GameEventHubHelperTest, AHandlerThatUnregistersItselfLetsTheNextOnesRunAndIsGoneNextTime) {
    GameEventHubHelper::Register(GameEventType::LevelStart, std::nullopt,
                                 GameEventHandler::Member<&Listener::DistributeOnce>(a));
    GameEventHubHelper::Register(GameEventType::LevelStart, std::nullopt, Distribute(b));
    GameEventHubHelper::TriggerEvent(GameEventType::LevelStart);
    GameEventHubHelper::TriggerEvent(GameEventType::LevelStart);

    // The removal during the first trigger does not make b miss its turn; the second trigger runs
    // b alone.
    EXPECT_THAT(calls, ElementsAre("a distribute once", "b distribute sees", "b distribute sees"));
}

TEST_F(GameEventHubHelperTest, AHandlerRegisteredDuringAStepRunsFromTheNextStep) {
    lateListener = &b;
    GameEventHubHelper::Register(GameEventType::LevelStart,
                                 GameEventHandler::Static<&RegisterLateListener>());
    GameEventHubHelper::TriggerEvent(GameEventType::LevelStart);

    // The gather step was already running, so b's new gather handler is left out and adds no key.
    // The distribute step starts afterwards and includes b.
    EXPECT_THAT(calls, ElementsAre("b distribute sees"));
}

TEST_F(GameEventHubHelperTest, ADestroyedOwnersHandlerIsSkipped) {
    GameEventHubHelper::Register(GameEventType::LevelStart, Gather(a), Distribute(a));
    GameEventHubHelper::Register(GameEventType::LevelStart, std::nullopt, Distribute(b));
    // The hub still holds both of a's registrations at this point; nothing unregisters them.
    Engine::DestroyImmediate(a.GetGameObject());
    GameEventHubHelper::TriggerEvent(GameEventType::LevelStart);

    // No key is seen, so a's gather handler was skipped as well as its distribute handler.
    EXPECT_THAT(calls, ElementsAre("b distribute sees"));
    EXPECT_EQ(platform->events.size(), 1u);
}

TEST_F(GameEventHubHelperTest, AFailureReachesTheCallerAndNothingIsSent) {
    GameEventHubHelper::Register(GameEventType::LevelFail, GameEventHandler::Member<&Listener::Fail>(a),
                                 Distribute(b));
    EXPECT_THROW(GameEventHubHelper::TriggerEvent(GameEventType::LevelFail), std::runtime_error);
    // The exception ends the gather step, so b's distribute handler never gets its turn.
    EXPECT_THAT(calls, IsEmpty());

    // Here the handlers succeed and the reported keys are at fault: one names an entry that does
    // not exist, the other names b twice.
    const struct {
        std::vector<std::string> reported;
        const char* error;
    } badKeys[] = {
        {{"absent"}, "'absent' was not present"},
        {{"b", "b"}, "same key has already been added. Key: b"},
    };
    GameEventHubHelper::Register(GameEventType::LevelStart, Gather(b));
    for (const auto& c : badKeys) {
        ParameterMap parameters;
        try {
            GameEventHubHelper::TriggerEvent(GameEventType::LevelStart, &parameters, &c.reported);
            // Reached only if the trigger did not throw.
            ADD_FAILURE() << c.error;
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.error));
        }
        // The keys are looked up after the gather step, and what was gathered stays in the
        // caller's map despite the failure.
        EXPECT_TRUE(parameters.Contains("b")) << c.error;
    }
    EXPECT_THAT(platform->events, IsEmpty());
}

TEST_F(GameEventHubHelperTest, ATypeOutsideTheEnumerationRunsItsHandlersThenFails) {
    // Registering accepts a number outside the enumeration; the error comes only from the trigger,
    // once the handlers are done.
    const auto unknown = static_cast<GameEventType>(7);
    GameEventHubHelper::Register(unknown, Gather(a), Distribute(a));
    EXPECT_THROW(GameEventHubHelper::TriggerEvent(unknown), std::out_of_range);
    EXPECT_THAT(calls, ElementsAre("a gather", "a distribute sees a"));
    EXPECT_THAT(platform->events, IsEmpty());
}

/*
 * Follows scene changes from the request, through unloading the old scene, to building and
 * announcing the new one. The fixture registers two scenes whose builders create a recording
 * object, and subscribes to the unload and load events. Events and object callbacks go to one log,
 * so a test can compare their order directly. Boot brings up the first scene, while LoadScene
 * leaves a request that is carried out once the current frame has run.
 */
#include "engine/Core/SceneManager.h"

#include "engine/Core/Boot.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Time.h"
#include "support/EngineTest.h"
#include "support/RecordingComponent.h"

#include <gmock/gmock.h>

using namespace Engine;
using ::testing::ElementsAre;

class SceneManagerTest : public EngineTest {
protected:
    std::vector<std::string> calls;
    // Scene clock readings; kept past the test body for the objects that go at the teardown.
    std::vector<float> clockReads;

    SceneManagerTest() {
        for (const char* name : {"First", "Second"}) {
            // The builder runs later, when the scene loads. Capturing name by value copies a
            // pointer to a string literal, which stays valid after the loop.
            SceneManager::RegisterScene(name, [this, name] {
                GameObject::Create(std::string(name) + "Object").AddComponent<RecordingComponent>(calls);
            });
        }
        SceneManager::SceneUnloading().Subscribe(
            [this](Scene& s) { calls.push_back("unloading " + s.GetName()); });
        SceneManager::SceneLoaded().Subscribe([this](Scene& s) { calls.push_back("loaded " + s.GetName()); });
    }
};

TEST_F(SceneManagerTest, FirstSceneLoadIsNotifiedAfterItsObjectsAwake) {
    Boot({}, "First");

    // The scene active before the boot has an empty name, hence "unloading " with nothing after
    // it.
    EXPECT_THAT(calls,
                ElementsAre("unloading ", "FirstObject.Awake", "FirstObject.OnEnable", "loaded First"));
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "First");
}

TEST_F(SceneManagerTest, LoadHappensAfterTheFrameWithUnloadBeforeLoad) {
    Boot({}, "First");
    // This frame uses up the first object's Start, so that after the clear the next frame logs
    // just its Update.
    StepFrames(1);
    calls.clear();

    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "First")
        << "the switch waits for the end of the frame";
    StepFrames(1);

    // The old scene still gets its Update in the frame that ends with the switch. The unload event
    // comes while its objects are alive, and the load event follows the new object's waking; the
    // new object has had no Start yet.
    EXPECT_THAT(calls, ElementsAre("FirstObject.Update", "unloading First", "FirstObject.OnDisable",
                                   "FirstObject.OnDestroy", "SecondObject.Awake", "SecondObject.OnEnable",
                                   "loaded Second"));
    EXPECT_EQ(Time::TimeSinceLevelLoad(), 0.0f);
}

// Reads the scene clock when it is created and when it goes.
class SceneClockReader final : public Component {
public:
    explicit SceneClockReader(std::vector<float>& reads) : _reads(&reads) {}
    void Awake() override { _reads->push_back(Time::TimeSinceLevelLoad()); }
    void OnDestroy() override { _reads->push_back(Time::TimeSinceLevelLoad()); }

private:
    // Points at the fixture's vector, which must outlive the component because OnDestroy writes to
    // it too.
    std::vector<float>* _reads;
};

// What a new scene's objects read while they are built is their own scene's time, not the time the scene
// before them ran; the old scene's objects still read theirs while they go.
TEST_F(SceneManagerTest, TheSceneClockRestartsAfterTheOldSceneGoesAndBeforeTheNewOneBuilds) {
    SceneManager::RegisterScene(
        "Timed", [this] { GameObject::Create("Reader").AddComponent<SceneClockReader>(clockReads); });
    Boot({}, "Timed");
    StepFrames(30, 0.1f);

    SceneManager::LoadScene("Timed");
    StepFrames(1, 0.1f);

    // The readings are the first Awake, the first reader's OnDestroy and the second Awake. The
    // middle one is 30 frames of 0.1 plus the frame that carried out the switch: 3.1.
    ASSERT_EQ(clockReads.size(), 3u);
    EXPECT_EQ(clockReads[0], 0.0f) << "the first scene";
    EXPECT_NEAR(clockReads[1], 3.1f, 1e-4f) << "the old reader as it goes";
    EXPECT_EQ(clockReads[2], 0.0f) << "the new reader as it is built";
}

TEST_F(SceneManagerTest, ReloadingTheSameSceneRebuildsIt) {
    Boot({}, "First");
    // Both loads create an object of the same name, so the handle is what tells a rebuilt object
    // from a kept one.
    Ref<GameObject> old(SceneManager::GetActiveScene().GetRoot(0));

    SceneManager::LoadScene("First");
    StepFrames(1);

    EXPECT_FALSE(old);
    ASSERT_EQ(SceneManager::GetActiveScene().GetRootCount(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene().GetRoot(0).GetName(), "FirstObject");
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorAtTheRequest) {
    // The name is checked when the load is asked for, and the refused request must leave nothing
    // pending.
    EXPECT_THROW(SceneManager::LoadScene("None"), std::runtime_error);
    EXPECT_FALSE(SceneManager::IsLoadPending());
}

TEST_F(SceneManagerTest, BootRunsHooksAroundTheFirstSceneAndSurvivesAFailingHook) {
    StartupHooks hooks;
    // The throwing hook stands first on purpose: the second one runs only if its failure is
    // contained.
    hooks.beforeFirstScene = {[] { throw std::runtime_error("broken hook"); },
                              [this] { calls.push_back("before"); }};
    hooks.afterFirstScene = {[this] { calls.push_back("after"); }};

    Boot(hooks, "First");

    // Being first in the log puts "before" ahead even of the unload event for the nameless initial
    // scene.
    EXPECT_EQ(calls.front(), "before");
    EXPECT_EQ(calls.back(), "after");
}

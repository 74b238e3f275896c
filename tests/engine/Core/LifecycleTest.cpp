/*
 * Checks how objects and components come to life, are switched on and off, are destroyed, found by
 * type and moved between parents. The recorders attached to test objects append "object.Callback"
 * strings to the fixture's one log, so its order shows the order of callbacks across objects. A
 * test typically builds its objects, acts on them, advances frames with Step or StepFrames, then
 * compares the log. Ref handles taken before a destroy show when the object behind them counts as
 * gone, which a plain C++ reference cannot tell.
 */
#include "engine/Core/Lifecycle.h"
#include "engine/Core/SceneManager.h"

#include "support/EngineTest.h"
#include "support/RecordingComponent.h"

#include <gmock/gmock.h>

#include <functional>
#include <iterator>
#include <vector>

using namespace Engine;
using ::testing::ElementsAre;

class LifecycleTest : public EngineTest {
protected:
    std::vector<std::string> calls;

    // parent with one child, each with a recorder.
    GameObject& MakeFamily() {
        GameObject& parent = GameObject::Create("parent");
        parent.AddComponent<RecordingComponent>(calls);
        GameObject::Create("child", &parent.GetTransform()).AddComponent<RecordingComponent>(calls);
        // Creation has already logged Awake and OnEnable for both objects; dropping them lets a
        // test list just the callbacks its own action causes.
        calls.clear();
        return parent;
    }
};

TEST_F(LifecycleTest, DestroyEmptiesReferencesAtTheEndOfTheFrameOnly) {
    GameObject& parent = MakeFamily();
    Ref<GameObject> parentRef(parent);
    // The child's handle has to be taken while the hierarchy is intact, since the child is reached
    // through its parent's transform.
    Ref<GameObject> childRef(parent.GetTransform().GetChild(0).GetGameObject());
    Ref<RecordingComponent> componentRef(parent.GetComponent<RecordingComponent>());

    Destroy(parent);
    // Destroy only files a request: the handle stays filled and the object can still be used until
    // the frame has run.
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(parentRef->IsDestroyRequested());
    Step(0.016f);

    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    // Counting single entries, instead of matching the whole log, leaves room for other callbacks
    // the same frame may record.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "parent.OnDestroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "child.OnDestroy"), 1);
}

TEST_F(LifecycleTest, DestroyImmediateEmptiesReferencesAtOnceAndCallsOnDestroyOnce) {
    GameObject& parent = MakeFamily();
    Ref<GameObject> childRef(parent.GetTransform().GetChild(0).GetGameObject());
    Ref<GameObject> parentRef(parent);

    Destroy(parent); // a pending end-of-frame destroy must not run OnDestroy again
    DestroyImmediate(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // The frame gives the earlier request its chance to act; the log below must not grow because
    // of it.
    Step(0.016f);

    // The whole family is disabled before any of it gets OnDestroy, parent ahead of child in both
    // passes.
    EXPECT_THAT(calls,
                ElementsAre("parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"));
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject& parent = MakeFamily();
    auto& recorder = *parent.GetComponent<RecordingComponent>();
    Ref<RecordingComponent> recorderRef(recorder);

    DestroyImmediate(recorder);

    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(parent.GetComponent<RecordingComponent>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(parent));
    // No child entry may appear: removing one component does not touch the hierarchy below its
    // object.
    EXPECT_THAT(calls, ElementsAre("parent.OnDisable", "parent.OnDestroy"));
}

// A component that destroys its own object from inside a callback must be able to return safely.
class SelfDestroyer final : public RecordingComponent {
public:
    using RecordingComponent::RecordingComponent;
    // The destroy logs OnDisable and OnDestroy before it returns, so "Update" is recorded last
    // although Update was entered first.
    void Update() override {
        DestroyImmediate(GetGameObject());
        Record("Update"); // still touches its own members after the object is gone
    }
};

TEST_F(LifecycleTest, SelfDestructionInsideACallbackIsSafe) {
    GameObject& object = GameObject::Create("self");
    object.AddComponent<SelfDestroyer>(calls);
    Ref<GameObject> ref(object);

    // One frame is enough for Start and Update; the second shows that the destroyed component is
    // not called again, as the log ends with a single "self.Update".
    StepFrames(2);

    EXPECT_FALSE(ref);
    EXPECT_THAT(calls, ElementsAre("self.Awake", "self.OnEnable", "self.Start", "self.OnDisable",
                                   "self.OnDestroy", "self.Update"));
}

TEST_F(LifecycleTest, ActivationDrivesAwakeEnableAndDisable) {
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    GameObject::Create("child", &parent.GetTransform()).AddComponent<RecordingComponent>(calls);
    EXPECT_TRUE(calls.empty()) << "an inactive object does not wake";

    // Switching the parent on wakes and enables the child at once. Switching it off again before a
    // frame has run means Start has not been reached.
    parent.SetActive(true);
    parent.SetActive(false);
    // This frame passes while the child is inactive, so it adds neither Start nor Update.
    StepFrames(1);
    // The second activation repeats OnEnable but not Awake, which runs once per component; the
    // frame that follows then delivers the postponed Start ahead of the first Update.
    parent.SetActive(true);
    StepFrames(1);

    EXPECT_THAT(calls, ElementsAre("child.Awake", "child.OnEnable", "child.OnDisable", "child.OnEnable",
                                   "child.Start", "child.Update"));
}

TEST_F(LifecycleTest, SurvivorsOutliveSceneChanges) {
    // The empty builder adds nothing to the new scene, so whatever is alive after the load has
    // come through it.
    SceneManager::RegisterScene("Empty", [] {});
    GameObject& survivor = GameObject::Create("survivor");
    GameObject& child = GameObject::Create("child", &survivor.GetTransform());
    DontDestroyOnLoad(child); // the whole root goes
    // Kept as a handle because this object stays in the active scene and is expected to go with
    // it.
    Ref<GameObject> ordinary(GameObject::Create("ordinary"));

    SceneManager::LoadSceneNow("Empty");

    EXPECT_TRUE(Ref<GameObject>(survivor));
    EXPECT_EQ(&survivor.GetScene(), &Lifecycle::SurvivorScene());
    EXPECT_EQ(&child.GetScene(), &Lifecycle::SurvivorScene());
    EXPECT_FALSE(ordinary);
}

class Marker final : public Component {};

// The inactive and destroyed markers are created before the live one, so a search in creation
// order that failed to skip them would return the wrong marker first.
TEST_F(LifecycleTest, FindFirstObjectOfTypeSkipsInactiveAndDestroyed) {
    GameObject& inactive = GameObject::Create("inactive");
    inactive.AddComponent<Marker>();
    inactive.SetActive(false);
    GameObject& destroyed = GameObject::Create("destroyed");
    destroyed.AddComponent<Marker>();
    GameObject& live = GameObject::Create("live");
    Marker& liveMarker = live.AddComponent<Marker>();
    DestroyImmediate(destroyed);

    EXPECT_EQ(FindFirstObjectOfType<Marker>(), &liveMarker);
    // With the live marker gone, the inactive one still exists, so nullptr here shows that it is
    // passed over and not merely ranked lower.
    DestroyImmediate(live);
    EXPECT_EQ(FindFirstObjectOfType<Marker>(), nullptr);
}

class Marked : public Component {};
class MarkedToo final : public Marked {};
class Unmarked final : public Component {};

// Which types a component of a kind is counted as is learned once per kind: later components of a kind
// seen before, and kinds seen only after, must be counted as a cast would count them.
TEST_F(LifecycleTest, ComponentsOfATypeAreFoundWhateverKindsCameBefore) {
    GameObject& object = GameObject::Create("object");
    std::vector<Marked*> expected;
    // Asking before any component exists covers a type that is queried first and whose kinds
    // appear later.
    EXPECT_TRUE(Lifecycle::ComponentsOfType<Marked>().empty());
    // The steps add an unrelated kind, the type itself, both again, a derived kind, then the
    // derived kind again with an unrelated newcomer. The expected sizes after them are 0, 1, 2, 3
    // and 4.
    const std::function<void()> additions[] = {
        [&] { object.AddComponent<Unmarked>(); },
        [&] { expected.push_back(&object.AddComponent<Marked>()); },
        [&] {
            object.AddComponent<Unmarked>();
            expected.push_back(&object.AddComponent<Marked>());
        },
        [&] { expected.push_back(&object.AddComponent<MarkedToo>()); },
        [&] {
            expected.push_back(&object.AddComponent<MarkedToo>());
            object.AddComponent<Marker>();
        },
    };
    for (size_t step = 0; step < std::size(additions); ++step) {
        SCOPED_TRACE(step);
        additions[step]();
        // Comparing whole vectors checks identity and order too: the results must come in the
        // order the components were added.
        EXPECT_EQ(Lifecycle::ComponentsOfType<Marked>(), expected);
    }
    // The base query above must count derived components, while this one must leave out plain
    // Marked ones: two of the four are MarkedToo.
    EXPECT_EQ(Lifecycle::ComponentsOfType<MarkedToo>().size(), 2u);
    EXPECT_EQ(Lifecycle::ComponentsOfType<Unmarked>().size(), 2u);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPoseAndRejectsCycles) {
    GameObject& a = GameObject::Create("a");
    a.GetTransform().SetPosition({1, 2, 3});
    a.GetTransform().SetLocalScale(2.0f);
    GameObject& b = GameObject::Create("b");
    b.GetTransform().SetPosition({5, 5, 5});

    b.GetTransform().SetParent(&a.GetTransform());

    EXPECT_NEAR(glm::distance(b.GetTransform().GetPosition(), glm::vec3(5, 5, 5)), 0.0f, 1e-5f);
    // The world offset on x is 5 - 1 = 4, and the parent's scale of 2 halves it to a local 2.
    EXPECT_NEAR(b.GetTransform().GetLocalPosition().x, 2.0f, 1e-5f);
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootCount(), 1u);
    // b already hangs under a, so putting a under b would close a loop; the call must refuse by
    // throwing.
    EXPECT_THROW(a.GetTransform().SetParent(&b.GetTransform()), std::invalid_argument);
}

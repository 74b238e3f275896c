/*
 * Poses small object trees through an Animator and reads the transforms back to check how states
 * start, blend, replace one another and rest. The fixture's two states write their normalised time
 * into the scale, and quarter-second frames drive them, so expected poses follow from counting
 * frames. PosedTree builds one tree in two variants, with named targets or with the clip's own
 * lookup, so both ways of posing can be compared. The last test also lets the engine rest and
 * follows a loop through rest and waking.
 */
#include "engine/Animation/Animator.h"

#include "engine/Core/FrameActivity.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Time.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// Quarter-second frames land on the quarters of one-second states.
constexpr float QUARTER_STEP = 0.25f;

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        // Each state writes its normalised time into x or y of the scale, so the pose names its state.
        animator.AddState(State("Idle", 0, WrapMode::Loop));
        animator.AddState(State("Open", 1, WrapMode::Once));
    }

    // Zeroes the two axes it does not use, so a finished switch leaves nothing of the state
    // before. The axis is captured by value, as the pose outlives this call.
    static AnimationClip State(std::string name, int axis, WrapMode wrapMode) {
        return {std::move(name), 1.0f, wrapMode, [axis](float t, GameObject& object) {
                    glm::vec3 scale(0.0f);
                    scale[axis] = t;
                    object.GetTransform().SetLocalScale(scale);
                }};
    }
    glm::vec3 Pose() const { return animator.GetTransform().GetLocalScale(); }

    // Must be set before the constructor's body runs, since that adds the states.
    Animator& animator = GameObject::Create("Animated").AddComponent<Animator>();
};

TEST_F(AnimatorTest, CrossFadeStartsAtTheOffsetKeepsTheBlendAndAdvancesInGameTime) {
    EXPECT_EQ(animator.GetCurrentStateName(), "");
    // The arguments after the name are the blend in seconds, the layer and the normalised time to
    // start at.
    animator.CrossFade("Open", 0.3f, 0, 0.1f);
    EXPECT_TRUE(animator.IsInState("Open"));
    EXPECT_FLOAT_EQ(animator.GetTransitionDuration(), 0.3f);
    EXPECT_EQ(Pose(), glm::vec3(1.0f)) << "the blend starts from the pose at the switch";

    // The clock starts at the offset, not at zero: 0.1 + 2 * 0.25 = 0.6.
    StepFrames(2, QUARTER_STEP);
    EXPECT_FLOAT_EQ(animator.GetNormalisedTime(), 0.6f);
    // The clock would now be at 1.6, and the 0.3 s blend is long over, so the pose is the state's
    // own, held at 1.
    StepFrames(4, QUARTER_STEP);
    EXPECT_FLOAT_EQ(Pose().y, 1.0f) << "a once state holds its end";

    animator.Play("Idle");
    EXPECT_FLOAT_EQ(animator.GetTransitionDuration(), 0.0f);
    // 1.25 s into a one-second loop is 0.25 of the second cycle.
    StepFrames(5, QUARTER_STEP);
    EXPECT_FLOAT_EQ(Pose().x, 0.25f) << "a loop starts over";
}

TEST_F(AnimatorTest, ACrossFadeBlendsFromThePoseAtTheSwitchOverTheTransition) {
    GameObject& child = GameObject::Create("Child", &animator.GetTransform());
    GameObject& ownAnimated = GameObject::Create("Own", &animator.GetTransform());
    // This animator has no states; its presence alone takes the child out of the parent's blend.
    ownAnimated.AddComponent<Animator>();
    // A state that poses every child as well, so the blend is seen on each.
    animator.AddState({"Spread", 1.0f, WrapMode::Once, [](float, GameObject& object) {
                           object.GetTransform().SetLocalPosition({4.0f, 0.0f, 0.0f});
                           // Writes to both children alike, so a difference between them can only
                           // come from the blend.
                           for (size_t i = 0; i < object.GetTransform().GetChildCount(); ++i)
                               object.GetTransform().GetChild(i).SetLocalPosition({0.0f, 8.0f, 0.0f});
                       }});
    animator.Play("Open");
    EXPECT_FLOAT_EQ(Pose().y, 0.0f) << "no transition: posed at once";

    animator.CrossFade("Spread", 0.5f);
    EXPECT_EQ(animator.GetTransform().GetLocalPosition(), glm::vec3(0.0f));
    // One frame is half of the 0.5 s blend: the object gets from 0 to 2 of 4 and the child from 0
    // to 4 of 8, while the child with its own animator is already at 8.
    StepFrames(1, QUARTER_STEP);
    EXPECT_EQ(animator.GetTransform().GetLocalPosition(), glm::vec3(2.0f, 0.0f, 0.0f)) << "halfway";
    EXPECT_EQ(child.GetTransform().GetLocalPosition(), glm::vec3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(ownAnimated.GetTransform().GetLocalPosition(), glm::vec3(0.0f, 8.0f, 0.0f))
        << "a child with an animator of its own is not blended";
    // 0.75 s after the switch the blend is over, so the values are those the pose function writes.
    StepFrames(2, QUARTER_STEP);
    EXPECT_EQ(animator.GetTransform().GetLocalPosition(), glm::vec3(4.0f, 0.0f, 0.0f))
        << "then the state's own";
    EXPECT_EQ(child.GetTransform().GetLocalPosition(), glm::vec3(0.0f, 8.0f, 0.0f));
}

TEST_F(AnimatorTest, APartTheStateLeavesAloneIsNotPulledBackByTheBlend) {
    animator.CrossFade("Idle", 1.0f);
    // As a tween would, between the animator's poses.
    animator.GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    // Idle never writes the position, so a blend that restored the whole transform from the switch
    // would drag it back towards 0. The scale does blend: a quarter of the way from 1 to 0.25 is
    // 0.8125.
    StepFrames(1, QUARTER_STEP);
    EXPECT_EQ(animator.GetTransform().GetLocalPosition(), glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_LT(Pose().x, 1.0f) << "while the scale the state sets blends";
}

// Paths a clip may name: the object, a grandchild twice over, a part under an animator of its own, and
// one that is not there.
const std::vector<std::string> NAMED_PARTS = {"", "Arm/Hand", "Own/Deep", "Arm/Hand", "Missing"};

// Walks the path one name at a time. An empty path never enters the loop and gives the object
// itself; a name that is not found ends the walk with null.
Transform* FindPart(GameObject& object, const std::string& path) {
    Transform* found = &object.GetTransform();
    for (size_t start = 0; found && start < path.size();) {
        // Without another slash, find gives npos, which min cuts to the path's length. For
        // "Own/Deep" the pieces are 0 to 3 and 4 to 8, and start then becomes 9, which ends the
        // loop.
        const size_t slash = std::min(path.find('/', start), path.size());
        found = found->Find(path.substr(start, slash - start));
        start = slash + 1;
    }
    return found;
}

// The index goes into y, so parts handed over in the wrong order would show. "Arm/Hand" is listed
// at 1 and 3, and the later write wins, leaving y at 3 * reach. A missing part is null but keeps
// its place, so the indices after it do not shift.
void PoseParts(float t, float reach, std::span<Transform* const> parts) {
    for (size_t index = 0; index < parts.size(); ++index)
        if (parts[index])
            parts[index]->SetLocalPosition({reach * t, reach * static_cast<float>(index), 1.0f});
}

// One tree and its animator, posed either through named targets or by looking the same parts up itself.
struct PosedTree {
    // Both variants build the same tree and states; only the way the parts reach PoseParts
    // differs. Root and animator are already set when this body runs, as members are initialised
    // first.
    explicit PosedTree(bool named) {
        GameObject::Create("Hand", &GameObject::Create("Arm", &root.GetTransform()).GetTransform());
        GameObject& own = GameObject::Create("Own", &root.GetTransform());
        // Marks "Own" and what is below it as outside the root animator's blend.
        own.AddComponent<Animator>();
        GameObject::Create("Deep", &own.GetTransform());
        // The two reaches put the states' positions far apart, so a blend between them is easy to
        // tell from either end.
        for (const auto& [name, reach] : {std::pair{"Near", 1.0f}, std::pair{"Far", 6.0f}}) {
            if (named) {
                animator.AddState({name, 1.0f, WrapMode::Loop, NAMED_PARTS,
                                   [reach](float t, GameObject&, std::span<Transform* const> parts) {
                                       PoseParts(t, reach, parts);
                                   }});
            } else {
                animator.AddState({name, 1.0f, WrapMode::Loop, [reach](float t, GameObject& object) {
                                       std::vector<Transform*> parts;
                                       // Looked up afresh at each pose, in the order of
                                       // NAMED_PARTS, with null for "Missing", to match what the
                                       // named variant is given.
                                       for (const std::string& path : NAMED_PARTS)
                                           parts.push_back(FindPart(object, path));
                                       PoseParts(t, reach, parts);
                                   }});
            }
        }
    }
    // The order is fixed because a test reads index 4, "Own/Deep". The paths must exist, as the
    // result of FindPart is used without a null check; the constructor creates all of them.
    std::vector<glm::vec3> Positions() {
        std::vector<glm::vec3> positions;
        for (const char* path : {"", "Arm", "Arm/Hand", "Own", "Own/Deep"})
            positions.push_back(FindPart(root, path)->GetLocalPosition());
        return positions;
    }

    GameObject& root = GameObject::Create("Root");
    Animator& animator = root.AddComponent<Animator>();
};

TEST_F(AnimatorTest, AStateNamingItsTargetsBlendsAsOneThatFindsTheSamePartsItself) {
    PosedTree named(true);
    PosedTree unnamed(false);
    named.animator.Play("Near");
    unnamed.animator.Play("Near");
    StepFrames(1, QUARTER_STEP);
    // Both trees switch after the same frame, so both blends start from the same pose and clock.
    named.animator.CrossFade("Far", 0.75f);
    unnamed.animator.CrossFade("Far", 0.75f);
    // Compares before stepping, so the first round sees the pose at the switch itself. The later
    // rounds cover the 0.75 s blend, which takes three frames, and a frame beyond it.
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(named.Positions(), unnamed.Positions());
        StepFrames(1, QUARTER_STEP);
    }
    StepFrames(3, QUARTER_STEP);
    named.animator.CrossFade("Near", 0.75f);
    StepFrames(1, QUARTER_STEP);
    // Near has restarted and stands at 0.25, and "Own/Deep" has index 2, which gives (0.25, 2, 1).
    // Blended, its y would be only a third of the way from Far's 12 to 2.
    EXPECT_EQ(named.Positions()[4], glm::vec3(0.25f, 2.0f, 1.0f))
        << "a part under an animator of its own is posed, never blended";
}

TEST_F(AnimatorTest, AStateStartedFromInsideABlendingPoseTakesTheBlendOver) {
    GameObject::Create("Child", &animator.GetTransform());
    animator.AddState({"Handover", 1.0f, WrapMode::Once, [](float, GameObject& object) {
                           auto* self = object.GetComponent<Animator>();
                           // Once Open has taken over, a further call of this pose must not start
                           // it again.
                           if (!self->IsInState("Open"))
                               self->CrossFade("Open", 0.5f);
                       }});
    animator.CrossFade("Handover", 0.5f);
    // Already true on return, because CrossFade poses the new state at once and that pose starts
    // Open.
    EXPECT_TRUE(animator.IsInState("Open"));
    // Four frames are the full second of Open and outlast the 0.5 s blend, so y must be 1 with
    // nothing left of the earlier blend.
    StepFrames(4, QUARTER_STEP);
    EXPECT_FLOAT_EQ(Pose().y, 1.0f);
}

TEST_F(AnimatorTest, AChildDestroyedDuringABlendIsSkipped) {
    GameObject& child = GameObject::Create("Child", &animator.GetTransform());
    animator.CrossFade("Idle", 1.0f);
    // Destroyed after the switch, when the blend has already begun with this child in the tree.
    DestroyImmediate(child);
    StepFrames(1, QUARTER_STEP);
    // The two quarters are separate: the inner one is Idle's normalised time, the outer one the
    // share of the one-second blend that has passed. Together they give 0.8125.
    EXPECT_FLOAT_EQ(Pose().x, 1.0f + (0.25f - 1.0f) * 0.25f)
        << "a quarter of the way from scale 1 to the idle's";
}

TEST_F(AnimatorTest, AStateReplacedFromInsideItsOwnPoseLivesUntilThePoseReturns) {
    // Read after the replacement, from the replaced clip's own pose: freed too early, this reads freed
    // memory.
    const std::vector<float> scale{0.5f};
    // The vector is captured by value, so its heap memory belongs to the pose function and goes
    // when that does. At t = 0 nothing is replaced, which lets Play pose the start; the first
    // frame, at 0.25, replaces the state and then reads the vector.
    animator.AddState({"Replacing", 1.0f, WrapMode::Loop, [scale](float t, GameObject& object) {
                           if (t > 0.0f)
                               object.GetComponent<Animator>()->AddState(
                                   State("Replacing", 2, WrapMode::Loop));
                           object.GetTransform().SetLocalScale(scale.front());
                       }});
    animator.Play("Replacing");
    StepFrames(1, QUARTER_STEP);
    EXPECT_EQ(Pose(), glm::vec3(0.5f));
    // The replacement goes on from the clock of the replaced state, 0.25 + 0.25, now on z.
    StepFrames(1, QUARTER_STEP);
    EXPECT_EQ(Pose(), glm::vec3(0.0f, 0.0f, 0.5f)) << "the next frame poses the replacement";
}

TEST_F(AnimatorTest, EveryStartIsCountedEvenOfTheStateAlreadyPlaying) {
    animator.Play("Idle");
    animator.Play("Idle");
    animator.CrossFade("Open", 0.5f);
    // The second Play of Idle counts although the state does not change, and a cross-fade counts
    // like a Play.
    EXPECT_EQ(animator.GetPlayCount(), 3);
}

TEST_F(AnimatorTest, UnknownStatesAndOtherLayersAreRefusedWithoutAChange) {
    animator.Play("Idle");
    EXPECT_THROW(animator.Play("Missing"), std::invalid_argument);
    // The state exists, so it is layer 1 that is refused.
    EXPECT_THROW(animator.CrossFade("Open", 0.0f, 1), std::invalid_argument);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(animator.GetPlayCount(), 1);
}

TEST_F(AnimatorTest, AStateAddedAgainUnderItsNameReplacesItAndThePlayingStateTakesTheNewPose) {
    animator.Play("Idle");
    // Axis 2 instead of 0 shows in the pose which of the two Idle clips was used.
    animator.AddState(State("Idle", 2, WrapMode::Loop));
    StepFrames(1, QUARTER_STEP);
    EXPECT_EQ(Pose(), glm::vec3(0.0f, 0.0f, 0.25f));
    EXPECT_TRUE(animator.HasState("Idle"));
    EXPECT_FALSE(animator.HasState("Missing"));
}

TEST_F(AnimatorTest, AnimatorsSharingATableEachPlayOnTheirOwnAndAnAddedStateStaysWithItsAnimator) {
    std::vector<AnimationClip> clips;
    clips.push_back(State("Idle", 0, WrapMode::Loop));
    clips.push_back(State("Open", 1, WrapMode::Once));
    // The table is built once and handed to both animators, so changing it in place would change
    // both.
    const auto shared = Animator::MakeStates(std::move(clips));
    Animator& first = GameObject::Create("First").AddComponent<Animator>();
    Animator& second = GameObject::Create("Second").AddComponent<Animator>();
    first.SetStates(shared);
    second.SetStates(shared);

    // The animator has to take a table of its own before adding, or the second one would gain the
    // state too.
    first.AddState(State("Shake", 2, WrapMode::Once));
    EXPECT_TRUE(first.HasState("Shake"));
    EXPECT_TRUE(first.HasState("Idle"));
    EXPECT_FALSE(second.HasState("Shake")) << "the shared table is left as it was";
    EXPECT_EQ(shared->size(), 2u);

    first.Play("Idle");
    second.Play("Open");
    StepFrames(1, QUARTER_STEP);
    EXPECT_EQ(first.GetTransform().GetLocalScale(), glm::vec3(0.25f, 0.0f, 0.0f));
    EXPECT_EQ(second.GetTransform().GetLocalScale(), glm::vec3(0.0f, 0.25f, 0.0f));

    // The playing state follows a table given later, as it follows a state added again.
    std::vector<AnimationClip> replacement;
    // Only the clip changes, not the clock: Idle stood at 0.25 and the next frame brings it to
    // 0.5, now on z. The table is replaced as a whole, so "Shake" goes with the old one.
    replacement.push_back(State("Idle", 2, WrapMode::Loop));
    first.SetStates(Animator::MakeStates(std::move(replacement)));
    StepFrames(1, QUARTER_STEP);
    EXPECT_EQ(first.GetTransform().GetLocalScale(), glm::vec3(0.0f, 0.0f, 0.5f));
    EXPECT_FALSE(first.HasState("Shake"));
}

// Where the engine may not rest a loop never stops; where it may, a loop left alone plays out its cycle,
// stands at its start and draws no more, and the first input brings it back at the phase its clock has
// reached.
TEST_F(AnimatorTest, ALoopRestsAtTheStartOfItsCycleAndWakesAtItsOwnPhase) {
    // Steps from 0.6 are not exact in floating point, so phases are compared within this margin;
    // the rest pose is exactly 0.
    constexpr float NEAR = 1e-4f;
    animator.CrossFade("Idle", 0.0f, 0, 0.6f);
    // Long enough to rest if that were allowed. With a whole number of seconds in
    // REST_AFTER_SECONDS those cycles cancel out, and the two extra frames take 0.6 to 1.1, which
    // wraps to 0.1.
    StepFrames(static_cast<int>(FrameActivity::REST_AFTER_SECONDS / QUARTER_STEP) + 2, QUARTER_STEP);
    EXPECT_NEAR(Pose().x, 0.1f, NEAR);
    EXPECT_TRUE(FrameActivity::NeedsDrawing());

    FrameActivity::SetRestingAllowed(true);
    // Being allowed to rest does not stop the loop mid-cycle: it moves on from 0.1 to 0.6.
    StepFrames(2, QUARTER_STEP);
    EXPECT_NEAR(Pose().x, 0.6f, NEAR) << "the cycle plays out";
    // The clock passes 0.85 and then 1.1; crossing the end of the cycle is what puts the pose to
    // rest.
    StepFrames(2, QUARTER_STEP);
    EXPECT_EQ(Pose().x, 0.0f) << "at rest where the cycle starts";
    // Nine frames add 2.25 to the clock's 0.1, which wraps to 0.35 although the pose stays at 0.
    StepFrames(9, QUARTER_STEP);
    EXPECT_EQ(Pose().x, 0.0f);
    EXPECT_FALSE(FrameActivity::NeedsDrawing());
    EXPECT_NEAR(animator.GetNormalisedTime(), 0.35f, NEAR) << "its clock runs on";

    FrameActivity::ReportInput();
    StepFrames(1, QUARTER_STEP);
    const float woken = animator.GetNormalisedTime();
    EXPECT_NEAR(woken, 0.6f, NEAR);
    // Waking blends from the rest pose, 0, towards the clock's phase, so after one frame the pose
    // has covered the frame's share of WAKE_BLEND_SECONDS.
    EXPECT_NEAR(Pose().x, woken * QUARTER_STEP / Animator::WAKE_BLEND_SECONDS, NEAR) << "blending back in";
    // By now the wake blend is over and the pose equals the clock's phase again.
    StepFrames(2, QUARTER_STEP);
    EXPECT_NEAR(Pose().x, animator.GetNormalisedTime(), NEAR);
    EXPECT_TRUE(FrameActivity::NeedsDrawing());
}

} // namespace
} // namespace Engine

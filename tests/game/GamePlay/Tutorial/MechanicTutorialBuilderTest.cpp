#include "GamePlay/Tutorial/MechanicTutorialBuilder.h"

#include "GamePlay/Tutorial/Mechanic.h"
#include "GamePlay/Tutorial/MechanicTutorial.h"
#include "GamePlay/Tutorial/TutorialHand.h"
#include "engine/Color/ColorVision.h"
#include "engine/Core/FrameActivity.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Graphic.h"
#include "support/GameTest.h"

#include <glm/glm.hpp>

#include <functional>

namespace {

using namespace GamePlay::Tutorial;

float Contrast(glm::vec3 a, glm::vec3 b) {
    return static_cast<float>(Engine::ColorVision::ContrastRatio(glm::dvec3(a), glm::dvec3(b)));
}

void ForEachGraphic(const Engine::Transform& transform,
                    const std::function<void(const Engine::Graphic&)>& visit) {
    for (const Engine::Graphic* graphic : transform.GetGameObject().GetComponents<Engine::Graphic>())
        visit(*graphic);
    for (size_t index = 0; index < transform.GetChildCount(); ++index)
        ForEachGraphic(transform.GetChild(index), visit);
}

class MechanicTutorialBuilderTest : public GameTest {
protected:
    Engine::GameObject& canvas = []() -> Engine::GameObject& {
        Engine::GameObject& object = Engine::GameObject::Create("Canvas");
        object.AddComponent<Engine::Canvas>();
        return object;
    }();
    MechanicTutorial& tutorial = MakeMechanicTutorial(canvas.GetTransform());
};

// The pill lets through a little of what lies behind it: even over white the hint's text stays readable.
TEST_F(MechanicTutorialBuilderTest, HintTextReadsOverAnyBackdrop) {
    for (const glm::vec3 backdrop : {glm::vec3(1.0f), glm::vec3(0.0f), glm::vec3(0.45f, 0.75f, 0.35f)}) {
        const glm::vec3 behindText = glm::mix(backdrop, glm::vec3(HINT_PILL_COLOR), HINT_PILL_COLOR.w);
        EXPECT_GE(Contrast(glm::vec3(HINT_TEXT_COLOR), behindText), 4.5f);
    }
}

// The hand and the hint lie over the board: a press goes through them to the node below.
TEST_F(MechanicTutorialBuilderTest, NothingCatchesThePointerAndAllStartsHidden) {
    int graphics = 0;
    ForEachGraphic(tutorial.GetTransform(), [&graphics](const Engine::Graphic& graphic) {
        ++graphics;
        EXPECT_FALSE(graphic.IsRaycastTarget()) << graphic.GetGameObject().GetName();
    });
    EXPECT_GT(graphics, 10);
    EXPECT_FALSE(tutorial.hand->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(tutorial.hint->GetGameObject().IsActiveSelf());
}

// A hand left tapping on an untouched board would keep the window drawing for good.
TEST_F(MechanicTutorialBuilderTest, TheHandWaitsRaisedWhileThePlayerLeavesTheGameAloneAndTapsOnAtInput) {
    using Engine::FrameActivity;
    FrameActivity::SetRestingAllowed(true);
    // Without a board the tutorial would hide its hand at once; the hand alone is under test.
    tutorial.SetEnabled(false);
    tutorial.hand->GetGameObject().SetActive(true);
    const auto bodyPose = [this] { return tutorial.hand->body->GetAnchoredPosition(); };
    const int tapFrames = static_cast<int>(TutorialHand::TAP_SECONDS * 60.0f);
    StepFrames(static_cast<int>(FrameActivity::REST_AFTER_SECONDS * 60.0f) + tapFrames);
    const glm::vec2 rested = bodyPose();
    EXPECT_EQ(rested.y, TutorialHand::LIFT) << "raised";
    StepFrames(30);
    EXPECT_FALSE(FrameActivity::NeedsDrawing());
    EXPECT_EQ(bodyPose(), rested);

    FrameActivity::ReportInput();
    StepFrames(tapFrames / 3);
    EXPECT_LT(bodyPose().y, TutorialHand::LIFT) << "coming down again";
}

} // namespace

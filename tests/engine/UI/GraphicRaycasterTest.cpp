/*
 * Queries a canvas's GraphicRaycaster directly, without stepping frames, and checks which graphics
 * it returns, in what order and with which sorting order. The fixture nests Front inside Back on
 * one canvas, and the tests add, move or switch off objects around these two. Because no frame
 * passes between a change and the query, the raycaster has to reflect the current state of the
 * tree at once.
 */
#include "engine/UI/GraphicRaycaster.h"

#include "UiTestObjects.h"
#include "engine/Core/Lifecycle.h"
#include "engine/UI/Text.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <functional>

namespace Engine {
namespace {

using ::testing::ElementsAre;

class GraphicRaycasterTest : public EngineTest {
protected:
    // Keeps the order of the hits, so the lists compared by the tests read from the topmost
    // graphic down. It asks the fixture's canvas alone; a nested canvas has to be queried through
    // its own raycaster.
    std::vector<std::string> NamesAt(glm::vec2 point) const {
        std::vector<std::string> names;
        for (const RaycastResult& hit :
             canvas.GetGameObject().GetComponent<GraphicRaycaster>()->Raycast(point))
            names.push_back(hit.graphic->GetGameObject().GetName());
        return names;
    }

    // The order of these three members matters: each is built under the one before it.
    Canvas& canvas = UiTest::MakeCanvas("Canvas", 0, 3);
    Image& back = UiTest::MakeImage("Back", canvas.GetTransform(), {{0, 0}, {500, 500}});
    Image& front = UiTest::MakeImage("Front", back.GetTransform(), {{100, 100}, {300, 300}});
};

TEST_F(GraphicRaycasterTest, FindsTheTargetsUnderThePointTopMostFirst) {
    const std::vector<RaycastResult> hits =
        canvas.GetGameObject().GetComponent<GraphicRaycaster>()->Raycast({150, 150});
    // Stops the test on a wrong count, since the lines below index both hits.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].graphic, Ref<Graphic>(front));
    EXPECT_EQ(hits[1].graphic, Ref<Graphic>(back));
    EXPECT_EQ(hits[0].sortingOrder, 3);
    // This point is inside Back but outside Front, and the next one is outside both.
    EXPECT_THAT(NamesAt({50, 50}), ElementsAre("Back"));
    EXPECT_TRUE(NamesAt({600, 50}).empty());
}

TEST_F(GraphicRaycasterTest, SkipsWhatCannotTakeThePointer) {
    struct Case {
        const char* name;
        std::function<void(Image&)> change;
    };
    const Case cases[] = {
        {"not a raycast target", [](Image& image) { image.SetRaycastTarget(false); }},
        {"graphic disabled", [](Image& image) { image.SetEnabled(false); }},
        {"object inactive", [](Image& image) { image.GetGameObject().SetActive(false); }},
        {"object on its way out", [](Image& image) { Destroy(image.GetGameObject()); }},
        {"under a canvas of its own", [](Image& image) { image.GetGameObject().AddComponent<Canvas>(); }},
    };
    // Front also covers the queried point and would show up in every row, so it is removed to
    // leave Back as the sole other hit.
    DestroyImmediate(front.GetGameObject());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image& candidate = UiTest::MakeImage("Candidate", back.GetTransform(), {{100, 100}, {300, 300}});
        c.change(candidate);
        // For the row that calls Destroy, the object has only been asked to go and still exists
        // here, so the raycaster must skip it on the request alone.
        EXPECT_THAT(NamesAt({150, 150}), ElementsAre("Back"));
        DestroyImmediate(candidate.GetGameObject());
    }
}

TEST_F(GraphicRaycasterTest, OrdersHitsByTheTreeNotByWhenTheyWereMade) {
    // Made in an order unlike the tree's: the last panel is made first elsewhere and moved in last, and
    // an object gains a second graphic after the others were made.
    Image& second = UiTest::MakeImage("Second", front.GetTransform(), {{0, 0}, {500, 500}});
    Image& inSecond = UiTest::MakeImage("InSecond", second.GetTransform(), {{0, 0}, {500, 500}});
    Image& first = UiTest::MakeImage("First", canvas.GetTransform(), {{0, 0}, {500, 500}});
    UiTest::MakeImage("InFirst", first.GetTransform(), {{0, 0}, {500, 500}});
    // Second becomes the canvas's last child and takes InSecond along. The tree now reads Back
    // with Front, First with InFirst, Second with InSecond, and the hits are that order backwards.
    // Front is absent because the point lies outside it.
    second.GetTransform().SetParent(&canvas.GetTransform());
    inSecond.GetGameObject().AddComponent<Text>();

    EXPECT_THAT(NamesAt({50, 50}), ElementsAre("InSecond", "InSecond", "Second", "InFirst", "First", "Back"))
        << "later in the tree first; on one object the later component first";
    const auto hits = canvas.GetGameObject().GetComponent<GraphicRaycaster>()->Raycast({50, 50});
    // The names cannot tell the image and the text of InSecond apart, so the hit itself is
    // compared: the text was added later and comes first.
    EXPECT_EQ(hits[0].graphic, Ref<Graphic>(inSecond.GetGameObject().GetComponent<Text>()));
}

TEST_F(GraphicRaycasterTest, SkipsWhatLiesUnderAParentThatCannotTakeThePointer) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> change;
    };
    const Case cases[] = {
        {"parent inactive", [](GameObject& parent) { parent.SetActive(false); }},
        {"parent on its way out", [](GameObject& parent) { Destroy(parent); }},
        {"parent a canvas of its own", [](GameObject& parent) { parent.AddComponent<Canvas>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent =
            UiTest::MakeElement("Parent", front.GetTransform(), {{0, 0}, {200, 200}}).GetGameObject();
        UiTest::MakeImage("Candidate", parent.GetTransform(), {{0, 0}, {200, 200}});
        // Shows that the candidate can be hit before the change, so its absence afterwards is due
        // to the parent. Front stays in the list because it lies above the changed object in the
        // tree.
        EXPECT_THAT(NamesAt({150, 150}), ElementsAre("Candidate", "Front", "Back"));
        c.change(parent);
        EXPECT_THAT(NamesAt({150, 150}), ElementsAre("Front", "Back"));
        DestroyImmediate(parent);
    }
}

TEST_F(GraphicRaycasterTest, SeesNothingOfADisabledOrWorldSpaceCanvas) {
    canvas.SetEnabled(false);
    EXPECT_TRUE(NamesAt({150, 150}).empty());
    // Enabled again so that the second check depends on the render mode alone.
    canvas.SetEnabled(true);
    canvas.SetRenderMode(RenderMode::WorldSpace);
    EXPECT_TRUE(NamesAt({150, 150}).empty());
}

TEST_F(GraphicRaycasterTest, ANestedCanvasReportsTheSortingItDrawsWith) {
    Canvas& nested = UiTest::MakeCanvas("Nested", 0, 20, &canvas.GetTransform());
    Text& label = GameObject::Create("Label", &nested.GetTransform()).AddComponent<Text>();
    const GraphicRaycaster& raycaster = *nested.GetGameObject().GetComponent<GraphicRaycaster>();

    // The point lies outside Back and Front, so the label is the one graphic that can answer here.
    std::vector<RaycastResult> hits = raycaster.Raycast({700, 700});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].graphic, Ref<Graphic>(label));
    EXPECT_EQ(hits[0].sortingOrder, 3) << "inherits the parent's order without override sorting";

    nested.SetOverrideSorting(true);
    // The same raycaster now reports the nested canvas's own 20 in place of the parent's 3, so the
    // order must follow the override without the raycaster being made anew.
    EXPECT_EQ(raycaster.Raycast({700, 700})[0].sortingOrder, 20);
    EXPECT_TRUE(NamesAt({700, 700}).empty()) << "the parent's raycaster leaves the nested canvas alone";
}

} // namespace
} // namespace Engine

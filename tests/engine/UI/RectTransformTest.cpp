/*
 * Checks the screen rectangles that RectTransform works out from anchors, pivot, size delta,
 * position and scale. The fixture owns a root canvas; a test hangs elements under it, sets the
 * screen size if it matters and compares GetScreenRect with pixels worked out by hand. Rectangles
 * are asked for anew after a change to the screen, an anchor or a parent's scale, so the tests
 * also show that no stale layout is returned. Expected values are in pixels from the lower-left
 * corner, y upwards.
 */
#include "engine/UI/RectTransform.h"

#include "UiTestObjects.h"
#include "engine/Input/Screen.h"
#include "support/EngineTest.h"

#include <stdexcept>

namespace Engine {
namespace {

class RectTransformTest : public EngineTest {
protected:
    // Compares with EXPECT_FLOAT_EQ, which forgives rounding in the last few bits, since the scale
    // and anchor fractions are multiplied as floats.
    static void ExpectRect(const Rect& actual, const Rect& expected) {
        EXPECT_FLOAT_EQ(actual.min.x, expected.min.x);
        EXPECT_FLOAT_EQ(actual.min.y, expected.min.y);
        EXPECT_FLOAT_EQ(actual.max.x, expected.max.x);
        EXPECT_FLOAT_EQ(actual.max.y, expected.max.y);
    }

    // Size comes before position here, while the engine's own argument list in Place has position
    // before size. Keep the swap in Place when either order changes, or cases such as {200, 100},
    // {10, 20} would trade size for offset.
    struct Placement {
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    };
    RectTransform& Place(const char* name, const Placement& placement) {
        return RectTransform::Place(GameObject::Create(name, &canvas.GetTransform()),
                                    {placement.anchorMin, placement.anchorMax, placement.pivot,
                                     placement.anchoredPosition, placement.sizeDelta});
    }

    // Made with the fixture, so it exists before a test body runs, and it is the parent of what
    // Place creates.
    Canvas& canvas = UiTest::MakeCanvas("Canvas");
};

TEST_F(RectTransformTest, LaysOutOnTheReferenceCanvasAndScalesToTheScreen) {
    struct Case {
        const char* name;
        Placement placement;
        float localScale;
        Rect atReference; // screen pixels at 1080x1920; a 540x960 screen halves them
    };
    // clang-format off
    const Case cases[] = {
        {"centred default", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}},
         1, {{490, 910}, {590, 1010}}},
        {"stretched over the canvas", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
         1, {{0, 0}, {1080, 1920}}},
        {"stretched with a 20 inset", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}},
         1, {{20, 20}, {1060, 1900}}},
        {"lower-left corner", {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}}, 1, {{10, 20}, {210, 120}}},
        {"upper-right corner", {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}},
         1, {{870, 1800}, {1070, 1900}}},
        {"top strip", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, 0}}, 1, {{0, 1770}, {1080, 1920}}},
        {"pivot at the upper-left", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, 100}, {0, 0}},
         1, {{540, 860}, {640, 960}}},
        {"half scale, centred pivot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}},
         0.5f, {{515, 935}, {565, 985}}},
        {"half scale, corner pivot", {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {100, 100}},
         0.5f, {{100, 100}, {200, 200}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Size is the anchor span plus sizeDelta. For the 20 inset the span is 1080x1920 and the
        // delta -40, giving 1040x1880 around the centre, hence 20 to 1060 and 20 to 1900. Local
        // scale works about the pivot: 100 units at half scale are 50 pixels around (540, 960),
        // hence 515 to 565 across.
        RectTransform& rect = Place(c.name, c.placement);
        rect.GetTransform().SetLocalScale(c.localScale);

        Screen::SetSize(1080, 1920);
        ExpectRect(rect.GetScreenRect(), c.atReference);
        Screen::SetSize(540, 960);
        ExpectRect(rect.GetScreenRect(), {c.atReference.min * 0.5f, c.atReference.max * 0.5f});
    }
}

TEST_F(RectTransformTest, OtherScreenShapesKeepTheWholeReferenceCanvasAndGiveTheLongerSideRoom) {
    const RectTransform& corner = Place("Corner", {{1, 1}, {1, 1}, {1, 1}, {100, 100}, {0, 0}});
    struct Case {
        int width, height;
        Rect expected;
    };
    // A taller screen keeps scale 1 and the corner moves up; a wider one halves the scale by height.
    const Case cases[] = {
        {1080, 2400, {{980, 2300}, {1080, 2400}}},
        {2160, 960, {{2110, 910}, {2160, 960}}},
    };
    // The smaller of the two side ratios is the scale. At 2160x960 these are 2 and 0.5, so 0.5
    // wins, the canvas becomes 4320x1920 units and the 100 unit corner covers 50 pixels: 2110 to
    // 2160 across.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Screen::SetSize(c.width, c.height);
        ExpectRect(corner.GetScreenRect(), c.expected);
    }
}

TEST_F(RectTransformTest, PinningKeepsTheSizeAndMovesTheAnchorPointToTheSamePointOfTheParent) {
    RectTransform& rect = Place("Pinned", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {200, 100}, {30, 40}});
    // The element was stretched, so its real size was 1280x2020, yet Pin leaves 200x100: the size
    // delta is what is kept. Anchors and pivot both go to the given point, so the upper-left
    // corner lands at (0 + 30, 1920 - 40) = (30, 1880).
    rect.Pin({0, 1}, {30, -40});
    ExpectRect(rect.GetScreenRect(), {{30, 1780}, {230, 1880}});
    rect.Pin({1, 0}, {-10, 20});
    ExpectRect(rect.GetScreenRect(), {{870, 20}, {1070, 120}});
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangleAndScale) {
    RectTransform& panel = UiTest::MakeElement("Panel", canvas.GetTransform(), {{100, 200}, {500, 400}});
    // A plain object in between passes the panel's rectangle on.
    GameObject& group = GameObject::Create("Group", &panel.GetTransform());
    // Inset keeps its default pivot and position; with the centred pivot a delta of -20 takes 10
    // units off each side.
    RectTransform& inset = GameObject::Create("Inset", &group.GetTransform()).AddComponent<RectTransform>();
    inset.SetAnchorMin({0, 0});
    inset.SetAnchorMax({1, 1});
    inset.SetSizeDelta({-20, -20});

    ExpectRect(inset.GetScreenRect(), {{110, 210}, {490, 390}});
    ExpectRect(RectTransform::ScreenRectOf(group), {{100, 200}, {500, 400}});

    // The panel's pivot is its lower-left corner: the doubled panel and its child grow from there.
    panel.GetTransform().SetLocalScale(2.0f);
    // The panel now spans 100 to 900 by 200 to 600, and the 10 unit margin doubles to 20 pixels as
    // well, giving 120 to 880 across.
    ExpectRect(inset.GetScreenRect(), {{120, 220}, {880, 580}});
}

TEST_F(RectTransformTest, AnElementWithoutAScreenLayoutIsAnError) {
    // With no canvas above it there is nothing to measure against, so the call throws instead of
    // returning an empty rectangle.
    GameObject& loose = GameObject::Create("Loose");
    EXPECT_THROW(loose.AddComponent<RectTransform>().GetScreenRect(), std::logic_error);

    // A world-space canvas has no fixed place on the screen, so its elements throw too, even
    // though they have a canvas.
    canvas.SetRenderMode(RenderMode::WorldSpace);
    RectTransform& inWorld = UiTest::MakeElement("InWorld", canvas.GetTransform(), {{0, 0}, {10, 10}});
    EXPECT_THROW(inWorld.GetScreenRect(), std::logic_error);
}

} // namespace
} // namespace Engine

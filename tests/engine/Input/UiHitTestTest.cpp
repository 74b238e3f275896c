/*
 * Checks point queries against UI elements that a replaceable provider supplies. The provider
 * returns a stack of references for a point; UiHitTest passes the point on, drops references to
 * destroyed objects and keeps the order of the rest. With no provider set, or after Reset, nothing
 * is hit.
 */
#include "engine/Input/UiHitTest.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

class UiHitTestTest : public EngineTest {};

TEST_F(UiHitTestTest, EmptyWithoutProvider) {
    EXPECT_TRUE(UiHitTest::ElementsAt({10, 10}).empty());
    EXPECT_FALSE(UiHitTest::IsOverUi({10, 10}));
}

TEST_F(UiHitTestTest, AsksTheProviderAndLeavesDestroyedElementsOut) {
    const Ref<Object> top(GameObject::Create("Top"));
    GameObject& goneObject = GameObject::Create("Gone");
    const Ref<Object> gone(goneObject);
    const Ref<Object> bottom(GameObject::Create("Bottom"));
    // The provider captures this and the references above by reference, so it must not be called
    // after the test returns.
    std::vector<glm::vec2> asked;
    // Everything left of x = 100 is a stack of three elements.
    UiHitTest::SetProvider([&](glm::vec2 point) {
        asked.push_back(point);
        return point.x < 100 ? std::vector<Ref<Object>>{top, gone, bottom} : std::vector<Ref<Object>>{};
    });
    // The provider still returns this element, so leaving it out is up to UiHitTest.
    DestroyImmediate(goneObject);

    EXPECT_EQ(UiHitTest::ElementsAt({50, 7}), (std::vector<Ref<Object>>{top, bottom}));
    EXPECT_EQ(asked, std::vector<glm::vec2>{glm::vec2(50, 7)});
    EXPECT_TRUE(UiHitTest::IsOverUi({50, 7}));
    EXPECT_FALSE(UiHitTest::IsOverUi({150, 7}));

    // A stack holding nothing but destroyed elements counts as no UI.
    UiHitTest::SetProvider([&](glm::vec2) { return std::vector<Ref<Object>>{gone}; });
    EXPECT_FALSE(UiHitTest::IsOverUi({50, 7}));

    UiHitTest::Reset();
    EXPECT_FALSE(UiHitTest::IsOverUi({50, 7}));
}

} // namespace
} // namespace Engine

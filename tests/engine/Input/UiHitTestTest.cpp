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
    GameObject& top = GameObject::Create("Top");
    GameObject& gone = GameObject::Create("Gone");
    GameObject& bottom = GameObject::Create("Bottom");
    std::vector<glm::vec2> asked;
    // Everything left of x = 100 is a button stack.
    UiHitTest::SetProvider([&](glm::vec2 point) {
        asked.push_back(point);
        return point.x < 100 ? std::vector<Ref<Object>>{top, gone, bottom} : std::vector<Ref<Object>>{};
    });
    DestroyImmediate(gone);

    const std::vector<Ref<Object>> expected{top, bottom};
    EXPECT_EQ(UiHitTest::ElementsAt({50, 7}), expected);
    EXPECT_TRUE(UiHitTest::IsOverUi({50, 7}));
    EXPECT_FALSE(UiHitTest::IsOverUi({150, 7}));
    EXPECT_EQ(asked.front(), glm::vec2(50, 7));

    UiHitTest::SetProvider([&](glm::vec2) { return std::vector<Ref<Object>>{Ref<Object>(gone)}; });
    EXPECT_FALSE(UiHitTest::IsOverUi({50, 7}));

    UiHitTest::Reset();
    EXPECT_FALSE(UiHitTest::IsOverUi({50, 7}));
}

} // namespace
} // namespace Engine

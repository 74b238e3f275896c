/*
 * Checks that a slider keeps its value within 0 to 1, tells subscribers about real changes and
 * refuses NaN.
 */
#include "engine/UI/Slider.h"

#include "engine/Core/GameObject.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <limits>
#include <stdexcept>

namespace Engine {
namespace {

using ::testing::ElementsAre;

class SliderTest : public EngineTest {
protected:
    Slider& slider = GameObject::Create("Slider").AddComponent<Slider>();
};

TEST_F(SliderTest, ClampsToZeroToOneAndNotifiesOnlyChanges) {
    std::vector<float> notified;
    slider.OnValueChanged().Subscribe([&](float value) { notified.push_back(value); });
    struct Case {
        float set, stored;
    };
    // Order matters, as each set is judged against the value stored before it: 2.0 clamps to the
    // 1.0 already held and stays silent. Six sets thus give three notifications.
    const Case cases[] = {{0.5f, 0.5f}, {0.5f, 0.5f},   {1.5f, 1.0f},
                          {2.0f, 1.0f}, {-0.25f, 0.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        slider.SetValue(c.set);
        EXPECT_EQ(slider.GetValue(), c.stored) << "set " << c.set;
    }
    EXPECT_THAT(notified, ElementsAre(0.5f, 1.0f, 0.0f));
}

TEST_F(SliderTest, RefusesNaN) {
    // A value other than zero shows that the refused call left it alone.
    slider.SetValue(0.25f);
    EXPECT_THROW(slider.SetValue(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_EQ(slider.GetValue(), 0.25f);
}

} // namespace
} // namespace Engine

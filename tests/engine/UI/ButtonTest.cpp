/*
 * Hands click events straight to a Button through OnPointerClick, with no canvas or event system,
 * and counts how often its listeners run. Each table row after the first changes one condition on
 * a fresh button, so a wrong count points at that condition.
 */
#include "engine/UI/Button.h"

#include "engine/Core/GameObject.h"
#include "support/EngineTest.h"

#include <functional>

namespace Engine {
namespace {

class ButtonTest : public EngineTest {};

TEST_F(ButtonTest, ClickListenersRunOnlyForAPrimaryClickOnALiveInteractableButton) {
    struct Case {
        const char* name;
        std::function<void(Button&)> change;
        int pointerButton;
        int expectedCalls;
    };
    const Case cases[] = {
        {"primary click", [](Button&) {}, PointerEventData::PrimaryButton, 1},
        {"secondary click", [](Button&) {}, PointerEventData::SecondaryButton, 0},
        {"not interactable", [](Button& b) { b.SetInteractable(false); }, PointerEventData::PrimaryButton, 0},
        {"disabled", [](Button& b) { b.SetEnabled(false); }, PointerEventData::PrimaryButton, 0},
        {"inactive", [](Button& b) { b.GetGameObject().SetActive(false); }, PointerEventData::PrimaryButton,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button& candidate = GameObject::Create("Candidate").AddComponent<Button>();
        int calls = 0;
        candidate.OnClick().Subscribe([&] { ++calls; });
        // Both listeners raise one counter, so a primary click must give 2; a button that ran just
        // one listener would give 1 and fail.
        candidate.OnClick().Subscribe([&] { ++calls; });
        c.change(candidate);
        candidate.OnPointerClick({{5, 5}, c.pointerButton});
        EXPECT_EQ(calls, 2 * c.expectedCalls);
    }
}

} // namespace
} // namespace Engine

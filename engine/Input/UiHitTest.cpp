/*
 * Forwards screen-point queries to one replaceable callback held in a function-local static, so
 * without a callback every point counts as free of UI.
 */
#include "engine/Input/UiHitTest.h"

#include <utility>

namespace Engine {
namespace {

UiHitTest::Provider& GetProvider() {
    static UiHitTest::Provider provider;
    return provider;
}

} // namespace

void UiHitTest::SetProvider(Provider provider) {
    GetProvider() = std::move(provider);
}

std::vector<Ref<Object>> UiHitTest::ElementsAt(glm::vec2 screenPoint) {
    const Provider& provider = GetProvider();
    if (!provider)
        return {};
    std::vector<Ref<Object>> elements = provider(screenPoint);
    // Null references go before IsOverUi tests for emptiness; otherwise a destroyed element would
    // still count as UI.
    std::erase_if(elements, [](const Ref<Object>& element) { return !element; });
    return elements;
}

bool UiHitTest::IsOverUi(glm::vec2 screenPoint) {
    return !ElementsAt(screenPoint).empty();
}

void UiHitTest::Reset() {
    GetProvider() = nullptr;
}

} // namespace Engine

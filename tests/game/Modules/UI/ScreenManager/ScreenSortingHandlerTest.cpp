/*
 * Checks which ScreenSortingFixer components a handler gathers from its object tree, and in what
 * order. Each test tree is built from named objects, and the collected fixers are turned back into
 * those names for comparison.
 */
#include "Modules/UI/ScreenManager/ScreenSortingHandler.h"

#include "engine/Core/GameObject.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using Modules::UI::ScreenManager::ScreenSortingFixer;
using Modules::UI::ScreenManager::ScreenSortingHandler;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ScreenSortingHandlerTest : public GameTest {
protected:
    static Engine::GameObject& AddChild(Engine::GameObject& parent, const std::string& name, bool withFixer) {
        Engine::GameObject& child = Engine::GameObject::Create(name, &parent.GetTransform());
        if (withFixer)
            child.AddComponent<ScreenSortingFixer>();
        return child;
    }

    // Collects again on each call and reads the public list afterwards, so a list that kept its
    // earlier entries would show up in the second check.
    static std::vector<std::string> Collected(ScreenSortingHandler& handler) {
        handler.CollectSortingFixers();
        std::vector<std::string> names;
        for (const auto& fixer : handler.SortingFixers)
            names.push_back(fixer->GetGameObject().GetName());
        return names;
    }
};

TEST_F(ScreenSortingHandlerTest, CollectsTheFixersOfActiveObjectsDepthFirst) {
    Engine::GameObject& root = Engine::GameObject::Create("Root");
    auto& handler = root.AddComponent<ScreenSortingHandler>();
    root.AddComponent<ScreenSortingFixer>();
    Engine::GameObject& panel = AddChild(root, "Panel", false);
    AddChild(panel, "Title", true);
    Engine::GameObject& hidden = AddChild(root, "Hidden", true);
    AddChild(hidden, "UnderHidden", true);
    hidden.SetActive(false);
    AddChild(root, "Button", true);

    // The handler's own object counts and comes first. Title is found although Panel has no fixer,
    // while Hidden and UnderHidden drop out because deactivating the parent makes the child
    // inactive too.
    EXPECT_THAT(Collected(handler), ElementsAre("Root", "Title", "Button"));

    // With the root inactive nothing below it is active, so the list must end up empty.
    root.SetActive(false);
    EXPECT_THAT(Collected(handler), IsEmpty());
}

/*
 * Checks how ScreenSortingHelper hands out drawing orders from a shared counter that starts at 10
 * and moves in steps of 10. HandleSorting gives a screen the current value, places its fixers
 * relative to it and advances the counter; OnScreenHidden moves the counter back. The tests build
 * bare objects and call the helper directly, without the manager, so each expected number follows
 * from the calls in that test alone.
 */
#include "Modules/UI/ScreenManager/ScreenSortingHelper.h"

#include "Modules/UI/ScreenManager/ScreenSortingFixer.h"
#include "Modules/UI/ScreenManager/ScreenSortingHandler.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/SortingLayer.h"
#include "support/GameTest.h"

#include <map>
#include <string>

using Modules::UI::ScreenManager::ScreenSortingFixer;
using Modules::UI::ScreenManager::ScreenSortingHandler;
using Modules::UI::ScreenManager::ScreenSortingHelper;

class ScreenSortingHelperTest : public GameTest {
protected:
    static int ScreensLayer() { return Engine::SortingLayer::NameToId("Screens"); }

    // Adds no canvas, so in tests using this the helper has to supply one before OrderOf can read
    // it.
    static Engine::GameObject& MakeScreen(const std::string& name) {
        Engine::GameObject& screen = Engine::GameObject::Create(name);
        screen.AddComponent<ScreenSortingHandler>();
        return screen;
    }

    // A child of the screen, listed as a fixer of it.
    static Engine::GameObject& AddFixer(Engine::GameObject& screen, const std::string& name, int offset) {
        Engine::GameObject& object = Engine::GameObject::Create(name, &screen.GetTransform());
        auto& fixer = object.AddComponent<ScreenSortingFixer>();
        fixer.SortingOffset = offset;
        // Stored as a reference that can outlive its component, which the test with a destroyed
        // fixer makes use of.
        screen.GetComponent<ScreenSortingHandler>()->SortingFixers.emplace_back(&fixer);
        return object;
    }

    static int OrderOf(const Engine::GameObject& screen) {
        return screen.GetComponent<Engine::Canvas>()->GetSortingOrder();
    }
};

TEST_F(ScreenSortingHelperTest, TheFirstScreenGetsTenAndItsFixersTheirOffsetAboveIt) {
    Engine::GameObject& screen = MakeScreen("Screen");
    auto& renderer = AddFixer(screen, "Renderer", 5).AddComponent<Engine::Renderer>();
    auto& nested = AddFixer(screen, "Nested", 5).AddComponent<Engine::Canvas>();
    // A negative offset puts the object below its screen: 10 - 3 gives 7, for the renderer and the
    // canvas alike.
    Engine::GameObject& both = AddFixer(screen, "Both", -3);
    auto& bothRenderer = both.AddComponent<Engine::Renderer>();
    auto& bothCanvas = both.AddComponent<Engine::Canvas>();
    // A fixer with neither renderer nor canvas must be passed over without an error.
    AddFixer(screen, "Neither", 7);
    // Destroys only the component, so the handler's list keeps an entry whose target is gone;
    // sorting has to skip it.
    Engine::DestroyImmediate(*AddFixer(screen, "Destroyed", 1).GetComponent<ScreenSortingFixer>());

    ScreenSortingHelper::HandleSorting(screen);

    const Engine::Canvas& canvas = *screen.GetComponent<Engine::Canvas>();
    EXPECT_EQ(canvas.GetSortingLayerName(), "Screens");
    EXPECT_EQ(canvas.GetSortingOrder(), 10);
    EXPECT_TRUE(canvas.GetOverrideSorting());
    EXPECT_FALSE(canvas.GetOverridePixelPerfect());
    EXPECT_EQ(renderer.GetSortingLayerId(), ScreensLayer());
    // The screen's order 10 plus the offset 5.
    EXPECT_EQ(renderer.GetSortingOrder(), 15);
    EXPECT_TRUE(nested.GetOverrideSorting());
    EXPECT_EQ(nested.GetSortingLayerId(), ScreensLayer());
    EXPECT_EQ(nested.GetSortingOrder(), 15);
    EXPECT_EQ(bothRenderer.GetSortingOrder(), 7);
    EXPECT_EQ(bothCanvas.GetSortingOrder(), 7);
    // One screen uses one slot however many fixers it has, so the counter moves from 10 to 20.
    EXPECT_EQ(ScreenSortingHelper::GetCurrentBaseSorting(), 20);
}

TEST_F(ScreenSortingHelperTest, StackedScreensTakeSlotsAndHidingGivesTheLastOneBack) {
    std::map<std::string, Engine::GameObject*> screens;
    for (const char* name : {"First", "Second", "Third"})
        screens[name] = &MakeScreen(name);
    // Second is hidden and its slot 20 goes to Third. Showing Third again without hiding it takes
    // slot 30 as well, and its single hide gives back one step, so the counter ends at 30 and not
    // at 20.
    const struct {
        bool show;
        const char* screen;
        int expectedOrder;
        int expectedCounter;
    } steps[] = {
        {true, "First", 10, 20}, {true, "Second", 20, 30}, {false, "Second", 20, 20},
        {true, "Third", 20, 30}, {true, "Third", 30, 40},  {false, "Third", 30, 30},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.show ? "show " : "hide ") + step.screen);
        Engine::GameObject& screen = *screens.at(step.screen);
        if (step.show)
            ScreenSortingHelper::HandleSorting(screen);
        else
            ScreenSortingHelper::OnScreenHidden(screen);
        // Hiding moves only the counter. The hidden screen's canvas keeps its last order, as
        // Second does with 20.
        EXPECT_EQ(OrderOf(screen), step.expectedOrder);
        EXPECT_EQ(ScreenSortingHelper::GetCurrentBaseSorting(), step.expectedCounter);
    }
}

TEST_F(ScreenSortingHelperTest, AScreenWithoutACanvasGetsOneWithARaycasterOnceAndKeepsThem) {
    // This object has no ScreenSortingHandler either, so sorting must also work for a screen
    // without a list of fixers.
    Engine::GameObject& screen = Engine::GameObject::Create("Bare");
    ScreenSortingHelper::HandleSorting(screen);
    const Engine::Canvas* canvas = screen.GetComponent<Engine::Canvas>();
    const Engine::GraphicRaycaster* raycaster = screen.GetComponent<Engine::GraphicRaycaster>();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(raycaster, nullptr);

    ScreenSortingHelper::OnScreenHidden(screen);
    ScreenSortingHelper::HandleSorting(screen);
    // The counts rule out a second component beside the first, and the pointer checks below rule
    // out a replacement.
    EXPECT_EQ(screen.GetComponents<Engine::Canvas>().size(), 1u);
    EXPECT_EQ(screen.GetComponents<Engine::GraphicRaycaster>().size(), 1u);
    EXPECT_EQ(screen.GetComponent<Engine::Canvas>(), canvas);
    EXPECT_EQ(screen.GetComponent<Engine::GraphicRaycaster>(), raycaster);
}

TEST_F(ScreenSortingHelperTest, AnAuthoredCanvasStopsOverridingPixelPerfect) {
    Engine::GameObject& screen = Engine::GameObject::Create("Authored");
    // Set to true beforehand so that the final check proves the helper clears it on an existing
    // canvas, not merely that a new one starts without it.
    screen.AddComponent<Engine::Canvas>().SetOverridePixelPerfect(true);
    ScreenSortingHelper::HandleSorting(screen);
    EXPECT_FALSE(screen.GetComponent<Engine::Canvas>()->GetOverridePixelPerfect());
}

TEST_F(ScreenSortingHelperTest, WithoutTheScreensLayerSortingFailsAndTakesNoSlot) {
    // Removes the "Screens" layer that the helper looks up by name.
    Engine::SortingLayer::Reset();
    Engine::GameObject& screen = Engine::GameObject::Create("Screen");
    EXPECT_THROW(ScreenSortingHelper::HandleSorting(screen), std::invalid_argument);
    // The failure must leave the counter at its starting value; otherwise the next screen would
    // begin at 20 with a gap below it.
    EXPECT_EQ(ScreenSortingHelper::GetCurrentBaseSorting(), 10);
}

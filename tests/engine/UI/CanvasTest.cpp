/*
 * Checks how sorting layers, canvases and renderers agree on draw order. Layers live in a static
 * registry, so a layer has to be added there before a canvas or renderer accepts it. The last test
 * builds a canvas inside another and follows which of the two decides the sorting.
 */
#include "engine/UI/Canvas.h"

#include "UiTestObjects.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/SortingLayer.h"
#include "support/EngineTest.h"

#include <stdexcept>

namespace Engine {
namespace {

class CanvasTest : public EngineTest {};

TEST_F(CanvasTest, SortingLayersKeepRegistrationOrderAndTheirIds) {
    EXPECT_EQ(SortingLayer::NameToId("Default"), SortingLayer::DefaultId);
    const int screens = SortingLayer::Add("Screens");
    const int top = SortingLayer::Add("Top");
    // The exact ids hold only if the default layer is the sole one registered when the test
    // starts.
    EXPECT_EQ(screens, 1);
    EXPECT_EQ(top, 2);
    EXPECT_EQ(SortingLayer::Add("Screens"), screens) << "registering again keeps the id";
    EXPECT_EQ(SortingLayer::IdToName(top), "Top");
    EXPECT_EQ(SortingLayer::NameToId("Nope"), -1);
    // Id 3 is one past Top, the last layer added. An unknown id gives an empty name, while an
    // unknown name gives -1.
    EXPECT_EQ(SortingLayer::IdToName(3), "");
    EXPECT_THROW(SortingLayer::Add(""), std::invalid_argument);

    SortingLayer::Reset();
    EXPECT_EQ(SortingLayer::NameToId("Screens"), -1);
    EXPECT_EQ(SortingLayer::NameToId("Default"), SortingLayer::DefaultId);
}

TEST_F(CanvasTest, TakesOnlyRegisteredSortingLayers) {
    const int screens = SortingLayer::Add("Screens");
    Canvas& canvas = UiTest::MakeCanvas("Canvas");
    canvas.SetSortingLayerName("Screens");
    EXPECT_EQ(canvas.GetSortingLayerId(), screens);
    EXPECT_EQ(canvas.GetSortingLayerName(), "Screens");

    EXPECT_THROW(canvas.SetSortingLayerName("Nope"), std::invalid_argument);
    EXPECT_THROW(canvas.SetSortingLayerId(-1), std::invalid_argument);
    EXPECT_EQ(canvas.GetSortingLayerId(), screens) << "a refused layer changes nothing";

    Renderer& renderer = GameObject::Create("Mesh").AddComponent<Renderer>();
    EXPECT_THROW(renderer.SetSortingLayerId(screens + 1), std::invalid_argument);
    renderer.SetSortingLayerId(screens);
    EXPECT_EQ(renderer.GetSortingLayerId(), screens);
}

TEST_F(CanvasTest, ANestedCanvasSortsWithItsParentUnlessItOverrides) {
    Canvas& root = UiTest::MakeCanvas("Root", 0, 5);
    // The panel has no canvas of its own, so both the nested canvas and CanvasOf must look further
    // up the tree to find the root.
    GameObject& panel = GameObject::Create("Panel", &root.GetTransform());
    Canvas& nested = UiTest::MakeCanvas("Nested", 0, 10, &panel.GetTransform());

    EXPECT_TRUE(root.IsRootCanvas());
    EXPECT_EQ(nested.GetParentCanvas(), &root);
    EXPECT_EQ(&nested.GetRootCanvas(), &root);
    EXPECT_EQ(&nested.GetSortingCanvas(), &root);
    nested.SetOverrideSorting(true);
    EXPECT_EQ(&nested.GetSortingCanvas(), &nested);
    EXPECT_EQ(Canvas::CanvasOf(panel), &root);
}

} // namespace
} // namespace Engine

/*
 * Draws canvases, images and text through the real renderer and checks where their pixels land, in
 * what order and how strongly. The helpers build a canvas and centred elements below it with sizes
 * in reference units; GetScreenRect then gives the pixels to sample. Canvases are ordered by their
 * sorting order, while elements within one canvas draw in the order they were made. Image rows
 * count from the bottom here, so a larger y is higher on the screen.
 */
#include "engine/Render/UiPass.h"

#include "RenderTest.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

#include <string>
#include <utility>

namespace Engine {
namespace {

class UiPassTest : public RenderTest {
protected:
    // A canvas with a parent fills that parent and overrides its sorting, so its order counts
    // against the other canvases. A root canvas needs neither.
    static Canvas& MakeCanvas(int sortingOrder, Transform* parent = nullptr) {
        GameObject& object = GameObject::Create("Canvas", parent);
        if (parent)
            RectTransform::Place(object, RectTransform::FILL_PARENT);
        auto& canvas = object.AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        canvas.SetOverrideSorting(parent != nullptr);
        return canvas;
    }
    // Centred on its parent, size in reference units.
    static GameObject& MakeElement(Component& parent, glm::vec2 size) {
        GameObject& object = GameObject::Create("Element", &parent.GetTransform());
        object.AddComponent<RectTransform>().SetSizeDelta(size);
        return object;
    }
    static Image& MakeImage(Component& parent, glm::vec2 size, glm::vec4 color, float radius = 0.0f) {
        auto& image = MakeElement(parent, size).AddComponent<Image>();
        image.SetColor(color);
        image.SetCornerRadius(radius);
        return image;
    }
    // Black, so every ink pixel tells.
    static Text& MakeText(Component& parent, glm::vec2 size, std::string content, float fontSize) {
        auto& text = MakeElement(parent, size).AddComponent<Text>();
        text.SetText(std::move(content));
        text.SetFontSize(fontSize);
        text.SetColor({0.0f, 0.0f, 0.0f, 1.0f});
        return text;
    }
    // A little over half of the 765 that white adds up to, so the darker part of a letter's soft
    // edge counts as ink too.
    static bool IsInk(glm::u8vec4 pixel) { return Brightness(pixel) < 400; }
};

TEST_F(UiPassTest, TextDrawsInkOnlyInsideItsRectangle) {
    Canvas& canvas = MakeCanvas(0);
    const Text& text = MakeText(canvas, {600.0f, 150.0f}, "Level 12", 80.0f);
    const Rect rect = text.GetScreenRect();
    const PixelImage image = Frame();
    // The rectangle's upper bound is exclusive and Count's is inclusive, hence the 1 taken off.
    const glm::ivec2 min(rect.min), max(glm::ivec2(rect.max) - 1);
    const int inside = Count(image, min, max, IsInk);
    EXPECT_GT(inside, 300);
    // Equal counts mean the text left no ink outside its rectangle.
    EXPECT_EQ(Count(image, {0, 0}, {WIDTH - 1, HEIGHT - 1}, IsInk), inside);
}

TEST_F(UiPassTest, TextSitsWhereItsAlignmentPutsIt) {
    struct Case {
        TextAlignment alignment;
        bool left;
        bool upper;
    };
    // MiddleLeft lies across the middle line, so its ink is not wholly in the upper half and upper
    // is false.
    const Case cases[] = {
        {TextAlignment::UpperLeft, true, true},
        {TextAlignment::LowerRight, false, false},
        {TextAlignment::MiddleLeft, true, false},
    };
    Canvas& canvas = MakeCanvas(0);
    Text& text = MakeText(canvas, {1000.0f, 1000.0f}, "Hi", 60.0f);
    const Rect rect = text.GetScreenRect();
    const glm::ivec2 min(rect.min), max(glm::ivec2(rect.max) - 1), mid((min + max) / 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        text.SetAlignment(c.alignment);
        const PixelImage image = Frame();
        const int leftInk = Count(image, min, {mid.x, max.y}, IsInk);
        // The upper half runs from the middle row to max.y, because rows count upwards.
        const int upperInk = Count(image, {min.x, mid.y}, max, IsInk);
        // True only when there is ink and the left half holds the whole of it; without the first
        // check a blank image would pass as left-aligned.
        EXPECT_EQ(leftInk > 0 && leftInk == Count(image, min, max, IsInk), c.left);
        EXPECT_EQ(upperInk > 0 && upperInk == Count(image, min, max, IsInk), c.upper);
    }
}

TEST_F(UiPassTest, ImagesRoundTheirCornersAndHiddenOnesDrawNothing) {
    Canvas& canvas = MakeCanvas(0);
    Image& square = MakeImage(canvas, {400.0f, 400.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    const Rect rect = square.GetScreenRect();
    // Two pixels in from the corner: covered while the corner is square, cut away once it is
    // round.
    const glm::ivec2 corner(glm::ivec2(rect.min) + 2), centre((rect.min + rect.max) * 0.5f);
    EXPECT_FALSE(IsClear(Frame().At(corner.x, corner.y)));

    square.SetCornerRadius(100.0f);
    PixelImage image = Frame();
    EXPECT_TRUE(IsClear(image.At(corner.x, corner.y)));
    // Just as near the edge but in its middle, so rounding takes away the corners and not a whole
    // strip.
    EXPECT_FALSE(IsClear(image.At(centre.x, static_cast<int>(rect.min.y) + 2)));
    EXPECT_EQ(image.At(centre.x, centre.y), glm::u8vec4(0, 0, 255, 255));

    square.SetEnabled(false);
    EXPECT_TRUE(IsClear(Frame().At(centre.x, centre.y)));
}

// The gear draws with a program of its own: what comes after it goes back to the shared one, in its place.
TEST_F(UiPassTest, AGearKeepsItsPlaceBetweenTheImagesDrawnBeforeAndAfterIt) {
    Canvas& canvas = MakeCanvas(0);
    // Three images stacked on one centre: green below, the blue gear over it, and a small red
    // square on top.
    MakeImage(canvas, {600.0f, 600.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    Image& gear = MakeImage(canvas, {400.0f, 400.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    gear.SetShape(ImageShape::Gear);
    MakeImage(canvas, {40.0f, 40.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    const Rect rect = gear.GetScreenRect();
    const glm::ivec2 centre((rect.min + rect.max) * 0.5f);
    const float r = rect.Size().x * 0.5f;
    // Turns a distance in gear radii into a pixel column. The red square reaches only 0.1 radii
    // out, so the sample at 0.2 is past it and inside the hole.
    const auto right = [&](float radii) { return centre.x + static_cast<int>(radii * r); };

    const PixelImage image = Frame();
    EXPECT_EQ(image.At(centre.x, centre.y), glm::u8vec4(255, 0, 0, 255)) << "the last square, whole";
    EXPECT_EQ(image.At(right(0.2f), centre.y), glm::u8vec4(0, 255, 0, 255)) << "the gear's hole";
    EXPECT_EQ(image.At(right(0.5f), centre.y), glm::u8vec4(0, 0, 255, 255)) << "the gear's ring";
    // Green and red share a program but cannot share a call, since the gear has to be drawn
    // between them.
    EXPECT_EQ(renderer.GetLastFrameStats().drawCalls, 3u);
}

// Over the white clear colour, black drawn at alpha a shows as 255 * (1 - a); groups multiply down the tree.
TEST_F(UiPassTest, CanvasGroupsFadeEverythingBelowThemTogether) {
    Canvas& canvas = MakeCanvas(0);
    auto& outer = canvas.GetGameObject().AddComponent<CanvasGroup>();
    Image& image = MakeImage(canvas, {1080.0f, 1920.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    auto& inner = image.GetGameObject().AddComponent<CanvasGroup>();
    // The two alphas multiply: 0.5 * 0.5 leaves black at 0.25, which shows as 255 * 0.75 = 191.
    // The tolerance of 3 takes up rounding.
    const struct {
        float outer;
        float inner;
        int shade;
    } cases[] = {{1.0f, 1.0f, 0}, {0.5f, 1.0f, 128}, {0.5f, 0.5f, 191}, {0.0f, 1.0f, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outer << " x " << c.inner);
        outer.SetAlpha(c.outer);
        inner.SetAlpha(c.inner);
        EXPECT_NEAR(Frame().At(CENTRE.x, CENTRE.y).x, c.shade, 3);
    }
    // Fading applies while drawing and is not written back into the image.
    EXPECT_EQ(image.GetColor(), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)) << "the element keeps its own colour";
}

TEST_F(UiPassTest, CanvasesDrawBySortingOrderOverTheScene) {
    GameObject& ball = GameObject::Create("Ball");
    ball.GetTransform().SetLocalScale(3.0f);
    ball.AddComponent<MeshRenderer>().SetMaterial(Material("Toon", {1.0f, 1.0f, 0.0f, 1.0f}));
    // Created first, drawn last.
    Canvas& top = MakeCanvas(1);
    MakeImage(top, {200.0f, 200.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    Canvas& bottom = MakeCanvas(0);
    MakeImage(bottom, {400.0f, 400.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    // Overrides its parent's place: drawn above every other canvas.
    Canvas& nested = MakeCanvas(2, &bottom.GetTransform());
    MakeImage(nested, {100.0f, 100.0f}, {1.0f, 0.0f, 0.0f, 1.0f});

    // The samples walk outwards through the stack. At about half a pixel to the unit the squares
    // reach 25, 50 and 100 pixels from the centre and the ball about 125, so 0, 40, 80 and 115 hit
    // the nested, top and bottom canvas and then the ball.
    const PixelImage image = Frame();
    EXPECT_EQ(image.At(CENTRE.x, CENTRE.y), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.At(CENTRE.x + 40, CENTRE.y), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(image.At(CENTRE.x + 80, CENTRE.y), glm::u8vec4(0, 255, 0, 255));
    const glm::u8vec4 ballPixel = image.At(CENTRE.x + 115, CENTRE.y);
    // The ball is shaded, so its yellow is tested by range, where the flat images match exactly.
    EXPECT_TRUE(ballPixel.x > 100 && ballPixel.y > 100 && ballPixel.z < 50);
}

} // namespace
} // namespace Engine

/*
 * Checks that a screenshot reaches the disk as a PNG with the right size, colours and row order,
 * and that a failed write is reported. The first test draws a scene whose top and bottom differ,
 * saves it, then reads the file back and decodes it with stb_image, independently of the renderer.
 */
#include "engine/Render/Screenshot.h"

#include "RenderTest.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

#include <gmock/gmock.h>
#include <stb_image.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace Engine {
namespace {

class ScreenshotTest : public RenderTest {
protected:
    TempDir folder;
};

TEST_F(ScreenshotTest, WritesAPngOfTheScreenSizeTopRowFirst) {
    // A red band along the top of the screen.
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& band = GameObject::Create("Band", &canvas.GetTransform());
    auto& rect = band.AddComponent<RectTransform>();
    rect.SetAnchorMin({0.0f, 1.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    // With the anchors and the pivot on the top edge, the band hangs down 100 units from it; a
    // width delta of 0 keeps it as wide as the canvas.
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, 100.0f});
    band.AddComponent<Image>().SetColor({1.0f, 0.0f, 0.0f, 1.0f});

    const std::string path = (folder.Path() / "frame.png").string();
    SaveScreenshot(renderer, path);
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 8u);
    // The fixed eight bytes that open a PNG file.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    int width = 0, height = 0, channels = 0;
    // stb_image allocates the pixels, so its own function must free them, also when the assertion
    // below leaves the test early.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                              &width, &height, &channels, 4),
        stbi_image_free);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(width, WIDTH);
    EXPECT_EQ(height, HEIGHT);
    const auto pixel = [&](int x, int y) {
        // Rows follow one another without gaps, at four bytes a pixel because four channels were
        // asked for.
        const stbi_uc* p = pixels.get() + (static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)) * 4;
        return glm::u8vec4(p[0], p[1], p[2], p[3]);
    };
    // Row 0 of a PNG is the top one. GL hands out rows from the bottom up, so an image saved
    // without turning it over would be white here and red below.
    EXPECT_EQ(pixel(WIDTH / 2, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(pixel(WIDTH / 2, HEIGHT - 1), glm::u8vec4(255, 255, 255, 255));
}

TEST_F(ScreenshotTest, AnUnwritablePathThrowsWithTheSystemsReason) {
    // The folder in between does not exist, and saving must not create it.
    EXPECT_THAT(
        [&] { SaveScreenshot(renderer, (folder.Path() / "missing" / "frame.png").string()); },
        ::testing::ThrowsMessage<std::runtime_error>(::testing::HasSubstr("No such file or directory")));
}

} // namespace
} // namespace Engine

#include "engine/Render/AntiAliasPass.h"

#include "RenderTest.h"
#include "engine/Render/MeshRenderer.h"

namespace Engine {
namespace {

using AntiAliasPassTest = RenderTest;

// Neither the red face nor the white clear: a pixel the edge only partly covers.
bool IsBlended(glm::u8vec4 pixel) {
    return pixel.x > 150 && pixel.y > 40 && pixel.y < 215 && pixel.z > 40 && pixel.z < 215;
}

// A red square turned so that its four edges, of about 330 pixels each, are stairs.
void AddSlantedSquare() {
    GameObject& square = GameObject::Create("Square");
    square.GetTransform().SetLocalScale(glm::vec3(4.0f));
    square.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 20.0f});
    auto& renderer = square.AddComponent<MeshRenderer>();
    renderer.SetMesh("Cube");
    renderer.SetMaterial(Material("Toon", {1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(AntiAliasPassTest, ASlantedEdgeShowsInBetweenShadesAlongItsLength) {
    AddSlantedSquare();
    const PixelImage image = Frame();
    ASSERT_TRUE(IsReddish(image.At(CENTRE.x, CENTRE.y)));
    // Nearly every step of the stairs softened.
    EXPECT_GT(Count(image, {0, 0}, {WIDTH - 1, HEIGHT - 1}, IsBlended), 400);
}

// Off, the view is drawn straight onto the target, its stairs hard; on again, the pass makes its target anew.
TEST_F(AntiAliasPassTest, SwitchedOffTheEdgesStayHardAndSwitchedOnAgainTheyAreSoftened) {
    AddSlantedSquare();
    renderer.SetSmoothEdges(false);
    const PixelImage hard = Frame();
    ASSERT_TRUE(IsReddish(hard.At(CENTRE.x, CENTRE.y)));
    EXPECT_LT(Count(hard, {0, 0}, {WIDTH - 1, HEIGHT - 1}, IsBlended), 40);
    renderer.SetSmoothEdges(true);
    EXPECT_GT(Count(Frame(), {0, 0}, {WIDTH - 1, HEIGHT - 1}, IsBlended), 400);
}

} // namespace
} // namespace Engine

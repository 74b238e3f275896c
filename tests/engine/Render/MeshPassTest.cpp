/*
 * Renders toon spheres through the real renderer and checks both the pixels and the frame's draw
 * call and triangle counts. AddSphere sets up the object, mesh and material; tests then move, hide
 * or recolour the result before calling Frame. The statistics describe the last frame drawn, so
 * they are read after the Frame they belong to. Between them the tests cover outlines, lighting,
 * culling, batching, blending and renewed uploads.
 */
#include "engine/Render/MeshPass.h"

#include "RenderTest.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Render/DirectionalLight.h"
#include "engine/Render/MeshLibrary.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/NullRenderBackend.h"

#include <glm/gtx/quaternion.hpp>

namespace Engine {
namespace {

// A sphere 3 units across at 10 units spans about 125 pixels of radius on this screen.
constexpr int SPHERE_RADIUS_PIXELS = 125;

class MeshPassTest : public RenderTest {
protected:
    // The mesh is one unit across, so the scale of 3 makes a sphere 3 units wide. The returned
    // component belongs to its object, and callers go on to adjust it or its transform.
    MeshRenderer& AddSphere(glm::vec4 color, float outlineWidth) {
        GameObject& object = GameObject::Create("Sphere");
        object.GetTransform().SetLocalScale(3.0f);
        auto& sphere = object.AddComponent<MeshRenderer>();
        sphere.SetMesh("Sphere");
        sphere.SetMaterial(Material("Toon", color));
        sphere.GetMaterial().SetFloat("_OutlineWidth", outlineWidth);
        return sphere;
    }

    // Dark, red-tinted pixels on the row through the centre, right of the sphere's middle.
    static int OutlinePixelsRightOfCentre(const PixelImage& image) {
        // The rectangle is a single row. White fails because its channels are equal, and brightly
        // lit red fails the upper limit of 110, which leaves the dark ring.
        return Count(image, {CENTRE.x, CENTRE.y}, {WIDTH - 1, CENTRE.y}, [](glm::u8vec4 pixel) {
            return pixel.x < 110 && pixel.x > pixel.y + 30 && pixel.x > pixel.z + 30;
        });
    }
};

TEST_F(MeshPassTest, ARedSphereShowsRedAtItsCentreAndCountsItsTriangles) {
    AddSphere({1.0f, 0.0f, 0.0f, 1.0f}, 0.0f);
    const PixelImage image = Frame();
    EXPECT_TRUE(IsReddish(image.At(CENTRE.x, CENTRE.y)));
    // Ten pixels beyond the radius leave room for the sphere's soft or uneven edge.
    EXPECT_TRUE(IsClear(image.At(CENTRE.x + SPHERE_RADIUS_PIXELS + 10, CENTRE.y)));
    EXPECT_EQ(renderer.GetLastFrameStats().triangles, MeshLibrary::Get("Sphere").TriangleCount());
    EXPECT_EQ(renderer.GetLastFrameStats().drawCalls, 1u);
}

TEST_F(MeshPassTest, TheOutlineIsADarkerRingWhoseWidthFollowsTheMaterial) {
    MeshRenderer& sphere = AddSphere({1.0f, 0.0f, 0.0f, 1.0f}, 0.0f);
    // Without an outline nothing on the row may pass as one, so the counts below come from the
    // ring alone.
    EXPECT_EQ(OutlinePixelsRightOfCentre(Frame()), 0);

    sphere.GetMaterial().SetFloat("_OutlineWidth", 4.0f);
    const PixelImage thin = Frame();
    const int thinRing = OutlinePixelsRightOfCentre(thin);
    EXPECT_GE(thinRing, 1);
    EXPECT_TRUE(IsReddish(thin.At(CENTRE.x, CENTRE.y)));
    // The outline draws the mesh a second time, which doubles the triangles of the plain sphere.
    EXPECT_EQ(renderer.GetLastFrameStats().triangles, 2 * MeshLibrary::Get("Sphere").TriangleCount());

    sphere.GetMaterial().SetFloat("_OutlineWidth", 16.0f);
    // Only a clear gain is asked for, not four times the pixels, so the test does not depend on
    // the exact width in pixels.
    EXPECT_GE(OutlinePixelsRightOfCentre(Frame()), thinRing + 4);
}

TEST_F(MeshPassTest, TheSideFacingTheLightIsBrighter) {
    AddSphere({1.0f, 1.0f, 1.0f, 1.0f}, 0.0f);
    GameObject& sun = GameObject::Create("Directional Light");
    sun.AddComponent<DirectionalLight>();
    // 93 of the 125 pixels of radius: well to the side, where the light's direction tells, yet
    // safely on the sphere.
    const glm::ivec2 left{CENTRE.x - SPHERE_RADIUS_PIXELS * 3 / 4, CENTRE.y};
    const glm::ivec2 right{CENTRE.x + SPHERE_RADIUS_PIXELS * 3 / 4, CENTRE.y};
    for (const float travel : {1.0f, -1.0f}) {
        SCOPED_TRACE(travel);
        // Shines along its local +Z.
        sun.GetTransform().SetRotation(glm::rotation(glm::vec3(0, 0, 1), glm::vec3(travel, 0, 0)));
        const PixelImage image = Frame();
        // Light travelling towards +X comes from the left, so the left side faces it; with travel
        // at -1 the sides swap.
        const int towardsLight = Brightness(image.At(travel > 0 ? left.x : right.x, CENTRE.y));
        const int away = Brightness(image.At(travel > 0 ? right.x : left.x, CENTRE.y));
        EXPECT_GT(towardsLight, away + 60);
    }
}

TEST_F(MeshPassTest, HiddenRenderersAndScaledAwayMeshesDrawNothing) {
    AddSphere({1.0f, 0.0f, 0.0f, 1.0f}, 4.0f).SetEnabled(false);
    AddSphere({1.0f, 0.0f, 0.0f, 1.0f}, 4.0f).GetGameObject().SetActive(false);
    // This one is enabled and active, so only its zero scale can keep it out of the frame.
    AddSphere({1.0f, 0.0f, 0.0f, 1.0f}, 4.0f).GetTransform().SetLocalScale(0.0f);
    const PixelImage image = Frame();
    EXPECT_TRUE(IsClear(image.At(CENTRE.x, CENTRE.y)));
    // White at the centre would also fit meshes drawn too small to see; zero triangles shows they
    // were not drawn.
    EXPECT_EQ(renderer.GetLastFrameStats().triangles, 0u);
}

// The view is 6.5 units wide at the sphere's depth, so a 3-unit sphere 5.5 to the side lies wholly out of it.
TEST_F(MeshPassTest, MeshesWhollyOutOfViewAreSkippedAndOnesAcrossItsEdgeDrawn) {
    // It spans x from -7 to -4, while the view ends at -3.25.
    AddSphere({1.0f, 0.0f, 0.0f, 1.0f}, 4.0f).GetTransform().SetPosition({-5.5f, 0.0f, 0.0f});
    // Ten units behind the camera, which stands at z = -10 and looks along +Z.
    AddSphere({1.0f, 0.0f, 0.0f, 1.0f}, 4.0f).GetTransform().SetPosition({0.0f, 0.0f, -20.0f});
    // It spans x from 2 to 5, so the edge at 3.25 cuts through it.
    AddSphere({1.0f, 0.0f, 0.0f, 1.0f}, 0.0f).GetTransform().SetPosition({3.5f, 0.0f, 0.0f});
    const PixelImage image = Frame();
    EXPECT_EQ(renderer.GetLastFrameStats().drawCalls, 1u) << "only the sphere across the edge";
    // A rectangle of one pixel, so the count is 1 or 0 and the two edges can be added up.
    const auto edgeReds = [&image](int x) { return Count(image, {x, CENTRE.y}, {x, CENTRE.y}, IsReddish); };
    EXPECT_EQ(edgeReds(0) + edgeReds(WIDTH - 1), 1) << "it shows at the screen's edge";
}

// Two spheres 1.5 units either side of the axis, 2 across: their middles 125 pixels either side of the
// centre.
TEST_F(MeshPassTest, MeshesOfOneKindDrawInOneCallEachWithItsOwnPlaceAndColour) {
    for (const float outline : {0.0f, 4.0f}) {
        SCOPED_TRACE(outline);
        MeshRenderer& red = AddSphere({1.0f, 0.0f, 0.0f, 1.0f}, outline);
        MeshRenderer& blue = AddSphere({0.0f, 0.0f, 1.0f, 1.0f}, outline);
        MeshRenderer& unlined = AddSphere({0.0f, 1.0f, 0.0f, 1.0f}, 0.0f);
        red.GetTransform().SetPosition({-1.5f, 0.0f, 0.0f});
        blue.GetTransform().SetPosition({1.5f, 0.0f, 0.0f});
        // High enough to stay off the centre row, where the other two are sampled.
        unlined.GetTransform().SetPosition({0.0f, 2.5f, 0.0f});
        for (MeshRenderer* sphere : {&red, &blue, &unlined})
            sphere->GetTransform().SetLocalScale(2.0f);
        const PixelImage image = Frame();
        const glm::u8vec4 left = image.At(CENTRE.x - 125, CENTRE.y);
        const glm::u8vec4 right = image.At(CENTRE.x + 125, CENTRE.y);
        EXPECT_TRUE(IsReddish(left));
        EXPECT_TRUE(right.z > 120 && right.x < 60 && right.y < 60);
        const size_t sphere = MeshLibrary::Get("Sphere").TriangleCount();
        const bool lined = outline > 0.0f;
        // Without outlines the three spheres share one call. With them the lined pair takes two,
        // one for the bodies and one for the outlines, and the unlined sphere takes the third.
        EXPECT_EQ(renderer.GetLastFrameStats().drawCalls, lined ? 3u : 1u)
            << "the lined pair, then the other";
        // Two lined spheres at two meshes each and one plain sphere make 2 * 2 + 1 = 5.
        EXPECT_EQ(renderer.GetLastFrameStats().triangles, (lined ? 5 : 3) * sphere);
        // The next round adds three spheres of its own; any left over from this one would raise
        // its counts.
        for (MeshRenderer* drawn : {&red, &blue, &unlined})
            DestroyImmediate(drawn->GetGameObject());
    }
}

// Opaque meshes draw nearest first without blending, translucent ones after them with it: which of the two
// the scene lists first must not matter.
TEST_F(MeshPassTest, ATranslucentMeshInFrontBlendsOverAnOpaqueOneBehindItInEitherOrder) {
    for (const bool translucentFirst : {true, false}) {
        SCOPED_TRACE(translucentFirst);
        // At z = -5 it stands between the camera and the opaque sphere. It reaches back to -3.5
        // and the other forward to -2.5, so the two do not touch.
        const auto addTranslucent = [this] {
            MeshRenderer& sphere = AddSphere({0.0f, 0.0f, 1.0f, 0.5f}, 0.0f);
            sphere.GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
            return &sphere;
        };
        // Null means the translucent sphere is still to be added, after the opaque one.
        MeshRenderer* translucent = translucentFirst ? addTranslucent() : nullptr;
        MeshRenderer& opaque = AddSphere({1.0f, 0.0f, 0.0f, 1.0f}, 0.0f);
        opaque.GetTransform().SetLocalScale(5.0f);
        if (!translucent)
            translucent = addTranslucent();
        const glm::u8vec4 middle = Frame().At(CENTRE.x, CENTRE.y);
        EXPECT_GT(middle.x, 60) << "the red behind shows through";
        EXPECT_GT(middle.z, 60) << "the blue in front is over it";
        // Neither sphere has any green, so a high value would mean that the white background shows
        // through instead of the red.
        EXPECT_LT(middle.y, 40);
        DestroyImmediate(opaque.GetGameObject());
        DestroyImmediate(translucent->GetGameObject());
    }
}

TEST_F(MeshPassTest, AMeshRegisteredAgainIsUploadedAgain) {
    MeshRenderer& sphere = AddSphere({1.0f, 0.0f, 0.0f, 1.0f}, 0.0f);
    // The name is not registered yet, so this frame draws the fallback mesh.
    sphere.SetMesh("Test/Pebble");
    Frame();
    EXPECT_EQ(renderer.GetLastFrameStats().triangles,
              MeshLibrary::Get(MeshLibrary::FALLBACK).TriangleCount());
    // The renderer has already drawn something under this name, and must not go on using it once
    // the name stands for a cube.
    MeshLibrary::Register("Test/Pebble", [] { return MeshLibrary::Get("Cube"); });
    Frame();
    EXPECT_EQ(renderer.GetLastFrameStats().triangles, MeshLibrary::Get("Cube").TriangleCount());
}

// Needs no window or GL context, so it does without the fixture.
TEST(NullRenderBackendTest, DrawsNothing) {
    NullRenderBackend renderer;
    renderer.Render();
    EXPECT_EQ(renderer.GetLastFrameStats().triangles, 0u);
}

} // namespace
} // namespace Engine

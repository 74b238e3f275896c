/*
 * Checks the geometry of the built-in meshes and the rules for looking up, registering and
 * resetting meshes by name. The library is reached through static calls, so a name registered in a
 * test stays known until Reset drops it.
 */
#include "engine/Render/MeshLibrary.h"

#include "support/EngineTest.h"

namespace Engine {
namespace {

class MeshLibraryTest : public EngineTest {};

TEST_F(MeshLibraryTest, BuiltInMeshesFitAUnitCubeWithUnitNormalsAndOutwardFaces) {
    struct Case {
        const char* name;
        glm::vec3 outwardOfFlatMesh; // zero: a closed mesh around its origin
    };
    const Case cases[] = {
        {"Sphere", {}}, {"Cube", {}}, {"Cylinder", {}}, {"Quad", {0, 0, -1}}, {"Plane", {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshData& mesh = MeshLibrary::Get(c.name);
        ASSERT_GT(mesh.TriangleCount(), 0u);
        for (const MeshVertex& vertex : mesh.vertices) {
            EXPECT_LE(glm::max(glm::abs(vertex.position.x),
                               glm::max(glm::abs(vertex.position.y), glm::abs(vertex.position.z))),
                      0.5f + 1e-5f);
            EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
        }
        // Three indices make a triangle; at() also fails the test if an index points past the
        // vertices.
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const glm::vec3 a = mesh.vertices.at(mesh.indices[i]).position;
            const glm::vec3 b = mesh.vertices.at(mesh.indices[i + 1]).position;
            const glm::vec3 c3 = mesh.vertices.at(mesh.indices[i + 2]).position;
            // In a closed mesh around the origin, a triangle's middle seen from the origin points
            // outward. A flat mesh gives no such hint, so its case names the direction.
            const glm::vec3 outward =
                c.outwardOfFlatMesh == glm::vec3(0.0f) ? (a + b + c3) / 3.0f : c.outwardOfFlatMesh;
            // Swapping two indices would turn the cross product inward, and a triangle without
            // area would make it zero; both fail.
            ASSERT_GT(glm::dot(glm::cross(b - a, c3 - a), outward), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST_F(MeshLibraryTest, UnknownNamesFallBackAndRegisteringReplaces) {
    // Comparing addresses shows that an unknown name yields the fallback mesh itself, not a copy.
    EXPECT_EQ(&MeshLibrary::Get("Nothing/Yet"), &MeshLibrary::Get(MeshLibrary::FALLBACK));
    EXPECT_FALSE(MeshLibrary::Has("Nothing/Yet"));

    const uint64_t before = MeshLibrary::Revision();
    // The lambda returns by value, so the new entry starts from a copy of the quad; hence triangle
    // counts are compared below, not addresses.
    MeshLibrary::Register("Nothing/Yet", [] { return MeshLibrary::Get("Quad"); });
    EXPECT_NE(MeshLibrary::Revision(), before);
    EXPECT_EQ(MeshLibrary::Get("Nothing/Yet").TriangleCount(), MeshLibrary::Get("Quad").TriangleCount());

    MeshLibrary::Reset();
    EXPECT_FALSE(MeshLibrary::Has("Nothing/Yet"));
    EXPECT_TRUE(MeshLibrary::Has("Cube"));
}

} // namespace
} // namespace Engine

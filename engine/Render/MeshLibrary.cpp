/*
 * Builds simple shapes as vertex and index lists and keeps them in one table, found by name. Each
 * shape function computes positions and normals, then hands its triangles to AddTriangle with an
 * outward direction that settles their winding. A table entry pairs a generator with its mesh,
 * which Get fills on first request. Register and Reset raise a revision count that tells holders
 * of copies to fetch again.
 */
#include "engine/Render/MeshLibrary.h"

#include <glm/gtc/constants.hpp>

#include <map>
#include <optional>

namespace Engine {
namespace {

constexpr int SPHERE_SEGMENTS = 32;
constexpr int SPHERE_RINGS = 16;
constexpr int CYLINDER_SEGMENTS = 32;

MeshData Sphere() {
    MeshData mesh;
    for (int ring = 0; ring <= SPHERE_RINGS; ++ring) {
        const float theta = glm::pi<float>() * static_cast<float>(ring) / SPHERE_RINGS;
        for (int segment = 0; segment <= SPHERE_SEGMENTS; ++segment) {
            const float phi = glm::two_pi<float>() * static_cast<float>(segment) / SPHERE_SEGMENTS;
            const glm::vec3 normal(std::sin(theta) * std::cos(phi), std::cos(theta),
                                   std::sin(theta) * std::sin(phi));
            mesh.AddVertex(normal * 0.5f, normal);
        }
    }
    // Segment 32 closes the circle at segment 0's position, so a ring holds 33 vertices, ring 1
    // starts at index 33 and segment + 1 needs no wrapping.
    const auto at = [](int ring, int segment) {
        return static_cast<uint32_t>(ring * (SPHERE_SEGMENTS + 1) + segment);
    };
    for (int ring = 0; ring < SPHERE_RINGS; ++ring) {
        for (int segment = 0; segment < SPHERE_SEGMENTS; ++segment) {
            const uint32_t a = at(ring, segment), b = at(ring + 1, segment);
            const uint32_t c = at(ring + 1, segment + 1), d = at(ring, segment + 1);
            // The normals of opposite corners add up to a direction out of the patch's middle. On
            // ring 0 both a and d lie on the pole, so the second triangle has no area.
            mesh.AddTriangle(a, b, c, mesh.vertices[a].normal + mesh.vertices[c].normal);
            mesh.AddTriangle(a, c, d, mesh.vertices[a].normal + mesh.vertices[c].normal);
        }
    }
    return mesh;
}

// A flat rectangle centred at centre, spanned by the half extents u and v, facing normal.
void AddRectangle(MeshData& mesh, glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec3 normal) {
    const uint32_t a = mesh.AddVertex(centre - u - v, normal);
    const uint32_t b = mesh.AddVertex(centre + u - v, normal);
    const uint32_t c = mesh.AddVertex(centre + u + v, normal);
    const uint32_t d = mesh.AddVertex(centre - u + v, normal);
    mesh.AddTriangle(a, b, c, normal);
    mesh.AddTriangle(a, c, d, normal);
}

MeshData Cube() {
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = side;
            glm::vec3 u(0.0f), v(0.0f);
            // The other two axes span the face: for axis 2, u runs along x (3 % 3 = 0) and v along
            // y (4 % 3 = 1).
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            AddRectangle(mesh, normal * 0.5f, u, v, normal);
        }
    }
    return mesh;
}

// The rim has vertices of its own, because the cylinder's side needs sideways normals at the same
// positions.
void AddCap(MeshData& mesh, float y) {
    const glm::vec3 normal(0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f);
    const uint32_t centre = mesh.AddVertex({0.0f, y, 0.0f}, normal);
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (int segment = 0; segment <= CYLINDER_SEGMENTS; ++segment) {
        const float phi = glm::two_pi<float>() * static_cast<float>(segment) / CYLINDER_SEGMENTS;
        mesh.AddVertex({0.5f * std::cos(phi), y, 0.5f * std::sin(phi)}, normal);
    }
    for (uint32_t segment = 0; segment < CYLINDER_SEGMENTS; ++segment)
        mesh.AddTriangle(centre, first + segment, first + segment + 1, normal);
}

MeshData Cylinder() {
    MeshData mesh;
    for (int segment = 0; segment <= CYLINDER_SEGMENTS; ++segment) {
        const float phi = glm::two_pi<float>() * static_cast<float>(segment) / CYLINDER_SEGMENTS;
        const glm::vec3 normal(std::cos(phi), 0.0f, std::sin(phi));
        mesh.AddVertex(normal * 0.5f + glm::vec3(0.0f, -0.5f, 0.0f), normal);
        mesh.AddVertex(normal * 0.5f + glm::vec3(0.0f, 0.5f, 0.0f), normal);
    }
    for (uint32_t segment = 0; segment < CYLINDER_SEGMENTS; ++segment) {
        // Vertices come in pairs, bottom then top: segment 1 joins 2 and 3 to 4 and 5.
        const uint32_t bottom = 2 * segment, top = bottom + 1, nextBottom = bottom + 2, nextTop = bottom + 3;
        const glm::vec3 outward = mesh.vertices[bottom].normal + mesh.vertices[nextBottom].normal;
        mesh.AddTriangle(bottom, nextBottom, nextTop, outward);
        mesh.AddTriangle(bottom, nextTop, top, outward);
    }
    AddCap(mesh, -0.5f);
    AddCap(mesh, 0.5f);
    return mesh;
}

MeshData Quad() {
    MeshData mesh;
    // Here u cross v points along +z, against the normal, so the facing comes from the normal and
    // not from the order of the corners.
    AddRectangle(mesh, glm::vec3(0.0f), {0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, -1.0f});
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    AddRectangle(mesh, glm::vec3(0.0f), {0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.5f}, {0.0f, 1.0f, 0.0f});
    return mesh;
}

struct Entry {
    MeshLibrary::Generator generator;
    std::optional<MeshData> mesh;
};

std::map<std::string, Entry, std::less<>> BuiltIns() {
    return {{"Sphere", {Sphere, {}}},
            {"Cube", {Cube, {}}},
            {"Cylinder", {Cylinder, {}}},
            {"Quad", {Quad, {}}},
            {"Plane", {Plane, {}}}};
}

struct Library {
    std::map<std::string, Entry, std::less<>> entries = BuiltIns();
    uint64_t revision = 0;
};

// Built on the first call, so a mesh registered during static initialisation finds the table
// ready.
Library& State() {
    static Library library;
    return library;
}

} // namespace

const MeshData& MeshLibrary::Get(std::string_view name) {
    auto& entries = State().entries;
    auto found = entries.find(name);
    // The second lookup succeeds because the fallback is a built-in and no call removes a single
    // entry. Registering another "Sphere" therefore changes the fallback too.
    if (found == entries.end())
        found = entries.find(FALLBACK);
    Entry& entry = found->second;
    if (!entry.mesh)
        entry.mesh = entry.generator();
    return *entry.mesh;
}

bool MeshLibrary::Has(std::string_view name) {
    return State().entries.contains(name);
}

// The revision rises for a new name as well: a copy made earlier under that name holds the
// fallback mesh.
void MeshLibrary::Register(std::string name, Generator generator) {
    State().entries.insert_or_assign(std::move(name), Entry{std::move(generator), {}});
    ++State().revision;
}

uint64_t MeshLibrary::Revision() {
    return State().revision;
}

void MeshLibrary::Reset() {
    State().entries = BuiltIns();
    // Counts on instead of returning to 0, so a revision seen before the reset cannot match again.
    ++State().revision;
}

} // namespace Engine

#include "Scenes/MeshBuilder.h"

#include "engine/Core/Transform.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace Game {
namespace {

// Two unit vectors square to the axis and to each other.
void Across(glm::vec3 axis, glm::vec3& u, glm::vec3& v) {
    // A helper nearly parallel to the axis would give a cross product near zero, which cannot be
    // normalised, so an axis close to y takes x instead. For the default axis (0, 0, -1) this
    // gives u = (-1, 0, 0) and v = (0, 1, 0): an outline's angle 0 points left on screen and a
    // quarter turn points up.
    const glm::vec3 helper =
        std::abs(axis.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    u = glm::normalize(glm::cross(helper, axis));
    v = glm::cross(axis, u);
}

float Angle(int segment, int segments) {
    return glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
}

} // namespace

MeshBuilder& MeshBuilder::Revolve(std::span<const glm::vec2> profile, int segments, glm::vec3 origin,
                                  glm::vec3 axis, const Outline& outline) {
    // These two marks limit the smoothing at the end to this shape, so earlier shapes keep their
    // normals.
    const uint32_t first = static_cast<uint32_t>(_mesh.vertices.size());
    const size_t firstIndex = _mesh.indices.size();
    // Any length will do except zero, which has no direction.
    axis = glm::normalize(axis);
    glm::vec3 u, v;
    Across(axis, u, v);
    const auto radial = [&](float angle) { return u * std::cos(angle) + v * std::sin(angle); };
    // A ring of radius 0 is one vertex, so a pole shades smoothly.
    std::vector<uint32_t> ringStart;
    for (const glm::vec2 point : profile) {
        ringStart.push_back(static_cast<uint32_t>(_mesh.vertices.size()));
        // The comparison is exact: a pole has to be given as radius 0, as a tiny radius still
        // makes a whole ring.
        const int count = point.x == 0.0f ? 1 : segments;
        for (int segment = 0; segment < count; ++segment) {
            const float angle = Angle(segment, segments);
            const float radius = point.x * (outline ? outline(angle) : 1.0f);
            _mesh.AddVertex(origin + axis * point.y + radial(angle) * radius, axis);
        }
    }
    // The segment wraps, so the last cell closes onto the ring's first vertices: with 12 segments,
    // segment 12 is segment 0 again. A pole answers with its one vertex for any segment.
    const auto at = [&](size_t ring, int segment) {
        return profile[ring].x == 0.0f ? ringStart[ring]
                                       : ringStart[ring] + static_cast<uint32_t>(segment % segments);
    };
    for (size_t ring = 0; ring + 1 < profile.size(); ++ring) {
        // Turns the profile's step a quarter to the right, taken at the middle of the cell. A step
        // (0, 2) up a wall gives outward = 2 * radial, and a step (-1, 0) in towards the axis
        // gives +axis, the cap on top. Where one ring is a pole, two corners of a cell coincide
        // and one of its two triangles has no area.
        const glm::vec2 step = profile[ring + 1] - profile[ring];
        for (int segment = 0; segment < segments; ++segment) {
            // The solid lies on the profile's left, so outward is its right.
            const glm::vec3 outward =
                radial(Angle(segment, segments) + glm::pi<float>() / segments) * step.y - axis * step.x;
            const uint32_t a = at(ring, segment), b = at(ring, segment + 1);
            const uint32_t c = at(ring + 1, segment + 1), d = at(ring + 1, segment);
            _mesh.AddTriangle(a, b, c, outward);
            _mesh.AddTriangle(a, c, d, outward);
        }
    }
    SmoothNormals(first, firstIndex);
    return *this;
}

MeshBuilder& MeshBuilder::Box(glm::vec3 centre, glm::vec3 halfSize, glm::vec3 eulerDegrees) {
    const glm::quat rotation = Engine::Transform::EulerToQuat(eulerDegrees);
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f), across(0.0f), along(0.0f);
            normal[axis] = side;
            // The other two axes follow in cyclic order: for axis 1 (y), across runs along z and
            // along runs along x. With four vertices a face, a box has 24 vertices and 12
            // triangles.
            across[(axis + 1) % 3] = halfSize[(axis + 1) % 3];
            along[(axis + 2) % 3] = halfSize[(axis + 2) % 3];
            const glm::vec3 face = normal * halfSize[axis];
            const glm::vec3 n = rotation * normal;
            const auto corner = [&](float a, float b) {
                // Turned before the centre is added, so the box turns in place and not about the
                // mesh's origin.
                return _mesh.AddVertex(centre + rotation * (face + across * a + along * b), n);
            };
            const uint32_t p = corner(-1, -1), q = corner(1, -1), r = corner(1, 1), s = corner(-1, 1);
            _mesh.AddTriangle(p, q, r, n);
            _mesh.AddTriangle(p, r, s, n);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Plate(std::span<const glm::vec2> outline, glm::vec2 centre, float back,
                                float front) {
    const glm::vec3 facing(0.0f, 0.0f, -1.0f);
    // The front is a fan round this vertex, which is why the outline must be star-shaped about the
    // centre. No back face is made. Four outline points give 1 + 4 + 16 = 21 vertices.
    const uint32_t middle = _mesh.AddVertex({centre, front}, facing);
    const uint32_t rim = static_cast<uint32_t>(_mesh.vertices.size());
    for (const glm::vec2 point : outline)
        _mesh.AddVertex({point, front}, facing);
    const auto count = static_cast<uint32_t>(outline.size());
    for (uint32_t i = 0; i < count; ++i) {
        _mesh.AddTriangle(middle, rim + i, rim + (i + 1) % count, facing);
        const glm::vec2 a = outline[i], b = outline[(i + 1) % count];
        // The edge turned a quarter to the right, which is outward for a counter-clockwise
        // outline: from (1, -1) to (1, 1) it gives (1, 0, 0). Neighbouring points must differ,
        // since an edge of no length cannot be normalised.
        const glm::vec3 side = glm::normalize(glm::vec3(b.y - a.y, a.x - b.x, 0.0f));
        const uint32_t p = _mesh.AddVertex({a, front}, side), q = _mesh.AddVertex({b, front}, side);
        const uint32_t r = _mesh.AddVertex({b, back}, side), s = _mesh.AddVertex({a, back}, side);
        _mesh.AddTriangle(p, q, r, side);
        _mesh.AddTriangle(p, r, s, side);
    }
    return *this;
}

// Both cell counts must be at least 1, as u and v are divided by them. Vertices lie row by row: 4
// by 2 cells make 15 of them, and at(1, 2) is first + 2 * 5 + 1.
MeshBuilder& MeshBuilder::Sheet(const SheetPoint& point, int cellsU, int cellsV) {
    const uint32_t first = static_cast<uint32_t>(_mesh.vertices.size());
    const size_t firstIndex = _mesh.indices.size();
    const glm::vec3 facing(0.0f, 0.0f, -1.0f);
    for (int j = 0; j <= cellsV; ++j)
        for (int i = 0; i <= cellsU; ++i)
            _mesh.AddVertex(point(static_cast<float>(i) / static_cast<float>(cellsU),
                                  static_cast<float>(j) / static_cast<float>(cellsV)),
                            facing);
    const auto at = [&](int i, int j) { return first + static_cast<uint32_t>(j * (cellsU + 1) + i); };
    for (int j = 0; j < cellsV; ++j) {
        for (int i = 0; i < cellsU; ++i) {
            _mesh.AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1), facing);
            _mesh.AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1), facing);
        }
    }
    SmoothNormals(first, firstIndex);
    return *this;
}

// Normals are copied unscaled, which holds for a positive scale, and the triangles keep the order
// they had in the other mesh.
MeshBuilder& MeshBuilder::Append(const Engine::MeshData& other, glm::vec3 offset, float scale) {
    const auto first = static_cast<uint32_t>(_mesh.vertices.size());
    for (const Engine::MeshVertex& vertex : other.vertices)
        _mesh.AddVertex(offset + vertex.position * scale, vertex.normal);
    for (const uint32_t index : other.indices)
        _mesh.indices.push_back(first + index);
    return *this;
}

// The radius must stay below both half sizes, or points of neighbouring corners meet or cross.
// Half size (2, 1) with radius 0.5 starts at (2, 0.5), ends its first corner at (1.5, 1) and goes
// on at (-1.5, 1); the jump is the straight top side. Six segments give 7 points a corner, 28 in
// all.
std::vector<glm::vec2> MeshBuilder::RoundedRectangle(glm::vec2 halfSize, float radius, int cornerSegments) {
    const glm::vec2 inner = halfSize - glm::vec2(radius);
    const glm::vec2 corners[] = {
        {inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}, {inner.x, -inner.y}};
    std::vector<glm::vec2> outline;
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= cornerSegments; ++step) {
            const float angle =
                glm::half_pi<float>() *
                (static_cast<float>(corner) + static_cast<float>(step) / static_cast<float>(cornerSegments));
            outline.push_back(corners[corner] + radius * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    return outline;
}

// Has to run after the shape's triangles are in and before another shape is added, because it
// takes everything from the two marks to the end. Starting at firstIndex also keeps vertex - first
// from going below zero.
void MeshBuilder::SmoothNormals(uint32_t first, size_t firstIndex) {
    std::vector<glm::vec3> sums(_mesh.vertices.size() - first, glm::vec3(0.0f));
    for (size_t i = firstIndex; i + 2 < _mesh.indices.size(); i += 3) {
        const uint32_t a = _mesh.indices[i], b = _mesh.indices[i + 1], c = _mesh.indices[i + 2];
        const glm::vec3 pa = _mesh.vertices[a].position;
        // Left unnormalised, its length is twice the triangle's area, so large faces weigh more
        // and those without area add nothing.
        const glm::vec3 face = glm::cross(_mesh.vertices[b].position - pa, _mesh.vertices[c].position - pa);
        for (const uint32_t vertex : {a, b, c})
            sums[vertex - first] += face;
    }
    // A vertex whose sum is zero keeps the normal it was added with, where normalising would give
    // NaN.
    for (size_t i = 0; i < sums.size(); ++i)
        if (glm::dot(sums[i], sums[i]) > 0.0f)
            _mesh.vertices[first + i].normal = glm::normalize(sums[i]);
}

} // namespace Game

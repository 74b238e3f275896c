/*
 * Checks ray queries against sphere and box colliders. Each scene is built from small helpers, a
 * ray is cast, usually from the origin along +z, and the hit object, distance, point and normal
 * are compared with values worked out by hand. The colliders live in shared engine state, so table
 * tests call ResetAll before building each scene. Raycast gives the nearest hit that passes the
 * mask and the distance limit, while RaycastAll gives all of them sorted by distance.
 */
#include "engine/Physics/Physics.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/SphereCollider.h"
#include "support/EngineTest.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr int InputLayer = 8;

// The radius is local and is scaled with the transform. Unscaled, a ray along +z meets the front
// at z minus radius, so the default sphere at z = 5 is hit at 4.5.
GameObject& Sphere(const char* name, glm::vec3 position, float radius = 0.5f, int layer = 0) {
    GameObject& object = GameObject::Create(name);
    object.GetTransform().SetPosition(position);
    object.SetLayer(layer);
    object.AddComponent<SphereCollider>().SetRadius(radius);
    return object;
}

// The collider keeps its default size of one unit per side, so scale is also the box's edge
// lengths in world units.
GameObject& Box(const char* name, glm::vec3 position, glm::vec3 euler = {},
                glm::vec3 scale = glm::vec3(1.0f)) {
    GameObject& object = GameObject::Create(name);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(euler);
    object.GetTransform().SetLocalScale(scale);
    object.AddComponent<BoxCollider>();
    return object;
}

void ExpectNearVector(glm::vec3 actual, glm::vec3 expected) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "axis " << i;
}

class PhysicsTest : public EngineTest {};

TEST_F(PhysicsTest, RaycastFindsTheNearestQualifyingCollider) {
    // The defaults cast from the origin along +z with no limit and on all layers, so a case names
    // just what it changes.
    struct Query {
        Ray ray{{}, {0, 0, 1}};
        float maxDistance = Inf;
        int mask = LayerMask::AllLayers;
    };
    struct Expected {
        const char* name = nullptr; // null: no hit
        float distance = 0.0f;
        std::optional<glm::vec3> normal;
    };
    struct Case {
        const char* name;
        // Runs after ResetAll in the loop below, not when the table is made, so each scene exists
        // for its own case alone.
        std::function<void()> build;
        Query query;
        Expected expected;
    };
    auto expectHit = [](const char* name, float distance, std::optional<glm::vec3> normal = std::nullopt) {
        return Expected{name, distance, normal};
    };
    auto rayAlong = [](glm::vec3 origin, glm::vec3 direction) {
        Ray ray;
        ray.origin = origin;
        ray.direction = direction; // as assigned, not normalised
        return ray;
    };
    const Case cases[] = {
        {"nearest of two, whatever the creation order",
         [] {
             Sphere("far", {0, 0, 10});
             Sphere("near", {0, 0, 5});
         },
         {},
         expectHit("near", 4.5f, glm::vec3(0, 0, -1))},
        {"mask filters the nearer one",
         [] {
             // On layer 8, while the mask of 1 << 0 lets only the default layer through.
             Sphere("near", {0, 0, 5}, 0.5f, InputLayer);
             Sphere("far", {0, 0, 10});
         },
         {.mask = 1 << 0},
         expectHit("far", 9.5f)},
        {"default mask skips Ignore Raycast",
         [] {
             Sphere("near", {0, 0, 5}, 0.5f, LayerMask::NameToLayer("Ignore Raycast"));
             Sphere("far", {0, 0, 10});
         },
         {.mask = Physics::DefaultRaycastLayers},
         expectHit("far", 9.5f)},
        {"hit exactly at max distance counts",
         [] {
             Sphere("near", {0, 0, 5});
         },
         {.maxDistance = 4.5f},
         expectHit("near", 4.5f)},
        {"hit just beyond max distance does not",
         [] {
             Sphere("near", {0, 0, 5});
         },
         {.maxDistance = 4.49f},
         {}},
        {"disabled collider ignored",
         [] {
             // The lookup by base type finds the sphere collider.
             Sphere("near", {0, 0, 5}).GetComponent<Collider>()->SetEnabled(false);
             Sphere("far", {0, 0, 10});
         },
         {},
         expectHit("far", 9.5f)},
        {"collider under an inactive parent ignored",
         [] {
             GameObject& parent = GameObject::Create("parent");
             // The parent sits at the origin with no rotation or scale, so the sphere stays in the
             // ray's path and only the inactive parent can hide it.
             Sphere("near", {0, 0, 5}).GetTransform().SetParent(&parent.GetTransform());
             parent.SetActive(false);
             Sphere("far", {0, 0, 10});
         },
         {},
         expectHit("far", 9.5f)},
        {"behind the origin missed",
         [] {
             Sphere("behind", {0, 0, -5});
         },
         {},
         {}},
        {"origin inside a collider does not hit it",
         [] {
             Sphere("around", {0, 0, 0}, 2.0f);
             // Spans z from -0.5 to 2.5, so the ray starts inside this box and inside the sphere
             // of radius 2. Neither may report the surface where the ray leaves it.
             Box("box around", {0, 0, 1}, {}, glm::vec3(3.0f));
             Sphere("far", {0, 0, 10});
         },
         {},
         expectHit("far", 9.5f)},
        {"unnormalised direction measures world units",
         [] {
             // The direction below is 40 long. Counted in lengths of that vector the distance
             // would be 4.5 / 40 = 0.1125, not 4.5.
             Sphere("near", {0, 0, 5});
         },
         {rayAlong({}, {0, 0, 40})},
         expectHit("near", 4.5f)},
        {"zero direction hits nothing",
         [] {
             Sphere("near", {0, 0, 5});
         },
         {rayAlong({}, {})},
         {}},
        {"sphere radius takes the largest scale axis",
         [] {
             // The largest axis counts by absolute value: 0.5 * 3 = 1.5, so the front is at 10 -
             // 1.5 = 8.5.
             Sphere("squashed", {0, 0, 10}).GetTransform().SetLocalScale({1, -3, 0.5f});
         },
         {},
         expectHit("squashed", 8.5f)},
        {"sphere centre and radius scale with the parent",
         [] {
             GameObject& parent = GameObject::Create("parent");
             parent.GetTransform().SetPosition({0, 0, 10});
             parent.GetTransform().SetLocalScale(2.0f);
             GameObject& child = Sphere("child", {}, 0.5f);
             // With false the child keeps its local values, so it sits at the parent's position
             // and takes on its scale.
             child.GetTransform().SetParent(&parent.GetTransform(), false);
             // The centre moves to 10 + 1 * 2 = 12 and the radius grows to 0.5 * 2 = 1, so the ray
             // hits at 11.
             child.GetComponent<SphereCollider>()->SetCenter({0, 0, 1});
         },
         {},
         expectHit("child", 11.0f, glm::vec3(0, 0, -1))},
        {"rotated, scaled box: long along world z",
         [] {
             // The turn lays the 4-unit x axis along world z, so the front face is at 10 - 2 = 8.
             Box("box", {0, 0, 10}, {0, 90, 0}, {4, 1, 1});
         },
         {},
         expectHit("box", 8.0f, glm::vec3(0, 0, -1))},
        {"rotated, scaled box: thin along world x",
         [] {
             // Seen from the side the same box is 1 thick: its face is at x = 0.5, which is 2.5
             // from the ray's start at x = 3.
             Box("box", {0, 0, 10}, {0, 90, 0}, {4, 1, 1});
         },
         {Ray({3, 0, 10}, {-1, 0, 0})},
         expectHit("box", 2.5f, glm::vec3(1, 0, 0))},
        {"box centre and size are local",
         [] {
             auto* box = Box("box", {0, 0, 10}, {}, {2, 2, 2}).GetComponent<BoxCollider>();
             // Scale applies to both settings below: the centre moves to 10 - 1 * 2 = 8 and the
             // depth is 0.5 * 2 = 1, so the front is at 7.5.
             box->SetCenter({0, 0, -1});
             box->SetSize({1, 1, 0.5f});
         },
         {},
         expectHit("box", 7.5f, glm::vec3(0, 0, -1))},
        {"box corner first when turned 45 degrees",
         [] {
             // Half the diagonal of a unit square is sqrt(0.5), about 0.707. The ray meets an edge
             // shared by two faces, so the case states no normal.
             Box("box", {0, 0, 10}, {0, 45, 0});
         },
         {},
         expectHit("box", 10.0f - std::sqrt(0.5f))},
        {"box normal stays perpendicular under a stretched parent",
         [] {
             // Turned 45 degrees, then stretched twice along x: the child's -z face runs from
             // (x, z) = (-1.41, 10) to (0, 9.29).
             GameObject& parent = GameObject::Create("parent");
             parent.GetTransform().SetPosition({0, 0, 10});
             parent.GetTransform().SetLocalScale({2, 1, 1});
             GameObject& child = Box("box", {});
             child.GetTransform().SetParent(&parent.GetTransform(), false);
             // The ray at x = -0.707 meets the middle of that face, at z = 9.65. Turning the
             // normal alone gives (-1, 0, -1); under the stretch its x must be divided by 2, not
             // multiplied, which gives the direction (-1, 0, -2).
             child.GetTransform().SetLocalEulerAngles({0, 45, 0});
         },
         {Ray({-std::sqrt(0.5f), 0, 0}, {0, 0, 1})},
         expectHit("box", 10.0f - std::sqrt(0.125f), glm::normalize(glm::vec3(-1, 0, -2)))},
        {"zero-scale box cannot be hit",
         [] {
             // Flat along x and right in the ray's path, so an intersection test that ignored the
             // zero scale could report it.
             Box("flat", {0, 0, 5}, {}, {0, 1, 1});
             Sphere("far", {0, 0, 10});
         },
         {},
         expectHit("far", 9.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        c.build();
        RaycastHit hit;
        const bool found = Physics::Raycast(c.query.ray, hit, c.query.maxDistance, c.query.mask);
        // ASSERT leaves the whole test, not just this case, since the fields of hit mean nothing
        // if the result is wrong.
        ASSERT_EQ(found, c.expected.name != nullptr);
        if (!found)
            continue;
        EXPECT_EQ(hit.GetGameObject().GetName(), c.expected.name);
        EXPECT_NEAR(hit.distance, c.expected.distance, 1e-4f);
        ExpectNearVector(hit.point, c.query.ray.GetPoint(c.expected.distance));
        EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-4f);
        // Cases without a stated normal are only checked for unit length, above.
        if (c.expected.normal)
            ExpectNearVector(hit.normal, *c.expected.normal);
    }
}

TEST_F(PhysicsTest, DestroyedColliderIsGone) {
    struct Case {
        const char* name;
        void (*destroy)(GameObject& near);
        // True if the collider must vanish at the call itself; Destroy leaves it in place until
        // the frame is stepped.
        bool goneBeforeFrameEnds;
    };
    const Case cases[] = {
        {"DestroyImmediate on the collider",
         [](GameObject& near) { DestroyImmediate(*near.GetComponent<Collider>()); }, true},
        {"DestroyImmediate on the object", [](GameObject& near) { DestroyImmediate(near); }, true},
        {"Destroy on the collider", [](GameObject& near) { Destroy(*near.GetComponent<Collider>()); }, false},
        {"Destroy on the object", [](GameObject& near) { Destroy(near); }, false},
    };
    const Ray ray({}, {0, 0, 1});
    // An empty string stands for no hit.
    auto hitName = [&] {
        RaycastHit hit;
        return Physics::Raycast(ray, hit) ? hit.GetGameObject().GetName() : std::string();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        GameObject& near = Sphere("near", {0, 0, 5});
        Sphere("far", {0, 0, 10});
        // After the immediate variant on the object, near refers to a destroyed object, so it is
        // not used again below.
        c.destroy(near);
        // A collider marked by Destroy can still be hit during the rest of the frame.
        EXPECT_EQ(hitName(), c.goneBeforeFrameEnds ? "far" : "near");
        StepFrames(1);
        EXPECT_EQ(hitName(), "far");
    }
}

TEST_F(PhysicsTest, RaycastAllSortsByDistanceWithinLimits) {
    // Created out of order, so a result in creation order would fail.
    Sphere("c", {0, 0, 30});
    Sphere("a", {0, 0, 10});
    Box("b", {0, 0, 20});
    Sphere("masked", {0, 0, 15}, 0.5f, InputLayer);
    // Passes 5 units beside the ray with a radius of 0.5, so it never appears in the results.
    Sphere("aside", {5, 0, 12});
    const Ray ray({}, {0, 0, 1});
    auto names = [&](float maxDistance, int mask) {
        std::vector<std::string> result;
        for (const RaycastHit& hit : Physics::RaycastAll(ray, maxDistance, mask))
            result.push_back(hit.GetGameObject().GetName());
        return result;
    };
    EXPECT_EQ(names(Inf, LayerMask::AllLayers), (std::vector<std::string>{"a", "masked", "b", "c"}));
    // The front of "c" is at 30 - 0.5 = 29.5, exactly on the limit, which counts; 29.4 below
    // leaves it out. The mask clears the bit of InputLayer and keeps all others.
    EXPECT_EQ(names(29.5f, ~(1 << InputLayer)), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(names(29.4f, ~(1 << InputLayer)), (std::vector<std::string>{"a", "b"}));
    // A negative limit gives an empty list, not an error or an unlimited query.
    EXPECT_TRUE(Physics::RaycastAll(ray, -1.0f).empty());
}

} // namespace
} // namespace Engine

#pragma once

#include "engine/Render/MeshData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// Every mesh is generated in code and found by name. Built in, each fitting a unit cube around its origin:
// "Sphere", "Cube", "Cylinder" (along y), "Quad" (in the xy plane, facing -z, towards a camera looking
// along +z) and "Plane" (in the xz plane, facing +y).
class MeshLibrary {
public:
    using Generator = std::function<MeshData()>;

    static constexpr const char* FALLBACK = "Sphere";

    // The mesh of that name, generated on first use. A name without a generator gives the fallback sphere,
    // so an object whose looks are not made yet still shows where it is. The reference lasts until the name
    // is registered again or the library is reset.
    static const MeshData& Get(std::string_view name);
    static bool Has(std::string_view name);
    // Adds a generator, or replaces the one of that name and forgets its generated mesh.
    static void Register(std::string name, Generator generator);
    // Changes with every Register, so a GPU copy knows when to upload again.
    static uint64_t Revision();
    // Back to the built-in meshes only.
    static void Reset();
};

} // namespace Engine

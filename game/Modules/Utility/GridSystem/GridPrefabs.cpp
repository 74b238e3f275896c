/*
 * Registers one-component templates for the cell and the test tile, under the same paths that
 * YarvGrid looks up when it builds a grid.
 */
#include "Modules/Utility/GridSystem/GridPrefabs.h"

#include "Modules/Utility/GridSystem/BaseCell.h"
#include "Modules/Utility/GridSystem/TestTile.h"
#include "Modules/Utility/GridSystem/YarvGrid.h"
#include "engine/Core/Template.h"

#include <string>
#include <string_view>

namespace Modules::Utility::GridSystem {
namespace {

template <typename T>
void RegisterPiece(std::string_view name) {
    // The path and the template get their own strings, so name is needed only during this call.
    Engine::Templates::Register(
        YarvGrid::PrefabPath(name),
        Engine::Template(std::string(name), [](Engine::GameObject& root) { root.AddComponent<T>(); }));
}

} // namespace

void RegisterGridPrefabs() {
    RegisterPiece<BaseCell>(YarvGrid::CELL_PREFAB_NAME);
    RegisterPiece<TestTile>(TestTile::TILE_NAME);
}

} // namespace Modules::Utility::GridSystem

#pragma once

namespace Modules::Utility::GridSystem {

// Registers the cell template and the test tile's template under the grid's template folder.
void RegisterGridPrefabs();

} // namespace Modules::Utility::GridSystem

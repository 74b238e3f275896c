#include "Modules/Utility/GridSystem/BaseTile.h"

#include "Modules/Utility/GridSystem/BaseCell.h"
#include "Modules/Utility/GridSystem/YarvGrid.h"
#include "Modules/Utility/LevelSystem/BaseTileData.h"
#include "Modules/Utils/GeneralUtils/DirectionExtension.h"
#include "engine/Core/Transform.h"

namespace Modules::Utility::GridSystem {

using Utils::GeneralUtils::DirectionExtension;

void BaseTile::Init(const nlohmann::ordered_json& tileData) {
    const auto data = LevelSystem::BaseTileData::FromJson(tileData);
    _layer = data.current_layer;
    // Rotating by nothing first brings any stored number within a turn, so the degrees cannot overflow.
    const auto degrees = DirectionExtension::ToEuler(DirectionExtension::Rotate(data.rotation, 0));
    GetTransform().SetEulerAngles({0.0f, static_cast<float>(degrees), 0.0f});
    GetTransform().SetPosition(YarvGrid::GetCellPosition(data.x_coord, data.y_coord));
}

} // namespace Modules::Utility::GridSystem

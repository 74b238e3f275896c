/*
 * Keeps each item type's amount in PlayerPrefs under a key built from the member's name, so
 * renaming a member leaves its stored amount behind under the old key.
 */
#include "Modules/Utility/InventorySystem/InventoryPersistence.h"

#include "Modules/Utility/InventorySystem/InventoryHelper.h"
#include "Modules/Utility/InventorySystem/InventoryItemTypeNames.h"
#include "engine/Storage/PlayerPrefs.h"

namespace Modules::Utility::InventorySystem {

std::string InventoryPersistence::Key(InventoryItemType type) {
    return PLAYER_PREFS_START_KEY + Engine::EnumToString(type);
}

// The type's default is passed as the fallback, so the lookup needs no separate check for a
// missing key.
int32_t InventoryPersistence::Get(InventoryItemType type) {
    return Engine::PlayerPrefs::GetInt(Key(type), InventoryHelper::GetDefaultValue(type));
}

void InventoryPersistence::Set(InventoryItemType type, int32_t value) {
    Engine::PlayerPrefs::SetInt(Key(type), value);
}

} // namespace Modules::Utility::InventorySystem

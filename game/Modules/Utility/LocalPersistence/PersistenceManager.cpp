/*
 * Maps typed items onto the engine's player preferences, with the overload for the item's type
 * picking the int, float or string call. Reads pass the item's default along with its key, while
 * writes store the given value under the key and ignore the default.
 */
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"

#include "engine/Storage/PlayerPrefs.h"

namespace Modules::Utility::LocalPersistence {

using Engine::PlayerPrefs;

int PersistenceManager::Get(const PersistedItem<int>& item) {
    return PlayerPrefs::GetInt(item.Key, item.DefaultValue);
}

bool PersistenceManager::Get(const PersistedItem<bool>& item) {
    // The default has to be turned into an int as well. A stored 2 reads as false, even when the
    // default is true.
    return PlayerPrefs::GetInt(item.Key, item.DefaultValue ? 1 : 0) == 1;
}

float PersistenceManager::Get(const PersistedItem<float>& item) {
    return PlayerPrefs::GetFloat(item.Key, item.DefaultValue);
}

std::string PersistenceManager::Get(const PersistedItem<std::string>& item) {
    return PlayerPrefs::GetString(item.Key, item.DefaultValue);
}

void PersistenceManager::Set(const PersistedItem<int>& item, int value) {
    PlayerPrefs::SetInt(item.Key, value);
}

void PersistenceManager::Set(const PersistedItem<bool>& item, bool value) {
    PlayerPrefs::SetInt(item.Key, value ? 1 : 0);
}

void PersistenceManager::Set(const PersistedItem<float>& item, float value) {
    PlayerPrefs::SetFloat(item.Key, value);
}

void PersistenceManager::Set(const PersistedItem<std::string>& item, const std::string& value) {
    PlayerPrefs::SetString(item.Key, value);
}

} // namespace Modules::Utility::LocalPersistence

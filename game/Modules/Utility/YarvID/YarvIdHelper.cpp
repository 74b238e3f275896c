/*
 * Answers from memory after the first call; before that it loads the id from the player prefs, or
 * makes one and stores it there.
 */
#include "Modules/Utility/YarvID/YarvIdHelper.h"

#include "engine/Core/Random.h"
#include "engine/Storage/PlayerPrefs.h"

namespace Modules::Utility::YarvID {

std::string YarvIdHelper::GetID() {
    if (_cachedID)
        return *_cachedID;
    std::string id = Engine::PlayerPrefs::GetString(USER_ID_KEY);
    if (id.empty()) {
        id = Engine::InstallRandom::NewUuid();
        Engine::PlayerPrefs::SetString(USER_ID_KEY, id);
    }
    _cachedID = std::move(id);
    return *_cachedID;
}

} // namespace Modules::Utility::YarvID

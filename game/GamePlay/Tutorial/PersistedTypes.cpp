/*
 * Keeps one persisted flag per mechanic, all built on the first call and shared from then on, so
 * returned references stay valid for later calls.
 */
#include "GamePlay/Tutorial/PersistedTypes.h"

#include <utility>
#include <vector>

namespace GamePlay::Tutorial {

using Modules::Utility::LocalPersistence::PersistedItem;

const PersistedItem<bool>& PersistedTypes::Seen(Mechanic mechanic) {
    static const std::vector<PersistedItem<bool>> items = [] {
        std::vector<PersistedItem<bool>> made;
        made.reserve(MECHANICS.size());
        for (const MechanicInfo& info : MECHANICS)
            made.emplace_back(std::string("TutorialSeen") + info.name, false);
        return made;
    }();
    // Relies on MECHANICS being in enum order; at throws for a value past the end.
    return items.at(static_cast<size_t>(mechanic));
}

} // namespace GamePlay::Tutorial

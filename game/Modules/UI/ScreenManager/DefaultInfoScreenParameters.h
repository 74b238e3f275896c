/*
 * Carries a title and a body text through ScreenManager::ShowScreen to DefaultInfoScreen::Prepare,
 * which recognises this type by a dynamic_cast.
 */
#pragma once

#include "Modules/UI/ScreenManager/BaseScreenParameters.h"

#include <string>
#include <utility>

namespace Modules::UI::ScreenManager {

// The texts an information screen shows.
class DefaultInfoScreenParameters final : public BaseScreenParameters {
public:
    DefaultInfoScreenParameters(std::string title, std::string body)
        : title(std::move(title)), body(std::move(body)) {}

    std::string title;
    std::string body;
};

} // namespace Modules::UI::ScreenManager

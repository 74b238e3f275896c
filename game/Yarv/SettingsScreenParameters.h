#pragma once

#include "Modules/UI/ScreenManager/BaseScreenParameters.h"
#include "Yarv/SettingsScreenOpenSource.h"

namespace Yarv {

// The settings screen's opening data; the screen itself does not read it.
class SettingsScreenParameters final : public Modules::UI::ScreenManager::BaseScreenParameters {
public:
    explicit SettingsScreenParameters(SettingsScreenOpenSource source) : source(source) {}

    SettingsScreenOpenSource source;
};

} // namespace Yarv

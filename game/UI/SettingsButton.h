#pragma once

#include "Yarv/SettingsScreenOpenSource.h"
#include "engine/Core/Component.h"

namespace UI {

// Opens the settings screen; sits on an object with a YarvButton.
class SettingsButton final : public Engine::Component {
public:
    // Replaces every click listener of the object's YarvButton with OnClick.
    // Throws std::logic_error when the object carries no YarvButton.
    void Start() override;

    void OnClick() const;

    Yarv::SettingsScreenOpenSource Source = Yarv::SettingsScreenOpenSource::Menu;
};

} // namespace UI

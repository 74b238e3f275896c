/*
 * Holds back a step while changes are unsaved: Ask runs it at once or stores it, and Answer later
 * runs it or its stay callback.
 */
#include "app/Editor/LeavePrompt.h"

#include <utility>

namespace App::Editor {

void LeavePrompt::Ask(bool unsaved, std::string step, std::function<void()> leave,
                      std::function<void()> stay) {
    if (!unsaved) {
        // Emptied before leave runs, so a question that leave itself asks is not wiped.
        _leave = {};
        _stay = {};
        leave();
        return;
    }
    _step = std::move(step);
    _leave = std::move(leave);
    _stay = std::move(stay);
}

void LeavePrompt::Answer(Choice choice, const std::function<bool()>& save) {
    if (!IsAsking())
        return;
    if (choice == Choice::Save && !save())
        return;
    // Taken first: leaving may ask again.
    const std::function<void()> leave = std::exchange(_leave, {});
    const std::function<void()> stay = std::exchange(_stay, {});
    if (choice != Choice::Cancel)
        leave();
    else if (stay)
        stay();
}

} // namespace App::Editor

#pragma once

#include <functional>
#include <string>

namespace App::Editor {

// The question asked before a step that would drop unsaved changes (another stage, leaving the editor,
// closing the program): the step waits until the designer saves, discards or cancels. Without unsaved
// changes the step runs at once and nothing is asked.
class LeavePrompt {
public:
    enum class Choice { Save, Discard, Cancel };

    // leave runs now when nothing is unsaved, else once answered; stay runs when the step is cancelled. A
    // new request replaces one still waiting.
    void Ask(bool unsaved, std::string step, std::function<void()> leave, std::function<void()> stay = {});
    bool IsAsking() const { return static_cast<bool>(_leave); }
    // What waits, as "open stage 2-1", for the question's text.
    const std::string& Step() const { return _step; }
    // Save runs save first and leaves only when it answers true, so a failed save keeps the changes and the
    // question; Discard leaves; Cancel drops the step and stays.
    void Answer(Choice choice, const std::function<bool()>& save);

private:
    std::string _step;
    std::function<void()> _leave;
    std::function<void()> _stay;
};

} // namespace App::Editor

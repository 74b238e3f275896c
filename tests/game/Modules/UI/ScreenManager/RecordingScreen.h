#pragma once

#include "Modules/UI/ScreenManager/BaseScreen.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Core/Template.h"
#include "engine/UI/Canvas.h"

#include <string>
#include <vector>

// A screen that writes "<object> <call> <canvas order>" into a journal for each preparation, so the
// journal shows the order of preparation, sorting and whatever else writes into it.
class RecordingScreen final : public Modules::UI::ScreenManager::BaseScreen {
public:
    explicit RecordingScreen(std::vector<std::string>& journal) : _journal(&journal) {}

    // A template of this screen named name; every instance built is appended to created.
    static Engine::Template MakeTemplate(const std::string& name, std::vector<std::string>& journal,
                                         std::vector<Engine::Ref<RecordingScreen>>& created) {
        return Engine::Template(name, [&journal, &created](Engine::GameObject& root) {
            created.emplace_back(&root.AddComponent<RecordingScreen>(journal));
        });
    }

    void PrepareOnce() override { Note("PrepareOnce"); }
    void Prepare(const Modules::UI::ScreenManager::BaseScreenParameters* parameters) override {
        lastParameters = parameters;
        Note("Prepare");
    }

    const Modules::UI::ScreenManager::BaseScreenParameters* lastParameters = nullptr;

private:
    void Note(const char* call) {
        const auto* canvas = GetGameObject().GetComponent<Engine::Canvas>();
        _journal->push_back(GetGameObject().GetName() + " " + call + " " +
                            (canvas ? std::to_string(canvas->GetSortingOrder()) : "unsorted"));
    }

    std::vector<std::string>* _journal;
};

#pragma once

#include "Modules/Analytics/Core/IAnalyticsPlatform.h"
#include "Modules/Utility/Parameters/ParameterMap.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// An analytics platform that writes "<label> <call> <argument>" for every call into a journal (its own
// or one shared by several platforms, to check their order) and keeps a copy of every event.
// With failure set, every call throws a std::runtime_error with that message.
class RecordingAnalyticsPlatform : public Modules::Analytics::Core::IAnalyticsPlatform {
public:
    struct Event {
        std::string name;
        Modules::Utility::Parameters::ParameterMap parameters;
        const Modules::Utility::Parameters::ParameterMap* address; // the map object the core handed over
    };

    explicit RecordingAnalyticsPlatform(std::string label = "platform",
                                        std::vector<std::string>* journal = nullptr)
        : label(std::move(label)), _journal(journal ? journal : &calls) {}

    void Initialize() override { Note("Initialize"); }
    void Save() override { Note("Save"); }
    void SendEvent(const std::string& eventName,
                   const Modules::Utility::Parameters::ParameterMap& parameters) override {
        Note("SendEvent", eventName);
        events.push_back({eventName, parameters, &parameters});
    }
    void Update(float deltaTime) override {
        Note("Update");
        updateDeltaTimes.push_back(deltaTime);
    }
    void DeletePlatformData() override { Note("DeletePlatformData"); }
    void SetUserId(const std::string& id) override { Note("SetUserId", id); }
    void HandleException(const std::exception& exception) override {
        Note("HandleException", exception.what());
    }

    std::string label;
    std::vector<std::string> calls;
    std::vector<Event> events;
    std::vector<float> updateDeltaTimes;
    std::optional<std::string> failure;

private:
    void Note(const std::string& call, const std::string& argument = "") {
        if (failure)
            throw std::runtime_error(*failure);
        _journal->push_back(label + " " + call + (argument.empty() ? "" : " " + argument));
    }

    std::vector<std::string>* _journal;
};

// Platforms of distinct concrete types, as the core registers at most one per type.
template <int N>
class RecordingAnalyticsPlatformOfType final : public RecordingAnalyticsPlatform {
public:
    using RecordingAnalyticsPlatform::RecordingAnalyticsPlatform;
};

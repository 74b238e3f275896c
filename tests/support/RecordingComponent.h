#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"

#include <string>
#include <vector>

// Writes "<object>.<callback>" for every engine callback into a shared list, so tests can assert order.
class RecordingComponent : public Engine::Component {
public:
    explicit RecordingComponent(std::vector<std::string>& calls) : _calls(&calls) {}

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

protected:
    void Record(const char* callback) { _calls->push_back(GetGameObject().GetName() + "." + callback); }

private:
    std::vector<std::string>* _calls;
};

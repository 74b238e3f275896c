#pragma once

#include "engine/Core/Event.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace App::Editor {

// The edited stage played in the editor's window as a player plays it: the play scene in play, reading the
// edit in place of the stage's file, started at that stage (a later stage slides in as it would after the
// one before). The stored progress (the level to play, its attempts) is put back when the play-test ends.
class PlayTest {
public:
    PlayTest();
    ~PlayTest();
    PlayTest(const PlayTest&) = delete;
    PlayTest& operator=(const PlayTest&) = delete;

    // The play scene loads at the end of this frame with the stage record in place of the file.
    void Start(int32_t level, int32_t stage, const nlohmann::ordered_json& record);
    // The play scene loads at the end of this frame in edit mode again, reading the files.
    void Stop();

private:
    struct Progress {
        int32_t level = 1;
        int32_t attempts = 0;
    };

    // The scene of the play-test has loaded at stage 1; a later stage is built in its place.
    void OnSceneLoaded();

    // The stage to go to once the play scene has loaded; none after that.
    std::optional<int32_t> _pendingStage;
    Progress _stored;
    Engine::ListenerId _sceneLoaded;
};

} // namespace App::Editor

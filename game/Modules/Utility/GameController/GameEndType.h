#pragma once

namespace Modules::Utility::GameController {

// How a level attempt ended.
struct GameEndType {
    static constexpr const char* Success = "success";
    static constexpr const char* Fail = "fail";
    static constexpr const char* Skip = "skip";
    // Not set by this game.
    static constexpr const char* SideSkip = "side_skip";
};

} // namespace Modules::Utility::GameController

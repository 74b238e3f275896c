#pragma once

#include "engine/Core/FrameActivity.h"
#include "engine/Debug/DebugOptions.h"
#include "engine/Platform/Window.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ImGuiContext;

namespace Engine {

class GlRenderBackend;

// The developer's window over the game (Dear ImGui): frame time, the current stage and every DebugOptions
// entry under its category. F1 or a three-finger tap shows and hides it. While it is open, presses that
// land on it never reach the game; a press keeps its owner until it lifts, so neither side sees half of one.
class DebugPanel {
public:
    static constexpr const char* TITLE = "Debug Options";
    static constexpr float MARGIN = 10.0f;

    // A developer tool that shares the panel's ImGui frame, such as the level editor. Its frame runs in every
    // ImGui frame, before the panel's window; its observer sees every event after ImGui has and may keep it
    // from the game. While a tool is set, presses ImGui wants never reach the game, open panel or not.
    struct Tool {
        std::function<void()> frame;
        Window::EventObserver observe;
    };

    // Hooks into the window's events and draws as the renderer's overlay until destroyed. The window's GL
    // context must be current; window and renderer must outlive the panel, and a window has one panel.
    // Throws std::runtime_error when ImGui's backends do not start.
    DebugPanel(Window& window, GlRenderBackend& renderer);
    ~DebugPanel();
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    bool IsOpen() const { return _open; }
    void SetOpen(bool open) {
        _open = open;
        FrameActivity::ReportChange();
    }
    void Toggle() { _open = !_open; }
    // Runs an action as a click on its button does: after the next drawn frame, errors logged.
    void Press(std::string category, std::string label);
    // One tool at a time; an empty one removes it. Errors of its frame and observer are logged.
    void SetTool(Tool tool) { _tool = std::move(tool); }

private:
    // The window's event observer: every event feeds ImGui; true keeps it from the game.
    bool Observe(const SDL_Event& event);
    bool ObserveMouseButton(const SDL_MouseButtonEvent& button);
    bool ObserveFinger(const SDL_TouchFingerEvent& finger);
    // Where the window's events last put the pointer, for ImGui.
    void FollowPointer(const SDL_Event& event);
    // A press at this window point (SDL window units) belongs to the panel.
    bool Claims(glm::vec2 point) const;

    // The renderer's overlay.
    void Draw();
    void DrawWindow();
    void DrawOptions();
    void DrawOption(const DebugOptions::Option& option);
    void RunPresses();
    void RememberDrawnWindows();

    Window& _window;
    GlRenderBackend& _renderer;
    ImGuiContext* _context = nullptr;
    Tool _tool;
    bool _open = false;
    // The left button went down on the panel and has not lifted yet.
    bool _mouseWithheld = false;
    std::vector<SDL_FingerID> _fingersDown;
    std::vector<SDL_FingerID> _withheldFingers;
    // Window units; none until the first pointer event.
    std::optional<glm::vec2> _pointer;
    struct DrawnWindow {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    // Where ImGui's windows (the panel's and the tool's) were last drawn, in window units.
    std::vector<DrawnWindow> _drawnWindows;
    // (category, label) of the actions to run once the frame is drawn.
    std::vector<std::pair<std::string, std::string>> _presses;
};

} // namespace Engine

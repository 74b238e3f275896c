#include "engine/Debug/DebugPanel.h"

#include "engine/Core/FrameActivity.h"
#include "engine/Core/Guard.h"
#include "engine/Core/Time.h"
#include "engine/Platform/PlatformTraits.h"
#include "engine/Render/GlRenderBackend.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <stdexcept>
#include <utility>
#include <variant>

namespace Engine {
namespace {

constexpr size_t TOGGLE_FINGERS = 3;
constexpr const char* GLSL_VERSION = PlatformTraits::IS_BROWSER ? "#version 300 es" : "#version 330 core";
constexpr float FIELD_WIDTH_IN_LINES = 8.0f;
// A view reaches to the display's right edge, up to this width; it keeps some width on a narrow display.
constexpr float VIEW_MAX_WIDTH_IN_LINES = 44.0f;
constexpr float VIEW_MIN_WIDTH_IN_LINES = 16.0f;
// Rows a section shows before it scrolls.
constexpr size_t VIEW_VISIBLE_ROWS = 8;
// ImGui's own limit of columns in one table.
constexpr size_t VIEW_MAX_COLUMNS = 64;

template <typename... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
// Aggregates deduce their arguments only from clang 17 on; the web toolchain's clang needs the guide.
template <typename... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

// The getter's value, or T{} (logged) when it throws, so one broken entry leaves the panel usable.
template <typename T>
T Read(const DebugOptions::Tunable<T>& tunable) {
    T value{};
    Guarded([&] { value = tunable.get(); });
    return value;
}

template <typename T>
void Write(const DebugOptions::Tunable<T>& tunable, T value) {
    Guarded([&] { tunable.set(value); });
}

ImVec4 ToneColor(DebugTone tone, ImVec4 plain) {
    switch (tone) {
    case DebugTone::Waiting:
        return {0.95f, 0.75f, 0.30f, 1.0f};
    case DebugTone::Done:
        return {0.45f, 0.85f, 0.45f, 1.0f};
    case DebugTone::Failed:
        return {1.0f, 0.40f, 0.40f, 1.0f};
    case DebugTone::Plain:
        break;
    }
    return plain;
}

float ViewWidth() {
    const float fontSize = ImGui::GetFontSize();
    const float toEdge = ImGui::GetIO().DisplaySize.x - ImGui::GetCursorScreenPos().x - DebugPanel::MARGIN -
                         ImGui::GetStyle().WindowPadding.x;
    return std::clamp(toEdge, VIEW_MIN_WIDTH_IN_LINES * fontSize, VIEW_MAX_WIDTH_IN_LINES * fontSize);
}

// Room for the header and VIEW_VISIBLE_ROWS rows; an opened detail scrolls within it.
float ScrollingTableHeight() {
    const float rowHeight = ImGui::GetTextLineHeight() + 2.0f * ImGui::GetStyle().CellPadding.y;
    return static_cast<float>(VIEW_VISIBLE_ROWS + 1) * rowHeight + 2.0f * ImGui::GetStyle().CellPadding.y;
}

void DrawRow(const DebugViewRow& row, size_t columns) {
    ImGui::TableNextRow();
    // The id's bytes, so every 64-bit id keys its own open state.
    const char* idBytes = reinterpret_cast<const char*>(&row.id);
    ImGui::PushID(idBytes, idBytes + sizeof(row.id));
    const ImVec4 plain = ImGui::GetStyleColorVec4(ImGuiCol_Text);
    ImGui::PushStyleColor(ImGuiCol_Text, ToneColor(row.tone, plain));
    ImGui::TableNextColumn();
    const char* first = row.cells.empty() ? "" : row.cells.front().c_str();
    const ImGuiTreeNodeFlags flags =
        ImGuiTreeNodeFlags_SpanFullWidth |
        (row.detail.empty() ? ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen : 0);
    if (ImGui::TreeNodeEx("row", flags, "%s", first) && !row.detail.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, plain);
        ImGui::TextWrapped("%s", row.detail.c_str());
        ImGui::PopStyleColor();
        ImGui::TreePop();
    }
    for (size_t column = 1; column < columns; ++column) {
        ImGui::TableNextColumn();
        if (column < row.cells.size())
            ImGui::TextUnformatted(row.cells[column].c_str());
    }
    ImGui::PopStyleColor();
    ImGui::PopID();
}

size_t ColumnCount(const DebugViewSection& section) {
    return std::min(section.columns.size(), VIEW_MAX_COLUMNS);
}

// The widest text of each column past the first (which stretches) over every section, so the view's tables
// line up one under another.
std::vector<float> ColumnWidths(const DebugView& view) {
    std::vector<float> widths;
    const auto widen = [&](size_t column, const std::string& text) {
        widths.resize(std::max(widths.size(), column + 1), 0.0f);
        widths[column] = std::max(widths[column], ImGui::CalcTextSize(text.c_str()).x);
    };
    for (const DebugViewSection& section : view.sections) {
        const size_t columns = ColumnCount(section);
        for (size_t column = 1; column < columns; ++column)
            widen(column, section.columns[column]);
        for (const DebugViewRow& row : section.rows)
            for (size_t column = 1; column < std::min(columns, row.cells.size()); ++column)
                widen(column, row.cells[column]);
    }
    return widths;
}

void DrawTable(const DebugViewSection& section, const std::vector<float>& widths) {
    const size_t columns = ColumnCount(section);
    if (columns == 0 || section.rows.empty())
        return;
    // A short table grows with its opened details; a long one scrolls in a fixed height.
    const bool scrolls = section.rows.size() > VIEW_VISIBLE_ROWS;
    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersOuter |
                                  ImGuiTableFlags_BordersInnerV | (scrolls ? ImGuiTableFlags_ScrollY : 0);
    if (!ImGui::BeginTable("rows", static_cast<int>(columns), flags,
                           ImVec2(ViewWidth(), scrolls ? ScrollingTableHeight() : 0.0f)))
        return;
    // The first column takes what the others leave, so its detail wraps there.
    ImGui::TableSetupColumn(section.columns[0].c_str(), ImGuiTableColumnFlags_WidthStretch);
    for (size_t column = 1; column < columns; ++column)
        ImGui::TableSetupColumn(section.columns[column].c_str(), ImGuiTableColumnFlags_WidthFixed,
                                widths[column]);
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableHeadersRow();
    for (const DebugViewRow& row : section.rows)
        DrawRow(row, columns);
    ImGui::EndTable();
}

void DrawSection(const DebugViewSection& section, const std::vector<float>& widths) {
    const bool open = ImGui::TreeNodeEx(section.title.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
    if (!section.summary.empty()) {
        ImGui::SameLine();
        ImGui::TextDisabled("%s", section.summary.c_str());
    }
    if (!open)
        return;
    DrawTable(section, widths);
    ImGui::TreePop();
}

void DrawView(const char* label, const DebugOptions::View& view) {
    if (!ImGui::TreeNodeEx(label, ImGuiTreeNodeFlags_DefaultOpen))
        return;
    DebugView model;
    Guarded([&] { model = view.build(); });
    if (model.sections.empty())
        ImGui::TextDisabled("Nothing to show");
    const std::vector<float> widths = ColumnWidths(model);
    // Keyed by title, so a section keeps its open state while others come before it.
    for (const DebugViewSection& section : model.sections) {
        ImGui::PushID(section.title.c_str());
        DrawSection(section, widths);
        ImGui::PopID();
    }
    ImGui::TreePop();
}

bool Erase(std::vector<SDL_FingerID>& fingers, SDL_FingerID finger) {
    const auto found = std::find(fingers.begin(), fingers.end(), finger);
    if (found == fingers.end())
        return false;
    fingers.erase(found);
    return true;
}

bool Contains(const std::vector<SDL_FingerID>& fingers, SDL_FingerID finger) {
    return std::find(fingers.begin(), fingers.end(), finger) != fingers.end();
}

} // namespace

DebugPanel::DebugPanel(Window& window, GlRenderBackend& renderer) : _window(window), _renderer(renderer) {
    IMGUI_CHECKVERSION();
    _context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // A developer tool leaves no files behind in the working folder.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (!ImGui_ImplSDL2_InitForOpenGL(window.GetSdlWindow(), window.GetGlContext())) {
        ImGui::DestroyContext(_context);
        throw std::runtime_error("the debug panel cannot attach to the window");
    }
    if (!ImGui_ImplOpenGL3_Init(GLSL_VERSION)) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(_context);
        throw std::runtime_error("the debug panel cannot draw with this OpenGL context");
    }
    _window.SetEventObserver([this](const SDL_Event& event) { return Observe(event); });
    _renderer.SetOverlay([this] { Draw(); });
}

DebugPanel::~DebugPanel() {
    _renderer.SetOverlay({});
    _window.SetEventObserver({});
    ImGui::SetCurrentContext(_context);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(_context);
}

void DebugPanel::Press(std::string category, std::string label) {
    _presses.emplace_back(std::move(category), std::move(label));
    FrameActivity::ReportChange();
}

bool DebugPanel::Observe(const SDL_Event& event) {
    ImGui::SetCurrentContext(_context);
    ImGui_ImplSDL2_ProcessEvent(&event);
    FollowPointer(event);
    bool toolTakes = false;
    if (_tool.observe)
        Guarded([&] { toolTakes = _tool.observe(event); });
    if (toolTakes)
        return true;
    switch (event.type) {
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0)
            Toggle();
        return event.key.keysym.sym == SDLK_F1;
    case SDL_KEYUP:
        return event.key.keysym.sym == SDLK_F1;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return ObserveMouseButton(event.button);
    case SDL_MOUSEMOTION:
        return _mouseWithheld;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return ObserveFinger(event.tfinger);
    default:
        return false;
    }
}

bool DebugPanel::ObserveMouseButton(const SDL_MouseButtonEvent& button) {
    // The game takes only the left button, and touches through their finger events.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT)
        return false;
    if (button.type == SDL_MOUSEBUTTONUP)
        return std::exchange(_mouseWithheld, false);
    _mouseWithheld = Claims(glm::vec2(button.x, button.y));
    return _mouseWithheld;
}

bool DebugPanel::ObserveFinger(const SDL_TouchFingerEvent& finger) {
    if (finger.type == SDL_FINGERUP) {
        Erase(_fingersDown, finger.fingerId);
        return Erase(_withheldFingers, finger.fingerId);
    }
    if (finger.type == SDL_FINGERMOTION || Contains(_fingersDown, finger.fingerId))
        return Contains(_withheldFingers, finger.fingerId);
    _fingersDown.push_back(finger.fingerId);
    if (_fingersDown.size() == TOGGLE_FINGERS)
        Toggle();
    glm::ivec2 windowSize;
    SDL_GetWindowSize(_window.GetSdlWindow(), &windowSize.x, &windowSize.y);
    if (!Claims(glm::vec2(finger.x, finger.y) * glm::vec2(windowSize)))
        return false;
    _withheldFingers.push_back(finger.fingerId);
    return true;
}

bool DebugPanel::Claims(glm::vec2 point) const {
    if (!_open && !_tool.frame)
        return false;
    // ImGui learns where a press is only at its next frame, so the windows it drew answer for it; an open
    // popup (a question waiting for its answer) holds every press.
    const bool onWindow =
        std::any_of(_drawnWindows.begin(), _drawnWindows.end(), [&](const DrawnWindow& window) {
            return glm::all(glm::greaterThanEqual(point, window.min)) &&
                   glm::all(glm::lessThan(point, window.max));
        });
    return onWindow || ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
}

void DebugPanel::FollowPointer(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION)
        _pointer = glm::vec2(event.motion.x, event.motion.y);
    else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
        _pointer = glm::vec2(event.button.x, event.button.y);
    else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_LEAVE)
        _pointer = glm::vec2(-FLT_MAX);
}

void DebugPanel::Draw() {
    ImGui::SetCurrentContext(_context);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The backend asks SDL where the pointer is, which some X servers answer only after a click; the
    // window's own events, which the game reads too, always know.
    if (_pointer)
        ImGui::GetIO().MousePos = ImVec2(_pointer->x, _pointer->y);
    ImGui::NewFrame();
    if (_tool.frame)
        Guarded(_tool.frame);
    if (_open) {
        // Its figures are live: an open panel keeps the frames coming.
        FrameActivity::ReportChange();
        DrawWindow();
    }
    ImGui::Render();
    RememberDrawnWindows();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    RunPresses();
}

void DebugPanel::DrawWindow() {
    ImGui::SetNextWindowPos(ImVec2(MARGIN, MARGIN), ImGuiCond_FirstUseEver);
    if (ImGui::Begin(TITLE, &_open, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::Text("Frame time: %.2f ms", static_cast<double>(Time::UnscaledDeltaTime() * 1000.0f));
        std::string status;
        Guarded([&] { status = DebugOptions::Status(); });
        if (!status.empty())
            ImGui::TextUnformatted(status.c_str());
        DrawOptions();
    }
    ImGui::End();
}

void DebugPanel::RememberDrawnWindows() {
    _drawnWindows.clear();
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
        if (window->Active && !(window->Flags & ImGuiWindowFlags_ChildWindow))
            _drawnWindows.push_back(
                {glm::vec2(window->Pos.x, window->Pos.y),
                 glm::vec2(window->Pos.x + window->Size.x, window->Pos.y + window->Size.y)});
}

void DebugPanel::DrawOptions() {
    // A copy: a setter may register options again, which would move the registry's entries.
    const std::vector<DebugOptions::Option> options = DebugOptions::Options();
    // Fields of a fixed width keep the auto-sized panel from growing with its own width.
    ImGui::PushItemWidth(ImGui::GetFontSize() * FIELD_WIDTH_IN_LINES);
    for (const std::string& category : DebugOptions::Categories()) {
        if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen))
            continue;
        ImGui::PushID(category.c_str());
        for (const DebugOptions::Option& option : options)
            if (option.category == category)
                DrawOption(option);
        ImGui::PopID();
    }
    ImGui::PopItemWidth();
}

void DebugPanel::DrawOption(const DebugOptions::Option& option) {
    const char* label = option.label.c_str();
    std::visit(Overloaded{
                   [&](const DebugOptions::Tunable<int>& tunable) {
                       int value = Read(tunable);
                       if (ImGui::InputInt(label, &value))
                           Write(tunable, value);
                   },
                   [&](const DebugOptions::Tunable<float>& tunable) {
                       float value = Read(tunable);
                       if (ImGui::InputFloat(label, &value))
                           Write(tunable, value);
                   },
                   [&](const DebugOptions::Tunable<bool>& tunable) {
                       bool value = Read(tunable);
                       if (ImGui::Checkbox(label, &value))
                           Write(tunable, value);
                   },
                   [&](const DebugOptions::Action&) {
                       if (ImGui::Button(label))
                           Press(option.category, option.label);
                   },
                   [&](const DebugOptions::View& view) { DrawView(label, view); },
               },
               option.control);
}

void DebugPanel::RunPresses() {
    // Taken first: an action may press again, which waits for the next frame.
    const auto presses = std::exchange(_presses, {});
    // A pair, not a structured binding: the web toolchain's clang cannot capture bindings.
    for (const auto& press : presses)
        Guarded([&] { DebugOptions::Invoke(press.first, press.second); });
}

} // namespace Engine

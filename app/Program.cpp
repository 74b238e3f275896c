#include "Program.h"

#include "AutoplayRun.h"
#include "CommandLine.h"
#include "Editor/EditorRun.h"
#include "EndScreenRun.h"
#include "RealTimeLoop.h"
#ifdef __EMSCRIPTEN__
#include "Web/BrowserLoop.h"
#include "Web/PageAutoplay.h"
#include "Web/PageQuality.h"
#endif

#include "LevelEditor/GameController.h"
#include "Scenes/GameContent.h"
#include "StartupHooks.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Boot.h"
#include "engine/Core/Frame.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Debug/DebugPanel.h"
#include "engine/Platform/AppEvents.h"
#include "engine/Platform/OffscreenContext.h"
#include "engine/Platform/OffscreenContextAhead.h"
#include "engine/Platform/OnDemandLibrary.h"
#include "engine/Platform/Window.h"
#include "engine/Render/GlRenderBackend.h"
#include "engine/Render/Screenshot.h"
#include "engine/Storage/Application.h"
#include "engine/Storage/InstanceLock.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/Storage/QuotedPath.h"
#include "engine/Storage/Resources.h"
#include "sdk/Haptics/HapticsSdk.h"
#include "tools/fairplay/StagePlay.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace App {
namespace {

namespace fs = std::filesystem;

constexpr float FIXED_FRAME_SECONDS = 1.0f / 60.0f;
constexpr int HEADLESS_FRAMES = 600;
constexpr int SCREENSHOT_FRAMES = 90;
// The editor shows a still board: its windows have found their places well before.
constexpr int EDITOR_SCREENSHOT_FRAMES = 10;
// How long the editor's picture waits for the live check at most: ten seconds of frames.
constexpr int EDITOR_CHECK_FRAMES = 600;
// What a run without a display plays instead of the window.
constexpr int FALLBACK_AUTOPLAY_LEVELS = 12;
constexpr const char* TITLE = "Waterbloom";
// The editor's side windows leave the board in view from this size on.
constexpr int EDITOR_WIDTH = 1280;
constexpr int EDITOR_HEIGHT = 1024;
constexpr const char* EDITOR_TITLE = "Waterbloom level editor";
constexpr const char* RESOURCE_INDEX_FILE_NAME = "resources.index";

// However the run ends: the app's last moment to persist is announced, the frame hooks, which refer to the
// run's window and renderer, are cleared, the sound device and the preference store are closed.
struct RunScope {
    RunScope() = default;
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;
    ~RunScope() {
        // The store's last flush to disk goes on beside those of the quit handlers (the analytics queue's).
        Engine::PlayerPrefs::CloseAhead();
        try {
            Engine::AppEvents::Quitting().Invoke();
        } catch (...) {
            Engine::LogCurrentException();
        }
        Engine::GetFrameHooks() = {};
        Engine::AudioSystem::Shutdown();
        // The run leaves nothing writing in its data folder.
        Engine::PlayerPrefs::Close();
    }
};

// Sound and haptics only for a player at a window; headless runs keep sound in step with the simulated clock.
// Answers the run's seed.
uint64_t Configure(const Options& options, bool withDevices) {
    const auto clockSeed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const uint64_t seed = options.seed.value_or(clockSeed);
    Engine::Random::Seed(seed);
    Engine::AudioSystem::Init(withDevices);
    if (withDevices)
        Sdk::Haptics::HapticsSdk::UseSdlDevice();
    return seed;
}

void BootGame(const Options& options) {
    Game::RegisterGameContent();
    // The editor opens the level without making it the one to play.
    if (options.level && !options.editor)
        LevelEditor::GameController::SetLevelIndexStaged(*options.level);
    Engine::Application::SetIsPlaying(!options.editor);
    Engine::Boot(Game::GetStartupHooks(), Game::PLAY_SCENE);
}

Engine::WindowOptions WindowOptionsFor(const Options& options) {
    if (options.editor)
        return {.title = EDITOR_TITLE,
                .width = EDITOR_WIDTH,
                .height = EDITOR_HEIGHT,
                .fullscreen = options.fullscreen};
    return {.title = TITLE, .fullscreen = options.fullscreen};
}

void StepFixed(int frames) {
    for (int frame = 0; frame < frames; ++frame)
        Engine::Step(FIXED_FRAME_SECONDS);
}

// The fair bot's own draws follow the run's seed too.
int PlayAutoplay(int levels, Bot bot, uint64_t seed) {
    AutoplayBot::TapChooser chooseTap = bot == Bot::Fair ? FairPlay::StagePlay::FairChooser(seed)
                                                         : AutoplayBot::TapChooser(&AutoplayBot::SolverTap);
    return AutoplayRun::Play(levels, std::cout, std::move(chooseTap)).WonEverything(levels) ? 0 : 1;
}

int RunHeadless(const Options& options) {
    const uint64_t seed = Configure(options, false);
    BootGame(options);
    if (options.autoplayLevels)
        return PlayAutoplay(*options.autoplayLevels, options.bot.value_or(Bot::Expert), seed);
    const int frames = options.frames.value_or(HEADLESS_FRAMES);
    StepFixed(frames);
    std::printf("waterbloom: ran %d frames (%.2f s of game time) in scene %s\n", frames,
                Engine::Time::GameTime(), Engine::SceneManager::GetActiveScene().GetName().c_str());
    return 0;
}

void ReportScreenshot(const Options& options, glm::ivec2 size, int frames) {
    std::printf("waterbloom: wrote %s (%dx%d) after %d frames\n", options.screenshot->c_str(), size.x, size.y,
                frames);
}

// Every frame is drawn, since the editor's ImGui windows take a frame or two to find their size; the
// last one is drawn into the picture. ImGui draws through SDL, so the editor's picture has a window of its
// own: an offscreen one, which needs no display, unless the user chose a driver.
int RunEditorScreenshot(const Options& options) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Window window(WindowOptionsFor(options));
    Engine::GlRenderBackend renderer;
    Engine::DebugPanel panel(window, renderer);
    BootGame(options);
    Editor::EditorRun editor(window, panel, options.level.value_or(1));
    window.InstallFrameHooks(renderer);
    int frames = std::max(options.frames.value_or(EDITOR_SCREENSHOT_FRAMES), 1);
    StepFixed(frames - 1);
    // The picture shows the live check's verdict, which its worker thread may still be looking for.
    for (; !editor.Model().LatestCheck().solver && frames < EDITOR_CHECK_FRAMES; ++frames)
        Engine::Step(FIXED_FRAME_SECONDS);
    Engine::GetFrameHooks().render = [&] { Engine::SaveScreenshot(renderer, *options.screenshot); };
    Engine::Step(FIXED_FRAME_SECONDS);
    ReportScreenshot(options, window.GetDrawableSize(), frames);
    return 0;
}

// Writes the picture while, beside it, the renderer and its context are put away: the driver's teardown takes
// about as long as the PNG's compression. The context changes thread as it came, unbound here first.
void WritePngWhilePuttingAway(const Engine::PixelImage& picture, const std::string& path,
                              std::unique_ptr<Engine::GlRenderBackend> renderer,
                              std::unique_ptr<Engine::OffscreenContext> context) {
    context->Unbind();
    const auto putAway = [&renderer, &context] {
        context->MakeCurrent();
        renderer.reset();
        context.reset();
    };
    std::future<void> putAwayBeside;
    try {
        putAwayBeside = std::async(std::launch::async, putAway);
    } catch (const std::system_error&) {
        putAway();
    }
    Engine::WritePng(picture, path);
    if (putAwayBeside.valid())
        putAwayBeside.get();
}

// The game's picture is drawn into a framebuffer of its own, so it needs no window: neither the window
// library nor a window's surfaces are loaded or allocated for it. Its context has been in the making since
// the run started.
int RunGameScreenshot(const Options& options, Engine::OffscreenContextAhead& ahead) {
    BootGame(options);
    // Mapped while the context is still in the making, and not beside the driver's teardown, which holds the
    // loader as long as it unmaps the driver.
    Engine::OnDemandLibrary::Png().Load();
    std::unique_ptr<Engine::OffscreenContext> context = ahead.Take();
    auto renderer = std::make_unique<Engine::GlRenderBackend>();
    // Only the last frame is drawn: the frames before it show nowhere.
    int frames = options.frames.value_or(SCREENSHOT_FRAMES);
    if (options.endScreen) {
        const std::optional<int> played = EndScreenRun::PlayTo(*options.endScreen, std::cerr);
        if (!played)
            return 1;
        frames = *played;
    } else {
        StepFixed(frames);
    }
    const Engine::PixelImage picture = renderer->RenderToImage();
    WritePngWhilePuttingAway(picture, *options.screenshot, std::move(renderer), std::move(context));
    ReportScreenshot(options, {picture.width, picture.height}, frames);
    return 0;
}

// The game's picture: its context, made on a thread of its own from the start, beside the game's boot.
std::unique_ptr<Engine::OffscreenContextAhead> GameScreenshotContext(const Options& options) {
    if (!options.screenshot || options.editor)
        return nullptr;
    const Engine::WindowOptions shape = WindowOptionsFor(options);
    return std::make_unique<Engine::OffscreenContextAhead>(glm::ivec2(shape.width, shape.height));
}

int RunScreenshot(const Options& options, Engine::OffscreenContextAhead* ahead) {
    Configure(options, false);
    return ahead ? RunGameScreenshot(options, *ahead) : RunEditorScreenshot(options);
}

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Why a window would show nowhere, or none when it shows (or may show, before it is opened). SDL falls
// back to its offscreen driver when it finds no display, unless the user chose a driver.
std::optional<std::string> WhyNoDisplay(bool windowOpened) {
    if (IsSet("SDL_VIDEODRIVER"))
        return std::nullopt;
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    if (!windowOpened)
        return std::nullopt;
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy")
        return "the display cannot be reached";
    return std::nullopt;
}

struct OpenedWindow {
    std::unique_ptr<Engine::Window> window;
    // Why there is none.
    std::string reason;
};

// The window, or none and why when this machine has no display to show it on.
OpenedWindow TryOpenWindow(const Options& options) {
    std::optional<std::string> reason = WhyNoDisplay(false);
    std::unique_ptr<Engine::Window> window;
    if (!reason) {
        try {
            window = std::make_unique<Engine::Window>(WindowOptionsFor(options));
            reason = WhyNoDisplay(true);
        } catch (const std::runtime_error& error) {
            reason = error.what();
        }
    }
    if (!reason)
        return {std::move(window), {}};
    return {nullptr, *reason};
}

// The developer's panel is no part of the game: without it the game plays on.
std::unique_ptr<Engine::DebugPanel> TryOpenDebugPanel(Engine::Window& window,
                                                      Engine::GlRenderBackend& renderer) {
    try {
        return std::make_unique<Engine::DebugPanel>(window, renderer);
    } catch (const std::runtime_error& error) {
        std::printf("waterbloom: no debug panel (%s)\n", error.what());
        return nullptr;
    }
}

// The editor has no use without its windows: no ImGui, no editor.
int RunEditorWindowed(const Options& options, Engine::Window& window) {
    Configure(options, true);
    Engine::GlRenderBackend renderer;
    Engine::DebugPanel panel(window, renderer);
    BootGame(options);
    Editor::EditorRun editor(window, panel, options.level.value_or(1));
    window.InstallFrameHooks(renderer);
    RealTimeLoop(window).Run(options.frames);
    return 0;
}

int RunWindowed(const Options& options, Engine::Window& window) {
    const uint64_t seed = Configure(options, true);
    Engine::GlRenderBackend renderer;
    const std::unique_ptr<Engine::DebugPanel> debugPanel = TryOpenDebugPanel(window, renderer);
    BootGame(options);
    window.InstallFrameHooks(renderer);
    if (options.autoplayLevels)
        return PlayAutoplay(*options.autoplayLevels, options.bot.value_or(Bot::Expert), seed);
    RealTimeLoop(window).Run(options.frames);
    return 0;
}

#ifdef __EMSCRIPTEN__
// The page's frames run after Run has returned to the browser, so what they use lives as long as the page;
// nothing ends the run, so nothing is shut down.
int RunInPage(const Options& options) {
    Configure(options, true);
    static Engine::Window window(Engine::WindowOptions{TITLE});
    static Engine::GlRenderBackend renderer;
    static PageQuality quality(renderer);
    BootGame(options);
    window.InstallFrameHooks(renderer);
    if (!options.autoplayLevels) {
        BrowserLoop::Start(window, quality, &Engine::Step);
        return 0;
    }
    static PageAutoplay autoplay(*options.autoplayLevels);
    BrowserLoop::Start(window, quality, [](float seconds) { autoplay.RunFrame(seconds); });
    return 0;
}
#endif

// Fails before any frame runs rather than after all of them. Opened without truncating, and a file made
// only to try is removed again, so a failing run leaves the place as it was.
void CheckScreenshotWritable(const std::string& file) {
    // Non-blocking: a named pipe without a reader must not hang the start.
    int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK, 0644);
    const bool made = descriptor >= 0;
    if (!made && errno == EEXIST)
        descriptor = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        std::string message = "--screenshot ";
        message += Engine::QuotedPath(file);
        message += " cannot be written: ";
        message += std::error_code(errno, std::generic_category()).message();
        throw BadCommandLine(message);
    }
    ::close(descriptor);
    if (made)
        ::unlink(file.c_str());
}

// The lock on folder, or none when another process has it. A folder that cannot hold the store is a bad
// --data-dir, or, when it is the default one, a failure of the run.
std::optional<Engine::InstanceLock> TryLockDataFolder(const fs::path& folder, bool named) {
    try {
        return Engine::InstanceLock::TryAcquire(folder);
    } catch (const std::runtime_error& error) {
        if (named)
            throw BadCommandLine(std::string("--data-dir ") + error.what());
        throw std::runtime_error(std::string("the data folder ") + error.what());
    }
}

// Two games on one data folder would each throw the other's progress away: the folder is locked before
// anything reads or writes in it, and stays locked until the process ends, after its last write.
void HoldDataFolder(const Options& options) {
    static std::optional<Engine::InstanceLock> held;
    if (options.dataDir)
        Engine::Application::SetPersistentDataPath(*options.dataDir);
    const fs::path folder = Engine::Application::PersistentDataPath();
    // Only a process that runs the game more than once, as the tests do, gets here holding a lock.
    if (held && held->Folder() == folder)
        return;
    held.reset();
    std::optional<Engine::InstanceLock> lock = TryLockDataFolder(folder, options.dataDir.has_value());
    if (!lock)
        throw AlreadyRunning(folder);
    held.emplace(std::move(*lock));
}

std::string AlreadyRunningMessage(const fs::path& dataFolder) {
    std::string message = "the game is already running with the data folder ";
    message += Engine::QuotedPath(dataFolder);
    message += "; close it, or give another folder with --data-dir";
    return message;
}

} // namespace

AlreadyRunning::AlreadyRunning(const fs::path& dataFolder)
    : std::runtime_error(AlreadyRunningMessage(dataFolder)) {}

int Program::Run(Options options) {
    if (options.screenshot)
        CheckScreenshotWritable(*options.screenshot);
    HoldDataFolder(options);
    const std::unique_ptr<Engine::OffscreenContextAhead> screenshotContext = GameScreenshotContext(options);
    // Its checks take about as long as the start-up hooks before its first use.
    Engine::PlayerPrefs::OpenAhead();
    // A start spares itself the walk over the game's folders while none has changed since the last.
    Engine::Resources::KeepIndexIn(Engine::Application::PersistentDataPath() / RESOURCE_INDEX_FILE_NAME);
#ifdef __EMSCRIPTEN__
    if (!options.headless && !options.screenshot)
        return RunInPage(options);
#endif
    const RunScope scope;
    if (options.screenshot)
        return RunScreenshot(options, screenshotContext.get());
    if (options.headless)
        return RunHeadless(options);
    const OpenedWindow opened = TryOpenWindow(options);
    if (opened.window && options.editor)
        return RunEditorWindowed(options, *opened.window);
    if (opened.window)
        return RunWindowed(options, *opened.window);
    if (options.editor)
        throw std::runtime_error("the editor needs a window, and there is none: " + opened.reason);
    std::printf("waterbloom: no window (%s); running headless instead\n", opened.reason.c_str());
    if (!options.frames && !options.autoplayLevels)
        options.autoplayLevels = FALLBACK_AUTOPLAY_LEVELS;
    return RunHeadless(options);
}

} // namespace App

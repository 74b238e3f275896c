#include "engine/Core/Frame.h"

#include "engine/Audio/AudioSystem.h"
#include "engine/Core/FrameActivity.h"
#include "engine/Core/Guard.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Random.h"
#include "engine/Core/Routine.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Template.h"
#include "engine/Core/Time.h"
#include "engine/Debug/DebugOptions.h"
#include "engine/Input/Input.h"
#include "engine/Input/Screen.h"
#include "engine/Input/UiHitTest.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Platform/AppEvents.h"
#include "engine/Render/MeshLibrary.h"
#include "engine/Storage/Application.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/Storage/Resources.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/SortingLayer.h"

namespace Engine {

FrameHooks& GetFrameHooks() {
    static FrameHooks hooks;
    return hooks;
}

void Step(float unscaledDelta) {
    FrameHooks& hooks = GetFrameHooks();
    Time::BeginFrame(unscaledDelta);

    // 1. Everything this frame reacts to is known before any component runs.
    if (hooks.pollPlatform)
        Guarded(hooks.pollPlatform);
    Input::BeginFrame();

    // 2. Start runs before a component's first Update, even for components created last frame.
    Lifecycle::RunStarts();

    // 3. Components in creation order.
    Lifecycle::RunUpdates();

    // 4. Routines see this frame's Update results, as they would after a yield.
    Routines::ResumeAll();

    // 5. Tweens move what Update and routines started this frame.
    Tweens::Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());

    // 6. UI clicks are sent after game logic, so a click's scene change waits for step 9.
    Guarded(EventSystem::DispatchFrame);

    // 7. Drawing sees the frame's final state.
    if (hooks.render)
        Guarded(hooks.render);

    // 8. Destroyed objects leave only now, so nothing vanishes in the middle of the frame.
    Lifecycle::FlushDestroyed();

    // 9. A scene change replaces the world once the frame is done with it.
    SceneManager::PerformPendingLoad();
}

void ResetAll() {
    // Objects first: their OnDestroy may still talk to the services reset after them.
    Lifecycle::Reset();
    AudioSystem::Reset();
    Routines::Reset();
    Tweens::Reset();
    SceneManager::Reset();
    Templates::Reset();
    Time::Reset();
    FrameActivity::Reset();
    Input::Reset();
    Screen::Reset();
    UiHitTest::Reset();
    LayerMask::Reset();
    SortingLayer::Reset();
    Random::Reset();
    InstallRandom::Reset();
    PlayerPrefs::Close();
    Resources::Reset();
    Application::Reset();
    GetFrameHooks() = {};
    AppEvents::Reset();
    MeshLibrary::Reset();
    DebugOptions::Reset();
    Logger::Reset();
}

} // namespace Engine

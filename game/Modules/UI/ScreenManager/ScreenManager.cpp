/*
 * Shows pop-up screens by type, keeping one pooled object per type for the length of a scene. Init
 * subscribes to the scene events: a load creates the screens marked for that scene in advance, and
 * an unload forgets the pool, the root canvas and the sorting state. ShowScreen fetches or creates
 * the screen, activates it, gives it a drawing slot, prepares it and reports the opening. Hiding
 * starts in BaseScreen and comes back through OnScreenHidden. The state is static and shared by
 * all these functions.
 */
#include "Modules/UI/ScreenManager/ScreenManager.h"

#include "Modules/Analytics/AnalyticsManager/AnalyticsManager.h"
#include "Modules/UI/ScreenManager/AnalyticsEventTypes.h"
#include "Modules/UI/ScreenManager/AnalyticsKeys.h"
#include "Modules/UI/ScreenManager/ScreenSortingHelper.h"
#include "Modules/UI/ScreenManager/ScreenTransition.h"
#include "Modules/UI/ScreenManager/ScreenTypeNames.h"
#include "Modules/Utility/SceneHandler/SceneHandler.h"
#include "engine/Core/Template.h"
#include "engine/Physics/Camera.h"
#include "engine/Storage/Json.h"
#include "engine/UI/Canvas.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace Modules::UI::ScreenManager {
namespace {

using Modules::Utility::SceneHandler::SceneHandler;
using Modules::Utility::SceneHandler::SceneType;

ScreenType ParseScreenType(const std::string& name) {
    // Compares without regard to case, so the asset's spelling of a name may differ from the
    // enum's in capitals.
    for (const auto& [memberName, member] : Engine::EnumNames<ScreenType>::names)
        if (Engine::Json::EqualsIgnoreCase(memberName, name))
            return member;
    throw std::runtime_error("The screen \"" + name + "\" of " + ScreenData::ASSET_NAME +
                             " is no ScreenType member");
}

// Tests for all the bits of scene, not just one: flags 5 contain scene 4, but not scene 6, whose
// bit 2 is absent. A scene with no bits would pass for any flags.
bool HasEveryFlagOf(SceneType flags, SceneType scene) {
    const auto sceneBits = static_cast<int32_t>(scene);
    return (static_cast<int32_t>(flags) & sceneBits) == sceneBits;
}

const Engine::Template& ScreenTemplate(ScreenType type) {
    const std::string path = ScreenManager::TemplatePath(type);
    if (const Engine::Template* found = Engine::Templates::TryGet(path))
        return *found;
    throw std::runtime_error("No screen template is registered at \"" + path + "\"");
}

} // namespace

void ScreenManager::Init() {
    // A second call would otherwise subscribe twice and overwrite the tokens that Reset needs to
    // unsubscribe.
    if (_isInitialized)
        return;
    _isInitialized = true;
    _sceneLoadListener = SceneHandler::OnSceneLoad().Subscribe(&OnSceneLoad);
    _sceneUnloadListener = SceneHandler::OnSceneUnload().Subscribe(&OnSceneUnload);
}

void ScreenManager::ShowScreen(ScreenType type, const BaseScreenParameters* screenParameters,
                               const std::string& custom) {
    PooledScreen& info = GetScreenInfo(type);
    // Read and marked before any callback runs: activation and preparation may show other screens or
    // leave the scene, and leaving clears the pool that holds info.
    Engine::GameObject& screen = *info.screen;
    // The exchange returns the old mark, so this is true once per created object, and also for a
    // screen that was prewarmed but not yet shown.
    const bool firstShowing = !std::exchange(info.shownBefore, true);
    auto* transition = screen.GetComponent<ScreenTransition>();
    // A screen still on its way out finishes hiding first, so it gives its drawing slot back before it
    // takes a new one.
    if (transition)
        transition->FinishExit();
    // Activation comes before PrepareOnce and Prepare, so those two run on an active object.
    screen.SetActive(true);
    if (transition)
        transition->PlayEntrance();
    ScreenSortingHelper::HandleSorting(screen);
    auto* baseScreen = screen.GetComponent<BaseScreen>();
    if (!baseScreen)
        throw std::runtime_error("The screen template \"" + TemplatePath(type) + "\" carries no BaseScreen");
    if (firstShowing)
        baseScreen->PrepareOnce();
    baseScreen->Prepare(screenParameters);
    // Reported last, so a showing that throws on the way sends no event.
    ReportOpening(type, custom);
}

void ScreenManager::OnScreenHidden(BaseScreen& screen) {
    ScreenSortingHelper::OnScreenHidden(screen.GetGameObject());
}

// Returns null when no screen is open. Of two screens with equal sorting orders the one met first
// in the pool stays, because only a greater order replaces it.
BaseScreen* ScreenManager::TopmostScreen() {
    BaseScreen* topmost = nullptr;
    int topmostOrder = 0;
    for (const auto& [type, info] : _pooledScreens) {
        Engine::GameObject* screen = info.screen.Get();
        if (!screen || !screen->IsActiveInHierarchy())
            continue;
        // A screen playing its exit is closed already for whoever asks what is on top.
        if (const auto* transition = screen->GetComponent<ScreenTransition>();
            transition && transition->IsLeaving())
            continue;
        // Every shown screen has its canvas: the sorting gave it one.
        const auto* canvas = screen->GetComponent<Engine::Canvas>();
        auto* baseScreen = screen->GetComponent<BaseScreen>();
        // The test for a null topmost lets the first candidate in whatever its order, even one
        // below the starting 0.
        if (canvas && baseScreen && (!topmost || canvas->GetSortingOrder() > topmostOrder)) {
            topmost = baseScreen;
            topmostOrder = canvas->GetSortingOrder();
        }
    }
    return topmost;
}

const ScreenData& ScreenManager::Data() {
    // Loaded on first use and kept across scenes; only Reset drops it, so a changed asset is not
    // seen before then.
    if (!_cachedData)
        _cachedData = ScreenData::Load();
    return *_cachedData;
}

std::string ScreenManager::TemplatePath(ScreenType type) {
    return SCREEN_TEMPLATE_FOLDER + Engine::EnumToString(type);
}

void ScreenManager::OnSceneLoad(SceneType sceneType) {
    // Returning here also avoids loading the screen list when there is no scene to prewarm for.
    if (sceneType == SceneType::None)
        return;
    for (const ScreenDataItem& item : Data().Items)
        if (HasEveryFlagOf(item.PrewarmScenes, sceneType))
            GetScreenInfo(ParseScreenType(item.Name)).screen->SetActive(false);
}

void ScreenManager::OnSceneUnload(SceneType) {
    // The three go together: pooled screens are children of the root, and their drawing slots
    // belong to the sorting state.
    _pooledScreens.clear();
    _screenRoot.Reset();
    ScreenSortingHelper::ResetSorting();
}

void ScreenManager::Reset() {
    // Unsubscribing must come before the tokens are cleared on the next lines. With the flag
    // lowered as well, a later Init subscribes afresh.
    SceneHandler::OnSceneLoad().Unsubscribe(_sceneLoadListener);
    SceneHandler::OnSceneUnload().Unsubscribe(_sceneUnloadListener);
    _sceneLoadListener = _sceneUnloadListener = {};
    _isInitialized = false;
    _cachedData.reset();
    OnSceneUnload(SceneType::None);
}

Engine::GameObject& ScreenManager::ScreenRoot() {
    if (!_screenRoot)
        _screenRoot = &CreateScreenRoot();
    return *_screenRoot;
}

Engine::GameObject& ScreenManager::CreateScreenRoot() {
    Engine::GameObject& root = Engine::Instantiate(Engine::Templates::Get(SCREEN_CANVAS_TEMPLATE));
    auto* canvas = root.GetComponent<Engine::Canvas>();
    if (!canvas)
        throw std::runtime_error(std::string("The \"") + SCREEN_CANVAS_TEMPLATE +
                                 "\" template carries no Canvas");
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    // The camera is taken once, when the root is created; the first screen of the next scene makes
    // a new root and so picks up that scene's main camera.
    canvas->SetWorldCamera(Engine::Camera::Main());
    canvas->SetSortingLayerId(ScreenSortingHelper::GetSortingLayerId());
    canvas->SetSortingOrder(0);
    return root;
}

ScreenManager::PooledScreen& ScreenManager::GetScreenInfo(ScreenType type) {
    // An entry counts only while its Ref still holds a screen; otherwise a new object replaces it
    // below.
    if (auto it = _pooledScreens.find(type); it != _pooledScreens.end() && it->second.screen)
        return it->second;
    // Looked up before ScreenRoot is called, so an unregistered type throws without leaving a new
    // root canvas behind.
    const Engine::Template& original = ScreenTemplate(type);
    Engine::GameObject& screen = Engine::Instantiate(original, &ScreenRoot().GetTransform());
    // Overwrites a stale entry too, and its false mark makes PrepareOnce run for the new object.
    return _pooledScreens[type] = {&screen, false};
}

void ScreenManager::ReportOpening(ScreenType type, const std::string& custom) {
    Modules::Utility::Parameters::ParameterMap parameters{
        {AnalyticsKeys::POPUP_NAME, Engine::EnumToString(type)},
        {AnalyticsKeys::POPUP_SCENE, Engine::EnumToString(SceneHandler::GetCurrentScene())},
        {AnalyticsKeys::CUSTOM, custom},
    };
    Modules::Analytics::AnalyticsManager::AnalyticsManager::SendEvent(AnalyticsEventTypes::PopupOpen,
                                                                      &parameters);
}

} // namespace Modules::UI::ScreenManager

#pragma once

#include "Modules/UI/ScreenManager/BaseScreen.h"
#include "Modules/UI/ScreenManager/BaseScreenParameters.h"
#include "Modules/UI/ScreenManager/ScreenData.h"
#include "Modules/UI/ScreenManager/ScreenType.h"
#include "Modules/Utility/SceneHandler/SceneType.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"

#include <map>
#include <optional>
#include <string>

namespace Modules::UI::ScreenManager {

// Shows pop-up screens by type: creates each from its template on first need, pools it for the rest
// of the scene under one screen canvas, stacks it above the screens already open and reports it.
class ScreenManager {
public:
    static constexpr const char* SCREEN_CANVAS_TEMPLATE = "ScreenCanvas";
    static constexpr const char* SCREEN_TEMPLATE_FOLDER = "Screens/";

    // Start-up hook before the first scene: follows the scene handler's loads and unloads; once only.
    static void Init();

    // Activates, sorts and prepares the screen (PrepareOnce on its first showing in this scene), then
    // sends "popup_open". A screen with a ScreenTransition starts its entrance when activated; one still
    // leaving is hidden first. Throws when its template is missing or carries no BaseScreen.
    static void ShowScreen(ScreenType type, const BaseScreenParameters* screenParameters = nullptr,
                           const std::string& custom = {});
    // Called by BaseScreen::HideScreen: gives the screen's drawing slot back.
    static void OnScreenHidden(BaseScreen& screen);
    // The open screen drawn above every other open one, or null when none is open; a leaving screen is not
    // open.
    static BaseScreen* TopmostScreen();

    // The "ScreenData" asset, loaded on first use.
    static const ScreenData& Data();
    // "Screens/" followed by the type's member name.
    static std::string TemplatePath(ScreenType type);

    static void Reset();

private:
    struct PooledScreen {
        Engine::Ref<Engine::GameObject> screen;
        bool shownBefore = false;
    };

    // Creates, inactive, every screen the data asset lists for all flag bits of the scene; None none.
    static void OnSceneLoad(Modules::Utility::SceneHandler::SceneType sceneType);
    // Forgets the pool, the canvas and the stacking; the engine destroys the objects with the scene.
    static void OnSceneUnload(Modules::Utility::SceneHandler::SceneType sceneType);

    static Engine::GameObject& ScreenRoot();
    static Engine::GameObject& CreateScreenRoot();
    // The pooled screen of the type, created under the screen canvas when absent or destroyed.
    static PooledScreen& GetScreenInfo(ScreenType type);
    static void ReportOpening(ScreenType type, const std::string& custom);

    static inline std::optional<ScreenData> _cachedData;
    static inline Engine::Ref<Engine::GameObject> _screenRoot;
    static inline std::map<ScreenType, PooledScreen> _pooledScreens;
    static inline bool _isInitialized = false;
    static inline Engine::ListenerId _sceneLoadListener;
    static inline Engine::ListenerId _sceneUnloadListener;
};

} // namespace Modules::UI::ScreenManager

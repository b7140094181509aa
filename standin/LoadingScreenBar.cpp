/*
 * Puts a progress bar on the loading screen and logs each report it makes. Registration hands the
 * scene builder a callback, which calls Attach with the scene's root; Attach finds the document
 * under it, adds the bar, binds it to the dot template and sets the listener that writes the log
 * line. Without an engine or a content path nothing is registered.
 */
#include "standin/LoadingScreenBar.h"

#include "app/common/AppLog.h"
#include "boot/BuiltInScenes.h"
#include "boot/SceneManager.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/SliderLoadProgress.h"
#include "ui/screens/TempSystemStatus.h"

#include <cstdio>

namespace Ruvadi::App
{

// A bar of 0.5 with the subtext Maps gives: loading: 0.500 "Maps". The fixed three decimals keep
// the lines alike, and snprintf cuts the figure to 31 characters if it is ever longer.
std::string LoadingScreenBar::Line(float bar, const std::string& subText)
{
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.3f", static_cast<double>(bar));
    return Core::Format("loading: {0} \"{1}\"", std::string(figure), subText);
}

std::shared_ptr<const Engine::ObjectTemplate> LoadingScreenBar::DotTemplate()
{
    // One template serves all bars and lives until the program ends; each instantiation still
    // creates a separate dot.
    static const auto s_dot =
        std::make_shared<const Engine::ObjectTemplate>("SystemStatusDot",
                                                       [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                       {
                                                           auto& dot = runtime.CreateObject("SystemStatusDot");
                                                           dot.AddComponent<Engine::RectTransform>();
                                                           dot.AddComponent<Engine::Image>();
                                                           dot.AddComponent<UI::Screens::TempSystemStatus>();
                                                           return dot;
                                                       });
    return s_dot;
}

Engine::GameObject* LoadingScreenBar::Attach(Engine::GameObject& sceneRoot)
{
    // The caller passes the scene's root and not the document, so the document's own root is
    // looked up below it first.
    Engine::GameObject* screen = Engine::LayoutPaths::FindObject(sceneRoot, kDocumentRoot);
    if (screen == nullptr)
    {
        AppLog().Error("loading screen: no document under {0}, so no progress bar", sceneRoot.Name());
        return nullptr;
    }
    auto& bar = screen->AddComponent<UI::Screens::SliderLoadProgress>();
    bar.Bind(*screen, DotTemplate());
    // The listener captures nothing, so it may outlive this call and the scene root.
    bar.SetSubTextListener([](float value, const std::string& subText) { AppLog().Info("{0}", Line(value, subText)); });
    return screen;
}

void LoadingScreenBar::Register(Engine::Runtime& runtime)
{
    if (runtime.App().ContentPath.empty())
        return; // no document to put it on
    // The result is dropped because Attach logs its own failure, and the loading screen then
    // simply has no bar.
    Boot::BuiltInScenes::AddContent(runtime, Boot::SceneManager::LOADING_SCREEN_NAME,
                                    [](Engine::Runtime&, Engine::Scene&, Engine::GameObject& root)
                                    { (void)Attach(root); });
}

void LoadingScreenBar::RegisterOnBoot()
{
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // Get: none, a boot without an engine
        Register(*runtime);
}

} // namespace Ruvadi::App

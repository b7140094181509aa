#pragma once
// The toast banner as the player sees it: the layout document "ui/popups/Toasts.layout" (a band across the top of
// the screen with the header and body texts and the link's button) with the toasts controller's view controls on
// its nodes, ids "toasts_controller.<node name>", and the banner's tween: a toast tweener behind the tween control
// of "toasts_tween", sliding the text group and then the button group in from above the banner and back. The
// tweener takes its timings from the toasts' configuration once the controller has loaded it
// (EvtToastsConfigLoaded). The banner starts hidden (its rect control follows "toast_rect_parent"). Main thread.
//
//     if (Engine::GameObject* banner = ToastsView::Build(runtime, canvas)) runtime.DontDestroyOnLoad(*banner);

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Screens
{

class ToastsView
{
public:
    static constexpr std::string_view kDocument = "ui/popups/Toasts.layout";
    // How far above its resting place a group waits to slide in, in reference units.
    static constexpr float kSlideDistance = 640.0f;

    // The banner built under the root, or null, logged, when the document is missing or lacks a node.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& root);
};

} // namespace Ruvadi::UI::Screens

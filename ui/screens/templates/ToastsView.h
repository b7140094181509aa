#pragma once
// The toast banner as the player sees it: the layout document "ui/popups/Toasts.layout" (a band across the top of
// the screen with the header and body texts and the link's button) with the toasts controller's view controls on
// its nodes, ids "toasts_controller.<node name>", and the banner's tween: a toast tweener behind the tween control
// of "toasts_tween", sliding the text group and then the button group in from above the banner and back. The
// tweener takes its timings from the toasts' configuration once the controller has loaded it
// (EvtToastsConfigLoaded). The banner starts hidden (its rect control follows "toast_rect_parent"). A row of the
// popup template, drawn over the other popups. Main thread.
//
//     {PopupTemplates::kPopupTemplate, ToastsView::kDocument, &ToastsView::Bind},

#include <string_view>

namespace Ruvadi::UI::Screens
{

class PopupDocument;

class ToastsView
{
public:
    static constexpr std::string_view kDocument = "ui/popups/Toasts.layout";
    // How far above its resting place a group waits to slide in, in reference units.
    static constexpr float kSlideDistance = 640.0f;

    // The banner's controls and tween on its built document; a missing node is logged and leaves the banner
    // without that part (without its groups or tween node, without the slide).
    static void Bind(PopupDocument& popup);
};

} // namespace Ruvadi::UI::Screens

#pragma once
// The view of the heroic choice's overview: its layout document (ui/map/HeroicChoice.layout) built under the map's
// canvas, over the map's modals, with a view control on each node that shows one of the controller's elements (the
// node's name is the element's id, under "HeroicChoice_Controller."): the overview panel, the place, the likes, the
// resolved texts, the reward preview and its rows. The option rows and the header over them are the choice cinematic's
// screen; the fallback picture "hc_img_location_backup" is the document's own (the place's photo covers it when it
// shows). The map's scene root registers the controls. Main thread only.
//
//     HeroicChoiceView::Build(runtime, canvas);   // after the map's modals

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::HeroicChoice
{

class HeroicChoiceView
{
public:
    static constexpr std::string_view kDocument = "ui/map/HeroicChoice.layout";
    // The choice cinematic's screen: the header over the option rows, each option's button with its shine, its
    // disabled veil and its four cost boxes (icon and quantity), and a second view of the overview's back button
    // (which, while the choice is up, cancels it), each node a view control of its element
    // ("HeroicChoice_Controller.hc_cine_overlay_choice_<i>.btn_choice", "….cost_<j>.img_cost_bg", "….hc_btn_back").
    static constexpr std::string_view kChoiceDocument = "ui/cinematics/HeroicChoiceOptions.layout";
    // The template name the cinematic's HeroicChoiceAction names as its screen.
    static constexpr std::string_view kChoiceScreen = "HeroicChoiceOptions_UI";

    // Builds the overview under the canvas and adds its controls; null (the error logged) when the document does not
    // build, and the map goes on without it.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& canvas);
    // Puts the view controls on a built choice screen (kChoiceDocument); the cinematic's action registers them.
    static void BindChoiceScreen(Engine::GameObject& root);
};

} // namespace Ruvadi::Activities::HeroicChoice

#pragma once
// The avatar collectable craft popup as a screen shows it: its document (ui/popups/AvatarCollectablePopup.layout)
// built under a node of the owning screen, with the view control of every element of the popup's controller (the
// craft page with its gear, ally and cost panels, the equip and equipped pages, the buttons) bound to
// "<parentControllerId>.<controllerId>.<node>" (the popup registers its elements under its parent), and the cost list
// building one line document (ui/popups/AvatarCollectableCostLine.layout) per cost line, whose controls take the lines'
// ids ("...cost_list.list_sub_0.cost_text"). A damaged document is logged and builds nothing. Main thread only.
//
//     AvatarCollectablePopupView::Build(runtime, overlayNode, "Char_Info_Controller",
//                                       AvatarCollectableCraftController::kControllerId);

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Avatar::UI
{

class AvatarCollectablePopupView
{
public:
    static constexpr const char* kDocument = "ui/popups/AvatarCollectablePopup.layout";
    static constexpr const char* kCostLineDocument = "ui/popups/AvatarCollectableCostLine.layout";

    // The popup's root under the parent, or null (logged) when a document does not load.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& parent,
                                     std::string_view parentControllerId, std::string_view controllerId);
};

} // namespace Ruvadi::Avatar::UI

/*
 * Builds the key panel's document and then walks fixed lists of node paths, adding the control
 * that fits each node. AddControl does this for one path: Node finds the object and logs if it is
 * absent, then the control gets an id made from the controller's id and the node's name. A missing
 * node costs only its own control, and the rest of the panel is still built. The paths must follow
 * the layout document.
 */
#include "standin/KeyPanelView.h"

#include "app/common/AppLog.h"
#include "boot/BuiltInScenes.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/KeyScreenController.h"

#include <string>

namespace Ruvadi::App
{
namespace
{

namespace Controls = UI::Controls;

// The controller's id, a dot and the name, so "btn_go" would give the id followed by ".btn_go".
std::string ElementId(std::string_view name)
{
    return std::string(UI::Screens::KeyScreenController::kId) + "." + std::string(name);
}

// The node at the path below the panel, or null with an error naming it.
Engine::GameObject* Node(Engine::GameObject& panel, std::string_view path)
{
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(panel, path);
    if (node == nullptr)
        AppLog().Error("key panel: the document has no node {0}", path);
    return node;
}

// The node's name is the element's id within the controller.
template <typename Control> Control* AddControl(Engine::GameObject& panel, std::string_view path)
{
    // Null is passed on to the caller, which must check before using the control; Node has already
    // logged the path.
    Engine::GameObject* node = Node(panel, path);
    if (node == nullptr)
        return nullptr;
    auto& control = node->AddComponent<Control>();
    // The id uses only the node's own name and not its path. Moving a node in the layout therefore
    // changes the path here but not the id, while renaming it changes both.
    control.SetId(ElementId(node->Name()));
    return &control;
}

} // namespace

Engine::GameObject* KeyPanelView::Build(Engine::Runtime& runtime, Engine::GameObject& canvas)
{
    Engine::GameObject* panel = Boot::BuiltInScenes::BuildDocument(runtime, canvas, kDocument);
    if (panel == nullptr)
        return nullptr;
    for (const char* rect : {"rect_main", "rect_main/Panel/rect_keys_full", "rect_main/Panel/rect_keys_almost_full",
                             "KeyBadge/map_keys_available_rect", "KeyBadge/map_keys_unavailable_rect"})
        AddControl<Controls::RectUIControl>(*panel, rect);
    for (const char* text : {"KeyBadge/KeyCount/txt_key_count", "rect_main/Panel/Held/Figure/txt_key_current",
                             "rect_main/Panel/Held/Figure/txt_key_capacity", "rect_main/Panel/Timer/txt_timer"})
        AddControl<Controls::BasicTextUIControl>(*panel, text);
    // The warning is a text key with the room left as its one number: a rider resolves it.
    if (Engine::GameObject* warning = Node(*panel, "rect_main/Panel/rect_keys_almost_full/txt_keys_almost_full"))
        warning->AddComponent<UI::Framework::Text::TextRider>();
    // The same node carries the rider and a text control: the rider is for the text, the control
    // makes the node reachable by its element id like the other texts.
    AddControl<Controls::BasicTextUIControl>(*panel, "rect_main/Panel/rect_keys_almost_full/txt_keys_almost_full");
    // Each button is given the image on its own node as its target graphic. A button whose node is
    // missing is skipped.
    for (const char* button : {"rect_main/Panel/btn_collect", "rect_main/Panel/btn_briefcases",
                               "rect_main/Panel/btn_store", "rect_main/Panel/btn_back"})
        if (auto* control = AddControl<Controls::BasicButtonUIControl>(*panel, button))
            control->SetTargetGraphic(control->Owner().GetComponent<Engine::Image>());
    // Returned even when some nodes were missing, so a non-null result means that the document was
    // built, not that every control is there.
    return panel;
}

} // namespace Ruvadi::App

/*
 * Builds the craft popup from its layout document and puts view controls on its nodes. Build loads
 * and instantiates the document, then a Binder resolves one node path after another and gives each
 * new control an id under a common prefix. The cost list gets a second document as its line
 * template, bound the same way but without a prefix. Only a failure of the main document stops the
 * build; a missing node or line template is logged and the rest is still built.
 */
#include "avatar/ui/AvatarCollectablePopupView.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/framework/text/TextRider.h"

#include <memory>
#include <string>
#include <type_traits>

namespace Ruvadi::Avatar::UI
{
namespace
{

namespace Controls = Ruvadi::UI::Controls;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.avatar_collectable_popup_view", Core::LogLevel::Error);
    return s_log;
}

// Binds view controls of one document to "<prefix><element>"; a missing node is logged and left out.
class Binder
{
public:
    Binder(Engine::GameObject& root, std::string_view document, std::string prefix)
        : m_root(root), m_document(document), m_prefix(std::move(prefix))
    {
    }

    // The path locates the node in the layout, while the element alone goes into the id, so a node
    // can move within the document without its id changing. With the prefix "P.C.", the path
    // "rect_costume_craft/btn_craft_costume" and the element "btn_craft_costume" give
    // "P.C.btn_craft_costume". The result is null when the path finds nothing, so a caller that
    // uses the control must test it first.
    template <typename Control> Control* Add(std::string_view path, std::string_view element) const
    {
        std::string error;
        Engine::GameObject* node = Engine::LayoutPaths::FindObject(m_root, path, &error);
        if (node == nullptr)
        {
            Log().Error("popup {0}: {1}", m_document, error);
            return nullptr;
        }
        auto& control = node->AddComponent<Control>();
        control.SetId(m_prefix + std::string(element));
        // A button takes the Image on its own node as its target graphic; this is null when the
        // node carries none.
        if constexpr (std::is_same_v<Control, Controls::BasicButtonUIControl>)
            control.SetTargetGraphic(node->GetComponent<Engine::Image>());
        // The control is the node's image from now on: it draws the picture it is given with the document's
        // colour and aspect, and the document's own image (no picture) would draw a blank box under it.
        if constexpr (std::is_same_v<Control, Controls::BasicImageUIControl>)
            control.TakeOverAuthoredImage();
        return &control;
    }

private:
    Engine::GameObject& m_root;
    // A view, not a copy: the text must outlive the binder, which holds for the two constant
    // document names passed in here.
    std::string_view m_document;
    std::string m_prefix;
};

// The ids set here stay bare, such as "cost_text", because one template serves every line and the
// list's own id and line prefix tell the lines apart. Returns null, after logging, when the line
// document does not load.
std::shared_ptr<const Engine::ObjectTemplate> CostLineTemplate(Engine::Runtime& runtime)
{
    std::string error;
    auto made = Engine::LayoutContent::Bound(
        runtime, AvatarCollectablePopupView::kCostLineDocument,
        [](Engine::GameObject& line)
        {
            const Binder bind(line, AvatarCollectablePopupView::kCostLineDocument, std::string());
            // The line's root is already at hand, so its control is added directly instead of
            // through a path lookup.
            line.AddComponent<Controls::RectUIControl>().SetId("cost_rect");
            bind.Add<Controls::BasicImageUIControl>("cost_icon", "cost_icon");
            bind.Add<Controls::BasicImageUIControl>("cost_icon/icon_veil", "icon_veil");
            bind.Add<Controls::BasicTextUIControl>("cost_text", "cost_text");
        },
        &error);
    if (made == nullptr)
        Log().Error("{0}: the cost list shows no lines", error);
    return made;
}

} // namespace

Engine::GameObject* AvatarCollectablePopupView::Build(Engine::Runtime& runtime, Engine::GameObject& parent,
                                                      std::string_view parentControllerId,
                                                      std::string_view controllerId)
{
    std::string error;
    const auto document = Engine::LayoutContent::Load(runtime, kDocument, &error);
    if (document == nullptr)
    {
        Log().Error("{0}: the craft popup is not shown", error);
        return nullptr;
    }
    // From here on the popup exists under the parent, so later lookup failures leave out single
    // controls but still return the root.
    Engine::GameObject& root = document->Instantiate(runtime, &parent.GetTransform());
    const Binder bind(root, kDocument, std::string(parentControllerId) + "." + std::string(controllerId) + ".");
    const std::string craft = "rect_costume_craft/";
    for (const char* page : {"rect_costume_craft", "rect_costume_equip", "rect_costume_equipped"})
    {
        bind.Add<Controls::RectUIControl>(page, page);
        // The three close buttons have different paths but share one element name, so all of them
        // end up with the same id.
        bind.Add<Controls::BasicButtonUIControl>(std::string(page) + "/btn_close_overlay", "btn_close_overlay");
    }
    bind.Add<Controls::BasicImageUIControl>(craft + "img_costume", "img_costume");
    bind.Add<Controls::BasicImageUIControl>(craft + "img_costume/costume_crafted", "costume_crafted");
    // The name and the gear slot arrive as text keys: their riders come before their controls, which look for them.
    for (const char* keyed : {"txt_costume_craft_name", "gear_slot_text"})
        if (Engine::GameObject* node = Engine::LayoutPaths::FindObject(root, craft + keyed);
            node != nullptr && node->GetComponent<Ruvadi::UI::Framework::Text::TextRider>() == nullptr)
            node->AddComponent<Ruvadi::UI::Framework::Text::TextRider>();
    for (const char* text : {"txt_costume_craft_name", "gear_slot_text", "level_up_prompt"})
        bind.Add<Controls::BasicTextUIControl>(craft + text, text);
    bind.Add<Controls::RectUIControl>(craft + "gear_effect_rect", "gear_effect_rect");
    for (const char* stat : {"gear_on_collect1", "gear_on_collect2", "gear_on_collect3"})
        bind.Add<Controls::BasicTextUIControl>(craft + "gear_effect_rect/" + stat, stat);
    bind.Add<Controls::RectUIControl>(craft + "costume_craft_ally_info", "costume_craft_ally_info");
    bind.Add<Controls::BasicImageUIControl>(craft + "costume_craft_ally_info/ally_icon", "ally_icon");
    bind.Add<Controls::BasicTextUIControl>(craft + "costume_craft_ally_info/gear_level_req", "gear_level_req");
    bind.Add<Controls::RectUIControl>(craft + "rect_craft_cost", "rect_craft_cost");
    bind.Add<Controls::BasicTextUIControl>(craft + "rect_craft_cost/costume_craft_materials_req",
                                           "costume_craft_materials_req");
    // The list is the one control that needs further setup, hence the null test. Its own rect
    // serves as the content that holds the lines.
    if (auto* list = bind.Add<Controls::NonScrollingListUIControl>(craft + "rect_craft_cost/cost_list", "cost_list"))
    {
        list->SetSubControllerPrefix("list_sub_");
        list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
        list->SetLayoutItem(CostLineTemplate(runtime));
    }
    bind.Add<Controls::BasicButtonUIControl>(craft + "btn_craft_costume", "btn_craft_costume");
    bind.Add<Controls::BasicButtonUIControl>("rect_costume_equip/btn_costume_equip", "btn_costume_equip");
    return &root;
}

} // namespace Ruvadi::Avatar::UI

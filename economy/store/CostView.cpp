/*
 * Walks one placed cost part and attaches a view control to each node it names, first the two cost
 * rows and then the quantity stepper. Every node is reached by its path in the document and
 * registered under the controller id with an element id built from the cost view id. The pass
 * keeps no state of its own, so several parts can be bound for one controller as long as their
 * cost view ids differ.
 */
#include "economy/store/CostView.h"

#include "engine/GameObject.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <string>

namespace Ruvadi::Economy::Store
{

void CostView::Bind(const UI::Screens::PopupDocument& document, std::string_view path, std::string_view controllerId,
                    std::string_view costViewId)
{
    namespace Controls = UI::Controls;
    // The part's own root is the empty path: its nodes are named from it.
    const std::string root = path.empty() ? std::string() : std::string(path) + "/";
    // With the cost view id "tier_0", the name "store_slot_cost_text_1" becomes
    // "tier_0.store_slot_cost_text_1".
    const auto element = [&](const std::string& name)
    {
        return std::string(costViewId) + "." + name;
    };
    // The suffix is a std::string so that the literals below can be joined to it with +. For the
    // path "shop/cost" and "2" the row is "shop/cost/store_slot_cost_parent_2".
    for (const std::string n : {"1", "2"})
    {
        const std::string row = root + "store_slot_cost_parent_" + n;
        document.Add<Controls::RectUIControl>(row, controllerId, element("store_slot_cost_parent_" + n));
        // The picture takes over the document's image, so no second rectangle is drawn under it.
        if (auto* icon = document.Add<Controls::BasicImageUIControl>(row + "/store_slot_cost_icon_" + n, controllerId,
                                                                     element("store_slot_cost_icon_" + n)))
            icon->TakeOverAuthoredImage();
        // The item's name arrives as its name key: a rider shows its text.
        const std::string name = row + "/Texts/store_slot_cost_name_text_" + n;
        // A rider already on the node is kept, so binding the same part again adds no second one;
        // a missing node is passed over here.
        if (Engine::GameObject* node = document.Node(name);
            node != nullptr && node->GetComponent<UI::Framework::Text::TextRider>() == nullptr)
            node->AddComponent<UI::Framework::Text::TextRider>();
        document.Add<Controls::BasicTextUIControl>(name, controllerId, element("store_slot_cost_name_text_" + n));
        document.Add<Controls::BasicTextUIControl>(row + "/Texts/store_slot_owned_cost_text_" + n, controllerId,
                                                   element("store_slot_owned_cost_text_" + n));
        // The price sits directly under the row, unlike the name and the owned amount, which sit
        // under "Texts".
        document.Add<Controls::BasicTextUIControl>(row + "/store_slot_cost_text_" + n, controllerId,
                                                   element("store_slot_cost_text_" + n));
    }
    const std::string stepper = root + "store_quantity_rect";
    document.Add<Controls::RectUIControl>(stepper, controllerId, element("store_quantity_rect"));
    document.Add<Controls::BasicTextUIControl>(stepper + "/store_quantity_label_txt", controllerId,
                                               element("store_quantity_label_txt"));
    document.Add<Controls::BasicTextUIControl>(stepper + "/store_quantity_amount_txt", controllerId,
                                               element("store_quantity_amount_txt"));
    document.AddButton(stepper + "/store_quantity_decrease_btn", controllerId, element("store_quantity_decrease_btn"));
    document.AddButton(stepper + "/store_quantity_increase_btn", controllerId, element("store_quantity_increase_btn"));
}

} // namespace Ruvadi::Economy::Store

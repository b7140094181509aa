/*
 * Attaches view controls to the vault overflow popup's layout and lists the vault's popup
 * templates. Bind follows fixed node paths under the panel and files each control under the
 * controller's id and an element name, so the paths must match the layout and the names must match
 * what the controller looks up. VaultPopupRows hands out the constant row table, whose function
 * pointers lead back to Bind.
 */
#include "economy/vault/VaultOverflowPopupView.h"

#include "economy/vault/AuthoredImage.h"
#include "economy/vault/ConsumablesView.h"
#include "economy/vault/VaultOverflowPopupController.h"
#include "engine/GameObject.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/framework/text/TextRider.h"

#include <array>
#include <string>
#include <string_view>

namespace Ruvadi::Economy::Vault
{
namespace
{

namespace Controls = UI::Controls;
using UI::Screens::PopupDocument;
using UI::Screens::PopupTemplates;
constexpr const char* kId = VaultOverflowPopupController::kId;
constexpr const char* kPanel = "vop_rect_parent/Panel";

// A row joins a template name, a layout document and the function that binds it; the last two must
// belong to the same popup.
const std::array<PopupTemplates::Row, 2> kRows{{
    {PopupTemplates::kPopupTemplate, ConsumablesView::kDocument, &ConsumablesView::Bind},
    {PopupTemplates::kPopupTemplate, VaultOverflowPopupView::kDocument, &VaultOverflowPopupView::Bind},
}};

} // namespace

void VaultOverflowPopupView::Bind(PopupDocument& popup)
{
    const std::string panel = kPanel;
    popup.Add<Controls::RectUIControl>("vop_rect_parent", kId, "vop_rect_parent");
    for (const char* rect :
         {"vop_rect_parent_direct_purchase", "vop_inv_item_rect", "vop_inbox_expansion_button_layout_rect",
          "vop_inbox_button_layout_rect", "vop_expansion_button_layout_rect"})
        popup.Add<Controls::RectUIControl>(panel + "/" + rect, kId, rect);
    for (const char* text :
         {"vop_title_text", "desc_text", "vop_quantity_text", "vop_expansion_desc_text", "vop_cost_quantity_text"})
    {
        // A missing node skips the rider alone: Add below still runs with the same path.
        if (Engine::GameObject* node = popup.Node(panel + "/" + text))
        {
            auto& rider = node->AddComponent<UI::Framework::Text::TextRider>();
            // text is a const char*, so the string_view makes this compare characters; a plain ==
            // would compare pointers.
            if (std::string_view(text) == "vop_expansion_desc_text")
                rider.InitialKey = kExpansionDescKey;
        }
        popup.Add<Controls::BasicTextUIControl>(panel + "/" + text, kId, text);
    }
    popup.Add<Controls::BasicTextUIControl>(panel + "/vop_inv_item_rect/vop_cost_inv_quantity_text", kId,
                                            "vop_cost_inv_quantity_text");
    // The icon takes over the document's image, so no plain rectangle is drawn under the cost item's picture.
    (void)AddAuthoredImage(popup, panel + "/vop_inv_item_rect/vop_cost_icon", kId, "vop_cost_icon");
    // Each button row carries its own copies of the buttons it shows; the copies share their element.
    for (const char* row : {"vop_inbox_expansion_button_layout_rect", "vop_inbox_button_layout_rect"})
        popup.AddButton(panel + "/" + row + "/vop_inbox_btn", kId, "vop_inbox_btn");
    // With the loop above, the first row ends up with both buttons and the other two rows with one
    // each: four nodes for two element names.
    for (const char* row : {"vop_inbox_expansion_button_layout_rect", "vop_expansion_button_layout_rect"})
        popup.AddButton(panel + "/" + row + "/vop_expand_btn", kId, "vop_expand_btn");
    popup.AddButton(panel + "/Buttons/vop_close_btn", kId, "vop_close_btn");
}

std::span<const PopupTemplates::Row> VaultPopupRows()
{
    // The span points into kRows, which has static storage, so it stays valid after the call.
    return kRows;
}

} // namespace Ruvadi::Economy::Vault

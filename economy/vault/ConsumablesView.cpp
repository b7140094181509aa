/*
 * Turns the popup's layout document into a working view: Bind goes through fixed node paths, adds
 * controls there and gives them the ids under which ConsumablesController addresses its elements.
 * The item list gets a second document as its tile template, whose controls carry bare element
 * names until the list builds tiles from it. Rows hands out the table row that ties the popup
 * template, the document and Bind together for registration.
 */
#include "economy/vault/ConsumablesView.h"

#include "core/LogGroup.h"
#include "economy/vault/AuthoredImage.h"
#include "economy/vault/ConsumablesController.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/CountDownTimerUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/SliderUIControl.h"
#include "ui/framework/text/TextRider.h"

#include <array>
#include <memory>
#include <string>

namespace Ruvadi::Economy::Vault
{
namespace
{

namespace Controls = UI::Controls;
using UI::Screens::PopupDocument;
using UI::Screens::PopupTemplates;
constexpr const char* kId = ConsumablesController::kId;
constexpr const char* kPanel = "popup_rect/Panel";

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.consumables_view", Core::LogLevel::Error);
    return s_log;
}

// One row pairs the popup template with this document and its Bind. The array has static storage,
// so the span that Rows returns stays valid after the call.
constexpr std::array<PopupTemplates::Row, 1> kRows{{
    {PopupTemplates::kPopupTemplate, ConsumablesView::kDocument, &ConsumablesView::Bind},
}};

// One tile: its document with the controls named by element only; the list gives them the tile's ids.
std::shared_ptr<const Engine::ObjectTemplate> TileTemplate(Engine::Runtime& runtime)
{
    std::string error;
    auto made = Engine::LayoutContent::Bound(
        runtime, ConsumablesView::kTileDocument,
        [](Engine::GameObject& tile)
        {
            const PopupDocument tileDocument(tile, ConsumablesView::kTileDocument);
            const auto named = [](auto* control, const char* element)
            {
                // A null control is passed over, and the remaining elements are still named.
                if (control != nullptr)
                    control->SetId(element);
            };
            named(AddAuthoredImage(tileDocument, "icon", "", ""), "icon");
            // The reward tile's quantity badge is an image element.
            named(AddAuthoredImage(tileDocument, "quantity_parent", "", ""), "quantity_parent");
            // The tile's texts arrive as text keys (the item's name and effect, the quantity's format): a rider
            // beside each display shows the key's text.
            const auto text = [&](const std::string& path, const char* element)
            {
                // The rider goes only on a node that exists, while the text control is requested
                // for the path either way; named copes with a null answer.
                if (Engine::GameObject* node = tileDocument.Node(path))
                    node->AddComponent<UI::Framework::Text::TextRider>();
                named(tileDocument.Add<Controls::BasicTextUIControl>(path, "", ""), element);
            };
            text("quantity_parent/quantity_text", "quantity_text");
            text("Texts/label", "label");
            text("Texts/effect_text", "effect_text");
            named(tileDocument.Add<Controls::RectUIControl>("rect_active", "", ""), "rect_active");
            named(AddAuthoredImage(tileDocument, "button_blocker", "", ""), "button_blocker");
            // The button sits on the tile's root and takes the root's own image as its target
            // graphic, not that of a child element.
            auto& button = tile.AddComponent<Controls::BasicButtonUIControl>();
            button.SetTargetGraphic(tile.GetComponent<Engine::Image>());
            named(&button, "item_button");
        },
        &error);
    // A null template is logged and still returned, so the rest of the popup is bound and only the
    // tiles are absent.
    if (made == nullptr)
        Log().Error("{0}: the consumables list shows no tiles", error);
    return made;
}

// Builds a bar on an authored node: the engine slider with its fill, then the UI control that
// carries the id. A missing node means no bar, and Bind carries on with the next element.
void AddSlider(const PopupDocument& popup, const std::string& path, const char* element)
{
    Engine::GameObject* node = popup.Node(path);
    if (node == nullptr)
        return;
    auto& slider = node->AddComponent<Engine::Slider>();
    // The fill is looked up relative to the slider's node, so the document must keep the child
    // path FillArea/Fill under both bars.
    slider.SetFillRect(Engine::LayoutPaths::Find<Engine::RectTransform>(*node, "FillArea/Fill"));
    node->AddComponent<Controls::SliderUIControl>().SetId(PopupDocument::ElementId(kId, element));
}

} // namespace

std::span<const PopupTemplates::Row> ConsumablesView::Rows()
{
    return kRows;
}

void ConsumablesView::Bind(PopupDocument& popup)
{
    // The paths below grow from the panel; the health bar, for example, is found at
    // popup_rect/Panel/Health/health_slider.
    const std::string panel = kPanel;
    popup.Add<Controls::RectUIControl>("popup_rect", kId, "popup_rect");
    popup.Add<Controls::BasicTextUIControl>(panel + "/title_text", kId, "title_text");
    const std::string away = panel + "/away_mission_rect";
    popup.Add<Controls::RectUIControl>(away, kId, "away_mission_rect");
    AddAuthoredImage(popup, away + "/location_img", kId, "location_img");
    popup.Add<Controls::CountDownTimerUIControl>(away + "/awaymission_timer_cdt", kId, "awaymission_timer_cdt");
    // The bars' section is the document's own, shown in every mode: the controller never switches the element
    // "upgrades_char_health_rect", and it fills neither "health_txt" nor "shields_txt", so the labels are authored.
    const std::string health = panel + "/Health";
    AddSlider(popup, health + "/health_slider", "health_slider");
    AddSlider(popup, health + "/shields_slider", "shields_slider");
    if (auto* list = popup.Add<Controls::NonScrollingListUIControl>(panel + "/consumables_list", kId,
                                                                    ConsumablesController::_consumablesListId))
    {
        // The prefix must agree with the controller's _consumablesSubControllersId: the icon of
        // tile 2 is addressed as consumables_list.item_2.icon, and a different prefix here would
        // part the tiles' controls from their elements.
        list->SetSubControllerPrefix("item_");
        list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
        list->SetLayoutItem(TileTemplate(popup.Root().GetRuntime()));
    }
    popup.AddButton(panel + "/Buttons/store_btn", kId, "store_btn");
    popup.AddButton(panel + "/Buttons/cop_close_btn", kId, "cop_close_btn");
}

} // namespace Ruvadi::Economy::Vault

/*
 * Binds the store scene's authored document to named controls, so that the store controller and
 * its sub-controllers can reach the nodes by element id. Build works from the outside in: header
 * and currency list, then the two tabs with their pages, then the busy indicator and the popups.
 * Lists get row templates instead of finished rows; the slot template is nested in the location
 * template, which both tabs share. Paths follow the document's node tree while ids follow the
 * controllers' naming, so a renamed node touches the first argument of a binding and a renamed
 * element the second.
 */
#include "economy/store/StoreScreenView.h"

#include "core/LogGroup.h"
#include "economy/store/StoreController.h"
#include "economy/store/StoreLoadingBar.h"
#include "economy/store/StoreSlotLocationSubController.h"
#include "economy/store/StoreTabSubController.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/CountDownTimerUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/templates/PopupTemplates.h"
#include "ui/screens/templates/ScreenBinder.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Economy::Store
{
namespace
{

namespace Controls = UI::Controls;
using UI::Screens::PopupDocument;
using Binder = UI::Screens::ScreenBinder;
// Taken from the controller instead of being spelled again, so the id the controls are bound under
// cannot drift from the controller's own.
constexpr const char* kId = StoreController::kId;

const Core::LogGroup& Log()
{
    // Created on the first call; the same group then serves the screen binder's row templates for
    // as long as the program runs.
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.store_screen_view", Core::LogLevel::Error);
    return s_log;
}

// A row: its document with the controls bind adds, named by element alone.
std::shared_ptr<const Engine::ObjectTemplate> RowTemplate(Engine::Runtime& runtime, const char* key,
                                                          std::function<void(const Binder&)> bind)
{
    return Binder::RowTemplate(runtime, key, std::move(bind), Log());
}

// A picture control over the document's own image, which it takes over: the authored colour and sprite stand
// until the screen sets its own, and no second rectangle is drawn under the picture.
void Picture(const Binder& binder, const std::string& path, const std::string& element)
{
    // No control comes back when the document has no such node, so the result is tested before the
    // image is taken over.
    if (auto* image = binder.Add<Controls::BasicImageUIControl>(path, element))
        image->TakeOverAuthoredImage();
}

// Binds one slot row. Paths start at the slot document's root and spell out the nesting, while the
// element is the last name alone, because the list puts its own prefix before it:
// "quantity_parent/quantity_text" is bound as "quantity_text".
void BindSlot(const Binder& slot)
{
    (void)slot.Add<Controls::RectUIControl>("item_frame", "item_frame");
    (void)slot.Add<Controls::RectUIControl>("blueprint_frame", "blueprint_frame");
    Picture(slot, "icon", "icon");
    slot.Text("label", "label");
    // This node is both a picture and the parent of the quantity text bound next, so the text's
    // path runs through it.
    Picture(slot, "quantity_parent", "quantity_parent");
    slot.Text("quantity_parent/quantity_text", "quantity_text");
    slot.Text("store_slot_availability_label", "store_slot_availability_label");
    (void)slot.Add<Controls::RectUIControl>("store_slot_cost_parent_1", "store_slot_cost_parent_1");
    Picture(slot, "store_slot_cost_parent_1/store_slot_cost_icon_1", "store_slot_cost_icon_1");
    slot.Text("store_slot_cost_parent_1/store_slot_cost_text_1", "store_slot_cost_text_1");
    slot.Text("store_slot_cost_override_text", "store_slot_cost_override_text");
    slot.Button("slot_purchase_button", "slot_purchase_button");
    (void)slot.Add<Controls::RectUIControl>("store_slot_unavailable_filter", "store_slot_unavailable_filter");
}

// Binds both popups on the screen itself, not as rows, so no list supplies a prefix and each id is
// written out in full. The prefixes must equal the kId of the two popup classes in StorePopups.h;
// they are literals here, so a change there has to be repeated here.
void BindPopups(const Binder& screen)
{
    const std::string confirm = "store_confirmation_parent";
    const std::string panel = confirm + "/Panel";
    // Puts the confirmation popup's id before an element: "store_confirmation_btn" becomes
    // "confirm_popup.store_confirmation_btn".
    const auto id = [](const std::string& element)
    {
        return std::string("confirm_popup.") + element;
    };
    (void)screen.Add<Controls::RectUIControl>(confirm, id("store_confirmation_parent"));
    screen.Text(panel + "/store_confirmation_header", id("store_confirmation_header"));
    screen.Text(panel + "/store_confirmation_body", id("store_confirmation_body"));
    // The reward item's nodes carry their full dotted id as the node name in the document. The
    // dots belong to the name and only the slash separates levels, which is why the quantity
    // text's path below repeats the prefix on both levels.
    Picture(screen, panel + "/Item/confirm_popup.reward_item.icon", "confirm_popup.reward_item.icon");
    screen.Text(panel + "/Item/confirm_popup.reward_item.label", "confirm_popup.reward_item.label");
    Picture(screen, panel + "/Item/confirm_popup.reward_item.quantity_parent",
            "confirm_popup.reward_item.quantity_parent");
    screen.Text(panel + "/Item/confirm_popup.reward_item.quantity_parent/confirm_popup.reward_item.quantity_text",
                "confirm_popup.reward_item.quantity_text");
    // The cost view sits inside the popup, so its elements take two prefixes:
    // "store_quantity_rect" becomes "confirm_popup.simple_cost.store_quantity_rect". The part
    // after the last dot has to match the names that StoreSimpleCostSubController's constructor
    // uses.
    const auto cost = [](const std::string& element)
    {
        return std::string("confirm_popup.simple_cost.") + element;
    };
    // The suffix _1 is the cost view's slot 0, since its element names count from 1.
    const std::string row = panel + "/Cost/store_slot_cost_parent_1";
    (void)screen.Add<Controls::RectUIControl>(row, cost("store_slot_cost_parent_1"));
    Picture(screen, row + "/store_slot_cost_icon_1", cost("store_slot_cost_icon_1"));
    screen.Text(row + "/store_slot_cost_text_1", cost("store_slot_cost_text_1"));
    screen.Text(row + "/store_slot_owned_cost_text_1", cost("store_slot_owned_cost_text_1"));
    // The stepper's rectangle is a control of its own because the cost view shows and hides it as
    // a whole, apart from the price row.
    const std::string stepper = panel + "/store_quantity_rect";
    (void)screen.Add<Controls::RectUIControl>(stepper, cost("store_quantity_rect"));
    screen.Text(stepper + "/store_quantity_label_txt", cost("store_quantity_label_txt"));
    screen.Text(stepper + "/store_quantity_amount_txt", cost("store_quantity_amount_txt"));
    screen.Button(stepper + "/store_quantity_decrease_btn", cost("store_quantity_decrease_btn"));
    screen.Button(stepper + "/store_quantity_increase_btn", cost("store_quantity_increase_btn"));
    screen.Button(panel + "/Buttons/store_confirmation_exit", id("store_confirmation_exit"));
    screen.Button(panel + "/Buttons/store_confirmation_btn", id("store_confirmation_btn"));
    // The caption is a separate text control below the button's node, so the button and its label
    // are reached by different ids.
    screen.Text(panel + "/Buttons/store_confirmation_btn/store_confirmation_btn_txt", id("store_confirmation_btn_txt"));

    // The info popup's root node has a general name in the document; only the element id ties it
    // to "info_popup".
    const std::string info = "popup_parent";
    const auto infoId = [](const std::string& element)
    {
        return std::string("info_popup.") + element;
    };
    (void)screen.Add<Controls::RectUIControl>(info, infoId("popup_parent"));
    screen.Text(info + "/Panel/popup_header", infoId("popup_header"));
    screen.Text(info + "/Panel/popup_body", infoId("popup_body"));
    screen.Button(info + "/Panel/popup_exit", infoId("popup_exit"));
}

} // namespace

// Adds controls to the document that is passed in and returns that same object. The row templates
// have to be made before the lists that take them.
Engine::GameObject* StoreScreenView::Build(Engine::Runtime& runtime, Engine::GameObject& document)
{
    const PopupDocument document_(document, kDocument);
    const Binder screen(document_, kId);
    // Elements of the screen itself carry no popup, tab or row prefix.
    screen.Button("Content/Header/store_back_button", "store_back_button");
    (void)screen.List("Content/Header/store_header_currency_list", StoreController::kHeaderCurrencyList,
                      StoreController::kHeaderCurrencyPrefix,
                      RowTemplate(runtime, kCurrencyDocument,
                                  [](const Binder& row)
                                  {
                                      Picture(row, "store_header_item_currency_image",
                                              "store_header_item_currency_image");
                                      row.Text("store_header_item_currency_label", "store_header_item_currency_label");
                                  }));
    // Made once and shared by the slot list of every location, whichever tab the location is on.
    const auto slotRow = RowTemplate(runtime, kSlotDocument, &BindSlot);
    // The binding holds slotRow by value, so the slot template lives as long as the location
    // template that needs it.
    const auto locationRow = RowTemplate(
        runtime, kLocationDocument,
        [slotRow](const Binder& row)
        {
            row.Text("Top/store_slots_location_header", "store_slots_location_header");
            row.Button("Top/location_info_button", "location_info_button");
            row.Text("Timer/location_reset_timer_label", "location_reset_timer_label");
            (void)row.Add<Controls::CountDownTimerUIControl>("Timer/location_timer_cdt", "location_timer_cdt");
            (void)row.List("store_slots_list", StoreSlotLocationSubController::kSlotListElement,
                           StoreSlotLocationSubController::kSlotPrefix, slotRow);
        });
    // Both tabs have the same structure and differ only in the prefix. For "core_tab" the button's
    // path is "Content/Tabs/core_tab.tab_button", its element "core_tab.tab_button" and its page
    // "core_tab.rect_parent". A further tab needs its nodes in the document under the same
    // pattern.
    for (const std::string tab : {"core_tab", "old_tab"})
    {
        const std::string button = "Content/Tabs/" + tab + ".tab_button";
        screen.Button(button, tab + ".tab_button");
        // The tab's pictures take over the document's own, so an unpopulated screen shows the authored colours.
        for (const std::string part : {".tab_image", ".tab_liner"})
            if (auto* image = screen.Add<Controls::BasicImageUIControl>(button + "/" + tab + part, tab + part))
                image->TakeOverAuthoredImage();
        screen.Text(button + "/" + tab + ".tab_text", tab + ".tab_text");
        const std::string page = "Content/Pages/" + tab + ".rect_parent";
        (void)screen.Add<Controls::RectUIControl>(page, tab + ".rect_parent");
        (void)screen.List(page + "/" + tab + "." + StoreTabSubController::kLocationListElement,
                          tab + "." + StoreTabSubController::kLocationListElement,
                          StoreTabSubController::kLocationPrefix, locationRow);
    }
    (void)screen.Add<Controls::BasicImageUIControl>("store_loading_parent", "store_loading_parent");
    // The busy indicator's bar fills each time the indicator shows.
    auto* busy = document_.Node("store_loading_parent");
    // The bar is looked up only below an existing indicator, so a bar that was found also proves
    // that busy is not null, and the next test can check the bar alone.
    auto* bar = busy != nullptr ? document_.Node("store_loading_parent/Bar") : nullptr;
    if (bar != nullptr)
        busy->AddComponent<StoreLoadingBar>().Bar = Engine::MakeWeakRef(bar->GetComponent<Engine::Image>());
    BindPopups(screen);
    return &document;
}

} // namespace Ruvadi::Economy::Store

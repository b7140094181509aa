/*
 * Turns the missions document into a working screen by adding a UI control to each named node and
 * giving it the id its controller uses. Build handles the header, tabs and daily list, then hands
 * over to BuildDetails, which ends with the hero picker, and to BuildAwayList. Repeated items are
 * not built here: each list gets a row template whose binder adds the controls when a row is made.
 * Failures are logged where they happen and folded into a flag, so one pass reports many missing
 * nodes. Only the missing daily list or its row ends Build early.
 */
#include "standin/MissionsView.h"

#include "app/common/AppLog.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "progression/missions/AwayMissionDetailsController.h"
#include "progression/missions/DailyMissionScreenController.h"
#include "progression/missions/DailyMissionSlotSubController.h"
#include "progression/missions/MissionScreenController.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/CountDownTimerUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/PrefabLoaderUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/RowControls.h"
#include "ui/framework/text/TextRider.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::App
{
namespace
{

namespace Controls = UI::Controls;
using Missions = Progression::Missions::MissionScreenController;
using Daily = Progression::Missions::DailyMissionScreenController;
using Row = Progression::Missions::DailyMissionSlotSubController;
using Details = Progression::Missions::AwayMissionDetailsController;

// Adds a control to the node at path below root, where "." means root itself. A missing node is
// logged and gives null, which callers fold into their own success flag. The id is used exactly as
// given; callers here pass it as the controller id, a dot and the element name.
template <typename Control> Control* AddControl(Engine::GameObject& root, const std::string& path, std::string id)
{
    Engine::GameObject* node = path == "." ? &root : Engine::LayoutPaths::FindObject(root, path);
    if (node == nullptr)
    {
        AppLog().Error("missions screen: {0} has no node {1}", root.Name(), path);
        return nullptr;
    }
    auto& control = node->AddComponent<Control>();
    control.SetId(std::move(id));
    return &control;
}

// A control on the row's node of that name (at any depth), bound to the element of the name.
template <typename Control> Control* RowControl(Engine::GameObject& row, const char* name)
{
    auto* control = Controls::RowControls::Add<Control>(row, name);
    if (control == nullptr)
        AppLog().Error("missions screen: the row {0} has no node {1}", row.Name(), name);
    return control;
}

// The button counterpart of RowControl. It returns nothing, so a missing button shows up only in
// the log.
void RowButton(Engine::GameObject& row, const char* name)
{
    if (Controls::RowControls::Button(row, name) == nullptr)
        AppLog().Error("missions screen: the row {0} has no node {1}", row.Name(), name);
}

// A row content's document under its loader's address, bound as it is made.
void RegisterContent(Engine::Runtime& runtime, const char* address, const char* document,
                     std::function<void(Engine::GameObject&)> bind)
{
    std::string error;
    auto content = Engine::LayoutContent::Bound(runtime, document, std::move(bind), &error);
    if (content == nullptr)
    {
        // The address stays unregistered after a failure, and the caller is not told: Build's
        // result does not depend on these contents.
        AppLog().Error("missions screen: {0}", error);
        return;
    }
    // Bound yields a pointer to a const template while the table is given a non-const one, hence
    // the cast. Ownership stays shared.
    runtime.Content().Register(address, std::const_pointer_cast<Engine::ObjectTemplate>(content));
}

// One hero slot of the details panel: the slot's button and its empty and filled looks.
std::shared_ptr<const Engine::ObjectTemplate> HeroSlotTemplate(Engine::Runtime& runtime, std::string& error)
{
    // The failure text goes back through error, because each of the two callers logs it in its own
    // words: one for the details panel, one for the away rows.
    return Engine::LayoutContent::Bound(
        runtime, MissionsView::kHeroSlotDocument,
        [](Engine::GameObject& made)
        {
            // The button sits on the slot's root rather than on a named child, so it is added
            // directly and takes the root's own image as its graphic.
            auto& button = made.AddComponent<Controls::BasicButtonUIControl>();
            button.SetId("main_btn");
            button.SetTargetGraphic(made.GetComponent<Engine::Image>());
            RowControl<Controls::RectUIControl>(made, "add_rect");
            RowControl<Controls::RectUIControl>(made, "char_rect");
        },
        &error);
}

// The hero picker over the details panel (shown while a hero slot is being filled): one row per hero offered, its
// button labelled with the hero's name, and the close button.
bool BuildHeroPicker(Engine::Runtime& runtime, Engine::GameObject& document)
{
    const std::string details(Details::CONTROLLER_ID);
    const std::string picker = "mission_details/character_select_rect";
    // From here on whole records misses without stopping, so the close button and the list are
    // still tried when the picker's rect is absent.
    bool whole = AddControl<Controls::RectUIControl>(document, picker, details + ".character_select_rect") != nullptr;
    if (auto* close = AddControl<Controls::BasicButtonUIControl>(document, picker + "/select_character_close_button",
                                                                 details + ".select_character_close_button"))
        close->SetTargetGraphic(close->Owner().GetComponent<Engine::Image>());
    else
        whole = false;
    std::string error;
    auto row = Engine::LayoutContent::Bound(
        runtime, MissionsView::kHeroPickDocument,
        [](Engine::GameObject& made)
        {
            // The label is optional: a document without a node of that name still gives a row with
            // a button, and nothing is logged.
            if (Engine::GameObject* label = Engine::LayoutContent::FindNamed(made, "Label"))
                label->AddComponent<UI::Framework::Text::TextRider>(); // the hero's name comes as a text key
            auto& button = made.AddComponent<Controls::BasicButtonUIControl>();
            button.SetId("char_btn");
            button.SetTargetGraphic(made.GetComponent<Engine::Image>());
        },
        &error);
    auto* list = AddControl<Controls::NonScrollingListUIControl>(document, picker + "/character_select_list",
                                                                 details + ".character_select_list");
    // Without a row template or a list there is nothing to fill, so this miss ends the function.
    // AddControl has already logged a missing list; the error text here speaks only for the row
    // document.
    if (row == nullptr || list == nullptr)
    {
        AppLog().Error("missions screen: the hero picker shows no heroes ({0})", error);
        return false;
    }
    list->SetSubControllerPrefix("character_");
    list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
    // The row is moved into the list, so it must not be used after this line; the null check above
    // has to come first.
    list->SetLayoutItem(std::move(row));
    return whole;
}

// The away mission details panel over the list: shown while the daily controller's "mission_details" is; its texts,
// hero slots and buttons are the details controller's.
bool BuildDetails(Engine::Runtime& runtime, Engine::GameObject& document)
{
    const std::string details(Details::CONTROLLER_ID);
    const std::string panel = "mission_details/Panel/";
    // The panel's root takes its id from the daily controller, while everything inside it takes
    // the details controller's id. Mixing the two prefixes up would bind the panel to the wrong
    // controller.
    bool whole = AddControl<Controls::RectUIControl>(document, "mission_details",
                                                     std::string(Daily::CONTROLLER_ID) + ".mission_details") != nullptr;
    for (const char* path : {"scenename_txt", "name_txt", "description_txt", "Facts/location_txt", "Facts/timer_txt",
                             "Costs/total_charge_cost_txt", "Costs/total_charges_txt"})
    {
        // The node is looked up before AddControl because the id uses the node's own name, not the
        // path. "Facts/location_txt" therefore becomes the details id followed by ".location_txt",
        // and moving a node to another group changes only the path.
        Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, panel + path);
        auto* text = node != nullptr ? AddControl<Controls::BasicTextUIControl>(document, panel + path,
                                                                                details + "." + node->Name())
                                     : nullptr;
        if (text != nullptr)
            text->Owner().AddComponent<UI::Framework::Text::TextRider>(); // the name, description and counts are keys
        // The loop goes on after a miss, so the remaining texts are still bound; the flag keeps
        // the failure once it is set.
        whole = whole && text != nullptr;
    }
    for (const char* path : {"Buttons/back_btn", "Buttons/away_mission_send_btn"})
    {
        // Same naming as for the texts: "Buttons/back_btn" is bound as the details id followed by
        // ".back_btn".
        Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, panel + path);
        auto* button = node != nullptr ? AddControl<Controls::BasicButtonUIControl>(document, panel + path,
                                                                                    details + "." + node->Name())
                                       : nullptr;
        if (button != nullptr)
            button->SetTargetGraphic(button->Owner().GetComponent<Engine::Image>());
        whole = whole && button != nullptr;
    }
    std::string error;
    auto slot = HeroSlotTemplate(runtime, error);
    auto* list =
        AddControl<Controls::NonScrollingListUIControl>(document, panel + "characters", details + ".characters");
    // The hero slots are essential to this panel: without them the function returns at once,
    // before the pictures and the hero picker are bound.
    if (slot == nullptr || list == nullptr)
    {
        AppLog().Error("missions screen: the details panel shows no hero slots ({0})", error);
        return false;
    }
    // The away rows' own hero lists use this same prefix, so a slot is named alike in the panel
    // and in a row.
    list->SetSubControllerPrefix("am_char_slot_");
    list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
    list->SetLayoutItem(std::move(slot));
    // The mission's pictures: the place it goes to and its reward.
    for (const char* path : {"Pictures/poi_location_img", "Pictures/reward_img"})
    {
        Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, panel + path);
        whole =
            whole && node != nullptr &&
            AddControl<Controls::BasicImageUIControl>(document, panel + path, details + "." + node->Name()) != nullptr;
    }
    // The picker is built first and the flag read second. With the operands swapped, an earlier
    // miss would short-circuit the call and leave the picker unbound.
    return BuildHeroPicker(runtime, document) && whole;
}

// The away tab's list (hidden until its tab is chosen): one row template for every away mission row.
bool BuildAwayList(Engine::Runtime& runtime, Engine::GameObject& document)
{
    std::string error;
    // The slot template is made before the row, because the row's binder captures it. One template
    // then serves the hero lists of all the away rows.
    std::shared_ptr<const Engine::ObjectTemplate> slot = HeroSlotTemplate(runtime, error);
    if (slot == nullptr)
    {
        AppLog().Error("missions screen: the away rows show no hero slots ({0})", error);
        return false;
    }
    // The slot is captured by value, so the binder shares ownership and the template lives on
    // after this function has returned. Misses inside the binder are logged but do not make the
    // away list fail.
    auto row = Engine::LayoutContent::Bound(
        runtime, MissionsView::kAwayRowDocument,
        [slot](Engine::GameObject& made)
        {
            // These two texts get a TextRider as well as the text control; the three in the next
            // loop are bound as plain text controls.
            for (const char* name : {"name_txt", "description_txt"})
                if (auto* text = RowControl<Controls::BasicTextUIControl>(made, name))
                    text->Owner().AddComponent<UI::Framework::Text::TextRider>();
            for (const char* name : {"status_txt", "location_txt", "duration_txt"})
                RowControl<Controls::BasicTextUIControl>(made, name);
            RowControl<Controls::CountDownTimerUIControl>(made, "timer_cdt");
            RowControl<Controls::RectUIControl>(made, "consumables_rect");
            RowButton(made, "mission_btn");
            RowButton(made, "consumables_btn");
            // The place's and the reward's pictures, the colour layers that tell a finished mission from one not yet
            // done, and the row's own hero slots (a list of the row's).
            for (const char* name :
                 {"location_img", "reward_img", "background_img", "brushstroke_img", "status_plate_img"})
                RowControl<Controls::BasicImageUIControl>(made, name);
            // This is a list inside a list item: each row carries its own hero list, filled from
            // the shared slot template.
            if (auto* characters = RowControl<Controls::NonScrollingListUIControl>(made, "characters"))
            {
                characters->SetSubControllerPrefix("am_char_slot_");
                characters->SetContent(characters->Owner().GetComponent<Engine::RectTransform>(), nullptr);
                // Copied, not moved: the captured pointer has to serve every run of the binder.
                characters->SetLayoutItem(slot);
            }
        },
        &error);
    auto* list = AddControl<Controls::NonScrollingListUIControl>(
        document, "away_missions_list", std::string(Missions::CONTROLLER_ID) + ".away_missions_list");
    // Either miss leaves the away tab without rows, so the caller gets false and the screen as a
    // whole counts as incomplete.
    if (row == nullptr || list == nullptr)
    {
        AppLog().Error("missions screen: the away list shows no rows ({0})", error);
        return false;
    }
    list->SetSubControllerPrefix("away_mission_");
    list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
    list->SetLayoutItem(std::move(row));
    return true;
}

} // namespace

// Returns the document only if every part tracked by the flag was bound. Controls added before a
// failure are not removed, so a null result can still leave a partly bound document behind.
Engine::GameObject* MissionsView::Build(Engine::Runtime& runtime, Engine::GameObject& document)
{
    const std::string screen(Missions::CONTROLLER_ID);
    bool whole = true;
    if (auto* title = AddControl<Controls::BasicTextUIControl>(document, "Header/missions_txt_scenename",
                                                               screen + ".missions_txt_scenename"))
        title->Owner().AddComponent<UI::Framework::Text::TextRider>();
    else
        whole = false;
    // The tab button and the back button share one treatment. Ids come from the node names, so
    // "Footer/missions_btn_back" is bound as the screen id followed by ".missions_btn_back".
    for (const char* path : {"Tabs/daily_missions_btn", "Footer/missions_btn_back"})
    {
        Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, path);
        auto* button = node != nullptr
                           ? AddControl<Controls::BasicButtonUIControl>(document, path, screen + "." + node->Name())
                           : nullptr;
        // A button exists only if its node was found, so the label search below can dereference
        // node. A button without a label node is accepted.
        if (button != nullptr)
        {
            button->SetTargetGraphic(button->Owner().GetComponent<Engine::Image>());
            // The tab's label comes as a text key.
            if (Engine::GameObject* label = Engine::LayoutContent::FindNamed(*node, "Label"))
                label->AddComponent<UI::Framework::Text::TextRider>();
        }
        whole = whole && button != nullptr;
    }
    // The call stands left of the flag, so the content rect is bound even when something before it
    // was missing.
    whole = AddControl<Controls::RectUIControl>(document, "rect_daily_mission_content",
                                                screen + ".rect_daily_mission_content") != nullptr &&
            whole;

    std::string error;
    // The daily row's content_ps node gets a loader, not fixed content. What it shows comes from
    // the templates registered under Row's addresses at the end of Build.
    auto row = Engine::LayoutContent::Bound(
        runtime, kRowDocument,
        [](Engine::GameObject& made)
        {
            for (const char* name : {"category_txt", "reset_label_txt", "refresh_cost_txt"})
                RowControl<Controls::BasicTextUIControl>(made, name);
            RowControl<Controls::CountDownTimerUIControl>(made, "reset_timer_cdt");
            RowButton(made, "mission_btn");
            RowButton(made, "refresh_btn");
            RowControl<Controls::PrefabLoaderUIControl>(made, "content_ps");
        },
        &error);
    // The list lies inside the missions screen's content rect but takes the daily controller's id,
    // since that controller fills it.
    auto* list =
        AddControl<Controls::NonScrollingListUIControl>(document, "rect_daily_mission_content/daily_missions_list",
                                                        std::string(Daily::CONTROLLER_ID) + "." + Daily::kListId);
    // The one failure that stops Build: the details panel, the away list and the row contents are
    // then neither bound nor registered.
    if (row == nullptr || list == nullptr)
    {
        AppLog().Error("missions screen: the daily list shows no rows ({0})", error);
        return nullptr;
    }
    list->SetSubControllerPrefix(Daily::kRowPrefix);
    list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
    list->SetLayoutItem(std::move(row));

    // Both calls come before the flag for the same reason: each part is built, and logs its own
    // misses, whatever failed earlier.
    whole = BuildDetails(runtime, document) && whole;
    whole = BuildAwayList(runtime, document) && whole;
    // Registered even when whole is already false. A failure in either registration is only logged
    // and does not change the result.
    RegisterContent(runtime, Row::kCompleteAllAddress, kCompleteAllDocument,
                    [](Engine::GameObject& made)
                    {
                        RowControl<Controls::BasicTextUIControl>(made, "txt_title");
                        RowControl<Controls::BasicTextUIControl>(made, "txt_progress");
                    });
    RegisterContent(runtime, Row::kQuestAddress, kQuestDocument,
                    [](Engine::GameObject& made)
                    {
                        if (auto* header = RowControl<Controls::BasicTextUIControl>(made, "txt_header"))
                            header->Owner().AddComponent<UI::Framework::Text::TextRider>();
                        if (auto* progress = RowControl<Controls::BasicTextUIControl>(made, "txt_progress"))
                            progress->Owner().AddComponent<UI::Framework::Text::TextRider>();
                    });
    return whole ? &document : nullptr;
}

} // namespace Ruvadi::App

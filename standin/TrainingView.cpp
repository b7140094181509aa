/*
 * Attaches view controls to an already built training document by pairing node paths with element
 * ids of the training controller. Build wraps the document in a PopupDocument and passes it to one
 * helper per kind of panel, and each helper builds its paths and element ids from a shared name
 * such as "tier_0". The tier panels also load a second document, the cost view, and place a copy
 * of it inside themselves. No state is kept here, and the path strings must match the node names
 * in the layout document.
 */
#include "standin/TrainingView.h"

#include "app/common/AppLog.h"
#include "economy/store/CostView.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/LayoutContent.h"
#include "progression/training/TrainingController.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <string>

namespace Ruvadi::App
{
namespace
{

namespace C = UI::Controls;
using UI::Screens::PopupDocument;

constexpr const char* kId = Progression::Training::TrainingController::CONTROLLER_ID;

// A text of the panel's element, with a rider for the texts that are text keys.
void Text(const PopupDocument& view, const std::string& path, const std::string& element)
{
    // The rider is added only once the control exists, so a node that Add could not bind is left
    // without one.
    if (view.Add<C::BasicTextUIControl>(path, kId, element) != nullptr)
        if (auto* node = view.Node(path))
            node->AddComponent<UI::Framework::Text::TextRider>();
}

// A picture of the panel's element, drawn as the document drew its node until the element gives it a picture.
void Picture(const PopupDocument& view, const std::string& path, const std::string& element)
{
    if (auto* image = view.Add<C::BasicImageUIControl>(path, kId, element))
        image->TakeOverAuthoredImage();
}

// The store's cost view part (its document's root, "cost_view") placed in the tier's cost section and bound as the
// tier panel's cost display (its elements "<tier>.store_slot_cost_*", the panel's own id being the cost view's).
void PlaceCostView(Engine::Runtime& runtime, const PopupDocument& view, const std::string& tier)
{
    // For "tier_0" this looks up "Content/tier_0/node_cost_rect". Without that node there is no
    // parent for the cost view, so the part is not even loaded.
    Engine::GameObject* section = view.Node("Content/" + tier + "/node_cost_rect");
    if (section == nullptr)
        return;
    std::string error;
    const auto part = Engine::LayoutContent::Load(runtime, Economy::Store::CostView::kDocument, &error);
    if (part == nullptr)
    {
        // A failed load costs the tier its cost items only: BindTier carries on and binds the rest
        // of the panel.
        AppLog().Error("training screen: the tier {0} shows no cost items ({1})", tier, error);
        return;
    }
    Engine::GameObject& placed = part->Instantiate(runtime, &section->GetTransform());
    // The placed copy gets its own PopupDocument, so paths resolve inside that copy and the two
    // tiers can hold the same node names. Both pass the same controller id; the tier name is what
    // tells their cost elements apart.
    Economy::Store::CostView::Bind(PopupDocument(placed, Economy::Store::CostView::kDocument), "", kId, tier);
}

// Binds one tier panel by name. The name is used twice, as the node below "Content" and as the
// element prefix, so "tier_1" binds node "Content/tier_1/node_desc_rect" to element
// "tier_1.node_desc_rect".
void BindTier(Engine::Runtime& runtime, const PopupDocument& view, const std::string& tier)
{
    PlaceCostView(runtime, view, tier);
    const std::string root = "Content/" + tier;
    Picture(view, root, tier + ".node_tier_bg");
    view.AddButton(root + "/node_tier_button", kId, tier + ".node_tier_button");
    Text(view, root + "/node_tier_button/node_tier_title_text", tier + ".node_tier_title_text");
    Text(view, root + "/node_tier_button/node_title_text", tier + ".node_title_text");
    // These sections have the same name as node and as element, so one list serves for both
    // strings.
    for (const char* rect : {"node_desc_rect", "node_cost_rect", "node_requirements_rect", "node_complete_btn_rect"})
        view.Add<C::RectUIControl>(root + "/" + rect, kId, tier + "." + rect);
    Text(view, root + "/node_desc_rect/node_desc_text", tier + ".node_desc_text");
    Text(view, root + "/node_requirements_rect/node_requirements_header_text", tier + ".node_requirements_header_text");
    view.AddButton(root + "/node_complete_btn_rect/node_complete_button", kId, tier + ".node_complete_button");
    // Bound directly instead of through Text, so this caption gets no TextRider, unlike the
    // panel's other texts.
    view.Add<C::BasicTextUIControl>(root + "/node_complete_btn_rect/node_complete_button/node_complete_button_text",
                                    kId, tier + ".node_complete_button_text");
}

// The rank row beside the node button: the current rank tier with its equipable and its costume, and under it the
// progress meter of the rank node's tiers.
void BindRank(const PopupDocument& view)
{
    const std::string rank = "rank_0";
    const std::string root = "Content/nodes/" + rank;
    const std::string top = root + "/rank_top";
    Text(view, top + "/rank_texts/node_title_text", rank + ".node_title_text");
    Text(view, top + "/rank_texts/node_equipable_level_text", rank + ".node_equipable_level_text");
    Text(view, top + "/rank_texts/node_complete_rect/node_complete_flavor_text", rank + ".node_complete_flavor_text");
    // The completed state's rect is also the parent of the flavor text bound above, so the text
    // sits inside the section that this control governs.
    for (const char* rect : {"node_complete_rect", "node_in_progress_rect", "node_locked_rect"})
        view.Add<C::RectUIControl>(top + "/rank_texts/" + rect, kId, rank + "." + rect);
    for (const std::string item : {"equipable", "costume"})
    {
        // The craft button is nested in the item's button, and the icon and state rects are nested
        // in the craft button. For "costume" the button is
        // "Content/nodes/rank_0/rank_top/node_costume_btn", and the first state rect has the
        // element "rank_0.node_costume_locked_rect".
        const std::string button = top + "/node_" + item + "_btn";
        const std::string craft = button + "/node_" + item + "_craft_btn";
        view.AddButton(button, kId, rank + ".node_" + item + "_btn");
        view.AddButton(craft, kId, rank + ".node_" + item + "_craft_btn");
        Picture(view, craft + "/node_" + item + "_icon", rank + ".node_" + item + "_icon");
        for (const char* state : {"_locked_rect", "_crafted_rect", "_badge_rect"})
            view.Add<C::RectUIControl>(craft + "/node_" + item + state, kId, rank + ".node_" + item + state);
    }
    for (int i = 0; i < TrainingView::kMeterCells; ++i)
    {
        // A cell's node lies under the rank row, but its element prefix is the cell's own name,
        // not the rank's: the last cell is "Content/nodes/rank_0/meter/meter_2" with the element
        // "meter_2.progress_meter_cell".
        const std::string cell = "meter_" + std::to_string(i);
        const std::string path = root + "/meter/" + cell;
        Picture(view, path + "/progress_meter_cell", cell + ".progress_meter_cell");
        view.Add<C::RectUIControl>(path + "/progress_meter_divider", kId, cell + ".progress_meter_divider");
    }
}

} // namespace

// Works on the document in place and returns its address, so the result is never null, even when
// some nodes could not be bound.
Engine::GameObject* TrainingView::Build(Engine::Runtime& runtime, Engine::GameObject& document)
{
    const PopupDocument view(document, kDocument);
    // The node button's root carries two controls, its background picture here and its button on
    // the next line, each with its own element.
    Picture(view, "Content/nodes/node_0", "node_0.node_bg");
    view.AddButton("Content/nodes/node_0", kId, "node_0.node_button");
    BindRank(view);
    BindTier(runtime, view, "tier_0");
    BindTier(runtime, view, "tier_1");
    view.AddButton("Content/card_0", kId, "card_0.node_btn");
    Picture(view, "Content/card_0/avatar_item_icon", "card_0.avatar_item_icon");
    Text(view, "Content/card_0/node_level_text", "card_0.node_level_text");
    view.Add<C::RectUIControl>("Content/card_0/node_locked_rect", kId, "card_0.node_locked_rect");
    view.Add<C::RectUIControl>("Content/card_0/node_crafted_rect", kId, "card_0.node_crafted_rect");
    return &document;
}

} // namespace Ruvadi::App

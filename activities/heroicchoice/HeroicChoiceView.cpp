/*
 * Attaches view controls to the nodes of two layout documents so that the heroic choice
 * controller's elements have something to show on. Build creates the overview document itself and
 * then binds it, while BindChoiceScreen works on a screen that is already built. Both address
 * nodes by path from the document's root, so a node renamed or moved in a layout must be changed
 * here too.
 */
#include "activities/heroicchoice/HeroicChoiceView.h"

#include "activities/ActivityDocument.h"
#include "activities/heroicchoice/HeroicChoiceController.h"
#include "activities/heroicchoice/HeroicChoiceOptionSubController.h"
#include "boot/BuiltInScenes.h"
#include "core/Format.h"
#include "engine/GameObject.h"

#include <string>

namespace Ruvadi::Activities::HeroicChoice
{

Engine::GameObject* HeroicChoiceView::Build(Engine::Runtime& runtime, Engine::GameObject& canvas)
{
    Engine::GameObject* root = Boot::BuiltInScenes::BuildDocument(runtime, canvas, kDocument);
    // Returns before any binding, so the caller gets either null or a root with its controls
    // added.
    if (root == nullptr)
        return nullptr;
    const ActivityDocument overview(*root, kDocument, HeroicChoiceController::kId);
    // The paths below grow from these prefixes: the panel and the reward preview are siblings
    // under the parent, so moving the parent node means changing only this string.
    const std::string parent = "hc_rect_parent";
    const std::string panel = parent + "/Panel";
    const std::string preview = parent + "/rect_reward_preview";
    overview.Rect(parent);
    overview.Rect(preview);
    for (const std::string& text :
         {panel + "/hc_txt_category", panel + "/hc_txt_headline", panel + "/Location/hc_txt_near",
          panel + "/Location/hc_txt_location", panel + "/LocationCategory/hc_txt_location_category",
          panel + "/Likes/hc_txt_likes_count", panel + "/hc_txt_category_resolved", panel + "/hc_txt_headline_resolved",
          panel + "/hc_txt_likes_count_resolved"})
        overview.KeyText(text);
    for (const std::string& image :
         {panel + "/Location/hc_img_location_icon", panel + "/Picture/hc_img_location",
          panel + "/Picture/hc_img_location_bg", panel + "/Picture/hc_img_location_bg_shadow",
          panel + "/LocationCategory/hc_img_location_category_bg"})
        overview.Image(image);
    // The preview's back button lies under the preview's own Panel node, not under the overview
    // panel like the other three.
    for (const std::string& button : {panel + "/Buttons/hc_btn_go", panel + "/Buttons/hc_btn_back",
                                      panel + "/Rewards/btn_reward_preview", preview + "/Panel/btn_reward_back"})
        overview.Button(button);
    overview.RewardList(preview + "/Panel/list_reward_preview");
    return root;
}

void HeroicChoiceView::BindChoiceScreen(Engine::GameObject& root)
{
    const ActivityDocument screen(root, kChoiceDocument, HeroicChoiceController::kId);
    screen.KeyText("Header/hc_txt_cine_overlay_header");
    // The overview's back, shown with the choice too: it cancels the choice and brings the overview back.
    screen.Button("Back/hc_btn_back");
    // The bound comes from the controller and the inner one from the option sub-controller, so the
    // screen needs a node for every option and cost box they allow, even those a given choice
    // leaves hidden.
    for (int i = 0; i < HeroicChoiceController::kMaxOptions; ++i)
    {
        const std::string option = Core::Format(HeroicChoiceController::OPTION_SUB_CONTROLLER_FORMAT, i);
        const std::string button = "Choices/" + option + ".btn_choice";
        screen.Button(button);
        screen.AuthoredImage(button + "/" + option + ".img_bg_shine");
        screen.AuthoredImage(button + "/" + option + ".img_disabled_bg");
        for (int j = 0; j < HeroicChoiceOptionSubController::kMaxCostBoxes; ++j)
        {
            // The cost name repeats the full option name. For option "hc_cine_overlay_choice_1"
            // and j = 2 it is "hc_cine_overlay_choice_1.cost_2", and its background node is
            // "Choices/hc_cine_overlay_choice_1.btn_choice/Costs/hc_cine_overlay_choice_1.cost_2.img_cost_bg".
            const std::string cost =
                option + Core::Format(HeroicChoiceOptionSubController::COST_SUB_CONTROLLER_FORMAT, j);
            const std::string box = button + "/Costs/" + cost + ".img_cost_bg";
            // The icon and the quantity are children of this background node, hence the box path
            // as their prefix.
            screen.AuthoredImage(box);
            screen.AuthoredImage(box + "/" + cost + ".img_cost_icon");
            screen.KeyText(box + "/" + cost + ".txt_cost_quantity");
        }
    }
}

} // namespace Ruvadi::Activities::HeroicChoice

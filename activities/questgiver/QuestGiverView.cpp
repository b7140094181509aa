/*
 * Builds the offer's layout, then walks fixed node paths and adds to each the kind of control its
 * element needs. The paths mirror the document's tree, so moving or renaming a node there means
 * changing it here.
 */
#include "activities/questgiver/QuestGiverView.h"

#include "activities/ActivityDocument.h"
#include "activities/questgiver/QuestGiverController.h"
#include "boot/BuiltInScenes.h"
#include "engine/GameObject.h"

#include <string>

namespace Ruvadi::Activities::QuestGiver
{

Engine::GameObject* QuestGiverView::Build(Engine::Runtime& runtime, Engine::GameObject& canvas)
{
    Engine::GameObject* root = Boot::BuiltInScenes::BuildDocument(runtime, canvas, kDocument);
    // Returns before any control is added, as the helper below needs a root.
    if (root == nullptr)
        return nullptr;
    const ActivityDocument offer(*root, kDocument, QuestGiverController::CONTROLLER_ID);
    const std::string parent = "qg_rect_parent";
    const std::string panel = parent + "/Panel";
    // The preview is a sibling of the panel under the parent rect, so switching the parent off
    // hides both.
    const std::string preview = parent + "/qg_rect_reward_preview";
    for (const std::string& rect : {parent, panel + "/qg_rect_timer", preview})
        offer.Rect(rect);
    offer.Image(panel + "/Quest/qg_img_portrait");
    offer.Image(panel + "/Quest/qg_img_quest_icon");
    for (const std::string& text : {panel + "/qg_txt_header_new_quest", panel + "/qg_txt_quest_header",
                                    panel + "/qg_txt_quest_body", panel + "/Rewards/qg_txt_header_rewards"})
        offer.KeyText(text);
    for (const std::string& button :
         {panel + "/Rewards/qg_btn_reward_preview", panel + "/Buttons/qg_btn_back", panel + "/Buttons/qg_btn_accept"})
        offer.Button(button);
    offer.RewardList(preview + "/Panel/qg_list_reward_preview");
    // The controller subscribes to this same hidden notification to switch the parent rect off.
    offer.TransitionAnimator("qg_animator", kShownNotification, QuestGiverController::kHiddenNotification);
    return root;
}

} // namespace Ruvadi::Activities::QuestGiver

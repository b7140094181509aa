#include "activities/heroicchoice/HeroicChoiceView.h"

#include "activities/ActivityDocument.h"
#include "activities/heroicchoice/HeroicChoiceController.h"
#include "boot/BuiltInScenes.h"
#include "engine/GameObject.h"

#include <string>

namespace Ruvadi::Activities::HeroicChoice
{

Engine::GameObject* HeroicChoiceView::Build(Engine::Runtime& runtime, Engine::GameObject& canvas)
{
    Engine::GameObject* root = Boot::BuiltInScenes::BuildDocument(runtime, canvas, kDocument);
    if (root == nullptr)
        return nullptr;
    const ActivityDocument overview(*root, kDocument, HeroicChoiceController::kId);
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
    for (const std::string& button : {panel + "/Buttons/hc_btn_go", panel + "/Buttons/hc_btn_back",
                                      panel + "/Rewards/btn_reward_preview", preview + "/Panel/btn_reward_back"})
        overview.Button(button);
    overview.RewardList(preview + "/Panel/list_reward_preview");
    return root;
}

} // namespace Ruvadi::Activities::HeroicChoice

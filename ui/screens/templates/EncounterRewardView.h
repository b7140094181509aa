#pragma once
// The encounter reward screen's view, a row of the reward template "prefab_reward" drawn over the reward overview:
// its document (ui/popups/EncounterReward.layout, authored inactive) with the view controls of every element of
// "UI_EncounterReward_Controller", the star list that builds one star document per earned star
// (ui/popups/EncounterRewardStar.layout) and the rewards list one row document per further reward
// (ui/popups/EncounterRewardRow.layout), their controls taking the rows' ids ("enc_reward_list_rewards.
// enc_reward_list_rewards_sub_N.<element>"). The main tween waits kStepSeconds per star, then reports its end; the
// quantity tweens count their texts up by the step's values within it. Main thread only.

namespace Ruvadi::UI::Screens
{

class PopupDocument;

// The engine object that carries the click area's Engine::Button (unique in the template).
inline constexpr const char* kEncounterRewardCloseObject = "enc_reward_btn_clickarea";

class EncounterRewardView
{
public:
    static constexpr const char* kDocument = "ui/popups/EncounterReward.layout";
    static constexpr const char* kStarDocument = "ui/popups/EncounterRewardStar.layout";
    static constexpr const char* kRowDocument = "ui/popups/EncounterRewardRow.layout";
    // The picture of an earned star.
    static constexpr const char* kStarPicture = "UI_Icon_Reward_Star";
    static constexpr float kStepSeconds = 0.5F;

    static void Bind(PopupDocument& popup);
};

} // namespace Ruvadi::UI::Screens

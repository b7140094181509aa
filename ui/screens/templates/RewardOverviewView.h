#pragma once
// The reward overview's screen template "prefab_reward": an object template of the content table that the UI manager
// instantiates once and keeps, an active canvas (scaled as the screens' canvas is) holding the overview's document
// (ui/popups/RewardOverview.layout, everything authored inactive) with the view controls of every element of
// "Reward_Overview_Controller" and its sub-controllers. The list of rewards builds one row document
// (ui/popups/RewardOverviewRow.layout) per awarded item; the row's controls take the ids
// "sub_reward_list.list_rewards.sub_N.<element>". "reward_animator" raises "rewards-hide" once its hide has played
// (kHideSeconds); each reveal tween fades the reward panel in over kRevealSeconds and then reports its end. Registered
// from the app, which owns the runtime's content. Main thread only.

#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::UI::Screens
{

class PopupDocument;

// The engine object that carries the close button's Engine::Button (unique in the template).
inline constexpr const char* kRewardOverviewCloseObject = "btn_close_reward";

class RewardOverviewView
{
public:
    static constexpr std::string_view kTemplate = "prefab_reward";
    static constexpr const char* kDocument = "ui/popups/RewardOverview.layout";
    static constexpr const char* kRowDocument = "ui/popups/RewardOverviewRow.layout";
    static constexpr float kRevealSeconds = 0.4F;
    static constexpr float kHideSeconds = 0.3F;

    static void Register(Engine::Runtime& runtime);
    static void Bind(PopupDocument& popup);
};

} // namespace Ruvadi::UI::Screens

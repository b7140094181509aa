#pragma once
// The encounter reward screen ("UI_EncounterReward_Controller"): shown when the popup manager runs a SCALED or
// HEROIC reward sequence. A failure shows the failure panel; a success shows one star per star earned, the main
// reward (the first vault item or rank experience of the boxes by reward priority) and one row per further vault
// item, whose quantities count up star by star: each step starts the main tween, which paces the steps, and the
// quantity tweens of the main reward and of every row whose per-star list reaches the step. Whatever is missing (no
// boxes, no main vault item, fewer per-star quantities than stars) is logged and the screen still ends ready to close;
// the close ends the reward sequence. Its data comes from the scaled reward cached before the sequence and the stars of
// the last mini-game. Made once by the UI manager from the app's controller table; main thread only.

#include "combat/presentation/ui/EncounterRewardSubController.h"
#include "combat/presentation/ui/EncounterStarSubController.h"
#include "core/ChList.h"
#include "core/RepeatCall.h"
#include "core/ScopedUpdate.h"
#include "protocol/core/EncounterCommon.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class ListElement;
class RectElement;
class TextElement;
class TweenElement;
struct EvtCacheScaledReward;
struct EvtDisplayRewards;
struct EvtMiniGameStarsUpdate;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Combat::Presentation
{

class EncounterRewardController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* _controllerId = "UI_EncounterReward_Controller";
    static constexpr const char* STAR_INDEX_KEY = "star_index";
    static constexpr const char* PrefixId = "enc_reward_";
    static constexpr std::int32_t BASE_REWARD_COUNT = 0;
    static constexpr const char* kNoDataSet = "NO DATA SET";
    static constexpr const char* kStarIdPrefix = "enc_reward_list_stars.enc_reward_list_stars_sub_";
    static constexpr const char* kRewardIdPrefix = "enc_reward_list_rewards.enc_reward_list_rewards_sub_";

    // Told of each count-up step as its tween starts: (star index, main quantity at the start, what it adds). The
    // app's road prints its lines from it.
    using StepObserver = std::function<void(std::int32_t index, std::int32_t startValue, std::int32_t incrementBy)>;

    EncounterRewardController();
    ~EncounterRewardController() override;
    EncounterRewardController(const EncounterRewardController&) = delete;
    EncounterRewardController& operator=(const EncounterRewardController&) = delete;

    void OnEncounterRewardCache(const UI::Framework::EvtCacheScaledReward& evt);
    void OnStarsUpdate(const UI::Framework::EvtMiniGameStarsUpdate& evt);
    void OnRewardDisplay(const UI::Framework::EvtDisplayRewards& evt);
    // The click area's action: cleans up and ends the reward sequence.
    void OnResultClose();

    void SetStepObserver(StepObserver observer) { m_stepObserver = std::move(observer); }

    [[nodiscard]] const std::optional<Protos::Rpc::AwardedItemProto>& MainReward() const { return _mainReward; }
    [[nodiscard]] const std::vector<std::int32_t>& MainRewardIncrementList() const { return _mainRewardIncrementList; }
    [[nodiscard]] const std::vector<std::shared_ptr<EncounterRewardSubController>>& RewardSubControllers() const
    {
        return _rewardSubControllers;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<EncounterStarSubController>>& StarSubControllers() const
    {
        return _starSubControllers;
    }
    [[nodiscard]] std::int32_t NumStarsEarned() const { return _numStarsEarned; }

    [[nodiscard]] UI::Framework::RectElement& ParentRect() const { return *_parentRect; }
    [[nodiscard]] UI::Framework::RectElement& RewardsRect() const { return *_rewardsRect; }
    [[nodiscard]] UI::Framework::RectElement& FailRect() const { return *_failRect; }
    [[nodiscard]] UI::Framework::ListElement& RewardsList() const { return *_rewardsListElement; }
    [[nodiscard]] UI::Framework::ListElement& StarList() const { return *_rewardsStarList; }
    [[nodiscard]] UI::Framework::ButtonElement& CinematicButton() const { return *_cinematicButton; }
    [[nodiscard]] UI::Framework::ButtonElement& ClickArea() const { return *_clickArea; }
    [[nodiscard]] UI::Framework::TweenElement& RewardTween() const { return *_rewardTween; }
    [[nodiscard]] UI::Framework::RectElement& MainRewardParentRect() const { return *_mainRewardParentRect; }
    [[nodiscard]] UI::Framework::ImageElement& MainRewardImage() const { return *_mainRewardImage; }
    [[nodiscard]] UI::Framework::TextElement& MainRewardQuantityText() const { return *_mainRewardQuantityText; }
    [[nodiscard]] UI::Framework::TextElement& MainRewardNameText() const { return *_mainRewardNameText; }
    [[nodiscard]] UI::Framework::TweenElement& MainRewardQuantityIncrementTween() const
    {
        return *_mainRewardQuantityIncrementTween;
    }

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

private:
    void SetResultInfo();
    void SortRewardItemsIntoContainers();
    void SetupMainReward();
    void SetupSubRewards();
    void PlayIncrementalTween(std::int32_t index);
    // The next step, one frame after the main tween reported the end of the last, never within that report.
    Ruvadi::Core::RepeatCall PlayNextStep(float frameTime);
    void SetTweenContextualData(std::int32_t index);
    void EnableClose();
    void Cleanup();
    void DisposeRows();

    std::shared_ptr<UI::Framework::RectElement> _parentRect;
    std::shared_ptr<UI::Framework::RectElement> _rewardsRect;
    std::shared_ptr<UI::Framework::RectElement> _failRect;
    std::shared_ptr<UI::Framework::ListElement> _rewardsListElement;
    std::shared_ptr<UI::Framework::ListElement> _rewardsStarList;
    std::shared_ptr<UI::Framework::ButtonElement> _cinematicButton;
    std::shared_ptr<UI::Framework::ButtonElement> _clickArea;
    std::shared_ptr<UI::Framework::TweenElement> _rewardTween;
    std::shared_ptr<UI::Framework::RectElement> _mainRewardParentRect;
    std::shared_ptr<UI::Framework::ImageElement> _mainRewardImage;
    std::shared_ptr<UI::Framework::TextElement> _mainRewardQuantityText;
    std::shared_ptr<UI::Framework::TextElement> _mainRewardNameText;
    std::shared_ptr<UI::Framework::TweenElement> _mainRewardQuantityIncrementTween;
    Ruvadi::Core::ChList _subscriptions;
    std::optional<Protos::Rpc::AwardedItemProto> _mainReward;
    // Items by value equality of the record, in order of first appearance, as the rows are made from it.
    std::vector<std::pair<Protos::Rpc::AwardedItemProto, std::vector<std::int32_t>>> _rewardsDictionary;
    std::vector<std::int32_t> _mainRewardIncrementList;
    std::vector<std::shared_ptr<EncounterRewardSubController>> _rewardSubControllers;
    std::vector<std::shared_ptr<EncounterStarSubController>> _starSubControllers;
    std::optional<std::vector<Protos::Rpc::RewardBoxResultsProto>> _rewardBoxResults;
    Protos::Rpc::SuccessLevel _successLevel = Protos::Rpc::SuccessLevel::SUCCESSLEVEL_UNSET;
    Protos::Common::EncounterSource _encounterSource;
    std::int32_t _numStarsEarned = 0;
    StepObserver m_stepObserver;
    // Held only here: the main tween's callbacks hold it weakly and do nothing once the screen has gone.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
    std::optional<std::int32_t> m_pendingStep; // the step to play in the next frame
    bool m_stepScheduled = false;              // PlayNextStep is in the frame loop
    Ruvadi::Core::ScopedUpdate m_nextStepUpdate;
};

inline constexpr UI::Framework::ControllerRegistrar kEncounterRewardControllerRow =
    UI::Framework::ControllerRegistrar::Of<EncounterRewardController>("Ruvadi.Reward.UI.EncounterRewardController");

} // namespace Ruvadi::Combat::Presentation

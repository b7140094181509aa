#pragma once
// The reward overview: the overlay that shows what the player has just received. A feature caches the results
// (EvtCacheSimpleReward or EvtCacheScaledReward) and asks the popup manager for the reward sequence; on
// EvtDisplayRewards the overview lists the vault items and rank experience of every reward box, in box order and
// then by reward priority, and plays the reveal; the close button appears when the reveal ends. Closing (the button
// or the back key) plays the hide animation, whose end ("rewards-hide") either finishes the reward sequence or, when
// a beacon was among the rewards, offers the beacon panel first. A display with nothing to show finishes the
// sequence at once, so the popup sequence never waits on an overlay that is not there. The one instance is made by
// the UI manager from the app's controller table. Main thread.

#include "core/ChList.h"
#include "protocol/core/EncounterCommon.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "ui/framework/api/RewardDisplayType.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"
#include "ui/screens/RewardOverviewSubControllers.h"

#include <cstddef>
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
class AnimatorElement;
class ButtonElement;
class RectElement;
class TextElement;
struct EvtCacheScaledReward;
struct EvtCacheSimpleReward;
struct EvtDisplayRewards;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class RewardOverviewController final : public Framework::BaseController
{
public:
    static constexpr const char* ControllerId = "Reward_Overview_Controller";
    static constexpr const char* kRewardsHide = "rewards-hide";
    static constexpr const char* kVisibility = "Visibility";
    static constexpr const char* kNotSet = "Success level or rewards not set. Cannot display rewards.";
    static constexpr const char* kFailure = "Success level failure. Cannot display rewards.";
    static constexpr const char* kNullScaled = "Scaled reward cache has a null EncounterRewardResponseWrapper.";

    RewardOverviewController();
    ~RewardOverviewController() override;
    RewardOverviewController(const RewardOverviewController&) = delete;
    RewardOverviewController& operator=(const RewardOverviewController&) = delete;

    [[nodiscard]] Framework::FieldElementList FieldElements() const;

    // From the start of a display until the player closes it.
    [[nodiscard]] bool RewardsActive() const { return _rewardsActive; }
    // The style of the display that showed the current rows, while they are up.
    [[nodiscard]] std::optional<Framework::RewardDisplayType> ShownDisplayType() const;
    // Rows in the shown list; 0 when none.
    [[nodiscard]] std::size_t ShownRowCount() const;

    // The close button (areRewardsEmpty false) and the empty displays (true: nothing was shown to hide).
    void OnCloseButton(bool areRewardsEmpty);
    // The end of the hide animation.
    void ExitRewards();
    void Cleanup();

    [[nodiscard]] bool BeaconExists() const { return _beaconExists; }
    [[nodiscard]] std::int32_t StarsEarned() const { return _starsEarned; }
    [[nodiscard]] Protos::Rpc::SuccessLevel CachedSuccess() const { return _success; }
    [[nodiscard]] Framework::RewardDisplayType CachedDisplayType() const { return _rewardDisplayType; }
    [[nodiscard]] const std::optional<std::vector<Protos::Rpc::RewardBoxResultsProto>>& CachedRewards() const
    {
        return _rewards;
    }
    [[nodiscard]] const Protos::Common::EncounterSource& CachedEncounterSource() const { return _encounterSource; }

    [[nodiscard]] Framework::AnimatorElement& RewardAnimator() const { return *_rewardAnimator; }
    [[nodiscard]] Framework::RectElement& InputBlocker() const { return *_inputBlocker; }
    [[nodiscard]] Framework::RectElement& ParentRect() const { return *_parentRect; }
    [[nodiscard]] Framework::RectElement& RewardParentRect() const { return *_rewardParentRect; }
    [[nodiscard]] Framework::RectElement& FailRect() const { return *_failRect; }
    [[nodiscard]] Framework::ButtonElement& CloseButton() const { return *_closeRewardButton; }
    [[nodiscard]] Framework::RectElement& StarListParentRect() const { return *_starListParentRect; }
    [[nodiscard]] Framework::RectElement& SimpleResultParent() const { return *_simpleRewardTextParent; }
    [[nodiscard]] Framework::RectElement& ScaledResultParent() const { return *_scaledRewardTextParent; }
    [[nodiscard]] Framework::RectElement& HeroicParent() const { return *_heroicRewardParent; }
    [[nodiscard]] BeaconRewardSubController& Beacon() { return _beaconRewardSubController; }
    [[nodiscard]] MainRewardSubController& MainReward() { return _mainRewardSubController; }
    [[nodiscard]] NonMainRewardSubController& NonMainReward() { return _nonMainRewardSubController; }
    [[nodiscard]] ShardProgressBarSubController& ShardProgressBar() { return _shardProgressBarSubController; }
    [[nodiscard]] RewardListSubController& RewardList() { return _rewardListSubController; }
    [[nodiscard]] RewardTweenSubController& Tweens() { return _rewardTweenSubController; }

    // The awarded vault items and rank experience of every box, in box order, then sorted by reward priority.
    [[nodiscard]] static std::vector<Protos::Rpc::AwardedItemProto>
    GetSortedVaultItemRewardList(const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards);
    // The first beacon of the sorted list.
    [[nodiscard]] static std::optional<std::string>
    TryGetBeaconId(const std::vector<Protos::Rpc::AwardedItemProto>& sorted);

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    void OnRewardDisplay(const Framework::EvtDisplayRewards& evt);
    void OnSimpleRewardCache(const Framework::EvtCacheSimpleReward& evt);
    void OnScaledRewardCache(const Framework::EvtCacheScaledReward& evt);
    void OnSystemBackPressed();
    void EnableCloseButton(bool enable);
    void SetupBeacon(const std::vector<Protos::Rpc::AwardedItemProto>& sorted);
    // Ends the reward sequence with the popup manager; nothing more is waited for.
    void FinishSequence();

    std::shared_ptr<Framework::AnimatorElement> _rewardAnimator;
    std::shared_ptr<Framework::RectElement> _inputBlocker;
    std::shared_ptr<Framework::RectElement> _parentRect;
    std::shared_ptr<Framework::RectElement> _rewardParentRect;
    std::shared_ptr<Framework::RectElement> _failRect;
    std::shared_ptr<Framework::ButtonElement> _closeRewardButton;
    std::shared_ptr<Framework::RectElement> _starListParentRect;
    std::shared_ptr<Framework::RectElement> _simpleRewardTextParent;
    std::shared_ptr<Framework::RectElement> _scaledRewardTextParent;
    std::shared_ptr<Framework::TextElement> _simpleRewardText;
    std::shared_ptr<Framework::TextElement> _scaledRewardText;
    std::shared_ptr<Framework::RectElement> _heroicRewardParent;
    BeaconRewardSubController _beaconRewardSubController;
    MainRewardSubController _mainRewardSubController;
    NonMainRewardSubController _nonMainRewardSubController;
    ShardProgressBarSubController _shardProgressBarSubController;
    RewardListSubController _rewardListSubController;
    RewardTweenSubController _rewardTweenSubController;
    std::optional<std::vector<Protos::Rpc::RewardBoxResultsProto>> _rewards;
    Protos::Rpc::SuccessLevel _success = Protos::Rpc::SuccessLevel::SUCCESSLEVEL_UNSET;
    Protos::Common::EncounterSource _encounterSource;
    Framework::RewardDisplayType _rewardDisplayType = Framework::RewardDisplayType::SIMPLE;
    Core::ChList _chList;
    bool _rewardsActive = false;
    bool _beaconExists = false;
    bool _mainRewardExists = false;
    std::int32_t _starsEarned = 0;
    int _animatorVisibilityHash = 0;
    std::optional<Framework::RewardDisplayType> m_shownDisplayType;
};

inline constexpr Framework::ControllerRegistrar kRewardOverviewControllerRow =
    Framework::ControllerRegistrar::Of<RewardOverviewController>("Ruvadi.Reward.UI.RewardOverviewController");

} // namespace Ruvadi::UI::Screens

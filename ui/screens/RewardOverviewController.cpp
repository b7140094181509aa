/*
 * Runs the reward overview from cached result to closed sequence. Cache events store the rewards
 * and their success level, and a later display event filters and sorts them, fills the
 * sub-controllers and plays a tween that finally enables the close button. Closing only starts the
 * hide animation; its notification calls ExitRewards, which either moves on to a beacon panel or
 * ends the popup sequence and cleans up. The cache must therefore be filled before each display,
 * and Cleanup empties it again.
 */
#include "ui/screens/RewardOverviewController.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "core/EvtPlayerLogout.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "economy/api/BeaconHelper.h"
#include "economy/api/RewardHelper.h"
#include "engine/EngineLog.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "ui/framework/api/EvtCacheScaledReward.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/EvtDisplayRewards.h"
#include "ui/framework/api/EvtMiniGameStarsUpdate.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/PopupState.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <string>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace F = Framework;
using Kind = Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase;
using Protos::Rpc::SuccessLevel;

std::string Controller()
{
    return RewardOverviewController::ControllerId;
}

std::shared_ptr<F::RectElement> Rect(const char* id, bool active)
{
    return F::MakeElement<F::RectElement>(std::string(id), Controller(), active);
}

// The engine console's line with the time since start-up.
void WriteConsole(std::string_view text)
{
    std::string line(text);
    line += " [";
    line += std::to_string(Core::Singleton<Engine::Runtime>::Require().RealtimeSinceStartup());
    line += ']';
    Engine::EngineLog::Write(Engine::LogType::Log, line);
}

} // namespace

// The group is created on the first call and the same reference is returned from then on.
const Core::LogGroup& RewardOverviewController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.reward_overview_controller", Core::LogLevel::Error);
    return s_log;
}

RewardOverviewController::RewardOverviewController()
    : BaseController(ControllerId),
      _rewardAnimator(F::MakeElement<F::AnimatorElement>(std::string("reward_animator"), Controller())),
      _inputBlocker(Rect("input_blocker", false)), _parentRect(Rect("rect_parent", false)),
      _rewardParentRect(Rect("rect_reward_parent", false)), _failRect(Rect("rect_fail", false)),
      _closeRewardButton(F::MakeElement<F::ButtonElement>(
          std::string("btn_close_reward"), Controller(), std::string(), std::string(), [this] { OnCloseButton(false); },
          F::TextReferenceList())),
      _starListParentRect(Rect("rect_star_list", false)),
      _simpleRewardTextParent(Rect("rect_simple_reward_result", true)),
      _scaledRewardTextParent(Rect("rect_scaled_reward_result", true)),
      _simpleRewardText(
          F::MakeElement<F::TextElement>(std::string("txt_scaled_reward_result"), Controller(), std::string())),
      _scaledRewardText(
          F::MakeElement<F::TextElement>(std::string("txt_scaled_reward_result"), Controller(), std::string())),
      _heroicRewardParent(Rect("heroic_rect_parent", false)),
      _beaconRewardSubController("sub_beacon_reward", Controller()),
      _mainRewardSubController("sub_main_reward", Controller()),
      _nonMainRewardSubController("sub_non_main_reward", Controller()),
      _shardProgressBarSubController("sub_shard_progress_bar", Controller()),
      _rewardListSubController("sub_reward_list", Controller()),
      _rewardTweenSubController("sub_reward_tween", Controller()),
      _animatorVisibilityHash(Engine::Animator::StringToHash(kVisibility))
{
    // The button stays off until a reward tween completes, so the player cannot close the overview
    // halfway through its entrance.
    EnableCloseButton(false);
    // Each subscription captures this and is kept in _chList, whose disposal in the destructor
    // ends them together.
    _chList.Move(Core::StaticCh<F::EvtDisplayRewards>::Subscribe([this](const F::EvtDisplayRewards& evt)
                                                                 { OnRewardDisplay(evt); }));
    _chList.Move(Core::StaticCh<F::EvtCacheSimpleReward>::Subscribe([this](const F::EvtCacheSimpleReward& evt)
                                                                    { OnSimpleRewardCache(evt); }));
    _chList.Move(Core::StaticCh<F::EvtCacheScaledReward>::Subscribe([this](const F::EvtCacheScaledReward& evt)
                                                                    { OnScaledRewardCache(evt); }));
    _chList.Move(Core::StaticCh<F::EvtMiniGameStarsUpdate>::Subscribe([this](const F::EvtMiniGameStarsUpdate& evt)
                                                                      { _starsEarned = evt.StarsEarned; }));
    _chList.Move(Core::StaticCh<Core::EvtPlayerLogout>::Subscribe([this](const Core::EvtPlayerLogout&) { Cleanup(); }));
    _chList.Move(Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Subscribe(
        [this](const Boot::Services::EvtSystemBackPressed&) { OnSystemBackPressed(); }));
    // This notification, not the button press, drives the second half of closing. Without it the
    // overview would hide but the sequence would stay open.
    _rewardAnimator->SubscribeToNotification(kRewardsHide,
                                             [this](const F::AnimatorUIControlNotification&) { ExitRewards(); });
}

RewardOverviewController::~RewardOverviewController()
{
    // Unsubscribes before the members are destroyed, so no event can reach a half-destroyed
    // controller.
    _chList.Dispose();
}

F::FieldElementList RewardOverviewController::FieldElements() const
{
    return {_rewardAnimator,
            _inputBlocker,
            _parentRect,
            _rewardParentRect,
            _failRect,
            _closeRewardButton,
            _starListParentRect,
            _simpleRewardTextParent,
            _scaledRewardTextParent,
            _simpleRewardText,
            _scaledRewardText,
            _heroicRewardParent};
}

std::optional<F::RewardDisplayType> RewardOverviewController::ShownDisplayType() const
{
    // Closing clears _rewardsActive at once, while the stored type survives until Cleanup; the
    // flag keeps the old type from being reported during the hide animation.
    return _rewardsActive ? m_shownDisplayType : std::nullopt;
}

std::size_t RewardOverviewController::ShownRowCount() const
{
    // Gated in the same way, because the rows are cleared only in ExitRewards, after the overview
    // has stopped counting as active.
    return _rewardsActive ? _rewardListSubController.Rows().size() : 0;
}

// Only overwrites the cache; nothing appears until EvtDisplayRewards arrives. A second event
// before that replaces the first one's rewards.
void RewardOverviewController::OnSimpleRewardCache(const F::EvtCacheSimpleReward& evt)
{
    _rewards = evt.Rewards;
    _success = evt.Success;
    _rewardDisplayType = F::RewardDisplayType::SIMPLE;
}

void RewardOverviewController::OnScaledRewardCache(const F::EvtCacheScaledReward& evt)
{
    // Returning before any assignment keeps the earlier cache whole instead of mixing two results.
    if (evt.EncounterReward == nullptr)
    {
        Log().Error("{0}", kNullScaled);
        return;
    }
    _rewards = evt.EncounterReward->Rewards;
    _success = evt.EncounterReward->Success;
    _rewardDisplayType = evt.EncounterReward->DisplayType;
    _encounterSource = evt.EncounterSource;
}

// Flattens all boxes into one list and drops entries without an item or of other kinds. Two boxes
// holding a vault item plus a vault, and rank experience, give a list of two: the vault is left
// out.
std::vector<Protos::Rpc::AwardedItemProto>
RewardOverviewController::GetSortedVaultItemRewardList(const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards)
{
    std::vector<Protos::Rpc::AwardedItemProto> list;
    for (const auto& box : rewards) // CombineList: the box's own entries that the overview can show
        for (const auto& award : box.Reward)
            if (award.Item && (award.Item->TypeCase() == Kind::PlayerVaultItem ||
                               award.Item->TypeCase() == Kind::CharacterRankExperience))
                list.push_back(award);
    // Sorting is a nicety: a failure is only logged, and the list is returned regardless, so the
    // player still sees the rewards.
    if (auto sorted = Economy::RewardHelper::GetSortedAwardedItemProtosByPriority(list); !sorted)
        Log().Warning("[GetSortedVaultItemRewardList] rewards shown unsorted: {0}", sorted.Error().Message);
    return list;
}

std::optional<std::string>
RewardOverviewController::TryGetBeaconId(const std::vector<Protos::Rpc::AwardedItemProto>& sorted)
{
    // The first match wins, so with several beacons the sorted order decides which one gets the
    // panel.
    for (const auto& award : sorted)
        if (award.Item && Economy::BeaconHelper::IsInventoryItemBeaconType(*award.Item))
            return award.Item->PlayerVaultItem().RefViId;
    return std::nullopt;
}

// Has three early exits, for an unset or empty cache, a failed encounter and rewards that filter
// down to nothing. Each ends the popup sequence itself, because no overview is shown whose hide
// animation could do it.
void RewardOverviewController::OnRewardDisplay(const F::EvtDisplayRewards& evt)
{
    if (_success == SuccessLevel::SUCCESSLEVEL_UNSET || !_rewards || _rewards->empty())
    {
        Log().Error("{0}", kNotSet);
        // Passing true skips the animator, since nothing has been made visible that would need
        // hiding.
        OnCloseButton(true);
        FinishSequence();
        return;
    }
    // A failure is an expected outcome, hence a trace and not an error.
    if (_success == SuccessLevel::SUCCESSLEVEL_FAILURE)
    {
        Log().Trace("{0}", kFailure);
        FinishSequence();
        return;
    }
    const auto sorted = GetSortedVaultItemRewardList(*_rewards);
    // Possible even though the cache was not empty, for instance when the boxes contain only kinds
    // that the filter drops.
    if (sorted.empty())
    {
        OnCloseButton(true);
        FinishSequence();
        return;
    }

    // From here on the system back key may close the overview, even while the tween is still
    // playing and the button is off.
    _rewardsActive = true;
    // The type comes from the display event; the one stored by the cache events is not consulted
    // here.
    m_shownDisplayType = evt.RewardDisplayType;
    _inputBlocker->SetActive(true, true);
    _rewardAnimator->SetBool(_animatorVisibilityHash, true);
    SetupBeacon(sorted);
    _nonMainRewardSubController.SetNonMainRewardActive();
    _rewardListSubController.SetListRewards(sorted);
    _parentRect->SetActive(true, false);
    _rewardParentRect->SetActive(true, false);
    _scaledRewardTextParent->SetActive(false, false);
    _starListParentRect->SetActive(false, false);

    // Selects both the tween and the parent rect. Types other than HEROIC share the simple
    // presentation.
    const bool heroic = evt.RewardDisplayType == F::RewardDisplayType::HEROIC;
    if (heroic)
    {
        _rewardTweenSubController.SetupHeroicRewardTween();
        // Completion of the tween is what makes the close button usable; the simple branch does
        // the same.
        _rewardTweenSubController.PlayHeroicRewardTween([this] { EnableCloseButton(true); });
    }
    else
    {
        _rewardTweenSubController.SetupSimpleRewardTween();
        _rewardTweenSubController.PlaySimpleRewardTween([this] { EnableCloseButton(true); });
    }
    _heroicRewardParent->SetActive(heroic, false);
    _simpleRewardTextParent->SetActive(!heroic, false);
}

void RewardOverviewController::SetupBeacon(const std::vector<Protos::Rpc::AwardedItemProto>& sorted)
{
    auto beaconId = TryGetBeaconId(sorted);
    if (!beaconId)
        return;
    // Tells ExitRewards to show the beacon panel instead of finishing. The panel is prepared now
    // but shown only after the overview has hidden.
    _beaconExists = true;
    _beaconRewardSubController.SetupBeaconRewardPanel(std::move(*beaconId),
                                                      [this]
                                                      {
                                                          // With a beacon, this callback takes over the ending
                                                          // that ExitRewards otherwise performs, in the same
                                                          // order.
                                                          FinishSequence();
                                                          Cleanup();
                                                      });
}

// Marks the overview inactive and hides its rows. With areRewardsEmpty false it also starts the
// hide animation, whose notification continues in ExitRewards; with true, the caller has to finish
// the sequence.
void RewardOverviewController::OnCloseButton(bool areRewardsEmpty)
{
    _rewardsActive = false;
    if (!areRewardsEmpty)
        _rewardAnimator->SetBool(_animatorVisibilityHash, false);
    _rewardListSubController.HideAllSubRewards();
    WriteConsole("Pressed Close Button, Playing Animation");
}

void RewardOverviewController::OnSystemBackPressed()
{
    // Ignored once closing has begun, so repeated back presses do not restart it, and ignored
    // while the beacon panel is up.
    if (_rewardsActive)
        OnCloseButton(false);
}

// Runs when the hide animation reports its end. Rows and tweens are reset on both paths, before
// the choice between beacon panel and finish.
void RewardOverviewController::ExitRewards()
{
    WriteConsole("Animation Completed, Closing Rewards");
    _rewardListSubController.ClearSubRewards();
    _rewardTweenSubController.ResetRewardTweens();
    if (_beaconExists)
    {
        _rewardParentRect->SetActive(false, false);
        _beaconRewardSubController.ShowBeaconRewardPanel(true);
        // The rest of the cleanup waits for the panel's callback, so the button has to be switched
        // off here.
        EnableCloseButton(false);
        return;
    }
    FinishSequence();
    Cleanup();
}

void RewardOverviewController::FinishSequence()
{
    Framework::IPopupManager& popups = Core::Singleton<Framework::IPopupManager>::Require();
    // The popup manager's own back key may have ended the sequence already; a second end would report the rewards
    // collected twice and could set IDLE under whatever popup came next. The state is no guide: a popup that closed
    // under the overview has moved it on while the sequence is still open.
    if (!popups.RewardSequenceOpen())
        return;
    popups.FinishRewardSequence();
}

void RewardOverviewController::EnableCloseButton(bool enable)
{
    // Visibility and clickability are set together so that the two cannot drift apart.
    _closeRewardButton->SetActive(enable);
    _closeRewardButton->SetEnabled(enable);
}

// Returns the controller to its idle state after a finished sequence or a logout. It does not end
// the popup sequence, which is why the normal exits call FinishSequence first.
void RewardOverviewController::Cleanup()
{
    _rewardAnimator->SetBool(_animatorVisibilityHash, false);
    _rewardsActive = false;
    m_shownDisplayType.reset();
    // Left set, this would send the next overview to a beacon panel even if its rewards held no
    // beacon.
    _beaconExists = false;
    _mainRewardExists = false;
    _starsEarned = 0;
    _inputBlocker->SetActive(false, false);
    _parentRect->SetActive(false, false);
    _rewardParentRect->SetActive(false, false);
    _failRect->SetActive(false, false);
    EnableCloseButton(false);
    // The sub-controllers are members that live on and serve the next overview, so their Dispose
    // has to tolerate repeated calls and later reuse.
    _beaconRewardSubController.Dispose();
    _mainRewardSubController.Dispose();
    _nonMainRewardSubController.Dispose();
    _shardProgressBarSubController.Dispose();
    _rewardListSubController.Dispose();
    _rewardTweenSubController.Dispose();
    // Emptying the cache makes a display event without a new cache event end in the not-set error
    // rather than show old rewards again.
    _rewards.reset();
}

} // namespace Ruvadi::UI::Screens

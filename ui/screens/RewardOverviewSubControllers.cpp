/*
 * Builds and drives the pieces of the reward reveal: each class creates its UI elements in its
 * constructor, under the parent controller's id, and later only pushes text, images, visibility
 * and tween data into them. The classes hold no state in common; the one link between them is the
 * fill tween, which the caller hands to the shard bar to be given its range. Reveal tweens work in
 * two steps, a setup call that resets and prepares, then a play call that starts the sequence with
 * a completion callback. Disposing prepares a piece for reuse rather than destroying its elements.
 */
#include "ui/screens/RewardOverviewSubControllers.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "economy/api/BeaconHelper.h"
#include "ui/framework/UILocsHelpers.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/screens/PopupUtils.h"

#include <utility>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace F = Framework;

// The group is created at the first call and the reference kept, so later calls reuse it and
// nothing depends on the initialisation order of globals.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.reward_overview_sub_controllers", Core::LogLevel::Error);
    return s_log;
}

// Rects start inactive unless the caller says otherwise, so a panel built on this stays hidden
// until something calls SetActive on it.
std::shared_ptr<F::RectElement> MakeRect(std::string id, const std::string& controller, bool active = false)
{
    return F::MakeElement<F::RectElement>(std::move(id), controller, active);
}

std::shared_ptr<F::TextElement> MakeText(std::string id, const std::string& controller)
{
    return F::MakeElement<F::TextElement>(std::move(id), controller, std::string());
}

std::shared_ptr<F::ImageElement> MakeImage(std::string id, const std::string& controller)
{
    return F::MakeElement<F::ImageElement>(std::move(id), controller, std::string(), 1.0F);
}

// No completion action is bound at construction; the one for a given run is passed to
// StartSequence.
std::shared_ptr<F::TweenElement> MakeTween(std::string id, const std::string& controller)
{
    return F::MakeElement<F::TweenElement>(std::move(id), controller, std::function<void()>{}, nullptr);
}

// The beacon panel passes click actions that capture its own pointer, so that panel must stay
// alive and at the same address for as long as its buttons can be clicked.
std::shared_ptr<F::ButtonElement> MakeButton(std::string id, const std::string& controller,
                                             std::function<void()> onClick)
{
    return F::MakeElement<F::ButtonElement>(std::move(id), controller, std::string(), std::string(), std::move(onClick),
                                            F::TextReferenceList());
}

} // namespace

// --- the beacon panel ---

BeaconRewardSubController::BeaconRewardSubController(std::string id, const std::string& parentControllerId)
    : BaseSubController(std::move(id)), m_parentRect(MakeRect(ElementId("rect_parent"), parentControllerId)),
      m_image(MakeImage(ElementId("img_beacon"), parentControllerId)),
      m_name(MakeText(ElementId("txt_beacon_name"), parentControllerId)),
      m_subName(MakeText(ElementId("txt_beacon_sub_name"), parentControllerId)),
      m_openNow(
          MakeButton(ElementId("btn_open_now"), parentControllerId, [this] { OnBeaconActivateNowButtonClicked(); })),
      m_openLater(MakeButton(ElementId("btn_open_later"), parentControllerId, [this] { Close(); }))
{
}

BeaconRewardSubController::~BeaconRewardSubController() = default;

// Fills the panel without showing it; ShowBeaconRewardPanel does that separately. A second call
// replaces both the beacon and the close action, so only the latest action runs.
void BeaconRewardSubController::SetupBeaconRewardPanel(std::string beaconId, std::function<void()> onClose)
{
    _beaconId = std::move(beaconId);
    _onClose = std::move(onClose);
    // The texts read the member because the parameter was moved from above and no longer holds the
    // id.
    m_name->SetText(_beaconId, {});
    m_subName->SetText(_beaconId, {});
}

void BeaconRewardSubController::ShowBeaconRewardPanel(bool show)
{
    m_parentRect->SetActive(show, false);
}

void BeaconRewardSubController::OnBeaconActivateNowButtonClicked()
{
    // Stays empty when there is no current screen; the opening is requested all the same.
    std::string screenId;
    if (const auto screen = Core::Singleton<F::IUIManager>::Require().CurrScreen())
        screenId = screen->ScreenId();
    // The request comes before Close because the close action may dispose the panel, which clears
    // the beacon id that this call and the log line use.
    if (!Economy::BeaconHelper::TriggerBeaconOpeningSequence(_beaconId, screenId))
        Log().Error("No beacon opener: the beacon {0} is not opened", _beaconId);
    // Runs even when the opening failed, so the player is not left stuck on the panel and whatever
    // waits for the close action still continues.
    Close();
}

// Does not hide the panel itself: that is left to the close action or to Dispose. Without an
// action set, a click on open-later has no effect.
void BeaconRewardSubController::Close()
{
    // The action may dispose this panel (the overview's clean-up): run a copy.
    const auto onClose = _onClose;
    if (onClose)
        onClose();
}

// Dropping the action also releases whatever it captured, and a click that arrives afterwards
// finds nothing to run.
void BeaconRewardSubController::Dispose()
{
    ShowBeaconRewardPanel(false);
    _beaconId.clear();
    _onClose = nullptr;
}

// --- the rewards besides the main one ---

NonMainRewardSubController::NonMainRewardSubController(std::string id, const std::string& parentControllerId)
    : BaseSubController(std::move(id)), m_parentRect(MakeRect(ElementId("rect_parent"), parentControllerId)),
      m_positionTween(MakeTween(ElementId("tween_position"), parentControllerId))
{
    // Prepares the tween for its first run; Reset does the same for each later one.
    m_positionTween->Setup();
}

NonMainRewardSubController::~NonMainRewardSubController() = default;

// Starts the slide without a completion callback, so nothing here reports when it ends.
void NonMainRewardSubController::SetNonMainRewardActive()
{
    m_positionTween->StartSequence(nullptr);
    m_parentRect->SetActive(true, false);
}

// Hides the group and leaves the tween set up again, in the same state the constructor left it, so
// SetNonMainRewardActive can be called straight away for the next display.
void NonMainRewardSubController::Reset()
{
    m_parentRect->SetActive(false, false);
    m_positionTween->ResetSequence();
    m_positionTween->Setup();
}

// --- the list ---

RewardListSubController::RewardListSubController(std::string id, std::string parentControllerId)
    : BaseSubController(std::move(id)), _parentControllerId(std::move(parentControllerId)),
      m_parentRect(MakeRect(ElementId("rect_parent"), _parentControllerId)),
      m_list(F::MakeElement<F::ListElement>(ElementId("list_rewards"), _parentControllerId))
{
}

RewardListSubController::~RewardListSubController() = default;

// Builds a fresh set of rows for each call and swaps it in whole, so rows from an earlier display
// never mix with the new ones. An empty reward list gives an empty row list, and the parent is
// still activated.
void RewardListSubController::SetListRewards(const std::vector<Protos::Rpc::AwardedItemProto>& rewards)
{
    std::vector<std::shared_ptr<RewardListItemSubController>> rows;
    rows.reserve(rewards.size());
    // Row ids come from the position, not from the item: three awards end in ".sub_0", ".sub_1"
    // and ".sub_2", so two awards of the same item still get distinct ids.
    const std::string prefix = ElementId("list_rewards") + ".sub_";
    for (std::size_t i = 0; i < rewards.size(); ++i)
    {
        // An award without an item still takes a row, which keeps row index and award index equal.
        std::optional<Protos::Inventory::RuvadiInventoryItemProto> item;
        if (rewards[i].Item)
            item = *rewards[i].Item;
        rows.push_back(std::make_shared<RewardListItemSubController>(prefix + std::to_string(i), _parentControllerId,
                                                                     std::move(item)));
    }
    _rewardItemSubControllers = std::move(rows);
    // The list element takes base-class pointers, so the typed rows are converted into a second
    // vector. Both vectors share ownership of the same rows; the typed one is kept because
    // HideAllSubRewards needs the row type.
    auto data = std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>(_rewardItemSubControllers.begin(),
                                                                                  _rewardItemSubControllers.end());
    m_list->SetListData(std::move(data));
    m_parentRect->SetActive(true, false);
}

// Only starts each row's animation; the rows stay in the list until ClearSubRewards or Dispose.
void RewardListSubController::HideAllSubRewards()
{
    for (const auto& row : _rewardItemSubControllers)
        row->PlayHideAnimation();
}

// Detaches the data from the list element but keeps the row objects, which Dispose still has to go
// through.
void RewardListSubController::ClearSubRewards()
{
    m_list->SetListData(nullptr);
}

// The list element is given null data before the rows are disposed, so it is not left set to rows
// that are already torn down. A second call finds no rows and only clears the list again.
void RewardListSubController::Dispose()
{
    ClearSubRewards();
    for (const auto& row : _rewardItemSubControllers)
        row->Dispose();
    _rewardItemSubControllers.clear();
}

// --- the reveal tweens ---

RewardTweenSubController::RewardTweenSubController(std::string id, const std::string& parentControllerId)
    : BaseSubController(std::move(id)), m_scaled(MakeTween(ElementId("tween_scaled"), parentControllerId)),
      m_simple(MakeTween(ElementId("tween_simple"), parentControllerId)),
      m_heroic(MakeTween(ElementId("tween_heroic"), parentControllerId)),
      m_mainQuantity(MakeTween(ElementId("tween_main_quantity_increment"), parentControllerId)),
      m_progressBarFill(MakeTween(ElementId("tween_progress_bar_fill"), parentControllerId))
{
}

RewardTweenSubController::~RewardTweenSubController() = default;

// Call before each play: the reset drops the state of an earlier run, so the reveal can be shown
// more than once.
void RewardTweenSubController::SetupSimpleRewardTween()
{
    m_simple->ResetSequence();
    m_simple->Setup();
}

void RewardTweenSubController::SetupHeroicRewardTween()
{
    m_heroic->ResetSequence();
    m_heroic->Setup();
}

void RewardTweenSubController::PlaySimpleRewardTween(std::function<void()> onComplete)
{
    m_simple->StartSequence(std::move(onComplete));
}

void RewardTweenSubController::PlayHeroicRewardTween(std::function<void()> onComplete)
{
    m_heroic->StartSequence(std::move(onComplete));
}

// The star count goes in between the reset and the setup, so that Setup runs with the count of
// this display already in place and not that of the last one.
void RewardTweenSubController::SetupScaledRewardTween(std::int32_t stars)
{
    m_scaled->ResetSequence();
    m_scaled->SetContextualData(std::make_shared<const F::TweenElementData::ContextualData>(
        F::TweenElementData::ContextualData{{NUM_STARS_KEY, F::TweenContextualValue(stars)}}));
    m_scaled->Setup();
}

void RewardTweenSubController::PlayScaledRewardTween(std::function<void()> onComplete)
{
    m_scaled->StartSequence(std::move(onComplete));
}

// Covers all five tweens, including the quantity and bar-fill ones, which this class never starts
// itself but hands out through its accessors. The loop goes over pointers to avoid copying the
// shared pointers.
void RewardTweenSubController::ResetRewardTweens()
{
    for (const auto* tween : {&m_scaled, &m_simple, &m_heroic, &m_mainQuantity, &m_progressBarFill})
        (*tween)->ResetSequence();
}

// --- the main reward ---

MainRewardSubController::MainRewardSubController(std::string id, const std::string& parentControllerId)
    : BaseSubController(std::move(id)), m_parentRect(MakeRect(ElementId("rect_parent"), parentControllerId)),
      m_image(MakeImage(ElementId("img_reward"), parentControllerId)),
      m_name(MakeText(ElementId("txt_reward_name"), parentControllerId)),
      m_quantity(MakeText(ElementId("txt_reward_quantity"), parentControllerId))
{
}

MainRewardSubController::~MainRewardSubController() = default;

// Changes visibility only; the texts and image of the last SetMainRewardInfo remain.
void MainRewardSubController::SetMainRewardActive(bool active)
{
    m_parentRect->SetActive(active, false);
}

// The type is checked before anything is written, so after a false result the elements still show
// the previous reward. Callers should test the result before activating the panel.
bool MainRewardSubController::SetMainRewardInfo(const Protos::Inventory::RuvadiInventoryItemProto& item)
{
    if (item.TypeCase() != Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
    {
        Log().Error("The main reward shows vault items only; {0} is left out", Id());
        return false;
    }
    const auto& vaultItem = item.PlayerVaultItem();
    m_quantity->SetText(std::to_string(vaultItem.Quantity), {});
    m_name->SetText(F::UILocsHelpers::GetNameLocsKey(&vaultItem), {});
    m_image->SetImagePath(PopupUtils::GetRewardImagePath(vaultItem), {});
    return true;
}

// --- the shard bar ---

ShardProgressBarSubController::ShardProgressBarSubController(std::string id, const std::string& parentControllerId)
    : BaseSubController(std::move(id)), m_progressBar(MakeRect(ElementId("rect_progress_bar"), parentControllerId)),
      m_quantity(MakeText(ElementId("txt_progress_bar_quantity"), parentControllerId)),
      m_level(MakeText(ElementId("txt_progress_bar_level"), parentControllerId))
{
}

ShardProgressBarSubController::~ShardProgressBarSubController() = default;

// Expects the total to include the award already, since the earlier count is found by subtracting
// the awarded quantity. With 30 shards in total, 10 of them new, and 50 required, the text reads
// "30/50" and the fill runs from 20/50 = 0.4 to 30/50 = 0.6.
void ShardProgressBarSubController::SetupSimpleProgressBar(const Protos::Inventory::PlayerVaultItem& vaultItem,
                                                           std::int32_t level, std::int32_t totalShards,
                                                           std::int32_t requiredShards, F::TweenElement& fillTween)
{
    _vaultItem = vaultItem;
    _totalShardCount = totalShards;
    _prevShardCount = totalShards - vaultItem.Quantity;
    _requiredShards = requiredShards;
    m_level->SetText(std::to_string(level), {});
    m_quantity->SetText(std::to_string(totalShards) + "/" + std::to_string(requiredShards), {});
    // A character at its last level needs no more shards: the bar shows full instead of dividing by zero.
    const auto fill = [&](std::int32_t count)
    {
        // Both counts are converted before dividing; integer division would turn 20/50 into 0.
        return requiredShards > 0 ? static_cast<float>(count) / static_cast<float>(requiredShards) : 1.0F;
    };
    const float from = fill(_prevShardCount);
    const float to = fill(_totalShardCount);
    // Only hands the range to the tween; preparing and starting it is up to the caller. When no
    // shards are required both ends are 1.0, so the bar does not move.
    fillTween.SetContextualData(
        std::make_shared<const F::TweenElementData::ContextualData>(F::TweenElementData::ContextualData{
            {FILL_FROM_KEY, F::TweenContextualValue(from)}, {FILL_TO_KEY, F::TweenContextualValue(to)}}));
    Log().Trace("Setup simple progress bar tween contextual data: {0} {1}", from, to);
    m_progressBar->SetActive(true, false);
}

// Forgets the last award, so the accessors report no vault item and zero counts until the next
// setup.
void ShardProgressBarSubController::Dispose()
{
    _vaultItem.reset();
    _prevShardCount = 0;
    _totalShardCount = 0;
    _requiredShards = 0;
}

} // namespace Ruvadi::UI::Screens

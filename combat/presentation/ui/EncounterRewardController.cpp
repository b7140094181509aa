/*
 * Collects an encounter's outcome, reward boxes and star count as messages bring them, and shows
 * them when a display message arrives. Of that last message only the display type is read, so the
 * results have to be stored before it. SetResultInfo then builds the star and reward rows and
 * starts a count-up with one step per star. The end of the main tween notes the next index, and
 * PlayNextStep plays it from the update loop. Closing stays locked until the steps run out; the
 * click then clears the rows and ends the reward sequence.
 */
#include "combat/presentation/ui/EncounterRewardController.h"

#include "combat/presentation/ui/EncounterRewardCountUp.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "economy/api/RewardHelper.h"
#include "ui/framework/UILocsHelpers.h"
#include "ui/framework/api/EvtCacheScaledReward.h"
#include "ui/framework/api/EvtDisplayRewards.h"
#include "ui/framework/api/EvtMiniGameStarsUpdate.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/screens/api/ISharedScreenParts.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Kind = Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase;
using Protos::Rpc::SuccessLevel;

const std::string& Controller()
{
    static const std::string s_id = EncounterRewardController::_controllerId;
    return s_id;
}

std::shared_ptr<F::RectElement> Rect(const char* id, bool active)
{
    return F::MakeElement<F::RectElement>(std::string(id), Controller(), active);
}

std::shared_ptr<F::TweenElement> Tween(const char* id)
{
    return F::MakeElement<F::TweenElement>(std::string(id), Controller(), std::function<void()>(),
                                           std::shared_ptr<const F::TweenElementData::ContextualData>());
}

std::shared_ptr<F::ButtonElement> Button(const char* id, std::string label)
{
    return F::MakeElement<F::ButtonElement>(std::string(id), Controller(), std::move(label), std::string(),
                                            std::function<void()>(), F::TextReferenceList());
}

bool IsShownKind(const Protos::Rpc::AwardedItemProto& award)
{
    // The item is tested first, so TypeCase is not asked of an award without one. Code working on
    // the filtered awards relies on this and reads Item without a test.
    return award.Item &&
           (award.Item->TypeCase() == Kind::PlayerVaultItem || award.Item->TypeCase() == Kind::CharacterRankExperience);
}

template <typename List> F::SubControllerList AsRows(const List& list)
{
    // The result shares the rows but is a vector of its own, so clearing the controller's vector
    // later does not empty a list already handed over. Cleanup hands over new lists for that
    // reason.
    return std::make_shared<const std::vector<std::shared_ptr<F::ISubController>>>(list.begin(), list.end());
}

} // namespace

const Ruvadi::Core::LogGroup& EncounterRewardController::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("ui.encounter_reward_controller", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

EncounterRewardController::EncounterRewardController()
    : BaseController(_controllerId), _parentRect(Rect("enc_reward_rect_parent", false)),
      _rewardsRect(Rect("enc_reward_rect_rewards", false)), _failRect(Rect("enc_reward_rect_fail", false)),
      _rewardsListElement(F::MakeElement<F::ListElement>(std::string("enc_reward_list_rewards"), Controller())),
      _rewardsStarList(F::MakeElement<F::ListElement>(std::string("enc_reward_list_stars"), Controller())),
      _cinematicButton(Button("enc_reward_btn_cinematic", "Unlock Character")),
      _clickArea(Button("enc_reward_btn_clickarea", std::string())), _rewardTween(Tween("enc_reward_tween_main")),
      _mainRewardParentRect(Rect("enc_reward_rect_main_reward_parent", false)),
      _mainRewardImage(F::MakeElement<F::ImageElement>(std::string("enc_reward_img_main_reward"), Controller(),
                                                       std::string(), 1.0f)),
      _mainRewardQuantityText(
          F::MakeElement<F::TextElement>(std::string("enc_reward_txt_main_reward_quantity"), Controller(), "0")),
      _mainRewardNameText(
          F::MakeElement<F::TextElement>(std::string("enc_reward_txt_main_reward_name"), Controller(), kNoDataSet)),
      _mainRewardQuantityIncrementTween(Tween("enc_reward_tween_main_reward_qty_increment"))
{
    using Ruvadi::Core::StaticCh;
    // Subscribed in the body, when the elements already exist, since the handlers write to them
    // through this.
    _subscriptions.Move(StaticCh<F::EvtCacheScaledReward>::Subscribe([this](const F::EvtCacheScaledReward& evt)
                                                                     { OnEncounterRewardCache(evt); }));
    _subscriptions.Move(
        StaticCh<F::EvtDisplayRewards>::Subscribe([this](const F::EvtDisplayRewards& evt) { OnRewardDisplay(evt); }));
    _subscriptions.Move(StaticCh<F::EvtMiniGameStarsUpdate>::Subscribe([this](const F::EvtMiniGameStarsUpdate& evt)
                                                                       { OnStarsUpdate(evt); }));
}

EncounterRewardController::~EncounterRewardController()
{
    // The handlers hold a bare this, so they are let go before the members they use are destroyed.
    _subscriptions.Dispose();
}

void EncounterRewardController::OnEncounterRewardCache(const F::EvtCacheScaledReward& evt)
{
    if (evt.EncounterReward == nullptr)
    {
        Log().Error("Scaled reward cache without a reward response; the previous one is kept");
        return;
    }
    // Nothing is shown yet. These three wait for OnRewardDisplay, and a null response above leaves
    // them all as they were.
    _successLevel = evt.EncounterReward->Success;
    _rewardBoxResults = evt.EncounterReward->Rewards;
    _encounterSource = evt.EncounterSource;
}

void EncounterRewardController::OnStarsUpdate(const F::EvtMiniGameStarsUpdate& evt)
{
    // A negative count from a mini-game shows no stars rather than a count-up that never starts.
    _numStarsEarned = std::max(evt.StarsEarned, std::int32_t{0});
}

void EncounterRewardController::OnRewardDisplay(const F::EvtDisplayRewards& evt)
{
    // Leaves before any element is touched, so a simple display changes nothing on this screen.
    if (evt.RewardDisplayType == F::RewardDisplayType::SIMPLE)
        return;
    _clickArea->SetButtonEventOnClick([this] { OnResultClose(); });
    // Locked before SetResultInfo, not after it: on a failure, on missing boxes or with no stars
    // that call already runs EnableClose, and a later lock would leave the player unable to close
    // the screen.
    _clickArea->SetEnabled(false);
    _cinematicButton->SetEnabled(false);
    SetResultInfo();
    _parentRect->SetActive(true, false);
}

// Undoes the lock set in OnRewardDisplay. Every path out of SetResultInfo has to reach this, at
// once or after the last step; a new early return needs the call too.
void EncounterRewardController::EnableClose()
{
    _clickArea->SetEnabled(true);
    _cinematicButton->SetEnabled(true);
}

void EncounterRewardController::SetResultInfo()
{
    if (_successLevel == SuccessLevel::SUCCESSLEVEL_FAILURE)
    {
        _failRect->SetActive(true, false);
        EnableClose();
        return;
    }
    // Cleanup does not touch this rect, so one left showing by an earlier failure is hidden here.
    _failRect->SetActive(false, false);
    // Only an unset value stops here. An empty set of boxes goes on and plays the stars without a
    // main reward.
    if (!_rewardBoxResults.has_value())
    {
        Log().Error("Reward box is null. Cannot show rewards.");
        EnableClose();
        return;
    }
    // A display that was never closed leaves its rows; they go before the new ones are made.
    DisposeRows();
    for (std::int32_t i = 0; i < _numStarsEarned; ++i)
        _starSubControllers.push_back(
            std::make_shared<EncounterStarSubController>(kStarIdPrefix + std::to_string(i), Controller(), true));
    _rewardsStarList->SetListData(AsRows(_starSubControllers));
    // The order counts: sorting picks the main reward and the other entries, SetupMainReward turns
    // them into quantities and rows, and the first step then drives those rows.
    SortRewardItemsIntoContainers();
    SetupMainReward();
    PlayIncrementalTween(0);
}

void EncounterRewardController::SortRewardItemsIntoContainers()
{
    _rewardsDictionary.clear();
    // This encounter's boxes name the main reward; one of an earlier encounter is never shown for it.
    _mainReward.reset();
    // Dereferenced without a test, as SetResultInfo has already turned back an unset value.
    for (const auto& box : *_rewardBoxResults)
    {
        std::vector<Protos::Rpc::AwardedItemProto> items;
        std::copy_if(box.Reward.begin(), box.Reward.end(), std::back_inserter(items), IsShownKind);
        // A failed sort costs only the order: the items are still used, and whichever stands first
        // is taken as the main one.
        if (auto sorted = Economy::RewardHelper::GetSortedAwardedItemProtosByPriority(items); !sorted)
            Log().Warning("Rewards of a box shown unsorted: {0}", sorted.Error().Message);
        if (items.empty())
            continue;
        _mainReward = items.front();
        // Starts behind the front item so that the main reward is not listed twice: a box sorted
        // as A, B, C gives A as main and B and C as entries.
        for (auto item = std::next(items.begin()); item != items.end(); ++item)
        {
            // Awards that compare equal share an entry: B, C, B after the main reward gives two
            // entries, with two quantities under B.
            auto entry = std::find_if(_rewardsDictionary.begin(), _rewardsDictionary.end(),
                                      [&](const auto& known) { return known.first == *item; });
            if (entry == _rewardsDictionary.end())
                entry = _rewardsDictionary.insert(_rewardsDictionary.end(), {*item, {}});
            // Two branches are enough, because IsShownKind let only these two kinds through.
            if (item->Item->TypeCase() == Kind::PlayerVaultItem)
                entry->second.push_back(item->Item->PlayerVaultItem().Quantity);
            else
                entry->second.push_back(item->Item->CharacterRankExperience().RankExperience);
        }
    }
}

void EncounterRewardController::SetupMainReward()
{
    // Stays empty when the main reward is no vault item or its star quantities cannot be had;
    // PlayIncrementalTween then leaves the quantity tween unstarted.
    _mainRewardIncrementList.clear();
    if (_mainReward && _mainReward->Item && _mainReward->Item->TypeCase() == Kind::PlayerVaultItem)
    {
        const auto& vaultItem = _mainReward->Item->PlayerVaultItem();
        if (auto steps =
                Economy::RewardHelper::GetEncounterStarRewardList(vaultItem, _numStarsEarned, _encounterSource))
            _mainRewardIncrementList = std::move(*steps);
        else
            Log().Error("No star quantities for {0}: {1}", vaultItem.RefViId, steps.Error().Message);
        _mainRewardQuantityText->SetText(std::to_string(BASE_REWARD_COUNT), {});
        // Without the shared screens (a boot without them) the main reward shows no picture.
        if (const auto* parts = Ruvadi::Core::Singleton<UI::Screens::ISharedScreenParts>::Get())
            _mainRewardImage->SetImagePath(parts->GetRewardImagePath(vaultItem.RefViId), {});
        _mainRewardNameText->SetText(F::UILocsHelpers::GetNameLocsKey(&vaultItem), {});
        _mainRewardParentRect->SetActive(true, false);
    }
    else
    {
        Log().Warning("Main reward item is null.");
    }
    // Outside the branches, so the other rewards are listed even without a main one.
    SetupSubRewards();
}

void EncounterRewardController::SetupSubRewards()
{
    std::int32_t made = 0;
    for (const auto& [item, quantities] : _rewardsDictionary)
    {
        (void)quantities;
        if (!item.Item || item.Item->TypeCase() != Kind::PlayerVaultItem)
        {
            Log().Warning("sub reward item is null.");
            continue;
        }
        _rewardSubControllers.push_back(std::make_shared<EncounterRewardSubController>(
            kRewardIdPrefix + std::to_string(made), Controller(), item.Item->PlayerVaultItem(), _numStarsEarned,
            _encounterSource));
        // Counts rows made, not entries visited, so ids have no gaps: vault item, rank experience,
        // vault item gives the suffixes 0 and 1.
        ++made;
    }
    _rewardsListElement->SetListData(AsRows(_rewardSubControllers));
    _rewardsRect->SetActive(true, false);
}

void EncounterRewardController::PlayIncrementalTween(std::int32_t index)
{
    // With three stars, steps 0, 1 and 2 play and the call with 3 unlocks closing; with no stars
    // the first call does so.
    if (_numStarsEarned == 0 || index >= _numStarsEarned)
    {
        EnableClose();
        return;
    }
    SetTweenContextualData(index);
    // The quantities count up with each step: their tweens read the values just set and report to nobody, since
    // only the main tween paces the steps.
    if (!_mainRewardIncrementList.empty())
    {
        _mainRewardQuantityIncrementTween->ResetSequence();
        _mainRewardQuantityIncrementTween->StartSequence({});
    }
    // Not tied to the check above: these rows step even when the main reward has no quantities.
    // Their data for this index was set by SetTweenContextualData.
    for (const auto& row : _rewardSubControllers)
        row->PlayQuantityStep(index);
    // Rewound first: a sequence that has played once would otherwise end at once.
    _rewardTween->ResetSequence();
    // A step's end reported after the screen has gone (at the end of a run) finds nothing of it.
    _rewardTween->StartSequence(
        [this, alive = std::weak_ptr<const bool>(m_alive), index]
        {
            if (alive.expired())
                return;
            // Only noted here and played by PlayNextStep, so the main tween is not rewound and
            // restarted from within its own end callback.
            m_pendingStep = index + 1;
            // Also true while PlayNextStep itself is running, when a tween ends within its start.
            // Its registration must not be replaced then; it finds the noted step by itself.
            if (m_stepScheduled)
                return;
            m_stepScheduled = true;
            // The last registration (the same callback, already out of the loop) goes first, so that it cannot take
            // out the new one.
            m_nextStepUpdate = Ruvadi::Core::ScopedUpdate();
            m_nextStepUpdate = Ruvadi::Core::ScopedUpdate(
                Ruvadi::Core::UpdateFunc::Of<&EncounterRewardController::PlayNextStep>(*this));
        });
}

Ruvadi::Core::RepeatCall EncounterRewardController::PlayNextStep(float frameTime)
{
    (void)frameTime;
    // Emptied before the step plays, so that a value found afterwards can only come from that step
    // having ended already.
    if (const auto step = std::exchange(m_pendingStep, std::nullopt))
        PlayIncrementalTween(*step);
    // A step that ended within its own start asks again: it is played in the next frame.
    if (m_pendingStep.has_value())
        return Ruvadi::Core::RepeatCall::Again;
    // Cleared only when no step waits; from here on the next tween end has to register a new
    // update.
    m_stepScheduled = false;
    return Ruvadi::Core::RepeatCall::Done;
}

void EncounterRewardController::SetTweenContextualData(std::int32_t index)
{
    // A new object for each step, since the element shares ownership of what it is given and
    // changing the old one would alter data already handed over.
    auto main = std::make_shared<F::TweenElementData::ContextualData>();
    main->emplace(STAR_INDEX_KEY, index);
    _rewardTween->SetContextualData(std::move(main));

    const EncounterRewardCountUp step = EncounterRewardCountUp::At(_mainRewardIncrementList, index);
    auto quantity = std::make_shared<F::TweenElementData::ContextualData>();
    quantity->emplace(EncounterRewardCountUp::START_VALUE_KEY, step.StartValue);
    quantity->emplace(EncounterRewardCountUp::INCREMENT_BY_KEY, step.IncrementBy);
    _mainRewardQuantityIncrementTween->SetContextualData(std::move(quantity));
    Log().Trace("Set contextual data successfully at index: {0}", index);

    for (const auto& row : _rewardSubControllers)
        (void)row->SetTweenContextualData(index);
    // Told once all data for the step is in place and before its tweens start.
    if (m_stepObserver)
        m_stepObserver(index, step.StartValue, step.IncrementBy);
}

void EncounterRewardController::Cleanup()
{
    _parentRect->SetActive(false, false);
    _rewardsRect->SetActive(false, false);
    _mainRewardParentRect->SetActive(false, false);
    DisposeRows();
    // The rows' vectors are empty by now, so the list elements receive empty lists in place of the
    // disposed rows.
    _rewardsListElement->SetListData(AsRows(_rewardSubControllers));
    _rewardsStarList->SetListData(AsRows(_starSubControllers));
}

void EncounterRewardController::DisposeRows()
{
    // Disposed explicitly, because clearing the vectors drops only this controller's share and a
    // list element may still hold the rows.
    for (const auto& row : _rewardSubControllers)
        row->Dispose();
    for (const auto& star : _starSubControllers)
        star->Dispose();
    _rewardSubControllers.clear();
    _starSubControllers.clear();
}

void EncounterRewardController::OnResultClose()
{
    // Comes before the sequence is finished; afterwards it would wipe any display brought up
    // during that call.
    Cleanup();
    // Without the popup manager (a boot without the shared screens) no sequence runs to be ended.
    if (auto* popups = Ruvadi::Core::Singleton<UI::Framework::IPopupManager>::Get())
        popups->FinishRewardSequence();
}

} // namespace Ruvadi::Combat::Presentation

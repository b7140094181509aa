/*
 * Drives one quest row: it creates the row's UI elements, then repaints them from a shared quest
 * wrapper whenever new data arrives. UpdateUI resets the per-quest flags, lets a campaign or spawn
 * routine fill in texts and icons, and hands the returned Outcome to ShowState, which picks
 * plates, click areas and colours. The click handlers read the flags left by the last repaint, so
 * painting must come before any tap is judged. Callbacks reach the row through a weak handle that
 * Release drops, and after Release the row neither repaints nor accepts new quests.
 */
#include "progression/questtracker/QuestListItemSubController.h"

#include "activities/api/QuestGiverHelper.h"
#include "core/Format.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/tween/Animator.h"
#include "progression/api/CampaignEvents.h"
#include "progression/api/ICampaignManager.h"
#include "progression/api/QuestTrackerEvents.h"
#include "protocol/core/Trigger.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/Encounter.msg.h"
#include "protocol/world/Questgiver.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IQuestGiverManager.h"
#include "state/rules/ITriggerManager.h"
#include "state/rules/TriggerHelpers.h"
#include "ui/framework/api/EvtPlayerExperienceQueueFinished.h"
#include "ui/framework/api/EvtPlayerExperienceQueueStarted.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/TextReference.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/IElementRegistry.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TextReferenceList.h"
#include "ui/framework/elements/TweenElement.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Ruvadi::Progression::QuestTracker
{
namespace
{

namespace Framework = UI::Framework;
using SourceKind = QuestUIDataWrapper::SourceKind;
using NodeKind = Protos::Gmt::CampaignMissionProto::NodeTypeOneofCase;
using EncounterKind = Protos::Gmt::EncounterProto::TypeOneofCase;

const Core::LogGroup& Log()
{
    // A function-local static is created on the first call, so logging does not depend on the
    // start-up order of other globals.
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create(QuestListItemSubController::kLogGroup, Core::LogLevel::Error);
    return s_log;
}

// Turns each string into one Number token, keeping the order given: {"3", "10"} yields two tokens,
// 3 first. The vector is filled while mutable and then moved into a shared const one, so whoever
// shares the list cannot alter it.
Framework::TextReferenceList NumberTokens(std::initializer_list<std::string> numbers)
{
    std::vector<Framework::TextReference> tokens;
    for (const auto& n : numbers)
        tokens.emplace_back(Framework::TokenTypeEnum::Number, n);
    return std::make_shared<const std::vector<Framework::TextReference>>(std::move(tokens));
}

const State::IGmtManager* Templates()
{
    return Core::Singleton<State::IGmtManager>::Get(); // Get: none before the templates' manager is up
}

const ICampaignManager* Campaigns()
{
    return Core::Singleton<ICampaignManager>::Get(); // Get: a run without campaigns shows no campaign details
}

UI::Screens::IBadgeDisplayManager* Badges()
{
    return Core::Singleton<UI::Screens::IBadgeDisplayManager>::Get(); // Get: a run without the badge system
}

// The encounter of a node at the difficulty, or null (no such entry, no template).
const Protos::Gmt::EncounterProto* NodeEncounter(const Protos::Gmt::CampaignMissionProto& mission, int difficultyIdx)
{
    // The caller must already know that the node is an encounter; this helper does not check the
    // node type itself.
    const auto& entries = mission.Encounter().EncounterDifficulty;
    const auto* templates = Templates();
    // With three entries, indexes 0 to 2 go on to the lookup, while 3 and -1 return null. The
    // bounds test has to come before the indexing below, which checks nothing.
    if (templates == nullptr || difficultyIdx < 0 || static_cast<std::size_t>(difficultyIdx) >= entries.size())
        return nullptr;
    return templates->TryGet<Protos::Gmt::EncounterProto>(
        entries[static_cast<std::size_t>(difficultyIdx)].RefEncEncounter);
}

} // namespace

// Stores the inputs, creates all elements, subscribes to the experience queue events and paints
// once. The badge is not registered here because RegisterBadge calls shared_from_this, which needs
// an owning shared_ptr, and none exists until construction is over.
QuestListItemSubController::QuestListItemSubController(std::string id, const std::string& parentControllerId,
                                                       QuestUIDataWrapperPtr quest, QuestRowActionsPtr actions,
                                                       QuestRowKind kind, QuestRowScreen screen)
    : BaseSubController(std::move(id)), _questUIDataWrapper(std::move(quest)), m_actions(std::move(actions)),
      m_self(std::make_shared<QuestListItemSubController*>(this)), _isEmpty(kind == QuestRowKind::EmptySlot),
      _isCampaignScreen(screen == QuestRowScreen::CampaignTab)
{
    // Callbacks hold this weak handle to a small cell containing the row's address, not the row
    // itself. Release resets m_self, so a callback that fires later fails to lock and does
    // nothing. A successful lock shows that the row was not yet released; it does not own the row
    // or extend its life.
    const std::weak_ptr<QuestListItemSubController*> self = m_self;
    // Wraps a member function as a plain callback for a button, with the weak handle checked at
    // the moment of the tap rather than when the button is made.
    const auto tap = [self](void (QuestListItemSubController::*handler)())
    {
        return [self, handler]
        {
            if (const auto alive = self.lock())
                ((*alive)->*handler)();
        };
    };
    // These small factories capture locals by reference, so they may be used only inside this
    // constructor. Each passes its element through Keep; an element made without Keep would be
    // missed when Release unlists the row.
    const auto rect = [&](const char* suffix, bool active)
    {
        return Keep(Framework::MakeElement<Framework::RectElement>(ElementId(suffix), parentControllerId, active));
    };
    const auto image = [&](const char* suffix)
    {
        return Keep(Framework::MakeElement<Framework::ImageElement>(ElementId(suffix), parentControllerId,
                                                                    std::string(), 1.0f));
    };
    const auto text = [&](const char* suffix, std::string initial = {})
    {
        return Keep(
            Framework::MakeElement<Framework::TextElement>(ElementId(suffix), parentControllerId, std::move(initial)));
    };
    const auto button = [&](const char* suffix, void (QuestListItemSubController::*handler)())
    {
        return Keep(Framework::MakeElement<Framework::ButtonElement>(ElementId(suffix), parentControllerId,
                                                                     std::string(), std::string(), tap(handler),
                                                                     Framework::TextReferenceList()));
    };
    // Tweens start without a callback and without contextual data. SetProgressFillGradient later
    // supplies the data for the gradient tween.
    const auto tween = [&](const char* suffix)
    {
        return Keep(Framework::MakeElement<Framework::TweenElement>(
            ElementId(suffix), parentControllerId, std::function<void()>(),
            std::shared_ptr<const Framework::TweenElementData::ContextualData>()));
    };

    auto& v = m_view;
    v.ParentRect = rect("rect_parent", true);
    // Both slot rects start hidden. UpdateUI at the end of the constructor then shows exactly one
    // of them, depending on _isEmpty.
    v.DefaultSlotRect = rect("rect_quest_slot", false);
    v.EmptySlotRect = rect("rect_empty_slot", false);
    v.DetailsRect = rect("rect_details", true);
    v.ActivateMissionRect = rect("rect_activate_mission", true);
    v.CollectQuestRect = rect("rect_collect", false);
    v.ActiveQuestRect = rect("rect_quest_active", true);
    v.LockedQuestRect = rect("rect_quest_locked", true);
    v.ReplayCinematicRect = rect("rect_replay_quest", false);
    v.LockedQuestPlate = rect("rect_slot_plate_locked", true);
    v.ProgressBarRect = rect("rect_progress_bar", true);
    v.BadgeRect = rect("rect_badge", false);
    v.SlotPlateAlly = rect("rect_slot_plate_ally", true);
    v.SlotPlateMission = rect("rect_slot_plate_mission", true);
    v.SlotPlateComplete = rect("rect_slot_plate_complete", true);
    v.SlotPlateClaimed = rect("rect_slot_plate_claimed", true);
    v.RemoveQuestRect = rect("rect_remove_quest", m_actions != nullptr && m_actions->OnRemoveQuest != nullptr);
    v.PlateDarkenedOverlay = rect("rect_darken_full_area", true);
    v.QuestSrcIcon = image("img_quest_src_icon");
    v.CampaignSrcIcon = image("img_campaign_src_icon");
    v.QuestSrcLockedOverlay = image("img_quest_src_icon_locked");
    v.QuestSrcNamePlate = image("img_quest_src_name_plate");
    v.QuestSubcatIcon = image("img_quest_subcat_icon");
    v.ProgressFill = image("img_progress_fill");
    v.ActivateMissionOverlay = image("img_quest_src_icon_activate");
    v.PlateMissionRegular = image("img_slot_plate_mission_regular");
    v.PlateMissionShiny = image("img_slot_plate_mission_shiny");
    v.QuestSrcCompletedOverlay = image("img_quest_src_icon_completed");
    v.PlateMissionNew = image("img_slot_plate_mission_new");
    v.NewMissionPulseTween = tween("tween_new_mission_pulse");
    v.ProgressFillGradientTween = tween("tween_progress_fill_gradient");
    v.TransitionAnimator =
        Keep(Framework::MakeElement<Framework::AnimatorElement>(ElementId("transition_animator"), parentControllerId));
    v.HeaderText = text("txt_header");
    v.QuestSrcName = text("txt_quest_src_name");
    v.CampaignInfoText = text("txt_campaign_info");
    v.Description = text("txt_description");
    v.EncounterTypeDescription = text("txt_encounter_type_description");
    v.ProgressText = text("txt_progress");
    // This label, the parent requirement and the completed label get their text key here and keep
    // it: later code switches the last two on or off but does not set their text again.
    v.CollectRewardsText = text("txt_reward_collect", "UI.Rewards.CollectRewards");
    v.EmptyQuestText = text("txt_quest_empty");
    v.LockedQuestReqText = text("txt_requirement");
    v.LockedCompletedParentReqText =
        text("txt_complete_parent_requirement", "UI.QuestTracker.CompleteParentMissionRequirementText");
    v.CompletedText = text("txt_completed", "UI.Campaign.Label.completed");
    v.RewardPreviewButton = button("btn_reward_preview", &QuestListItemSubController::OnRewardPreview);
    v.ReplayCinematicButton = button("btn_replay_cinematic", &QuestListItemSubController::OnReplayCinematic);
    v.ClickAreaPartial = button("btn_click_area_partial", &QuestListItemSubController::OnClickAreaPartial);
    v.ClickAreaFull = button("btn_click_area_full", &QuestListItemSubController::OnClickAreaFull);
    v.RemoveQuestButton = button("btn_remove_quest", &QuestListItemSubController::RemoveQuest);

    // The parameter names are hashed once here, and ShowTransition and HideTransition reuse the
    // results.
    _showHash = Engine::Animator::StringToHash(ANIMATOR_SHOW_PARAM);
    _hideHash = Engine::Animator::StringToHash(ANIMATOR_HIDE_PARAM);
    // A row made while an experience already runs learns of it only at the next start or finish.
    _chList = Core::StaticCh<Framework::EvtPlayerExperienceQueueStarted>::Subscribe(
        [self](const Framework::EvtPlayerExperienceQueueStarted&)
        {
            if (const auto alive = self.lock())
                (*alive)->_isPlayerExperienceQueueRunning = true;
        });
    _chList.Move(Core::StaticCh<Framework::EvtPlayerExperienceQueueFinished>::Subscribe(
        [self](const Framework::EvtPlayerExperienceQueueFinished&)
        {
            if (const auto alive = self.lock())
                (*alive)->_isPlayerExperienceQueueRunning = false;
        }));
    // The first paint comes last because UpdateUI dereferences the elements in m_view without null
    // checks, and ShowState, SetNewMissionPulse and SetProgressFillGradient do the same.
    UpdateUI();
}

QuestListItemSubController::~QuestListItemSubController()
{
    // Harmless after an earlier Dispose or Retire, because Release runs its body once. A row that
    // was not retired beforehand has its elements unlisted here.
    Dispose();
}

// Adds the element to the common list that Release walks and returns the same pointer for the
// typed field in m_view. Each element therefore has two owners within the row.
template <typename E> std::shared_ptr<E> QuestListItemSubController::Keep(std::shared_ptr<E> element)
{
    m_elements.push_back(element);
    return element;
}

// Builds the badge key from the raw, zero-based indexes: campaign "A", chapter 0, mission 2,
// difficulty 1 gives "A;0;2;1". RegisterBadge and ClearBadge both use this function, and they must
// go on sharing it, since a badge registered under one key cannot be cleared under another.
std::string QuestListItemSubController::CampaignBadgeId(const CampaignInfoObject& campaign)
{
    return Core::Format("{0};{1};{2};{3}", campaign.CampaignId(), campaign.ChapterIndex(), campaign.MissionIndex(),
                        campaign.DifficultyIndex());
}

// Takes over new inputs and repaints at most once, however many of them changed. Quest and actions
// are compared by pointer, so a wrapper whose contents changed in place counts as unchanged here;
// UpdateQuestListItem repaints regardless.
void QuestListItemSubController::UpdateQuestListItemSubControllerData(QuestUIDataWrapperPtr quest,
                                                                      QuestRowActionsPtr actions, QuestRowKind kind,
                                                                      QuestRowScreen screen)
{
    if (m_disposed)
        return;
    // The screen only influences which source icon UpdateCampaignQuest picks, and it is stored
    // without marking the row as changed, so it takes effect at the next repaint.
    _isCampaignScreen = screen == QuestRowScreen::CampaignTab;
    bool changed = false;
    if (quest != _questUIDataWrapper)
    {
        _questUIDataWrapper = std::move(quest);
        // Must follow the assignment above, because RegisterBadge reads the feature and the id
        // from the stored quest.
        RegisterBadge();
        changed = true;
    }
    if (actions != m_actions)
    {
        m_actions = std::move(actions);
        changed = true;
    }
    const bool empty = kind == QuestRowKind::EmptySlot;
    if (empty != _isEmpty)
    {
        _isEmpty = empty;
        changed = true;
    }
    if (changed)
        UpdateUI();
}

// Replaces the quest and repaints even when the pointer is the same, which suits a wrapper updated
// in place. A null quest is logged and the row keeps showing the one it had.
void QuestListItemSubController::UpdateQuestListItem(QuestUIDataWrapperPtr quest)
{
    if (m_disposed)
        return;
    if (quest == nullptr)
    {
        Log().Error("[UpdateQuestInfo] QuestUIDataWrapper is null!");
        return;
    }
    _questUIDataWrapper = std::move(quest);
    // A first answer by source: a campaign quest cannot be removed, others can. For a spawn quest,
    // UpdateSpawnQuest refines this during the repaint below, before ShowState reads it.
    _isRemovable = _questUIDataWrapper->SourceType() != SourceKind::Campaign;
    UpdateUI();
}

// Lists this row as the display for its quest's badge. It needs a shared_ptr that already owns the
// row, because of shared_from_this. A campaign quest without a campaign object, a spawn quest with
// an empty id and quests of other sources are not listed.
void QuestListItemSubController::RegisterBadge()
{
    auto* badges = Badges();
    if (badges == nullptr || _questUIDataWrapper == nullptr)
        return;
    const auto feature = GetCurrentFeatureBadge();
    if (feature == kCampaignBadgeFeature && _questUIDataWrapper->CampaignObject() != nullptr)
        badges->AddOrUpdateBadgeDisplay(kCampaignBadgeFeature, CampaignBadgeId(*_questUIDataWrapper->CampaignObject()),
                                        shared_from_this());
    else if (feature == kSpawnBadgeFeature && !_questUIDataWrapper->Id().empty())
        badges->AddOrUpdateBadgeDisplay(kSpawnBadgeFeature, _questUIDataWrapper->Id(), shared_from_this());
}

// The effect lasts until the next repaint that reaches ShowState, which sets the same rect again
// from _isRemovable.
void QuestListItemSubController::HideRemoveQuestButton(bool hide)
{
    m_view.RemoveQuestRect->SetActive(!hide, false);
}

void QuestListItemSubController::ShowTransition()
{
    m_view.TransitionAnimator->SetTrigger(_showHash);
}

void QuestListItemSubController::HideTransition()
{
    m_view.TransitionAnimator->SetTrigger(_hideHash);
}

void QuestListItemSubController::SetBadgeStatus(bool status)
{
    m_view.BadgeRect->SetActive(status, false);
}

// Maps the quest's source to a badge feature, with nullopt for sources that have no badges.
// ClearBadge does its own mapping, so a new source with badges has to be added in both places, and
// in RegisterBadge as well.
std::optional<std::string> QuestListItemSubController::GetCurrentFeatureBadge() const
{
    if (_questUIDataWrapper == nullptr)
        return std::nullopt;
    switch (_questUIDataWrapper->SourceType())
    {
    case SourceKind::Spawn:
        return std::string(kSpawnBadgeFeature);
    case SourceKind::Campaign:
        return std::string(kCampaignBadgeFeature);
    default:
        return std::nullopt;
    }
}

// Repaints the whole row from the current wrapper. An empty slot needs just its text and returns
// early; a filled one goes through progress, trigger, source-specific details and finally
// ShowState. It does nothing once the row is released, so late callbacks may call it.
void QuestListItemSubController::UpdateUI()
{
    if (m_disposed)
        return;
    auto& v = m_view;
    v.DefaultSlotRect->SetActive(!_isEmpty, false);
    v.EmptySlotRect->SetActive(_isEmpty, false);
    // Without a quest only the choice between the two slots is made, and the rest of the row stays
    // as it was.
    if (_questUIDataWrapper == nullptr)
        return;
    const auto& quest = *_questUIDataWrapper;
    if (_isEmpty)
    {
        // An empty slot still carries a wrapper, and its source decides which text explains the
        // gap. Other sources leave the previous text in place.
        switch (quest.SourceType())
        {
        case SourceKind::Campaign:
            v.EmptyQuestText->SetText("UI.Quest.EmptyCampaignQuest", {});
            break;
        case SourceKind::Spawn:
            v.EmptyQuestText->SetText("UI.Quest.EmptySpawnQuest", {});
            break;
        case SourceKind::None:
            v.EmptyQuestText->SetText("UI.Quest.EmptyReadyToCollectQuest", {});
            break;
        default:
            break;
        }
        return;
    }

    // The row is reused for different quests, so the flags start from false each time. Otherwise a
    // quest without a task would inherit the completion of the one shown before, and a spawn quest
    // the claimed state of a campaign mission.
    _isQuestComplete = false;
    _isQuestRewardClaimed = false;
    _isShowActivateButton = false;
    if (const auto* task = quest.TaskObject())
    {
        const int threshold = task->TaskProto().Threshold;
        v.ProgressText->SetText(kProgressTextKey,
                                NumberTokens({std::to_string(task->TaskProgress()), std::to_string(threshold)}));
        // The text keeps 12/10; the bar never runs past full, and a goal of 0 or below is full at once.
        const float fill =
            threshold > 0 ? static_cast<float>(task->TaskProgress()) / static_cast<float>(threshold) : 1.0f;
        // Both operands are cast to float, since integer division would turn 3 of 4 into 0 instead
        // of 0.75. Progress of 12 with a goal of 10 gives 1.2 and is clamped to 1; negative
        // progress is clamped to 0.
        v.ProgressFill->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
        // Has to be set before DealWithTriggers, which uses the flag both in its snapshot and to
        // choose between a progress and a completed trigger.
        _isQuestComplete = task->IsComplete();
        DealWithTriggers();
    }

    // Starts as a default Outcome, so a quest lacking its campaign or task object is logged but
    // still gets a state from ShowState. Only the two update routines can turn it into nullopt,
    // and then ShowState is skipped and plates and click areas keep their last look.
    std::optional<Outcome> outcome = Outcome{};
    if (quest.SourceType() == SourceKind::Campaign)
    {
        if (const auto* campaign = quest.CampaignObject())
            outcome = UpdateCampaignQuest(*campaign);
        else
            Log().Error("[UpdateQuestInfo] Quest came from campaign, but don't have Campaign Info Object. Can't "
                        "display quest info.");
    }
    else if (quest.SourceType() == SourceKind::Spawn)
    {
        if (quest.TaskObject() != nullptr)
            outcome = UpdateSpawnQuest();
        else
            Log().Error("[UpdateQuestInfo] Quest came from spawn, but don't have Task Info Object. Can't display "
                        "quest info.");
    }
    else if (const auto* task = quest.TaskObject())
    {
        // A quest of another source (a daily mission's quest on the missions screen) has no quest giver of its
        // own to name it: the row names its task, as the task's own texts word it.
        v.HeaderText->SetText(Core::Format("Task.{0}.Name", task->TaskId()), {});
        v.Description->SetText(Core::Format("Task.{0}.Description", task->TaskId()), {});
    }
    if (outcome)
        ShowState(*outcome);
}

// Fills in the campaign side of the row and reports whether the mission is done and whether its
// intro can be replayed. The lock and activation parts depend on the campaign object alone and are
// set first; without the mission proto the method stops there and returns nullopt.
std::optional<QuestListItemSubController::Outcome>
QuestListItemSubController::UpdateCampaignQuest(const CampaignInfoObject& campaign)
{
    auto& v = m_view;
    // The mission is in one of three states, and one rect is shown for each: locked, waiting for
    // activation, or active. Not available means locked, whatever MissionActivated says; available
    // but not activated means waiting; available and activated means active.
    const bool locked = !campaign.MissionAvailable();
    v.LockedQuestRect->SetActive(locked, false);
    v.LockedQuestPlate->SetActive(locked, false);
    v.QuestSrcLockedOverlay->SetActive(locked);

    const bool activate = !locked && !campaign.MissionActivated();
    // Kept as a member because ShowState needs it to enable the full click area, and
    // OnClickAreaFull uses it later to decide whether a tap starts the mission.
    _isShowActivateButton = activate;
    v.ActiveQuestRect->SetActive(!activate && !locked, false);
    v.ActivateMissionRect->SetActive(activate, false);
    v.ActivateMissionOverlay->SetActive(activate);
    v.PlateMissionShiny->SetActive(activate);
    v.PlateMissionNew->SetActive(activate);
    v.DetailsRect->SetActive(!activate, false);
    v.PlateMissionRegular->SetActive(!activate);
    SetNewMissionPulse(activate);

    const auto* mission = campaign.CampaignMissionProto();
    if (mission == nullptr)
    {
        Log().Warning("[UpdateQuestInfo] Can't update because campaignMissionProto is null");
        return std::nullopt;
    }
    const auto* campaigns = Campaigns();
    Outcome outcome;
    if (campaigns != nullptr)
    {
        v.HeaderText->SetText(campaigns->GetMissionName(campaign.CampaignMissionId()), {});
        v.Description->SetText(campaigns->GetMissionDescription(campaign.CampaignMissionId()), {});
        v.LockedCompletedParentReqText->SetActive(!campaigns->IsCampaignMissionParentCompleted(
            campaign.CampaignId(), campaign.ChapterIndex(), *mission, campaign.DifficultyIndex()));
        if (locked)
        {
            // A value of -1 stands for no level requirement and hides the text. Others are shown
            // with at least two digits: 7 becomes "07", 0 becomes "00" and 12 stays "12".
            const int required = campaigns->GetMissionConditionalData(*mission).second;
            if (required == -1)
                v.LockedQuestReqText->SetActive(false);
            else
            {
                v.LockedQuestReqText->SetText(
                    "UI.Campaign.Label.req_player_level",
                    NumberTokens({Core::Format("{0}{1}", required < 10 && required >= 0 ? "0" : "", required)}));
                v.LockedQuestReqText->SetActive(true);
            }
        }
        // Done comes from the campaign manager, while _isQuestComplete comes from the quest's
        // task, so the two can differ for one mission. Without a campaign manager Done keeps its
        // default.
        outcome.Done = campaigns->IsCampaignMissionComplete(campaign.CampaignId(), campaign.ChapterIndex(),
                                                            campaign.MissionIndex(), campaign.DifficultyIndex());
    }
    // Set before the switch below, because the Task node case uses it to decide on the progress
    // bar.
    _isQuestRewardClaimed = campaign.RewardClaimed();

    // Doubles as the last part of an icon name and as a marker. If it is still empty after the
    // switch, as for a reward node or an encounter that was not found, the campaign's own icon is
    // used and the subcategory icon is hidden.
    std::string missionType;
    switch (mission->NodeTypeCase())
    {
    case NodeKind::Cinematic:
        missionType = "Cinematic";
        v.ProgressBarRect->SetActive(false, false);
        v.EncounterTypeDescription->SetActive(false);
        break;
    case NodeKind::Encounter:
        if (const auto* encounter = NodeEncounter(*mission, campaign.DifficultyIndex()))
        {
            switch (encounter->TypeCase())
            {
            case EncounterKind::RefQgQuestGiver:
                // A quest giver encounter shares the "Task" icon with real task nodes, but its
                // progress bar disappears when the mission is done, whereas a task node keeps the
                // bar until the reward is claimed.
                missionType = "Task";
                v.ProgressBarRect->SetActive(!outcome.Done, false);
                v.EncounterTypeDescription->SetText(std::string(), {});
                v.EncounterTypeDescription->SetActive(false);
                break;
            case EncounterKind::RefRrRiftRescue:
                missionType = "RiftRescue";
                v.ProgressBarRect->SetActive(false, false);
                v.EncounterTypeDescription->SetText("UI.Quest.RiftRescueEncounterTypeDesc", {});
                v.EncounterTypeDescription->SetActive(true);
                break;
            case EncounterKind::RefEncoCombat:
                missionType = "Combat";
                v.ProgressBarRect->SetActive(false, false);
                v.EncounterTypeDescription->SetText("UI.Quest.CombatEncounterTypeDesc", {});
                v.EncounterTypeDescription->SetActive(true);
                break;
            default:
                v.ProgressBarRect->SetActive(false, false);
                v.EncounterTypeDescription->SetText(std::string(), {});
                v.EncounterTypeDescription->SetActive(true);
                break;
            }
        }
        break;
    case NodeKind::Reward:
        v.ProgressBarRect->SetActive(false, false);
        v.EncounterTypeDescription->SetActive(false);
        break;
    case NodeKind::Task:
        missionType = "Task";
        v.ProgressBarRect->SetActive(!_isQuestRewardClaimed, false);
        v.EncounterTypeDescription->SetActive(false);
        break;
    default:
        break;
    }

    if (campaigns != nullptr)
        v.QuestSrcName->SetText(campaigns->GetCampaignName(campaign.CampaignId()), {});
    // Indexes are zero-based in the data and shown from one: chapter 0, mission 2 is displayed
    // with the numbers 1 and 3.
    v.CampaignInfoText->SetText(
        "UI.QuestTracker.CampaignInfoText",
        NumberTokens({std::to_string(campaign.ChapterIndex() + 1), std::to_string(campaign.MissionIndex() + 1)}));
    v.CampaignInfoText->SetActive(true);
    v.CompletedText->SetActive(outcome.Done);
    // HasValue is tested before the reference is dereferenced, so this order must stay. A locked
    // or not yet activated mission offers no replay, even if it has an intro.
    outcome.Replay = campaign.MissionAvailable() && campaign.MissionActivated() &&
                     mission->IntroCinematicRef.HasValue() && !mission->IntroCinematicRef->U3DRefCinematic.empty();

    // Exactly one of the two source icons is on. The campaign tab shows the kind of mission, for
    // example "UI_Icon_Campaign_Mission_Combat"; elsewhere, or when the kind is unknown, the icon
    // is built from the campaign id.
    if (!_isCampaignScreen || missionType.empty())
    {
        v.CampaignSrcIcon->SetImagePath(Core::Format("UI_Icon_{0}", campaign.CampaignId()), {});
        v.CampaignSrcIcon->SetActive(true);
        v.QuestSrcIcon->SetActive(false);
    }
    else
    {
        v.CampaignSrcIcon->SetActive(false);
        v.QuestSrcIcon->SetImagePath(Core::Format("UI_Icon_Campaign_Mission_{0}", missionType), {});
        v.QuestSrcIcon->SetActive(true);
    }
    if (!missionType.empty())
    {
        v.QuestSubcatIcon->SetImagePath(Core::Format("UI_Icon_Campaign_Mission_{0}", missionType), {});
        v.QuestSubcatIcon->SetActive(true);
    }
    else
    {
        v.QuestSubcatIcon->SetActive(false);
        Log().Warning("[UpdateQuestInfo] Mission type {0} not valid, could not set node icon",
                      Protocol::EnumName(mission->NodeTypeCase()));
    }
    return outcome;
}

// Fills in the row for a quest handed out by a quest giver. The caller must have checked that the
// quest and its task exist, as both are dereferenced here without a test. An unknown giver gives
// nullopt, which leaves the row's earlier look in place.
std::optional<QuestListItemSubController::Outcome> QuestListItemSubController::UpdateSpawnQuest()
{
    auto& v = m_view;
    const auto& quest = *_questUIDataWrapper;
    const auto* templates = Templates();
    const auto* giver = templates != nullptr ? templates->TryGet<Protos::Gmt::QuestGiverProto>(quest.Id()) : nullptr;
    if (giver == nullptr)
    {
        Log().Error("Can't find questGiverProto with ID : {0}", quest.Id());
        return std::nullopt;
    }
    // Overrides the value from UpdateQuestListItem: a finished quest cannot be removed, nor can
    // one whose giver disables deletion. It relies on UpdateUI having set _isQuestComplete already
    // and on ShowState running afterwards.
    _isRemovable = !_isQuestComplete && !giver->DisableDelete;
    Outcome outcome;
    outcome.Replay = Activities::QuestGiverHelper::IsQuestGiverHasCinematic(*giver);

    const auto* texts = Core::Singleton<Framework::ITextManager>::Get(); // Get: a run without the text tables
    // Without the text tables the character reference itself is shown in place of the hero's name.
    v.QuestSrcName->SetText(texts != nullptr ? texts->GetCharacterTextValueKey(Framework::CharacterFieldEnum::HeroName,
                                                                               giver->RefCiCharInfo)
                                             : giver->RefCiCharInfo,
                            {});
    v.HeaderText->SetText(Core::Format("Task.{0}.Name", quest.Id()), {});
    v.Description->SetText(Core::Format("Task.{0}.Description", quest.TaskObject()->TaskId()), {});
    v.CampaignInfoText->SetActive(false);
    // A spawn quest has no parent mission to finish first.
    v.LockedCompletedParentReqText->SetActive(false);

    // The giver's own picture wins, with the task's icon as the fallback. If both are empty the
    // icon is hidden.
    const std::string& image =
        !giver->U3DRefQuestImage.empty() ? giver->U3DRefQuestImage : quest.TaskObject()->TaskProto().U3DRefTaskIcon;
    v.QuestSrcIcon->SetImagePath(image, {});
    v.QuestSrcIcon->SetActive(!image.empty());
    v.CampaignSrcIcon->SetActive(false);

    // The same row may have shown a campaign mission before, so campaign parts such as the lock
    // plate, the activation overlay and the encounter text are switched off explicitly.
    v.ProgressBarRect->SetActive(true, false);
    v.ActivateMissionRect->SetActive(false, false);
    v.ActivateMissionOverlay->SetActive(false);
    v.QuestSrcCompletedOverlay->SetActive(false);
    v.LockedQuestRect->SetActive(false, false);
    v.LockedQuestPlate->SetActive(false, false);
    v.QuestSrcLockedOverlay->SetActive(false);
    v.QuestSubcatIcon->SetActive(false);
    v.EncounterTypeDescription->SetActive(false);
    v.CompletedText->SetActive(false);
    // For a spawn quest, done simply means that its task is complete. The claimed flag stays false
    // for this source, so a finished spawn quest always takes the collect branch in ShowState;
    // Done then serves to switch off the partial click area.
    outcome.Done = _isQuestComplete;
    return outcome;
}

// Chooses the final look from the flags and the outcome. Ready to collect wins over done, and done
// wins over open. It must run after the source-specific routine, since it settles some elements
// that routine has already touched.
void QuestListItemSubController::ShowState(Outcome outcome)
{
    auto& v = m_view;
    const bool collect = _isQuestComplete && !_isQuestRewardClaimed;
    const bool activate = _isShowActivateButton;
    const bool spawn = _questUIDataWrapper->SourceType() == SourceKind::Spawn;
    v.ActivateMissionRect->SetActive(activate, false);
    // The full area accepts the taps that claim a reward or activate a mission; the partial one
    // opens the quest. An open spawn quest has only the partial area, a finished one only the full
    // area, and a mission waiting for activation only the full one.
    v.ClickAreaFull->SetActive(collect || activate);
    v.ClickAreaPartial->SetActive(!activate && !outcome.Done);
    v.DetailsRect->SetActive(!collect, false);
    v.CollectQuestRect->SetActive(collect, false);
    if (const auto* ui = Core::Singleton<Framework::IUIManager>::Get()) // Get: a run without screens
        if (const auto* colors = ui->ColorConfig())
        {
            v.ProgressFill->SetColor(collect ? colors->QuestCompleteProgressBarFill
                                             : colors->QuestDefaultProgressBarFill);
            v.QuestSrcNamePlate->SetColor(collect ? colors->QuestCompleteNamePlate : colors->QuestDefaultNamePlate);
            v.HeaderText->SetColor(collect ? colors->QuestCompleteHeaderText : colors->QuestDefaultHeaderText);
        }
    v.HeaderText->SetMaterial(collect ? kCollectHeaderMaterial : kDefaultHeaderMaterial);
    v.RewardPreviewButton->SetImage(collect ? "icons_chest_blue_2" : "icons_chest_blue_1");
    v.RewardPreviewButton->SetActive(false);
    // While a reward waits to be collected the replay button stays hidden, even if the quest has a
    // cinematic.
    v.ReplayCinematicButton->SetActive(outcome.Replay && !collect);
    v.RemoveQuestRect->SetActive(_isRemovable, false);
    if (collect)
    {
        v.SlotPlateComplete->SetActive(true, false);
        v.SlotPlateAlly->SetActive(false, false);
        v.SlotPlateMission->SetActive(false, false);
        v.SlotPlateClaimed->SetActive(false, false);
        // UpdateCampaignQuest may have switched this plate on moments ago, so the collect and done
        // branches both turn it off. The open branch leaves it as that routine set it.
        v.PlateMissionNew->SetActive(false);
        v.PlateDarkenedOverlay->SetActive(false, false);
        v.QuestSrcCompletedOverlay->SetActive(false);
    }
    else
    {
        v.SlotPlateComplete->SetActive(false, false);
        // These three follow Done rather than the claimed flag, so a mission the campaign manager
        // calls complete is darkened even if it never had a task to finish.
        v.SlotPlateClaimed->SetActive(outcome.Done, false);
        v.PlateDarkenedOverlay->SetActive(outcome.Done, false);
        v.QuestSrcCompletedOverlay->SetActive(outcome.Done);
        if (outcome.Done)
        {
            v.SlotPlateAlly->SetActive(false, false);
            v.SlotPlateMission->SetActive(false, false);
            v.PlateMissionNew->SetActive(false);
        }
        else
        {
            // Of the two plates for an open quest, spawn quests get the ally one and all other
            // sources get the mission one.
            v.SlotPlateAlly->SetActive(spawn, false);
            v.SlotPlateMission->SetActive(!spawn, false);
        }
    }
    SetProgressFillGradient();
    if (const auto feature = GetCurrentFeatureBadge())
        if (auto* badges = Badges())
            badges->UpdateBadges({*feature});
}

// Tells the trigger system about the task's progress or completion. UpdateUI calls it on every
// repaint of a quest with a task, so the snapshot comparison is what keeps plain repaints silent.
// The task must not be null.
void QuestListItemSubController::DealWithTriggers()
{
    const auto* task = _questUIDataWrapper->TaskObject();
    // Only the latest report is remembered. Progress going from 3 to 4 is reported once however
    // often 4 is repainted, but a row that shows task A, then B, then A again reports three times.
    ReportedTask now{.TaskId = task->TaskId(),
                     .Progress = task->TaskProgress(),
                     .Source = _questUIDataWrapper->SourceType(),
                     .Complete = _isQuestComplete};
    // A task is reported when the row first shows it and when its progress moves, never again for an unchanged
    // one: each report may offer a tutorial step.
    if (m_reportedTask == now)
        return;
    // Stored before the trigger is sent, so a repaint caused by the trigger itself finds an equal
    // snapshot and stops. It also means that a report made while no trigger manager exists is not
    // repeated later for the same state.
    m_reportedTask = std::move(now);
    auto* triggers = Core::Singleton<State::Rules::ITriggerManager>::Get(); // Get: a run without the trigger bus
    if (triggers == nullptr)
        return;
    Protos::Common::TriggerProto trigger;
    auto& taskTrigger = trigger.MutableTaskTrigger();
    taskTrigger.TaskTriggerType = _isQuestComplete ? Protos::Common::TaskTrigger_TaskTriggerType::TRIGGER_TASK_COMPLETED
                                                   : Protos::Common::TaskTrigger_TaskTriggerType::TRIGGER_TASK_PROGRESS;
    taskTrigger.RefTaTaskId = task->TaskId();
    taskTrigger.SourceTask =
        State::Rules::TriggerHelpers::GetTriggerSourceType(static_cast<int>(_questUIDataWrapper->SourceType()));
    triggers->ActivateTrigger(trigger);
}

// Runs on each campaign repaint. The sequence is reset first in both cases, then set up and
// started again for a mission waiting for activation, or stopped for any other.
void QuestListItemSubController::SetNewMissionPulse(bool play)
{
    auto& pulse = *m_view.NewMissionPulseTween;
    pulse.ResetSequence();
    if (play)
    {
        pulse.Setup();
        pulse.StartSequence({});
    }
    else
        pulse.StopSequence();
}

// Uses the same collect test as ShowState so that the gradient matches the bar's fill colour. The
// data is built anew each time and must be handed over before the sequence starts. With no colour
// configuration the default-constructed colour is used.
void QuestListItemSubController::SetProgressFillGradient()
{
    Engine::Color color;
    if (const auto* ui = Core::Singleton<Framework::IUIManager>::Get()) // Get: a run without screens
        if (const auto* colors = ui->ColorConfig())
            color = _isQuestComplete && !_isQuestRewardClaimed ? colors->QuestCompleteProgressBarFillGradient
                                                               : colors->QuestDefaultProgressBarFillGradient;
    auto data = std::make_shared<Framework::TweenElementData::ContextualData>();
    data->emplace(GRADIENT_COLOR2_CONTEXT, color);
    auto& gradient = *m_view.ProgressFillGradientTween;
    gradient.SetContextualData(std::move(data));
    gradient.StartSequence({});
}

// Removes the badge of the quest now held, along with its registered display. The key is built
// just as in RegisterBadge. If either the feature or the id stays empty, nothing is cleared.
void QuestListItemSubController::ClearBadge()
{
    if (_questUIDataWrapper == nullptr)
    {
        Log().Warning("[ClearBadge] Failed to clear badge because questUIDataWrapper is null");
        return;
    }
    std::string feature;
    std::string badgeId;
    if (_questUIDataWrapper->SourceType() == SourceKind::Campaign)
    {
        if (const auto* campaign = _questUIDataWrapper->CampaignObject())
        {
            feature = kCampaignBadgeFeature;
            badgeId = CampaignBadgeId(*campaign);
        }
        else
            Log().Warning("[ClearBadge] Failed to clear badge because questUIDataWrapper don't have campaign object");
    }
    else if (_questUIDataWrapper->SourceType() == SourceKind::Spawn)
    {
        feature = kSpawnBadgeFeature;
        badgeId = _questUIDataWrapper->Id();
    }
    if (!feature.empty() && !badgeId.empty())
        if (auto* badges = Badges())
            badges->ClearBadgeAndRemoveBadgeDisplay(feature, badgeId);
}

// Handles a tap on the whole row: it claims a finished quest's reward, or otherwise starts the
// intro of a mission waiting for activation. Claiming is tested first and returns, so one tap
// never does both.
void QuestListItemSubController::OnClickAreaFull()
{
    if (_questUIDataWrapper == nullptr)
        return;
    // The local copy keeps the wrapper alive if the badge call or an action replaces or drops the
    // row's own pointer. The campaign pointer taken from it below depends on that.
    const QuestUIDataWrapperPtr quest = _questUIDataWrapper;
    ClearBadge();
    if (_isQuestComplete && !_isQuestRewardClaimed)
    {
        if (m_actions != nullptr && m_actions->OnClaimReward)
            m_actions->OnClaimReward(quest);
        return;
    }
    const auto* campaign = quest->CampaignObject();
    auto* campaigns = Core::Singleton<ICampaignManager>::Get(); // Get: without campaigns there is nothing to start
    if (!_isShowActivateButton || campaign == nullptr || campaign->CampaignMissionProto() == nullptr ||
        campaigns == nullptr)
        return;
    // Blocks a second tap while the intro is being started or watched. Each of the two callbacks
    // re-enables the area, so any new way out of this flow has to do so too.
    m_view.ClickAreaFull->SetInteractable(false);
    const std::weak_ptr<QuestListItemSubController*> self = m_self;
    campaigns->WatchMissionIntroCinematic(
        campaign->CampaignId(), campaign->ChapterIndex(), campaign->MissionIndex(), campaign->DifficultyIndex(),
        *campaign->CampaignMissionProto(),
        [self]
        {
            // A repaint is needed here because watching the intro may have changed the mission's
            // activation, and with it the flags and click areas.
            if (const auto alive = self.lock())
            {
                (*alive)->m_view.ClickAreaFull->SetInteractable(true);
                (*alive)->UpdateUI();
            }
        },
        [self, quest]
        {
            // This callback owns a copy of the quest, so it can still log the mission after the
            // row is gone. The campaign object was checked before the call, hence no null test
            // here. Only re-enabling the area needs the living row.
            const auto* failed = quest->CampaignObject();
            Log().Warning("Mission Intro Cinematic {0}",
                          Core::Format("{0}.{1}.{2} failed to start", failed->CampaignId(), failed->ChapterIndex(),
                                       failed->MissionIndex()));
            if (const auto alive = self.lock())
                (*alive)->m_view.ClickAreaFull->SetInteractable(true);
        },
        true, false);
}

// Handles a tap on an open quest. One with a task just closes the tracker; a campaign mission
// without a task reports the selected node to the trigger system and then asks for the mission to
// start.
void QuestListItemSubController::OnClickAreaPartial()
{
    if (_questUIDataWrapper == nullptr)
        return;
    const QuestUIDataWrapperPtr quest = _questUIDataWrapper;
    ClearBadge();
    if (quest->TaskObject() != nullptr)
    {
        // The tracker is told it will not reopen, unlike in OnReplayCinematic, where it comes back
        // after the cinematic.
        Core::StaticCh<EvtCloseQuestTracker>::Send(
            EvtCloseQuestTracker{.UpdateContextualData = true, .WillReopenQuestTracker = false});
        return;
    }
    const auto* campaign = quest->CampaignObject();
    if (campaign == nullptr)
        return;
    Protos::Common::TriggerProto trigger;
    auto& campaignTrigger = trigger.MutableCampaignTrigger();
    const auto* mission = campaign->CampaignMissionProto();
    // A missing mission proto is treated like a node without a type, so both end in the default
    // case and its error message.
    switch (mission != nullptr ? mission->NodeTypeCase() : NodeKind::None)
    {
    case NodeKind::Cinematic:
        campaignTrigger.SetCinematicNodeTrigger(
            Protos::Common::CinematicNodeTriggerType::TRIGGER_CAMPAIGN_CINEMATIC_NODE_SELECTED);
        break;
    case NodeKind::Encounter:
        campaignTrigger.SetEncounterNodeTrigger(
            Protos::Common::EncounterNodeTriggerType::TRIGGER_CAMPAIGN_ENCOUNTER_NODE_SELECTED);
        break;
    case NodeKind::Reward:
        campaignTrigger.SetRewardNodeTrigger(
            Protos::Common::RewardNodeTriggerType::TRIGGER_CAMPAIGN_REWARD_NODE_SELECTED);
        break;
    case NodeKind::Task:
        campaignTrigger.SetTaskNodeTrigger(Protos::Common::TaskNodeTriggerType::TRIGGER_CAMPAIGN_TASK_NODE_SELECTED);
        break;
    default:
        Log().Error("Mission node has no type set");
        break;
    }
    if (auto* triggers = Core::Singleton<State::Rules::ITriggerManager>::Get()) // Get: a run without the bus
        triggers->ActivateTrigger(trigger);
    // The node trigger above is sent in either case. While an experience queue runs, the start
    // event is withheld so that the mission is not started twice, once by the queue and once by
    // this tap.
    if (_isPlayerExperienceQueueRunning)
    {
        Log().Trace("Player Experience Queue running. Letting it start the mission");
        return;
    }
    // The event carries the same zero-based indexes as the campaign object, not the numbers shown
    // on the row.
    Core::StaticCh<EvtCampaignMissionStart>::Send(EvtCampaignMissionStart{.CampaignId = campaign->CampaignId(),
                                                                          .ChapterIdx = campaign->ChapterIndex(),
                                                                          .MissionIdx = campaign->MissionIndex(),
                                                                          .DifficultyIdx = campaign->DifficultyIndex(),
                                                                          .AutoPlay = false,
                                                                          .IsPlayerExperienceQueue = false,
                                                                          .OnCampaignMissionComplete = {},
                                                                          .OnCampaignMissionFailed = {}});
}

// Plays a quest's intro again. Campaign missions go through the campaign manager and repaint the
// row afterwards; spawn quests close the tracker, play the giver's intro and reopen the tracker.
// Other sources have nothing to replay.
void QuestListItemSubController::OnReplayCinematic()
{
    if (_questUIDataWrapper == nullptr)
        return;
    const auto& quest = *_questUIDataWrapper;
    if (quest.SourceType() == SourceKind::Campaign)
    {
        const auto* campaign = quest.CampaignObject();
        auto* campaigns = Core::Singleton<ICampaignManager>::Get(); // Get: without campaigns nothing replays
        if (campaign == nullptr || campaign->CampaignMissionProto() == nullptr || campaigns == nullptr)
            return;
        const std::weak_ptr<QuestListItemSubController*> self = m_self;
        campaigns->WatchMissionIntroCinematic(
            campaign->CampaignId(), campaign->ChapterIndex(), campaign->MissionIndex(), campaign->DifficultyIndex(),
            *campaign->CampaignMissionProto(),
            [self]
            {
                if (const auto alive = self.lock())
                    (*alive)->UpdateUI();
            },
            {}, false, false);
        return;
    }
    if (quest.SourceType() != SourceKind::Spawn)
        return;
    const auto* templates = Templates();
    const auto* giver = templates != nullptr ? templates->TryGet<Protos::Gmt::QuestGiverProto>(quest.Id()) : nullptr;
    if (giver == nullptr)
    {
        Log().Error("Can't find questGiverProto with ID : {0}", quest.Id());
        return;
    }
    // Copied by value before the tracker is closed, because handlers of that event may affect the
    // templates or release this row. For the same reason nothing after the event touches a member,
    // and the reopening callback captures nothing.
    const Protos::Gmt::QuestGiverProto played = *giver;
    Core::StaticCh<EvtCloseQuestTracker>::Send(
        EvtCloseQuestTracker{.UpdateContextualData = true, .WillReopenQuestTracker = true});
    const bool started = Activities::QuestGiverHelper::PlayQuestGiverIntroCinematic(
        played, [] { Core::StaticCh<EvtOpenQuestTracker>::Send(EvtOpenQuestTracker{}); }, false);
    // Only an intro without condition plays; with none the map would wait in its tracker mode for a finish that
    // never comes, so the tracker comes back at once.
    if (!started)
        Core::StaticCh<EvtOpenQuestTracker>::Send(EvtOpenQuestTracker{});
}

void QuestListItemSubController::RemoveQuest()
{
    if (_questUIDataWrapper == nullptr)
        return;
    // The action may make the list drop this row's quest, so it receives a pointer held by this
    // local copy.
    const QuestUIDataWrapperPtr quest = _questUIDataWrapper;
    if (m_actions != nullptr && m_actions->OnRemoveQuest)
        m_actions->OnRemoveQuest(quest);
    ClearBadge();
}

void QuestListItemSubController::OnRewardPreview()
{
    if (_questUIDataWrapper != nullptr && m_actions != nullptr && m_actions->OnRewardPreview)
        m_actions->OnRewardPreview(_questUIDataWrapper);
}

// Full teardown, which also takes the row's elements out of the registry. Use Retire when the
// listings should stay as they are; whichever of the two is called first decides, since the second
// call does nothing.
void QuestListItemSubController::Dispose()
{
    Release(true);
}

void QuestListItemSubController::Retire()
{
    Release(false);
}

// Ends the row's life exactly once. The flag is set before anything is torn down, so a nested call
// returns at once and UpdateUI no longer paints.
void QuestListItemSubController::Release(bool unlistElements)
{
    if (m_disposed)
        return;
    m_disposed = true;
    _chList.Dispose();
    _questUIDataWrapper.reset();
    m_actions.reset();
    // From here on the weak handles in buttons, event subscriptions and cinematic callbacks can no
    // longer lock, so none of them starts new work on this row.
    m_self.reset();
    // The parent's table shares the elements: take them out, so that a view bound later finds none of this row.
    // At shut-down the tables may have gone first, and with them every listing.
    if (unlistElements && Core::Singleton<UI::Framework::IElementRegistry>::Get() != nullptr &&
        Core::Singleton<Core::IUpdateManager>::Get() != nullptr) // Get: as the tables, gone first at shut-down
        for (const auto& element : m_elements)
            element->UnregisterElement();
    // Drops only the common list's share. The typed pointers in m_view remain, so setters such as
    // HideRemoveQuestButton, which do not test m_disposed, still find their elements until the row
    // is destroyed.
    m_elements.clear();
}

} // namespace Ruvadi::Progression::QuestTracker

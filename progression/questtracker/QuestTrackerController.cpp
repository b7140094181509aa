/*
 * Drives the quest tracker overlay of the map screen: a quests tab with one list per source, a
 * campaign tab, a reward preview and a removal confirmation. Templates, player records and
 * campaign progress are turned into quest wrappers, which are grouped by source and handed to row
 * subcontrollers that are updated in place and published again only when their number changes.
 * Record notifications merely set dirty flags, and the inventory event that follows does the
 * rebuilding. The campaign references must be refreshed before either tab is rebuilt, because both
 * read that cached list. Callbacks from elements, rows and replies reach the controller through a
 * weak token that dies with it.
 */
#include "progression/questtracker/QuestTrackerController.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "core/Deleted.h"
#include "core/EvtPlayerLogout.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIScreenConst.h"
#include "engine/tween/Animator.h"
#include "progression/api/CampaignEvents.h"
#include "progression/api/ICampaignManager.h"
#include "progression/api/IPlayerExperienceQueueManager.h"
#include "progression/api/QuestTrackerEvents.h"
#include "progression/campaign/CampaignChapterListSubController.h"
#include "progression/campaign/CampaignDotListSubController.h"
#include "protocol/core/Trigger.msg.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "protocol/gmt/Task.msg.h"
#include "protocol/inventory/PlayerCampaign.msg.h"
#include "protocol/inventory/QuestGiverItem.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/Campaign.msg.h"
#include "protocol/world/CampaignChapters.msg.h"
#include "protocol/world/CampaignMission.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "protocol/world/Questgiver.msg.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/IGmtManager.h"
#include "state/api/IQuestGiverManager.h"
#include "state/api/StateChannels.h"
#include "state/rules/ITriggerManager.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/RewardDisplayType.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TabViewElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TextReferenceList.h"
#include "ui/screens/RewardListItemSubController.h"
#include "ui/screens/api/IBadgeDisplayManager.h"

#include <utility>

namespace Ruvadi::Progression::QuestTracker
{
namespace
{

namespace Framework = UI::Framework;
using Core::Constants::UIScreenConst;
using NodeKind = Protos::Gmt::CampaignMissionProto::NodeTypeOneofCase;
using EncounterKind = Protos::Gmt::EncounterProto::TypeOneofCase;
using QuestGiverTriggerType = Protos::Common::QuestGiverTrigger_QuestTriggerType;

// The log group is made on the first call and kept by reference for the rest of the run, so
// callers can log without any set-up order between translation units.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create(QuestTrackerController::kLogGroup, Core::LogLevel::Error);
    return s_log;
}

const State::IGmtManager* Templates()
{
    return Core::Singleton<State::IGmtManager>::Get(); // Get: none before the templates' manager is up
}

ICampaignManager* Campaigns()
{
    return Core::Singleton<ICampaignManager>::Get(); // Get: a run without campaigns lists no campaign quest
}

State::IQuestGiverManager* Quests()
{
    return Core::Singleton<State::IQuestGiverManager>::Get(); // Get: a run without the game's managers
}

// Null both when there is no UI manager and when the manager has no current screen, so callers
// need one check for the two cases.
std::shared_ptr<Framework::UIScreenData> CurrentScreen()
{
    const auto* ui = Core::Singleton<Framework::IUIManager>::Get(); // Get: a run without screens
    return ui != nullptr ? ui->CurrScreen() : nullptr;
}

bool IsMapCurrentScreen()
{
    const auto screen = CurrentScreen();
    return screen != nullptr && screen->ScreenId() == UIScreenConst::MapId;
}

// The string under the key of the current screen's contextual data; empty when there is none.
std::string ContextString(std::string_view key)
{
    // The local shared pointer keeps the screen alive while its contextual data is read by
    // reference; the result is returned as a copy and so outlives it.
    const auto screen = CurrentScreen();
    if (screen == nullptr)
        return {};
    const auto& data = screen->ContextualData();
    const auto found = data.find(key);
    return found != data.end() ? found->second.StringData() : std::string();
}

// Folds three misses into one null: no template manager, an empty id, and an id without a template
// of type T. Callers pass optional references straight from records and check only the result.
template <typename T> const T* FindTemplate(std::string_view id)
{
    const auto* templates = Templates();
    return templates != nullptr && !id.empty() ? templates->TryGet<T>(id) : nullptr;
}

std::string SourceName(QuestTrackerController::SourceKind kind)
{
    return std::string(Protocol::EnumName(kind));
}

// Dispose is called explicitly because clearing the vector drops only this reference. A list
// element that was given the rows by Publish holds shared pointers of its own and would keep an
// undisposed row working.
template <typename Row> void DisposeAll(std::vector<Row>& rows)
{
    for (const auto& row : rows)
        row->Dispose();
    rows.clear();
}

// Trims from the back so that the remaining rows keep their positions and ids. With 5 rows and a
// count of 3, rows 4 and 3 are disposed in that order. The flag is set but never cleared here, so
// it adds to what the caller already recorded about new rows.
template <typename Row> void DropFrom(std::vector<Row>& rows, std::size_t count, bool& changed)
{
    while (rows.size() > count)
    {
        rows.back()->Dispose();
        rows.pop_back();
        changed = true;
    }
}

// Builds a new vector because a vector of derived row pointers does not convert to one of
// ISubController pointers. The list element gets its own snapshot, so later pushes and pops on the
// row vector stay unseen until the next call.
template <typename Row> void Publish(Framework::ListElement& list, const std::vector<Row>& rows)
{
    list.SetListData(
        std::make_shared<std::vector<std::shared_ptr<Framework::ISubController>>>(rows.begin(), rows.end()));
}

} // namespace

// Builds the elements, then the row actions, then the subscriptions, and last the confirmation's
// row, which needs the row actions to exist. The token m_self holds a plain pointer to the
// controller: locking it proves that the destructor has not begun its clean-up but does not extend
// the controller's life.
QuestTrackerController::QuestTrackerController()
    : BaseController(CONTROLLER_ID), m_self(std::make_shared<QuestTrackerController*>(this))
{
    const std::string id(CONTROLLER_ID);
    const std::weak_ptr<QuestTrackerController*> self = m_self;
    // Wraps a handler so that it runs only while the token lives. The first dereference of the
    // locked token gives the controller pointer, the second the controller itself.
    const auto call = [self](auto handler)
    {
        return [self, handler]
        {
            if (const auto alive = self.lock())
                handler(**alive);
        };
    };
    const auto rect = [&](const char* name)
    {
        return Framework::MakeElement<Framework::RectElement>(std::string(name), id, false);
    };
    const auto button = [&](const char* name, std::function<void()> onClick)
    {
        return Framework::MakeElement<Framework::ButtonElement>(std::string(name), id, std::string(), std::string(),
                                                                std::move(onClick), Framework::TextReferenceList());
    };
    const auto list = [&](const char* name)
    {
        return Framework::MakeElement<Framework::ListElement>(std::string(name), id);
    };

    m_transitionAnimator = Framework::MakeElement<Framework::AnimatorElement>(std::string("transition_animator"), id);
    m_parentRect = rect("qt_rect_parent");
    m_rewardPreviewRect = rect("qt_rect_reward_preview");
    m_questRemoveConfirmationRect = rect("qt_rect_quest_remove_confirmation");
    m_lockedCampaignRect = rect("qt_rect_campaign_locked");
    m_campaignTitleText =
        Framework::MakeElement<Framework::TextElement>(std::string("qt_txt_campaign_title"), id, std::string());
    m_campaignBannerImageLeft = Framework::MakeElement<Framework::ImageElement>(
        std::string("qt_img_campaign_banner_left"), id, std::string(), 1.0f);
    m_campaignBannerImageRight = Framework::MakeElement<Framework::ImageElement>(
        std::string("qt_img_campaign_banner_right"), id, std::string(), 1.0f);
    m_backButton = button("qt_btn_back", call([](QuestTrackerController& c) { c.OnBackPressed(); }));
    // The id is copied before the call because RemoveQuest takes a reference; passing the member
    // directly would tie the running call to a field that a logout clears.
    m_confirmQuestRemoveButton = button(
        "qt_btn_quest_remove", call([](QuestTrackerController& c) { c.RemoveQuest(std::string(c._questToRemove)); }));
    // Cancelling shares the back button's path: with the confirmation showing and no reward
    // preview over it, OnBackPressed closes just the confirmation.
    m_cancelDeleteButton = button("qt_btn_cancel_delete", call([](QuestTrackerController& c) { c.OnBackPressed(); }));
    m_questCategoryTabView =
        Framework::MakeElement<Framework::TabViewElement>(std::string("qt_tab_view"), id, MISSIONS_QUEST_TAB_IDX);
    // Each tab button rebuilds its tab and selects it in the tab view (whose control shows its page).
    m_questTabButton = button("qt_btn_quests_tab", call(
                                                       [](QuestTrackerController& c)
                                                       {
                                                           // The list is rebuilt before the jump, so the page
                                                           // is already current when the tab view turns to it.
                                                           c.UpdateQuestList();
                                                           c.m_questCategoryTabView->JumpToTab(MISSIONS_QUEST_TAB_IDX);
                                                       }));
    m_campaignTabButton =
        button("qt_btn_campaign_tab", call(
                                          [](QuestTrackerController& c)
                                          {
                                              // Passing true resets campaign and chapter to the
                                              // default index, so entering the tab by its button
                                              // does not restore an earlier selection.
                                              c.UpdateCampaignTab(true);
                                              c.m_questCategoryTabView->JumpToTab(CAMPAIGN_QUEST_TAB_IDX);
                                          }));
    m_prevCampaignBtn = button("qt_btn_prev_campaign", call([](QuestTrackerController& c) { c.OnPreviousCampaign(); }));
    m_nextCampaignBtn = button("qt_btn_next_campaign", call([](QuestTrackerController& c) { c.OnNextCampaign(); }));
    m_questScrollRect = list("qt_list_quests");
    m_campaignMissionScrollRect = list("qt_list_campaign_missions");
    m_campaignChapterScrollRect = list("qt_list_campaign_chapters");
    m_campaignScrollRect = list("qt_list_campaigns");
    m_questRewardPreviewList = list("qt_list_reward_preview");

    // One shared, immutable set of actions serves the rows of both tabs and the confirmation row.
    // Lists compare it by identity, so passing this same pointer on each update does not count as
    // a change; building a new set per update would.
    m_rowActions = std::make_shared<const QuestRowActions>(
        QuestRowActions{.OnRemoveQuest =
                            [self](const QuestUIDataWrapperPtr& quest)
                        {
                            if (const auto alive = self.lock())
                                (*alive)->ShowRemoveQuestConfirmationPopup(quest);
                        },
                        .OnRewardPreview =
                            [self](const QuestUIDataWrapperPtr& quest)
                        {
                            if (const auto alive = self.lock())
                                (*alive)->OnRewardPreview(quest);
                        },
                        .OnClaimReward =
                            [self](const QuestUIDataWrapperPtr& quest)
                        {
                            if (const auto alive = self.lock())
                                (*alive)->OnClaimRewards(quest);
                        }});

    // The parameter names are hashed once here, and the open, close and popup methods then use the
    // stored hashes.
    _showHash = Engine::Animator::StringToHash(ANIMATOR_SHOW_PARAM);
    _hideHash = Engine::Animator::StringToHash(ANIMATOR_HIDE_PARAM);
    _deletePopupHash = Engine::Animator::StringToHash(ANIMATOR_DELETE_POPUP_PARAM);
    // Closing ends here and not in CloseQuestTracker: the parent stays active while the hide
    // animation plays and is switched off when the animation reports that it is done.
    m_transitionAnimator->SubscribeToNotification(HIDE_NOTIFICATION,
                                                  [self](const Framework::AnimatorUIControlNotification&)
                                                  {
                                                      if (const auto alive = self.lock())
                                                          (*alive)->OnHideComplete();
                                                  });
    // The counterpart for the confirmation: clearing the popup parameter starts its animation, and
    // this notification then deactivates the rect.
    m_transitionAnimator->SubscribeToNotification(DELETE_HIDE_NOTIFICATION,
                                                  [self](const Framework::AnimatorUIControlNotification&)
                                                  {
                                                      if (const auto alive = self.lock())
                                                          (*alive)->OnMissionDeleteHideComplete();
                                                  });

    // The first subscription is assigned and the later ones are moved into the same holder, so a
    // single Dispose ends them together. These handlers capture the raw this pointer rather than
    // the token, which makes that Dispose in the destructor essential.
    _ch = Core::StaticCh<Framework::EvtScreenOpened>::Subscribe([this](const Framework::EvtScreenOpened&)
                                                                { OnScreenOpened(); });
    // The request is ignored unless the map is the current screen, since the tracker is an overlay
    // of the map. An accepted request also tells the trigger bus, as a press does.
    _ch.Move(Core::StaticCh<EvtOpenQuestTracker>::Subscribe(
        [this](const EvtOpenQuestTracker&)
        {
            if (!IsMapCurrentScreen())
                return;
            OpenQuestTracker();
            SendQuestTrackerOpenedTrigger();
        }));
    // Requests to close arrive here from this controller too: the back button and a map opened
    // without the overlay both send the event instead of calling CloseQuestTracker directly.
    _ch.Move(Core::StaticCh<EvtCloseQuestTracker>::Subscribe(
        [this](const EvtCloseQuestTracker& close)
        {
            if (IsMapCurrentScreen())
                CloseQuestTracker(close.UpdateContextualData);
        }));
    _ch.Move(Core::StaticCh<EvtCampaignDataReadyToUse>::Subscribe([this](const EvtCampaignDataReadyToUse&)
                                                                  { OnCampaignDataReadyToUse(); }));
    _ch.Move(Core::StaticCh<Core::EvtPlayerLogout>::Subscribe([this](const Core::EvtPlayerLogout&) { OnLogout(); }));
    // Campaign progress marks both tabs, because a campaign's current mission is listed on the
    // quests tab as well as on the campaign tab. Nothing is rebuilt yet, so a burst of records
    // costs one rebuild at the next inventory event.
    _ch.Move(State::StateChannels::SubscribeRecords<Protos::Inventory::PlayerCampaignProgress>(
        [this](const Protos::Inventory::PlayerCampaignProgress&)
        {
            _isNeedUpdate = true;
            _isCampaignNeedUpdate = true;
        }));
    // A quest giver record affects only the quests tab, so the campaign flag stays as it is.
    _ch.Move(State::StateChannels::SubscribeRecords<Protos::Inventory::QuestGiverItemProto>(
        [this](const Protos::Inventory::QuestGiverItemProto&) { _isNeedUpdate = true; }));
    // A quest the server took away leaves the lists as well.
    _ch.Move(State::StateChannels::SubscribeDeleted<Protos::Inventory::QuestGiverItemProto>(
        [this](const Core::Deleted<Protos::Inventory::QuestGiverItemProto>&) { _isNeedUpdate = true; }));
    // This is where the flags set by the record subscriptions are consumed; a record change
    // without this event leaves the lists as they were.
    _ch.Move(Core::StaticCh<State::EvtInventoryUpdated>::Subscribe([this](const State::EvtInventoryUpdated&)
                                                                   { OnInventoryUpdated(); }));
    _ch.Move(Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Subscribe(
        [this](const Boot::Services::EvtSystemBackPressed&) { OnSystemBackPressed(); }));
    (void)QuestToRemoveListItem();
}

// The order matters. Subscriptions end first because their handlers use the raw this pointer, then
// the token goes so that late replies and clicks find nothing to lock, and only then are rows
// disposed that such a callback might have touched.
QuestTrackerController::~QuestTrackerController()
{
    _ch.Dispose();
    m_self.reset();
    DisposeAll(_questSubControllers);
    DisposeAll(_campaignQuestSubControllers);
    DisposeAll(_campaignChapterSubControllers);
    DisposeAll(_campaignSubControllers);
    if (_questToRemoveListItemSubController != nullptr)
        _questToRemoveListItemSubController->Dispose();
}

// Reports the elements that the constructor makes. An element added there also has to be added
// here, or callers of this method will not learn of it.
Framework::FieldElementList QuestTrackerController::FieldElements() const
{
    return {m_transitionAnimator,
            m_parentRect,
            m_rewardPreviewRect,
            m_questRemoveConfirmationRect,
            m_lockedCampaignRect,
            m_campaignTitleText,
            m_campaignBannerImageLeft,
            m_campaignBannerImageRight,
            m_backButton,
            m_confirmQuestRemoveButton,
            m_cancelDeleteButton,
            m_questCategoryTabView,
            m_questTabButton,
            m_campaignTabButton,
            m_prevCampaignBtn,
            m_nextCampaignBtn,
            m_questScrollRect,
            m_campaignMissionScrollRect,
            m_campaignChapterScrollRect,
            m_campaignScrollRect,
            m_questRewardPreviewList};
}

// ---- opening and closing

void QuestTrackerController::OpenQuestTracker()
{
    // The open flag is raised at once, whereas OnHideComplete lowers it only after the animation.
    // During the hide animation the tracker therefore still counts as open. The opened event
    // likewise goes out when the show animation is started, not when it has finished.
    _isQuestTrackerOpen = true;
    m_parentRect->SetActive(true, false);
    m_transitionAnimator->SetTrigger(_showHash);
    for (const auto& list : _questSubControllers)
        list->ShowTransition();
    Core::StaticCh<EvtQuestTrackerOpened>::Send(EvtQuestTrackerOpened{});
}

// The same steps as the open event's handler but without the check for the map screen, so the
// caller is responsible for being on the map.
void QuestTrackerController::OnQuestTrackerPressed()
{
    OpenQuestTracker();
    SendQuestTrackerOpenedTrigger();
}

// Starts the hide and remembers whether the closed trigger is wanted, because the decision is
// needed only later in OnHideComplete. The confirmation is deactivated directly here, without
// waiting for its own animation.
void QuestTrackerController::CloseQuestTracker(bool updateContextualData)
{
    _updateContextualDataOnClose = updateContextualData;
    m_transitionAnimator->SetTrigger(_hideHash);
    for (const auto& list : _questSubControllers)
        list->HideTransition();
    m_questRemoveConfirmationRect->SetActive(false, false);
}

// The second half of closing. The trigger goes out only if the close request asked for it, while
// the closed event is sent in either case. With UpdateContextualData false, listeners of the event
// hear of the close but the trigger bus does not.
void QuestTrackerController::OnHideComplete()
{
    _isQuestTrackerOpen = false;
    m_parentRect->SetActive(false, false);
    if (_updateContextualDataOnClose)
        SendQuestTrackerClosedTrigger();
    Core::StaticCh<EvtQuestTrackerClosed>::Send(EvtQuestTrackerClosed{});
}

void QuestTrackerController::OnMissionDeleteHideComplete()
{
    m_questRemoveConfirmationRect->SetActive(false, false);
}

// Matches the tracker to the context of the map that just opened. Without the questtracker overlay
// in the context it asks for a close with no trigger; with it the tracker opens, and a tab named
// in the context is selected.
void QuestTrackerController::OnScreenOpened()
{
    if (!IsMapCurrentScreen())
        return;
    if (ContextString(UIScreenConst::MapOverlay) != UIScreenConst::QuestTracker)
    {
        // Sent as an event rather than a direct call so that other listeners of the close event
        // hear it as well; this controller's own subscription then does the closing.
        Core::StaticCh<EvtCloseQuestTracker>::Send(
            EvtCloseQuestTracker{.UpdateContextualData = false, .WillReopenQuestTracker = false});
        return;
    }
    // This path sends no opened trigger, unlike the press and the open event.
    OpenQuestTracker();
    const auto screen = CurrentScreen();
    // The tab changes only when the context has the key at all. A value equal to the campaign list
    // id selects the campaign tab and any other value the missions tab; without the key the tab
    // view stays where it was.
    if (screen != nullptr && screen->ContextualData().contains(UIScreenConst::QuestTracker))
        m_questCategoryTabView->JumpToTab(ContextString(UIScreenConst::QuestTracker) == UIScreenConst::CampaignListId
                                              ? CAMPAIGN_QUEST_TAB_IDX
                                              : MISSIONS_QUEST_TAB_IDX);
}

void QuestTrackerController::SendQuestTrackerOpenedTrigger() const
{
    SendQuestTrackerScreenTrigger(true);
}

void QuestTrackerController::SendQuestTrackerClosedTrigger() const
{
    SendQuestTrackerScreenTrigger(false);
}

// The map's screen-open or screen-close trigger with {"mapoverlay": "questtracker"}: what tutorials and story steps
// that wait for the tracker listen to.
void QuestTrackerController::SendQuestTrackerScreenTrigger(bool opened) const
{
    auto* triggers = Core::Singleton<State::Rules::ITriggerManager>::Get(); // Get: a run without the trigger bus
    if (triggers == nullptr)
        return;
    Protos::Common::TriggerProto trigger;
    // A generic lambda, because the open and close triggers are different message types that share
    // the two fields filled here.
    const auto fill = [](auto& screen)
    {
        screen.RefSciScreenInfoId = std::string(UIScreenConst::MapId);
        auto& data = screen.Context.Mutable().Data;
        if (!data.Contains(std::string(UIScreenConst::MapOverlay)))
            data[std::string(UIScreenConst::MapOverlay)].SetStringData(std::string(UIScreenConst::QuestTracker));
    };
    // The Mutable call selects which kind of trigger the message carries, so just one of the two
    // may be called on it.
    if (opened)
        fill(trigger.MutableScreenOpenTrigger());
    else
        fill(trigger.MutableScreenCloseTrigger());
    triggers->ActivateTrigger(trigger);
}

// The device's back press reaches this controller whether or not the tracker is showing, so it is
// dropped when the tracker is closed. It is also dropped while the experience queue is running
// something; without a queue only the open flag decides.
void QuestTrackerController::OnSystemBackPressed()
{
    const auto* queue = Core::Singleton<IPlayerExperienceQueueManager>::Get(); // Get: a run without the queue
    if (!_isQuestTrackerOpen || (queue != nullptr && queue->IsRunningExperience()))
        return;
    OnBackPressed();
}

// Peels off one layer per press: first the reward preview, then the removal confirmation, then the
// tracker itself. With a preview open over the lists, the first press closes the preview and the
// second closes the tracker. The early returns are what keep one press from closing two layers.
void QuestTrackerController::OnBackPressed()
{
    if (m_rewardPreviewRect->Visible())
    {
        m_rewardPreviewRect->SetActive(false, false);
        return;
    }
    if (m_questRemoveConfirmationRect->Visible())
    {
        SetDeletePopup(false);
        return;
    }
    Core::StaticCh<EvtCloseQuestTracker>::Send(
        EvtCloseQuestTracker{.UpdateContextualData = true, .WillReopenQuestTracker = false});
}

// Only moves the animator. The rect is activated by ShowRemoveQuestConfirmationPopup and
// deactivated after the animation by OnMissionDeleteHideComplete, so clearing the parameter does
// not hide it at once.
void QuestTrackerController::SetDeletePopup(bool shown)
{
    m_transitionAnimator->SetBool(_deletePopupHash, shown);
}

// ---- the quest map

void QuestTrackerController::AddQuestUIObjectToMap(QuestMap& questMap, SourceKind sourceType,
                                                   QuestUIDataWrapperPtr quest)
{
    // Indexing creates the source's entry on the first quest, so a source without quests has no
    // key in the map at all. UpdateQuestList relies on find for that reason.
    questMap[sourceType].push_back(std::move(quest));
}

// Sorts the quests into lists by source, with finished ones moved under None, and recounts the
// finished ones per source as a side effect. For 2 campaign missions and 3 spawn quests with one
// of each finished, None gets 2, Campaign 1 and Spawn 2, and both counters stand at 1. Insertion
// order puts campaign quests ahead of spawn quests under None.
QuestTrackerController::QuestMap QuestTrackerController::QuestItemToMap()
{
    QuestMap questMap;
    // The counters must restart from zero because they are members that outlive the call;
    // otherwise each rebuild would add the same finished quests again. None is skipped, as it is
    // where finished quests go and not a source that they come from.
    for (const auto key : sortedEncounterSourceType)
        if (key != SourceKind::None)
            _readyToCollectQuestCountMap[key] = 0;

    for (const auto& reference : _availableCampaignReferenceList)
    {
        auto quest = CreateCampaignQuestUIDataWrapper(reference.CampaignId(), reference.ChapterIndex(),
                                                      reference.MissionIndex(), reference.DifficultyIndex());
        if (quest == nullptr)
            continue;
        // A mission without a task, such as a combat encounter, has nothing to complete here and
        // stays in the campaign list.
        const auto* task = quest->TaskObject();
        if (task != nullptr && task->IsComplete())
        {
            ++_readyToCollectQuestCountMap[SourceKind::Campaign];
            AddQuestUIObjectToMap(questMap, SourceKind::None, std::move(quest));
        }
        else
            AddQuestUIObjectToMap(questMap, SourceKind::Campaign, std::move(quest));
    }

    const auto* quests = Quests();
    // Without the quest manager the map still holds the campaign quests gathered above.
    if (quests == nullptr)
        return questMap;
    for (const auto& record : quests->GetAllQuestGiverItemProtos())
    {
        // Records without a source, or with a source other than Spawn, are left out; campaign
        // missions already came in through the reference list.
        if (!record.Source.HasValue() || record.Source->SourceTypeCase() != SourceKind::Spawn)
            continue;
        const auto* taskProto = FindTemplate<Protos::Gmt::TaskProto>(record.RefTaTaskProto);
        if (taskProto == nullptr)
            continue;
        auto task = std::make_shared<const TaskInfoObject>(record.RefTaTaskProto, *taskProto, record.Progress);
        // Read before the next statement moves the task into the wrapper; afterwards the local
        // pointer is empty.
        const bool complete = task->IsComplete();
        auto quest = std::make_shared<const QuestUIDataWrapper>(record.Id, SourceKind::Spawn, record.RefRbRewardBox,
                                                                std::move(task), nullptr);
        if (complete)
        {
            ++_readyToCollectQuestCountMap[SourceKind::Spawn];
            AddQuestUIObjectToMap(questMap, SourceKind::None, std::move(quest));
        }
        else
            AddQuestUIObjectToMap(questMap, SourceKind::Spawn, std::move(quest));
    }
    return questMap;
}

// Builds the wrapper for one mission at one difficulty, or returns null when there is nothing to
// show: no campaign manager, no mission data, an unsupported node or encounter kind, or a missing
// template that the kind depends on. Callers skip a null instead of showing an empty row.
QuestUIDataWrapperPtr QuestTrackerController::CreateCampaignQuestUIDataWrapper(const std::string& campaignId,
                                                                               int chapterIdx, int missionIdx,
                                                                               int difficultyIdx) const
{
    const auto* campaigns = Campaigns();
    if (campaigns == nullptr)
        return nullptr;
    const auto missionProgress =
        campaigns->GetCampaignMissionProgress(campaignId, chapterIdx, missionIdx, difficultyIdx);
    // Points into the local optional and is therefore valid only within this call; the info object
    // built from it stores flags read from the record and not the pointer.
    const auto* progressRecord = missionProgress ? &*missionProgress : nullptr;
    auto info = CreateCampaignInfoObject(campaignId, chapterIdx, missionIdx, difficultyIdx, progressRecord);
    // The number is read only when the completion case is TaskProgress, since the field belongs to
    // that case. A task progress of 4 gives 4, while no record or another case gives 0.
    const int progress =
        progressRecord != nullptr && progressRecord->CompletionCase() ==
                                         Protos::Inventory::MissionProgress::CompletionOneofCase::TaskProgress
            ? progressRecord->TaskProgress().Progress
            : 0;
    // The info object exists even when the mission was not found, so the missing mission shows up
    // here as a null proto.
    const auto* mission = info->CampaignMissionProto();
    if (mission == nullptr)
        return nullptr;

    std::string rewardBox;
    std::shared_ptr<const TaskInfoObject> task;
    // Picks the entry for the difficulty, or null when the index is outside the list. With 2
    // entries, index 1 gives the second, and 2 or -1 gives null. The declared return type lets the
    // pointer and the nullptr branch agree.
    const auto entryAt = [difficultyIdx](const auto& entries) -> decltype(&entries[0])
    {
        return difficultyIdx >= 0 && static_cast<std::size_t>(difficultyIdx) < entries.size()
                   ? &entries[static_cast<std::size_t>(difficultyIdx)]
                   : nullptr;
    };
    switch (mission->NodeTypeCase())
    {
    case NodeKind::Cinematic:
        rewardBox = mission->Cinematic().RefRbRewardBox;
        break;
    case NodeKind::Encounter:
    {
        const auto* entry = entryAt(mission->Encounter().EncounterDifficulty);
        const auto* encounter =
            entry != nullptr ? FindTemplate<Protos::Gmt::EncounterProto>(entry->RefEncEncounter) : nullptr;
        // A null entry also leads here, because no lookup is made without one. Past this check the
        // entry can be dereferenced without another test.
        if (encounter == nullptr)
        {
            Log().Warning("[CreateCampaignQuestUIDataWrapper] Cant find eencounter proto with ID {0}",
                          entry != nullptr ? entry->RefEncEncounter : std::string());
            return nullptr;
        }
        switch (encounter->TypeCase())
        {
        // These two kinds carry a reward but no task, so the wrapper has no progress and is not
        // sorted among the finished quests.
        case EncounterKind::RefEncoCombat:
        case EncounterKind::RefRrRiftRescue:
            rewardBox = entry->RefRbRewardBoxFirst;
            break;
        // The task is reached in two steps, from the encounter to its quest giver and from there
        // to the task template. The reward, though, comes from the difficulty entry and not from
        // the quest giver.
        case EncounterKind::RefQgQuestGiver:
        {
            const auto* giver = FindTemplate<Protos::Gmt::QuestGiverProto>(encounter->RefQgQuestGiver());
            const auto* taskProto =
                giver != nullptr ? FindTemplate<Protos::Gmt::TaskProto>(giver->RefTaTaskProto) : nullptr;
            if (taskProto == nullptr)
                return nullptr;
            task = std::make_shared<const TaskInfoObject>(giver->RefTaTaskProto, *taskProto, progress);
            rewardBox = entry->RefRbRewardBoxFirst;
            break;
        }
        default:
            return nullptr;
        }
        break;
    }
    // A difficulty without an entry still yields a wrapper, only with an empty reward box id. The
    // preview then finds no template for the empty id and stays closed.
    case NodeKind::Reward:
    {
        const auto* entry = entryAt(mission->Reward().RewardDifficulty);
        rewardBox = entry != nullptr ? entry->RefRbRewardBox : std::string();
        break;
    }
    // Both the task and the reward belong to the difficulty entry, so the same mission can ask for
    // and give something different at another difficulty.
    case NodeKind::Task:
    {
        const auto* entry = entryAt(mission->Task().TaskDifficulty);
        const auto* taskProto = entry != nullptr ? FindTemplate<Protos::Gmt::TaskProto>(entry->RefTaTask) : nullptr;
        if (taskProto == nullptr)
        {
            Log().Warning("[CreateCampaignQuestUIDataWrapper] Cant find task proto with ID {0}",
                          entry != nullptr ? entry->RefTaTask : std::string());
            return nullptr;
        }
        task = std::make_shared<const TaskInfoObject>(entry->RefTaTask, *taskProto, progress);
        rewardBox = entry->RefRbRewardBox;
        break;
    }
    default:
        return nullptr;
    }
    // The wrapper's id is the campaign's id and not the mission's, so two missions of one campaign
    // share it. Code that needs the exact mission has to use the indices in the info object, as
    // OnClaimRewards does.
    return std::make_shared<const QuestUIDataWrapper>(campaignId, SourceKind::Campaign, std::move(rewardBox),
                                                      std::move(task), std::move(info));
}

// Never returns null: whatever cannot be found becomes false, an empty mission id or an empty
// proto. The progress record may be null and then leaves both activated and claimed false.
std::shared_ptr<const CampaignInfoObject>
QuestTrackerController::CreateCampaignInfoObject(const std::string& campaignId, int chapterIdx, int missionIdx,
                                                 int difficultyIdx,
                                                 const Protos::Inventory::MissionProgress* missionProgress) const
{
    const auto* campaigns = Campaigns();
    const auto* mission =
        campaigns != nullptr ? campaigns->GetCampaignMissionData(campaignId, chapterIdx, missionIdx) : nullptr;
    const auto missionId =
        campaigns != nullptr ? campaigns->GetCampaignMissionId(campaignId, chapterIdx, missionIdx) : std::nullopt;
    // The mission is tested before the call because the availability check receives it by
    // reference.
    const bool available = campaigns != nullptr && mission != nullptr &&
                           campaigns->IsCampaignMissionAvailable(campaignId, chapterIdx, *mission, difficultyIdx);
    const bool activated = missionProgress != nullptr && missionProgress->Activated;
    // The claimed flag is part of the TaskProgress case, so the case has to be checked before the
    // field is read.
    const bool claimed =
        missionProgress != nullptr &&
        missionProgress->CompletionCase() == Protos::Inventory::MissionProgress::CompletionOneofCase::TaskProgress &&
        missionProgress->TaskProgress().RewardClaimed;
    // The mission is copied into an optional, so what the info object receives does not depend on
    // how long the campaign manager keeps its data.
    return std::make_shared<const CampaignInfoObject>(
        campaignId, chapterIdx, missionIdx, difficultyIdx, available, activated, missionId.value_or(std::string()),
        claimed, mission != nullptr ? std::optional<Protos::Gmt::CampaignMissionProto>(*mission) : std::nullopt);
}

// Rebuilds the quests tab from the current records. It reads the cached campaign references
// without refreshing them, so callers that react to new campaign data must call
// RefreshCampaignReferences first.
void QuestTrackerController::UpdateQuestList()
{
    // Has to come before the loop, which reads not only the map but also the finished counts that
    // this call renews.
    _questMap = QuestItemToMap();
    const auto* quests = Quests();
    bool changed = false;
    // Lists stand in the order of sortedEncounterSourceType, and the index ties a source to its
    // subcontroller and to its id suffix. Index 2, for instance, gives an id ending in 2.
    for (std::size_t i = 0; i < sortedEncounterSourceType.size(); ++i)
    {
        const SourceKind key = sortedEncounterSourceType[i];
        std::shared_ptr<const QuestListSubController::QuestList> list;
        // A new list object is made even for unchanged content. The subcontroller compares lists
        // by identity, so the new pointer is what makes it repopulate; altering the old list in
        // place would go unnoticed.
        if (const auto found = _questMap.find(key); found != _questMap.end())
            list = std::make_shared<const QuestListSubController::QuestList>(found->second);
        else
        {
            Log().Warning("[UpdateQuestList] There is no quest data for from sourceType {0}", SourceName(key));
            list = std::make_shared<const QuestListSubController::QuestList>();
        }
        int maxItemCount = quests != nullptr ? quests->GetMaxQuestsOfSource(key) : QuestListSubController::kNoMaximum;
        // The sentinel for no maximum must not take part in the subtraction, or it would turn into
        // a different number. For a real maximum of 3 with 1 finished quest, the list is padded to
        // 2.
        if (maxItemCount != QuestListSubController::kNoMaximum)
        {
            // A finished quest waiting for collection no longer takes a slot of its source's list.
            const auto ready = _readyToCollectQuestCountMap.find(key);
            maxItemCount -= ready != _readyToCollectQuestCountMap.end() ? ready->second : 0;
        }
        if (i < _questSubControllers.size())
            _questSubControllers[i]->UpdateQuestListSubControllerData(key, std::move(list), maxItemCount, m_rowActions);
        else
        {
            _questSubControllers.push_back(std::make_shared<QuestListSubController>(
                Core::Format("{0}{1}", QUEST_LIST_SUB_CONTROLLER_ID, i), CONTROLLER_ID, key, std::move(list),
                maxItemCount, m_rowActions));
            changed = true;
        }
    }
    DropFrom(_questSubControllers, sortedEncounterSourceType.size(), changed);
    // Existing lists refresh their own rows, so the outer list element needs new data only when a
    // list was added or dropped.
    if (changed)
        Publish(*m_questScrollRect, _questSubControllers);
    // The observer is told last, when map, lists and published rows agree with each other.
    if (m_rebuildObserver)
        m_rebuildObserver();
}

// ---- the campaign tab

void QuestTrackerController::UpdateCampaignTab(bool resetSelection)
{
    // Also guards the steps below: UpdateCampaignList indexes the reference list with the
    // selection and needs at least one entry.
    if (_availableCampaignReferenceList.empty())
        return;
    // A refresh after new data passes false, which keeps the player's selection and scroll
    // positions; only entering the tab by its button resets them.
    if (resetSelection)
    {
        _selectedCampaignIdx = DEFAULT_IDX;
        _selectedChapterIdx = DEFAULT_IDX;
        m_campaignScrollRect->JumpToIndex(DEFAULT_IDX);
        m_campaignMissionScrollRect->JumpToIndex(DEFAULT_IDX);
        m_campaignChapterScrollRect->JumpToIndex(DEFAULT_IDX);
    }
    // A selection past a list that shrank falls back to the first campaign.
    if (_selectedCampaignIdx < 0 ||
        static_cast<std::size_t>(_selectedCampaignIdx) >= _availableCampaignReferenceList.size())
    {
        _selectedCampaignIdx = DEFAULT_IDX;
        _selectedChapterIdx = DEFAULT_IDX;
    }
    // The order is fixed: the first call stores the selected campaign id that the chapter and
    // mission updates read, and the mission update further depends on the selected chapter.
    UpdateCampaignList();
    UpdateCampaignChapterList();
    UpdateCampaignMissionList();
}

// Requires a non-empty reference list and a selection inside it, which UpdateCampaignTab ensures.
// Existing dots only take the selected flag, as they are identified by position; new ones are
// appended with a callback that leads to SelectCampaignIdx.
void QuestTrackerController::UpdateCampaignList()
{
    bool changed = false;
    const std::weak_ptr<QuestTrackerController*> self = m_self;
    for (std::size_t i = 0; i < _availableCampaignReferenceList.size(); ++i)
    {
        const bool selected = static_cast<int>(i) == _selectedCampaignIdx;
        if (i < _campaignSubControllers.size())
        {
            _campaignSubControllers[i]->SetSelected(selected);
            continue;
        }
        _campaignSubControllers.push_back(std::make_shared<Campaign::CampaignDotListSubController>(
            Core::Format("{0}{1}", CAMPAIGN_LIST_SUB_CONTROLLER_ID, i), CONTROLLER_ID, static_cast<int>(i), selected,
            [self](int campaignIdx)
            {
                if (const auto alive = self.lock())
                    (*alive)->SelectCampaignIdx(campaignIdx);
            }));
        changed = true;
    }
    // The id is taken again even when the index did not change, because the refreshed list may
    // hold another campaign at that position. The banner update right after reads it.
    _selectedCampaignId = _availableCampaignReferenceList[static_cast<std::size_t>(_selectedCampaignIdx)].CampaignId();
    UpdateCampaignBannerUI();
    DropFrom(_campaignSubControllers, _availableCampaignReferenceList.size(), changed);
    if (changed)
        Publish(*m_campaignScrollRect, _campaignSubControllers);
}

// Reads the selected campaign id, so it must follow any change of selection. It is called both
// from the full tab update and from SelectCampaignIdx.
void QuestTrackerController::UpdateCampaignBannerUI()
{
    // The comparison is strict: a number of campaigns equal to the constant still hides both
    // arrows.
    const bool arrows = _availableCampaignReferenceList.size() > MIN_VISIBLE_ARROW_CAMPAIGN_COUNT;
    m_prevCampaignBtn->SetActive(arrows);
    m_nextCampaignBtn->SetActive(arrows);
    const auto* campaigns = Campaigns();
    m_campaignTitleText->SetText(campaigns != nullptr ? campaigns->GetCampaignName(_selectedCampaignId) : std::string(),
                                 {});
    // Both image paths are formed from the campaign id, so a new campaign needs images under these
    // names. An id of abc gives UI_Icon_Header_abc on the left and UI_Icon_abc on the right.
    m_campaignBannerImageLeft->SetImagePath(Core::Format("UI_Icon_Header_{0}", _selectedCampaignId), {});
    m_campaignBannerImageRight->SetImagePath(Core::Format("UI_Icon_{0}", _selectedCampaignId), {});
    // Without a campaign manager the campaign is shown as locked, since its availability cannot be
    // confirmed.
    m_lockedCampaignRect->SetActive(campaigns == nullptr || !campaigns->IsCampaignAvailable(_selectedCampaignId),
                                    false);
}

void QuestTrackerController::UpdateCampaignChapterList()
{
    const auto* campaigns = Campaigns();
    const auto* campaign = campaigns != nullptr ? campaigns->GetCampaignProtoById(_selectedCampaignId) : nullptr;
    if (campaign == nullptr)
        return;
    const auto* chapters = FindTemplate<Protos::Gmt::CampaignChaptersProto>(campaign->RefCacChapters);
    if (chapters == nullptr)
    {
        Log().Trace("Failed to get CampaignChaptersProto for {0}", campaign->RefCacChapters);
        return;
    }
    bool changed = false;
    const std::weak_ptr<QuestTrackerController*> self = m_self;
    // Declared outside the loop because its final value is the number of chapters shown, which the
    // trimming below needs.
    std::size_t i = 0;
    // The loop ends at the first chapter that is not visible, so the rows always cover an unbroken
    // run from chapter 0 and a row's position equals its chapter index. With chapters 0 to 4 and
    // chapter 3 hidden, 3 rows remain even if chapter 4 is visible.
    for (;
         i < chapters->Chapter.size() && campaigns->IsCampaignChapterVisible(_selectedCampaignId, static_cast<int>(i));
         ++i)
    {
        const bool selected = static_cast<int>(i) == _selectedChapterIdx;
        if (i < _campaignChapterSubControllers.size())
        {
            _campaignChapterSubControllers[i]->SetSelected(selected);
            continue;
        }
        _campaignChapterSubControllers.push_back(std::make_shared<Campaign::CampaignChapterListSubController>(
            Core::Format("{0}{1}", CAMPAIGN_CHAPTER_LIST_SUB_CONTROLLER_ID, i), CONTROLLER_ID, _selectedCampaignId,
            static_cast<int>(i), _selectedDifficultyIdx, selected,
            [self](int chapterIdx)
            {
                if (const auto alive = self.lock())
                    (*alive)->SelectChapterIdx(chapterIdx);
            }));
        changed = true;
    }
    DropFrom(_campaignChapterSubControllers, i, changed);
    if (changed)
        Publish(*m_campaignChapterScrollRect, _campaignChapterSubControllers);
}

// Shows the missions of the selected chapter at the selected difficulty. It reads the selection
// members and takes no arguments, so they must be set before the call.
void QuestTrackerController::UpdateCampaignMissionList()
{
    const auto* campaigns = Campaigns();
    const auto* chapter =
        campaigns != nullptr ? campaigns->GetCampaignChapterData(_selectedCampaignId, _selectedChapterIdx) : nullptr;
    if (chapter == nullptr)
        return;
    bool changed = false;
    // Rows stand by the position of the mission they show among the shown ones, and are named by it: a mission
    // without a row (no wrapper) leaves no hole for a list view to show empty, and the next update finds each row
    // where it left it rather than adding another for the same mission.
    std::size_t shown = 0;
    const std::size_t count = chapter->RefCamMission.size();
    // Two indices run here: m names the mission in the chapter and shown names the row. If mission
    // 1 of 4 has no wrapper, rows 0, 1 and 2 show missions 0, 2 and 3.
    for (std::size_t m = 0; m < count; ++m)
    {
        auto quest = CreateCampaignQuestUIDataWrapper(_selectedCampaignId, _selectedChapterIdx, static_cast<int>(m),
                                                      _selectedDifficultyIdx);
        if (quest == nullptr)
            continue;
        if (shown < _campaignQuestSubControllers.size())
            _campaignQuestSubControllers[shown]->UpdateQuestListItemSubControllerData(
                std::move(quest), m_rowActions, QuestRowKind::Quest, QuestRowScreen::CampaignTab);
        else
        {
            _campaignQuestSubControllers.push_back(std::make_shared<QuestListItemSubController>(
                Core::Format("{0}{1}", CAMPAIGN_MISSION_LIST_SUB_CONTROLLER_ID, shown), CONTROLLER_ID, std::move(quest),
                m_rowActions, QuestRowKind::Quest, QuestRowScreen::CampaignTab));
            changed = true;
        }
        ++shown;
    }
    // At this point shown is the number of rows in use, so rows left over from a chapter with more
    // missions are disposed.
    DropFrom(_campaignQuestSubControllers, shown, changed);
    if (changed)
        Publish(*m_campaignMissionScrollRect, _campaignQuestSubControllers);
}

// Switches the campaign from a dot or an arrow. An unchanged or out-of-range index returns before
// anything is touched, so a refused selection leaves the old one complete.
void QuestTrackerController::SelectCampaignIdx(int newCampaignIdx)
{
    if (newCampaignIdx == _selectedCampaignIdx)
        return;
    const auto* campaigns = Campaigns();
    // The index is checked against the list as the campaign manager gives it now, and the new
    // campaign's id is taken from that same list.
    const auto fresh =
        campaigns != nullptr ? campaigns->GetAllActiveCampaignMissions() : std::vector<CampaignReference>();
    if (newCampaignIdx < 0 || static_cast<std::size_t>(newCampaignIdx) >= fresh.size())
        return;
    // The old dot is cleared while the member still holds the old index. The bounds check allows
    // for a selection that has no dot.
    if (_selectedCampaignIdx >= 0 && static_cast<std::size_t>(_selectedCampaignIdx) < _campaignSubControllers.size())
        _campaignSubControllers[static_cast<std::size_t>(_selectedCampaignIdx)]->SetSelected(false);
    if (static_cast<std::size_t>(newCampaignIdx) < _campaignSubControllers.size())
        _campaignSubControllers[static_cast<std::size_t>(newCampaignIdx)]->SetSelected(true);
    // Index, id and chapter are all set before the three updates, which read them from the
    // members. The chapter goes back to the default because an index from the previous campaign
    // means nothing in the new one.
    _selectedCampaignIdx = newCampaignIdx;
    _selectedCampaignId = fresh[static_cast<std::size_t>(newCampaignIdx)].CampaignId();
    _selectedChapterIdx = DEFAULT_IDX;
    UpdateCampaignBannerUI();
    UpdateCampaignChapterList();
    UpdateCampaignMissionList();
    // The dots scroll to the chosen campaign, while missions and chapters return to their start
    // because their content now belongs to a different campaign.
    m_campaignScrollRect->JumpToIndex(newCampaignIdx);
    m_campaignMissionScrollRect->JumpToIndex(DEFAULT_IDX);
    m_campaignChapterScrollRect->JumpToIndex(DEFAULT_IDX);
}

void QuestTrackerController::OnPreviousCampaign()
{
    // Without an active campaign the arrows have nothing to select.
    const int n = static_cast<int>(_availableCampaignReferenceList.size());
    if (n == 0)
        return;
    // Adding n before the modulo keeps the value from going negative, as C++ would otherwise give
    // a negative remainder. With 3 campaigns and index 0 selected, (0 + 3 - 1) % 3 wraps to 2.
    // With a single campaign the result is the current index, and the selection returns at once.
    SelectCampaignIdx((_selectedCampaignIdx + n - 1) % n);
}

void QuestTrackerController::OnNextCampaign()
{
    const int n = static_cast<int>(_availableCampaignReferenceList.size());
    if (n == 0)
        return;
    // Wraps at the other end: with 3 campaigns and index 2 selected, (2 + 3 + 1) % 3 gives 0.
    SelectCampaignIdx((_selectedCampaignIdx + n + 1) % n);
}

// Moves the highlight between two chapter rows and rebuilds only the missions; the campaign, its
// banner and the set of chapter rows stay as they are.
void QuestTrackerController::SelectChapterIdx(int newChapterIdx)
{
    if (newChapterIdx == _selectedChapterIdx)
        return;
    if (_selectedChapterIdx >= 0 &&
        static_cast<std::size_t>(_selectedChapterIdx) < _campaignChapterSubControllers.size())
        _campaignChapterSubControllers[static_cast<std::size_t>(_selectedChapterIdx)]->SetSelected(false);
    if (newChapterIdx >= 0 && static_cast<std::size_t>(newChapterIdx) < _campaignChapterSubControllers.size())
        _campaignChapterSubControllers[static_cast<std::size_t>(newChapterIdx)]->SetSelected(true);
    // Must be set before the mission update, which reads the chapter from this member.
    _selectedChapterIdx = newChapterIdx;
    UpdateCampaignMissionList();
    m_campaignMissionScrollRect->JumpToIndex(DEFAULT_IDX);
    m_campaignChapterScrollRect->JumpToIndex(newChapterIdx);
}

// ---- reward preview, claim, removal

void QuestTrackerController::OnRewardPreview(const QuestUIDataWrapperPtr& quest)
{
    // A null quest, an empty box id and an unknown box all end as a null box. Together with the
    // test for items, this keeps an empty preview from opening.
    const auto* box = quest != nullptr ? FindTemplate<Protos::Gmt::RewardBoxProto>(quest->RewardBoxId()) : nullptr;
    if (box == nullptr || box->Items.empty())
        return;
    // The rows are filled before the rect is activated, so the preview does not appear with the
    // rewards of the quest previewed before.
    PopulateRewards(box->Items);
    m_rewardPreviewRect->SetActive(true, false);
}

// Unlike the quest rows, these are disposed and made anew for each preview, so publishing is
// unconditional.
void QuestTrackerController::PopulateRewards(const std::vector<Protos::Gmt::RewardBoxItemProto>& rewardProtos)
{
    DisposeAll(_rewardListItemSubControllers);
    for (std::size_t i = 0; i < rewardProtos.size(); ++i)
    {
        const auto& entry = rewardProtos[i];
        // Stays empty when the entry's reward is not an item. The row is made all the same, so row
        // i always stands for entry i of the box.
        std::optional<Protos::Inventory::RuvadiInventoryItemProto> item;
        if (entry.RewardTypeCase() == Protos::Gmt::RewardBoxItemProto::RewardTypeOneofCase::Item)
            item = entry.Item();
        _rewardListItemSubControllers.push_back(std::make_shared<UI::Screens::RewardListItemSubController>(
            Core::Format("qt_list_reward_preview.sub_{0}", i), CONTROLLER_ID, std::move(item)));
    }
    Publish(*m_questRewardPreviewList, _rewardListItemSubControllers);
}

void QuestTrackerController::PresentRewards(std::vector<Protos::Rpc::RewardBoxResultsProto> rewards) const
{
    // The rewards travel in this event, since StartRewardSequence receives only the display type.
    // They therefore have to be sent before the sequence is started.
    Core::StaticCh<Framework::EvtCacheSimpleReward>::Send(
        Framework::EvtCacheSimpleReward(Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD, std::move(rewards), true));
    if (auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get()) // Get: a run without popups
        popups->StartRewardSequence(Framework::RewardDisplayType::SIMPLE);
}

// The type is the numeric value of a QuestGiverTriggerType and is cast back here. The source is
// fixed to spawn, so the method suits only spawn quests.
void QuestTrackerController::ActivateQuestGiverTrigger(int type, const std::string& questId) const
{
    auto* triggers = Core::Singleton<State::Rules::ITriggerManager>::Get(); // Get: a run without the trigger bus
    if (triggers == nullptr)
        return;
    Protos::Common::TriggerProto trigger;
    auto& quest = trigger.MutableQuestGiverTrigger();
    quest.QuestGiverTriggerType = static_cast<QuestGiverTriggerType>(type);
    quest.QuestSourceType = Protos::Common::TriggerSourceType::TRIGGER_SOURCE_SPAWN;
    quest.RefQgQuestId = questId;
    triggers->ActivateTrigger(trigger);
}

// Splits by source: a campaign quest is settled by the campaign manager through its indices, a
// spawn quest by the quest manager through its id. A quest of any other source is ignored without
// a message.
void QuestTrackerController::OnClaimRewards(const QuestUIDataWrapperPtr& quest)
{
    if (quest == nullptr)
    {
        Log().Error("QuestUIObject is null. Could not claim rewards.");
        return;
    }
    const std::weak_ptr<QuestTrackerController*> self = m_self;
    if (quest->SourceType() == SourceKind::Campaign)
    {
        const auto* campaign = quest->CampaignObject();
        auto* campaigns = Campaigns();
        if (campaign == nullptr)
        {
            Log().Error("CampaignInfoObject for quest object with id {0} is null! Could not open campaigns.",
                        quest->Id());
            return;
        }
        if (campaigns == nullptr)
            return;
        // On this path the reply only presents the rewards. Unlike the spawn path it neither
        // rebuilds the quest list nor reports to the observer.
        campaigns->ResolveTaskNode(campaign->CampaignId(), campaign->ChapterIndex(), campaign->MissionIndex(),
                                   campaign->DifficultyIndex(),
                                   [self](const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards)
                                   {
                                       if (const auto alive = self.lock())
                                           (*alive)->PresentRewards(rewards);
                                   },
                                   {});
        return;
    }
    if (quest->SourceType() != SourceKind::Spawn)
        return;
    auto* quests = Quests();
    if (quests == nullptr)
        return;
    // Copied so that the failure handler owns the id and does not depend on the wrapper, which may
    // be gone by the time the reply arrives.
    const std::string questId = quest->Id();
    quests->ClaimQuestReward(
        questId,
        [self](const Protos::Rpc::ClaimQuestGiverRewardResponseProto& reply, const std::string& id)
        {
            const auto alive = self.lock();
            if (!alive)
                return;
            auto& tracker = **alive;
            Log().Trace("Quest has been completed! Rewards claimed successfully.");
            // The trigger goes out first, then the rewards are presented, then the list is
            // rebuilt. The report comes last, so an observer that looks at the tracker finds the
            // rebuilt lists.
            tracker.ActivateQuestGiverTrigger(
                static_cast<int>(QuestGiverTriggerType::TRIGGER_QUEST_GIVER_REWARD_ACCEPTED), id);
            Protos::Rpc::RewardBoxResultsProto result;
            // The rewards are copied and not moved, because the reply is const and its rewards are
            // needed again for the report. The reward display expects a list of results, so the
            // single result is wrapped in one.
            result.Reward = reply.Rewards;
            std::vector<Protos::Rpc::RewardBoxResultsProto> results;
            results.push_back(std::move(result));
            tracker.PresentRewards(std::move(results));
            tracker.UpdateQuestList();
            tracker.Report({.Call = "claim", .QuestId = id, .Status = reply.Status, .Rewards = reply.Rewards});
        },
        [self, questId]
        {
            // Logged before the token is checked, so the failure is recorded even when the
            // controller no longer exists. The report carries no status, which is how an observer
            // tells this outcome from a reply.
            Log().Error("Quest Giver rewards could not be claimed.");
            if (const auto alive = self.lock())
                (*alive)->Report({.Call = "claim", .QuestId = questId, .Status = std::nullopt, .Rewards = {}});
        });
}

// Returns the confirmation's row and makes it when it is missing. The reference is good only until
// a logout replaces the row, so callers should ask again instead of keeping it.
QuestListItemSubController& QuestTrackerController::QuestToRemoveListItem()
{
    // Made with the controller and again after a logout disposed it.
    if (_questToRemoveListItemSubController == nullptr)
        _questToRemoveListItemSubController = std::make_shared<QuestListItemSubController>(
            QUEST_TO_REMOVE_ID, CONTROLLER_ID, nullptr, m_rowActions, QuestRowKind::Quest, QuestRowScreen::QuestsTab);
    return *_questToRemoveListItemSubController;
}

// Prepares the removal but does not carry it out: the id is stored for the confirm button, which
// calls RemoveQuest with it. The row is filled and its own remove button hidden before the popup
// is shown, so the popup does not open on the quest asked about before.
void QuestTrackerController::ShowRemoveQuestConfirmationPopup(const QuestUIDataWrapperPtr& quest)
{
    if (quest == nullptr)
    {
        Log().Error("QuestUIDataWrapper is null. Could not remove.");
        return;
    }
    _questToRemove = quest->Id();
    auto& row = QuestToRemoveListItem();
    row.UpdateQuestListItem(quest);
    row.HideRemoveQuestButton(true);
    m_questRemoveConfirmationRect->SetActive(true, false);
    SetDeletePopup(true);
}

// Asks the quest manager to remove the quest; the lists change only when the reply comes. The
// empty check covers a confirm press with no quest chosen, for instance after a logout cleared the
// stored id.
void QuestTrackerController::RemoveQuest(const std::string& questId)
{
    if (questId.empty())
    {
        Log().Error("Quest item to remove is null.");
        return;
    }
    auto* quests = Quests();
    if (quests == nullptr)
        return;
    const std::weak_ptr<QuestTrackerController*> self = m_self;
    quests->RemoveQuestGiverFromPlayer(
        questId,
        [self](const Protos::Rpc::RemoveQuestGiverTaskResponseProto& reply, const std::string& id)
        {
            const auto alive = self.lock();
            if (!alive)
                return;
            auto& tracker = **alive;
            Log().Trace("Quest Item was removed successfully.");
            // Takes the quest's badge away with it, under the same feature key that the quest rows
            // use for spawn quests. An empty id names no badge and is skipped.
            if (!id.empty())
                if (auto* badges = Core::Singleton<UI::Screens::IBadgeDisplayManager>::Get()) // Get: no badges
                    badges->ClearBadgeAndRemoveBadgeDisplay(QuestListItemSubController::kSpawnBadgeFeature, id);
            // The list is rebuilt before the popup starts to close, so the removed quest is
            // already gone from the rows when they come back into view.
            tracker.UpdateQuestList();
            tracker.SetDeletePopup(false);
            tracker.ActivateQuestGiverTrigger(static_cast<int>(QuestGiverTriggerType::TRIGGER_QUEST_GIVER_DELETED), id);
            tracker.Report({.Call = "remove", .QuestId = id, .Status = reply.Status, .Rewards = {}});
        },
        [self, questId]
        {
            // The popup is closed on failure as well, so the player is not left in it; the quest
            // remains listed because no rebuild takes place.
            Log().Error("Quest Giver Item with id {0} was not removed.", questId);
            if (const auto alive = self.lock())
            {
                (*alive)->SetDeletePopup(false);
                (*alive)->Report({.Call = "remove", .QuestId = questId, .Status = std::nullopt, .Rewards = {}});
            }
        });
}

// The observer is optional, and without one the answer is simply dropped. It is called directly,
// so it runs inside the reply handler.
void QuestTrackerController::Report(Answer answer) const
{
    if (m_answerObserver)
        m_answerObserver(answer);
}

// ---- refreshing

void QuestTrackerController::RefreshCampaignReferences()
{
    const auto* campaigns = Campaigns();
    _availableCampaignReferenceList =
        campaigns != nullptr ? campaigns->GetAllActiveCampaignMissions() : std::vector<CampaignReference>();
}

// Turns the flags gathered since the last event into at most one rebuild per tab. Without a flag
// it returns before fetching anything, which keeps unrelated inventory changes cheap.
void QuestTrackerController::OnInventoryUpdated()
{
    if (!_isNeedUpdate && !_isCampaignNeedUpdate)
        return;
    // Needed even when only the quests tab is marked, because that tab takes its campaign missions
    // from the same list.
    RefreshCampaignReferences();
    if (_isNeedUpdate)
    {
        // The flag is lowered before the rebuild, so a change reported while it runs sets it again
        // and is handled by the next event instead of being lost.
        _isNeedUpdate = false;
        UpdateQuestList();
    }
    if (_isCampaignNeedUpdate)
    {
        _isCampaignNeedUpdate = false;
        UpdateCampaignTab(false);
    }
}

// Rebuilds both tabs without looking at the flags, since newly ready campaign data affects them
// whether or not a record changed. The selection is kept.
void QuestTrackerController::OnCampaignDataReadyToUse()
{
    RefreshCampaignReferences();
    UpdateQuestList();
    UpdateCampaignTab(false);
}

void QuestTrackerController::OnLogout()
{
    // The views go with the scene; the rows retire with the player, their elements left listed for those views.
    for (const auto& list : _questSubControllers)
        list->Retire();
    _questSubControllers.clear();
    for (const auto& row : _campaignQuestSubControllers)
        row->Retire();
    _campaignQuestSubControllers.clear();
    DisposeAll(_campaignChapterSubControllers);
    DisposeAll(_campaignSubControllers);
    // The confirmation's row goes with the player's quest and comes back empty at once, so that its view always has
    // a row to show.
    if (_questToRemoveListItemSubController != nullptr)
    {
        // Retired first and released afterwards: the empty pointer is what makes the following
        // call build a new row instead of returning the old one.
        _questToRemoveListItemSubController->Retire();
        _questToRemoveListItemSubController.reset();
    }
    (void)QuestToRemoveListItem();
    // Makes the next inventory event rebuild the quests tab even if no record change is reported
    // first, so the lists cleared here are filled again for the next player.
    _isNeedUpdate = true;
    _questToRemove.clear();
}

} // namespace Ruvadi::Progression::QuestTracker

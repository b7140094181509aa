/*
 * Turns a quest giver trigger into one of several endings: ignored, tracker opened, list-full
 * notice, cinematic, or offer. OnTriggerQuestGiver copies the trigger into members, because the
 * cinematic's end and the server's reply arrive in later callbacks that read them. The offer
 * passes from ShowOffer through the animator to OnModalConfirmed or OnBackPressed, and
 * OnHideComplete switches the parent rect off after the hiding. m_offerShown and m_offerReported
 * tie the offer to the distance gate, and m_self lets late callbacks notice that the controller is
 * gone.
 */
#include "activities/questgiver/QuestGiverController.h"

#include "activities/ActivityElements.h"
#include "activities/ActivityRoad.h"
#include "activities/SpawnEncounter.h"
#include "activities/api/QuestGiverHelper.h"
#include "combat/presentation/api/EvtEncounterResolved.h"
#include "combat/presentation/api/IEncounterHelper.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/EngineLog.h"
#include "engine/tween/Animator.h"
#include "progression/api/QuestTrackerEvents.h"
#include "protocol/core/Trigger.msg.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "protocol/gmt/Task.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "protocol/world/Questgiver.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IQuestGiverManager.h"
#include "state/rules/ITriggerManager.h"
#include "ui/framework/api/EvtPlayerExperienceQueueFinished.h"
#include "ui/framework/api/EvtPlayerExperienceQueueStarted.h"
#include "ui/screens/api/IMapInteractionNoticeManager.h"

#include <exception>
#include <utility>
#include <vector>

namespace Ruvadi::Activities::QuestGiver
{
namespace
{

namespace Elements = UI::Framework;
using Controller = QuestGiverController;
using Protos::Common::QuestGiverTrigger_QuestTriggerType;
using SourceCase = Protos::Common::EncounterSource::SourceTypeOneofCase;

// The result can be null, so callers test it before TryGet; a missing manager then takes the same
// path as a missing template.
const State::IGmtManager* Templates()
{
    return Core::Singleton<State::IGmtManager>::Get(); // none in a boot without the game's managers
}

} // namespace

// The group is created on the first call and the same reference is returned afterwards.
const Core::LogGroup& QuestGiverController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.quest_giver_controller", Core::LogLevel::Error);
    return s_log;
}

// The button, animator and event callbacks capture this directly, while m_self wraps the same
// pointer in a shared cell. Callbacks that may outlive the controller hold a weak reference to
// that cell instead of capturing this.
QuestGiverController::QuestGiverController()
    : MapEntityScreenController(CONTROLLER_ID),
      _parentRect(ActivityElements::Rect("qg_rect_parent", CONTROLLER_ID, false)),
      _timerRect(ActivityElements::Rect("qg_rect_timer", CONTROLLER_ID, false)),
      _rewardPreviewRect(ActivityElements::Rect("qg_rect_reward_preview", CONTROLLER_ID, false)),
      _portrait(ActivityElements::Image("qg_img_portrait", CONTROLLER_ID)),
      _questIcon(ActivityElements::Image("qg_img_quest_icon", CONTROLLER_ID)),
      _questHeaderText(ActivityElements::Text("qg_txt_quest_header", CONTROLLER_ID)),
      _questBodyText(ActivityElements::Text("qg_txt_quest_body", CONTROLLER_ID)),
      _newQuestHeaderText(ActivityElements::Text("qg_txt_header_new_quest", CONTROLLER_ID, kNewQuestHeaderKey)),
      _rewardsHeaderText(ActivityElements::Text("qg_txt_header_rewards", CONTROLLER_ID, kRewardsHeaderKey)),
      _rewardPreviewList(ActivityElements::List("qg_list_reward_preview", CONTROLLER_ID)),
      _rewardPreviewButton(
          ActivityElements::Button("qg_btn_reward_preview", CONTROLLER_ID, "", [this] { OnRewardPreviewPressed(); })),
      // Its press is set by the distance gate (SetModalConfirmation); until then it does nothing.
      m_acceptButton(ActivityElements::Button("qg_btn_accept", CONTROLLER_ID, "Accept", {})),
      _backButton(ActivityElements::Button("qg_btn_back", CONTROLLER_ID, "", [this] { OnBackPressed(); })),
      _transitionAnimator(ActivityElements::Animator("qg_animator", CONTROLLER_ID)),
      _showHash(Engine::Animator::StringToHash(ANIMATOR_SHOW_PARAM)),
      _hideHash(Engine::Animator::StringToHash(ANIMATOR_HIDE_PARAM)), m_self(std::make_shared<Controller*>(this))
{
    m_acceptButton->SetText(kAcceptKey, {});
    // Hands the button to the base class, whose distance gate then governs it; without this call
    // the empty press given above would stay.
    SetConfirmModalButton(m_acceptButton);
    // Hiding can end in two ways, by the notification or by the animator being disabled before its
    // state finishes. Both lead to OnHideComplete, which ignores the call when the rect is already
    // off.
    _transitionAnimator->SubscribeToNotification(
        kHiddenNotification, [this](const Elements::AnimatorUIControlNotification&) { OnHideComplete(); });
    (void)_transitionAnimator->DisabledEvent().AddListener([this] { OnHideComplete(); });
    // The first subscription is assigned and the next two are moved into the same list, so one
    // Dispose of _chList drops all three.
    _chList = Core::StaticCh<EvtTriggerQuestGiver>::Subscribe([this](const EvtTriggerQuestGiver& trigger)
                                                              { OnTriggerQuestGiver(trigger); });
    // The flag stays true from the started event to the finished event, and OnTriggerQuestGiver
    // reads it to turn away triggers that are not part of the queue.
    _chList.Move(Core::StaticCh<Elements::EvtPlayerExperienceQueueStarted>::Subscribe(
        [this](const Elements::EvtPlayerExperienceQueueStarted&) { _isRunningPlayerExperienceQueue = true; }));
    _chList.Move(Core::StaticCh<Elements::EvtPlayerExperienceQueueFinished>::Subscribe(
        [this](const Elements::EvtPlayerExperienceQueueFinished&) { _isRunningPlayerExperienceQueue = false; }));
}

// Dispose may already have been called by then. m_self itself is never reset, so writing null
// through it a second time is still valid.
QuestGiverController::~QuestGiverController()
{
    Dispose();
}

// Returns the fourteen elements made in the constructor; an element added there has to be listed
// here too.
UI::Framework::FieldElementList QuestGiverController::FieldElements() const
{
    return {_parentRect,          _timerRect,     _rewardPreviewRect,  _portrait,          _questIcon,
            _questHeaderText,     _questBodyText, _newQuestHeaderText, _rewardsHeaderText, _rewardPreviewList,
            _rewardPreviewButton, m_acceptButton, _backButton,         _transitionAnimator};
}

void QuestGiverController::Dispose()
{
    // Subscriptions go first, so no new trigger starts a visit while the rest is torn down. The
    // null written to m_self at the end covers a controller that is disposed but not yet
    // destroyed: a callback can still lock the cell, but finds no controller in it.
    _chList.Dispose();
    DisposeEntityScreen();
    _rewardListItemSubControllers.Clear();
    *m_self = nullptr;
}

// --- The distance gate

void QuestGiverController::CheckForModalUpdate(const Map::EntityInteraction& interaction)
{
    // Both the lookup and the encounter inside it can be empty, so both are tested before the type
    // is read. Other kinds of encounter leave this screen's gate untouched.
    const auto found = FindSpawnEncounter(interaction);
    if (found && found->Encounter &&
        found->Encounter->TypeCase() == Protos::Gmt::EncounterProto::TypeOneofCase::RefQgQuestGiver)
        UpdateModalConfirmation(interaction);
}

void QuestGiverController::SetModalConfirmation(bool status)
{
    // The base runs first, because ReportOffer reads ConfirmEnabled and must see the new state. If
    // the player walks in, out and in again during one showing, the gate is set three times but
    // the offer is reported once.
    MapEntityScreenController::SetModalConfirmation(status);
    if (m_offerShown && !m_offerReported)
        ReportOffer();
}

// --- The trigger

void QuestGiverController::OnTriggerQuestGiver(const EvtTriggerQuestGiver& trigger)
{
    Log().Trace("Quest received: {0}", trigger.QuestGiverId);
    // With a queue running, a trigger whose flag is false stops here and one whose flag is true
    // goes on; with no queue both go on. The return comes before the members are written, so an
    // ignored trigger does not overwrite the ids of the visit before it.
    if (_isRunningPlayerExperienceQueue && !trigger.IsPlayerExperienceQueue)
    {
        Log().Trace("Trying to start quest, but player experience queue is running");
        m_lastDecision = Decision::IgnoredForQueue;
        // The map's interaction would stay open, its buttons off, until the next stop: it is ended here (the
        // queue's own events go on).
        Core::StaticCh<Map::EntityStopInteraction>::Send(Map::EntityStopInteraction{});
        return;
    }
    _encounterSource = trigger.EncounterSource;
    _encounterId = trigger.EncounterId;
    _questGiverId = trigger.QuestGiverId;
    _isPlayerExperienceQueue = trigger.IsPlayerExperienceQueue;
    _onFinished = trigger.OnFinished;

    const auto* templates = Templates();
    const auto* giver = templates != nullptr ? templates->TryGet<Protos::Gmt::QuestGiverProto>(_questGiverId) : nullptr;
    if (giver == nullptr)
    {
        Log().Error("Could not get QuestGiverProto with id: {0}", _questGiverId);
        // Clearing the template keeps an earlier giver from being offered: ShowOffer returns at
        // once when it is null.
        _questGiverProto = nullptr;
        m_lastDecision = Decision::MissingTemplate;
        Core::StaticCh<Map::EntityStopInteraction>::Send(Map::EntityStopInteraction{});
        return;
    }
    // A copy is kept rather than the table's pointer, so the template is still there when the
    // cinematic ends.
    _questGiverProto = std::make_shared<const Protos::Gmt::QuestGiverProto>(*giver);

    // This has to come before the check for room. A complete quest also counts as held, so further
    // down it would replay the cinematic instead of opening the tracker.
    if (IsQuestComplete())
    {
        m_lastDecision = Decision::OpenedTracker;
        ClearActiveEncounter();
        Core::StaticCh<Progression::EvtOpenQuestTracker>::Send(Progression::EvtOpenQuestTracker{});
        Core::StaticCh<Map::EntityStopInteraction>::Send(Map::EntityStopInteraction{});
        ReportOutcome("complete, tracker opened");
        return;
    }

    // A quest already held passes even when the list is full, since it takes no new place. At the
    // limit, a held quest goes on to its cinematic and one not held falls through to the notice.
    const bool room = !Core::Singleton<State::IQuestGiverManager>::Require().HasReachedMaxQuests(_encounterSource);
    if (room || IsQuestHeld())
    {
        const std::weak_ptr<Controller*> self = m_self;
        // Set first: a cinematic that cannot load ends, and shows the offer, within the call.
        m_lastDecision = Decision::PlayedCinematic;
        const bool started = QuestGiverHelper::PlayQuestGiverCinematic(
            *_questGiverProto,
            [self]
            {
                // Two tests are needed: lock fails once the controller is destroyed, and the inner
                // pointer is null once it has been disposed.
                if (const auto alive = self.lock(); alive && *alive != nullptr)
                    (*alive)->AfterCinematic();
            },
            true);
        // True leaves the rest of the visit to the callback. False means there was no cinematic to
        // wait for, so the offer is shown here and the decision set above is replaced.
        if (started)
            return;
        Log().Warning("Cinematic Id for quest giver with id: {0} is null or empty.", _questGiverId);
        m_lastDecision = Decision::ShowedOffer;
        ShowOffer();
        return;
    }

    m_lastDecision = Decision::ListFull;
    Core::Singleton<UI::Screens::IMapInteractionNoticeManager>::Require().ShowMapInteractionNotice(
        kListFullHeaderKey, kListFullBodyKey, Elements::MapInteractionType::QUEST_LIST_FULL);
    ClearActiveEncounter();
    Core::StaticCh<Map::EntityStopInteraction>::Send(Map::EntityStopInteraction{});
    ReportOutcome("list full");
}

// Asks again whether the quest is held instead of keeping the answer from the trigger, so the
// state at the cinematic's end decides.
void QuestGiverController::AfterCinematic()
{
    if (!IsQuestHeld())
    {
        ShowOffer();
        return;
    }
    // A held quest replays its cinematic and offers nothing.
    ClearActiveEncounter();
    Core::StaticCh<Map::EntityStopInteraction>::Send(Map::EntityStopInteraction{});
    ReportOutcome("held, cinematic only");
}

// Asks for completeness only once the quest is known to be in progress, so a quest the player does
// not hold gives false without reaching the check that can throw.
bool QuestGiverController::IsQuestComplete() const
{
    const auto& quests = Core::Singleton<State::IQuestGiverManager>::Require();
    if (!quests.IsQuestInProgress(_questGiverId))
        return false;
    try
    {
        return quests.IsQuestComplete(_questGiverId);
    }
    catch (const std::exception& e)
    {
        // A held quest whose task is missing cannot be claimed here: it is offered as held.
        Log().Error("Quest {0} could not be checked: {1}", _questGiverId, e.what());
        return false;
    }
}

// True for complete quests as well as unfinished ones, because IsQuestComplete itself requires a
// quest to be in progress.
bool QuestGiverController::IsQuestHeld() const
{
    return Core::Singleton<State::IQuestGiverManager>::Require().IsQuestInProgress(_questGiverId);
}

// --- The offer

void QuestGiverController::ShowOffer()
{
    if (_questGiverProto == nullptr)
        return;
    const auto& giver = *_questGiverProto;
    const auto* templates = Templates();
    const auto* task = templates != nullptr ? templates->TryGet<Protos::Gmt::TaskProto>(giver.RefTaTaskProto) : nullptr;
    if (task != nullptr)
    {
        _portrait->SetImagePath(giver.U3DRefQuestImage, {});
        _questIcon->SetImagePath(task->U3DRefTaskIcon, {});
        // The text keys are built from the quest giver's id, not from the task's id: a giver
        // "qg_1" reads "Task.qg_1.Name" and "Task.qg_1.Description", whatever task it refers to.
        _questHeaderText->SetText(std::string("Task.") + _questGiverId + ".Name", {});
        _questBodyText->SetText(std::string("Task.") + _questGiverId + ".Description", {});
    }
    else
    {
        Log().Error("Could not get TaskProto with id: {0}from QuestGiverProto with id: {1}", giver.RefTaTaskProto,
                    _questGiverId);
        // Nothing of the previous offer stays: a stale quest must not be offered under this giver.
        _portrait->SetImagePath(std::string(), {});
        _questIcon->SetImagePath(std::string(), {});
        _questHeaderText->SetText(std::string(), {});
        _questBodyText->SetText(std::string(), {});
    }

    const auto* box =
        templates != nullptr ? templates->TryGet<Protos::Gmt::RewardBoxProto>(giver.RefRbRewardBox) : nullptr;
    if (box == nullptr)
        Log().Warning("Could not get RewardProto with id: {0} from QuestGiverProto with id: {1}", giver.RefRbRewardBox,
                      _questGiverId);
    else
    {
        // Entries that are not items become null instead of being skipped, so positions match the
        // box: item, other, item gives three entries with null in the middle. The loop takes
        // entries by reference because it stores their addresses, and a copy would be gone after
        // its turn.
        std::vector<const Protos::Inventory::RuvadiInventoryItemProto*> items;
        for (const auto& entry : box->Items)
            items.push_back(entry.RewardTypeCase() == Protos::Gmt::RewardBoxItemProto::RewardTypeOneofCase::Item
                                ? &entry.Item()
                                : nullptr);
        _rewardListItemSubControllers.Fill(*_rewardPreviewList, kRewardRowPrefix, CONTROLLER_ID, items);
    }

    // The parent rect is switched on and the preview off, so an offer opens without the reward
    // panel even if the last one was left with it open.
    _parentRect->SetActive(true, false);
    _rewardPreviewRect->SetActive(false, false);
    _transitionAnimator->SetTrigger(_showHash);
    m_offerShown = true;
    // Resetting this allows one new report for this showing, made below if an entity is tracked or
    // else by SetModalConfirmation.
    m_offerReported = false;
    ActivateQuestGiverTrigger(static_cast<int>(QuestGiverTrigger_QuestTriggerType::TRIGGER_QUEST_GIVER_ENTER), true,
                              _questGiverId);
    // A tracked entity already set the button: the road hears the offer now; otherwise at the gate's first setting.
    if (IsTracking())
        ReportOffer();
}

// Only starts the hiding: the parent rect stays on until OnHideComplete. m_offerShown drops at
// once, so a confirm during the animation does nothing and the gate no longer reports the offer.
void QuestGiverController::HideOffer()
{
    Engine::EngineLog::Write(Engine::LogType::Log, "Hiding");
    _transitionAnimator->SetTrigger(_hideHash);
    m_offerShown = false;
}

void QuestGiverController::OnHideComplete()
{
    if (!_parentRect->Visible())
        return;
    Engine::EngineLog::Write(Engine::LogType::Log, "Hide Complete");
    _parentRect->SetActive(false, false);
}

// --- Presses

void QuestGiverController::OnModalConfirmed()
{
    if (!m_offerShown)
        return;
    const std::weak_ptr<Controller*> self = m_self;
    // Both callbacks go through the weak cell, since the reply may come after the controller has
    // gone. A reply without an item is passed on as an empty id and false, so the item pointer is
    // not followed when null.
    Core::Singleton<State::IQuestGiverManager>::Require().AddQuestGiverToPlayer(
        _encounterId, _encounterSource,
        [self](const Protos::Rpc::AddQuestGiverTaskResponseProto& reply)
        {
            if (const auto alive = self.lock(); alive && *alive != nullptr)
                (*alive)->OnAddSuccess(reply.QuestGiverItem ? reply.QuestGiverItem->Id : std::string(),
                                       static_cast<bool>(reply.QuestGiverItem));
        },
        [self]
        {
            if (const auto alive = self.lock(); alive && *alive != nullptr)
                (*alive)->OnAddFailure();
        });
    // The offer closes without waiting for the reply, so neither OnAddSuccess nor OnAddFailure has
    // to hide it.
    HideOffer();
    EndEntityTracking();
}

// The encounter is announced as resolved and cleared before the item is checked. A successful
// reply without an item therefore still ends the encounter and skips only the begin trigger.
void QuestGiverController::OnAddSuccess(const std::string& questItemId, bool hasItem)
{
    ReportOutcome("ADD_QUEST -> SUCCESS");
    Combat::Presentation::EvtEncounterResolved resolved;
    resolved.EncounterType = Protos::Gmt::EncounterProto::TypeOneofCase::RefQgQuestGiver;
    resolved.EncounterSource = _encounterSource;
    Core::StaticCh<Combat::Presentation::EvtEncounterResolved>::Send(resolved);
    ClearActiveEncounter();
    if (!hasItem)
    {
        Log().Error("Add quest response returned null quest item.");
        return;
    }
    Log().Trace("Quest item added to inventory: {0}", questItemId);
    // This trigger carries the id from the reply's quest item, whereas the enter trigger in
    // ShowOffer carries the quest giver's id.
    ActivateQuestGiverTrigger(static_cast<int>(QuestGiverTrigger_QuestTriggerType::TRIGGER_QUEST_GIVER_BEGIN), true,
                              questItemId);
}

// Clears the active encounter as success does, but sends no EvtEncounterResolved, so listeners do
// not take the encounter as resolved.
void QuestGiverController::OnAddFailure()
{
    Log().Error("Quest with id {0} could not be added.", _encounterId);
    ReportOutcome("ADD_QUEST -> FAILED");
    ClearActiveEncounter();
}

// The rows were already filled by ShowOffer; this reveals them and starts their animations.
void QuestGiverController::OnRewardPreviewPressed()
{
    _rewardPreviewRect->SetActive(true, false);
    _rewardListItemSubControllers.PlayShowAnimations();
}

void QuestGiverController::OnBackPressed()
{
    // Back works in two steps: with the preview open, the first press closes it and keeps the
    // offer, and the next press leaves the giver.
    if (_rewardPreviewRect->Visible())
    {
        _rewardPreviewRect->SetActive(false, false);
        return;
    }
    ClearActiveEncounter();
    ActivateQuestGiverTrigger(static_cast<int>(QuestGiverTrigger_QuestTriggerType::TRIGGER_QUEST_GIVER_EXIT), false,
                              std::string());
    HideOffer();
    Core::StaticCh<Map::EntityStopInteraction>::Send(Map::EntityStopInteraction{});
    EndEntityTracking();
}

// --- What the others hear

void QuestGiverController::ClearActiveEncounter() const
{
    Core::Singleton<Combat::Presentation::IEncounterManager>::Require().ClearActiveEncounter();
}

// The type travels as an int and is cast back to the enum here, so the header does not need the
// trigger protocol. The source type is set for enter and begin, and left unset for exit.
void QuestGiverController::ActivateQuestGiverTrigger(int type, bool withSource, const std::string& questId) const
{
    Protos::Common::TriggerProto trigger;
    auto& giver = trigger.MutableQuestGiverTrigger();
    giver.QuestGiverTriggerType = static_cast<QuestGiverTrigger_QuestTriggerType>(type);
    if (withSource)
        giver.QuestSourceType = Protos::Common::TriggerSourceType::TRIGGER_SOURCE_SPAWN;
    giver.RefQgQuestId = questId;
    Core::Singleton<State::Rules::ITriggerManager>::Require().ActivateTrigger(trigger);
}

std::string QuestGiverController::Entity() const
{
    // The case is tested before Spawn() is read, as the source may hold another kind. With spawn
    // id "s7" and encounter "e3" the result is "s7"; with an empty spawn id or another source it
    // is "e3".
    if (_encounterSource.SourceTypeCase() == SourceCase::Spawn && !_encounterSource.Spawn().SpawnId.empty())
        return _encounterSource.Spawn().SpawnId;
    return _encounterId;
}

void QuestGiverController::ReportOffer()
{
    // Set before the observer is looked up, so the showing counts as reported even when nobody
    // observes, and an observer that appears later does not hear of it.
    m_offerReported = true;
    if (auto* road = ActivityRoad::Observer())
        road->OnQuestGiverOffered(Entity(), _questGiverId, ConfirmEnabled());
}

void QuestGiverController::ReportOutcome(const std::string& outcome) const
{
    // The observer is optional; without one the outcome is dropped and the visit goes on
    // unchanged.
    if (auto* road = ActivityRoad::Observer())
        road->OnQuestGiverOutcome(Entity(), outcome);
}

} // namespace Ruvadi::Activities::QuestGiver

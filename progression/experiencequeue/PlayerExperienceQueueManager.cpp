/*
 * Plays player experience queues, which are lists of steps such as encounters, cinematics,
 * tutorials and screens. Once templates and inventory have both arrived, SetUp lists the
 * unfinished queues, and ChooseReadyQueue picks one for the first run, after popups or on a
 * trigger. StartExperience leads through StepDue and StartStep to DispatchStep; the step's
 * completion returns through OnStepCompleted, which goes on to the next step or to Resolve.
 * Resolve asks the server to record the queue, and OnResolved clears the run or starts the
 * follow-up. The run number m_runId ties late callbacks to their run, so stale ones are dropped.
 */
#include "progression/experiencequeue/PlayerExperienceQueueManager.h"

#include "avatar/AliasNamingPrompt.h"
#include "boot/ISceneManager.h"
#include "boot/SceneLoadData.h"
#include "cinematics/CinematicHelper.h"
#include "combat/presentation/api/EvtEncounterResolved.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "map/api/EntityInteraction.h"
#include "map/entities/MapInputState.h"
#include "progression/ServerRequest.h"
#include "progression/TemplateIds.h"
#include "progression/api/CampaignEvents.h"
#include "progression/api/ICampaignManager.h"
#include "progression/api/IExperienceQueueRoadObserver.h"
#include "progression/api/ITutorialManager.h"
#include "progression/api/TutorialEvents.h"
#include "progression/campaign/CampaignMissionFlow.h"
#include "protocol/gamerpc/PlayerExperienceQueueRpc.msg.h"
#include "protocol/inventory/PlayerEntitlement.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/CampaignMission.msg.h"
#include "state/api/EncounterSourceWrapper.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/StateNotFoundError.h"
#include "state/rules/ITriggerManager.h"
#include "state/rules/TriggerHelpers.h"
#include "telemetry/api/IRuvadiTelemetry.h"
#include "ui/framework/api/EvtPlayerExperienceQueueFinished.h"
#include "ui/framework/api/EvtPlayerExperienceQueueStarted.h"
#include "ui/framework/api/EvtPopupsComplete.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UIScreenHelper.h"
#include "ui/screens/api/PromptEvents.h"

#include <memory>
#include <utility>

namespace Ruvadi::Progression::ExperienceQueue
{
namespace
{

namespace Common = Protos::Common;
namespace Gmt = Protos::Gmt;
namespace Rpc = Protos::Rpc;
using PopupType = Gmt::ScreenTransitionProto_PopupType;
using PromptType = Gmt::PlayerExperienceStepProto_GenericPromptProto_PromptType;
using TriggerKind = Common::TriggerProto::TriggerTypeOneofCase;
using StepEvent = IExperienceQueueRoadObserver::StepEvent;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create(PlayerExperienceQueueManager::kLogGroup, Core::LogLevel::Error);
    return s_log;
}

Telemetry::IRuvadiTelemetry* TelemetryService()
{
    return Core::Singleton<Telemetry::IRuvadiTelemetry>::Get(); // Get: telemetry is optional
}

void ReportStep(std::string_view queue, int index, PlayerExperienceQueueManager::StepKind kind, StepEvent event)
{
    if (auto* observer = ExperienceQueueRoad::Observer())
        observer->OnStep(queue, index, Protocol::EnumNameOrNumber(kind), event);
}

// The contextual data a screen transition opens its screen with; none for a popup type without a handler.
std::optional<UI::Framework::UIScreenData::ContextMap> ContextOf(PopupType type)
{
    using Helper = UI::Framework::UIScreenHelper;
    switch (type)
    {
    // An empty map and no map are different answers: these two types open their screen without
    // context, while nullopt makes StartScreenTransition fail the step.
    case PopupType::NONE:
    case PopupType::CONSUMABLE:
        return UI::Framework::UIScreenData::ContextMap{};
    case PopupType::CAMPAIGN:
        return Helper::QuestTrackerMissionContextualData();
    case PopupType::HERO_PROFILE:
        return Helper::HeroProfileContextualData();
    case PopupType::AVATAR_CUSTOMIZATION:
        return Helper::AvatarCustomizationContextualData();
    case PopupType::CAMPAIGN_CAMPAIGN:
        return Helper::QuestTrackerCampaignContextualData();
    default:
        return std::nullopt;
    }
}

} // namespace

PlayerExperienceQueueManager::PlayerExperienceQueueManager()
{
    Core::SystemHelper::Register(*this, kSystemName);
    for (const char* dependency : {"gmt_manager", "ui_manager", "tutorial_manager", "encounter_manager",
                                   "campaign_manager", "telemetry_manager", "inventorydata_manager"})
        Core::SystemHelper::AddDependency(*this, dependency);
    // The end of the popups is a moment to offer a queue, but not while one runs, and not before
    // FindAndRunFirstExperience has had the first choice.
    _chList.Move(Core::StaticCh<UI::Framework::EvtPopupsComplete>::Subscribe(
        [this](const UI::Framework::EvtPopupsComplete&)
        {
            if (IsRunningExperience() || !_hasFirstRunHappened)
                return;
            if (const auto name = ChooseReadyQueue())
                StartExperience(*name, {});
        }));
    // Templates and inventory may come in either order and may come again. SetUp does nothing
    // until both flags are set; after that, each new message rebuilds the candidate list.
    _chList.Move(Core::StaticCh<State::EvtGmtReceived>::Subscribe(
        [this](const State::EvtGmtReceived&)
        {
            _gmtReceived = true;
            SetUp();
        }));
    _chList.Move(Core::StaticCh<State::EvtInventoryReceived>::Subscribe(
        [this](const State::EvtInventoryReceived&)
        {
            _playerInventoryReceived = true;
            SetUp();
        }));
    _chList.Move(Core::StaticCh<EvtTutorialResolved>::Subscribe(
        [this](const EvtTutorialResolved& resolved)
        {
            if (resolved.Success || !m_tutorialWait || m_tutorialWait->TutorialId != resolved.Id)
                return;
            // Moved out and cleared first: the completion can start the next step at once, and if
            // that is a tutorial it stores its own wait here, which a later reset would wipe.
            auto wait = std::move(*m_tutorialWait);
            m_tutorialWait.reset();
            FailStep(wait.Completion, Core::Format("Tutorial {0} of the experience step failed", wait.TutorialId));
        }));
}

PlayerExperienceQueueManager::~PlayerExperienceQueueManager()
{
    UnregisterFromTriggerBus();
}

void PlayerExperienceQueueManager::Create()
{
    Core::Singleton<IPlayerExperienceQueueManager>::Set(std::make_shared<PlayerExperienceQueueManager>());
}

// --- System

Core::RepeatCall PlayerExperienceQueueManager::Startup(float /*deltaTime*/)
{
    // Asks to be called again until both kinds of data are in, so triggers do not reach the
    // manager before its candidates are listed.
    if (!_gmtReceived || !_playerInventoryReceived)
        return Core::RepeatCall::Again;
    SetUp();
    RegisterOnTriggerBus();
    return Core::RepeatCall::Done;
}

Core::RepeatCall PlayerExperienceQueueManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void PlayerExperienceQueueManager::BeforeShutdown()
{
    UnregisterFromTriggerBus();
}

// Returns the manager to the state before its data arrived, so a later Startup waits for new
// templates and a new inventory.
void PlayerExperienceQueueManager::Dispose()
{
    UnregisterFromTriggerBus();
    _activePlayerExperienceStep = 0;
    _onExperienceComplete = {};
    _currentStepWaitingForTrigger = false;
    _hasFirstRunHappened = false;
    _rpcCallWaiting = false;
    _gmtReceived = false;
    _playerInventoryReceived = false;
    _stepAllowingProgressionWithoutCompletion = -1;
    _stepCompletionsReceived = 0;
    _activePlayerExperience.clear();
    _activePlayerExperienceQueueProto.reset();
    _playerExperienceProtos.reset();
    if (_unfinishedPlayerExperienceQueues)
        _unfinishedPlayerExperienceQueues->clear();
    m_tutorialWait.reset();
    // Completions still travelling belong to a run that is over.
    ++m_runId;
}

void PlayerExperienceQueueManager::RegisterOnTriggerBus()
{
    if (m_onTriggerBus)
        return;
    if (auto* triggers = Core::Singleton<State::Rules::ITriggerManager>::Get()) // Get: no bus, no trigger starts
    {
        triggers->RegisterActionForAllTriggers(*this);
        m_onTriggerBus = true;
    }
}

void PlayerExperienceQueueManager::UnregisterFromTriggerBus()
{
    if (!m_onTriggerBus)
        return;
    // Cleared whether or not the bus still exists, so BeforeShutdown, Dispose and the destructor
    // can call this in turn without unregistering twice.
    m_onTriggerBus = false;
    if (auto* triggers = Core::Singleton<State::Rules::ITriggerManager>::Get()) // Get: the bus may be gone first
        triggers->UnregisterTriggerAction(*this);
}

// --- Candidates and the choice

std::string PlayerExperienceQueueManager::QueueName(std::string_view templateId)
{
    return RemoveIdPrefix(templateId, PLAYER_EXPERIENCE_QUEUE_PREFIX);
}

// A queue is finished when the player has an entitlement with a value above 0 whose id is the
// queue's name, that is, the template id without its prefix. No inventory, no record or a value of
// 0 means not finished. The cut goes by the prefix's length, so the argument has to be a full
// template id and not a bare name.
bool PlayerExperienceQueueManager::IsFinished(std::string_view templateId)
{
    if (templateId.size() < PLAYER_EXPERIENCE_QUEUE_PREFIX.size())
        return false;
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: no records, nothing finished
    if (inventory == nullptr)
        return false;
    const auto* record =
        inventory->Get<Protos::Inventory::PlayerEntitlement>(templateId.substr(PLAYER_EXPERIENCE_QUEUE_PREFIX.size()));
    return record != nullptr && record->Value > 0;
}

void PlayerExperienceQueueManager::SetUp()
{
    if (!_gmtReceived || !_playerInventoryReceived)
        return;
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: no templates, no queues
    if (gmt == nullptr)
        return;
    _playerExperienceProtos = gmt->GetAll<QueueProto>();
    // Candidates are positions in _playerExperienceProtos, so the two are replaced together; an
    // index kept from an older list could point at another queue. A queue that OnResolved dropped
    // after a failure comes back here if it is still unfinished.
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < _playerExperienceProtos->size(); ++i)
        if (!IsFinished((*_playerExperienceProtos)[i].first))
            candidates.push_back(i);
    _unfinishedPlayerExperienceQueues = std::move(candidates);
}

std::vector<std::string> PlayerExperienceQueueManager::CandidateIds() const
{
    std::vector<std::string> ids;
    if (_playerExperienceProtos && _unfinishedPlayerExperienceQueues)
        for (const std::size_t index : *_unfinishedPlayerExperienceQueues)
            ids.emplace_back((*_playerExperienceProtos)[index].first);
    return ids;
}

// Picks the unfinished queue with the highest priority whose start condition holds. The comparison
// is strict, so the earlier of two equals wins: with ready queues of priority 2, 5 and 5, the
// first 5 is chosen. The start value of -1 means that a queue with a negative priority is not
// chosen.
std::optional<std::string> PlayerExperienceQueueManager::ChooseReadyQueue() const
{
    if (!_playerExperienceProtos || !_unfinishedPlayerExperienceQueues)
        return std::nullopt;
    int bestPriority = -1;
    std::optional<std::string> chosen;
    for (const std::size_t index : *_unfinishedPlayerExperienceQueues)
    {
        const auto [templateId, proto] = (*_playerExperienceProtos)[index];
        if (proto.Priority <= bestPriority)
            continue;
        // The priority is compared before this, so conditions are evaluated just for queues that
        // could still win. IsFinished is asked again because the inventory can change after SetUp:
        // a queue resolved with success stays among the candidates and is filtered out here once
        // its entitlement has arrived.
        if (!State::Rules::TriggerHelpers::ConditionHolds(proto.RefCondStartCondition) || IsFinished(templateId))
            continue;
        chosen = QueueName(templateId);
        bestPriority = proto.Priority;
    }
    return chosen;
}

// --- The first run and the map

void PlayerExperienceQueueManager::FindAndRunFirstExperience()
{
    auto* observer = ExperienceQueueRoad::Observer();
    const auto openMap = [this, observer]
    {
        OpenMap();
        if (observer != nullptr)
            observer->OnFirstExperience({});
    };
    if (!_unfinishedPlayerExperienceQueues)
    {
        Log().Error("Player Experience Queue not set up in time to start game");
        _hasFirstRunHappened = true;
        openMap();
        return;
    }
    // Set even if no queue is found and the map opens, because TriggerAction and the popup handler
    // ignore their events until this is true.
    _hasFirstRunHappened = true;
    if (_playerExperienceProtos)
        if (const auto name = ChooseReadyQueue())
        {
            if (observer != nullptr)
                observer->OnFirstExperience(*name);
            StartExperience(*name, {});
            // StartExperience returns no result. If the template was missing, or the run already
            // ended inside the call, no queue is running and the map opens instead.
            if (IsRunningExperience())
                return;
        }
    Log().Trace(_playerExperienceProtos ? "No player experience queue has data to start"
                                        : "No player experience queue data found. Going to map");
    openMap();
}

void PlayerExperienceQueueManager::OpenMap()
{
    Boot::SceneLoadData load(std::vector<std::string>{}, true,
                             []
                             {
                                 if (auto* scenes = Core::Singleton<Boot::ISceneManager>::Get()) // Get: none to hide
                                     scenes->HideLoadingScreen();
                                 RecordStartupTelemetry("map");
                             });
    // The map takes the player's taps from the moment it opens.
    Core::StaticCh<Map::Entities::MapInputState>::Set(Map::Entities::MapInputState(Map::Entities::InputState::ENABLED));
    if (auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get()) // Get: a run without the interface
        ui->Push(std::make_shared<UI::Framework::UIScreenData>("map", UI::Framework::UIScreenData::ContextMap{}, true,
                                                               std::move(load), false, ""));
}

// Shared by the map and by the screens a queue opens, since either can be the first thing the
// player sees. The id is offered before the record is written, so that the record can carry it.
void PlayerExperienceQueueManager::RecordStartupTelemetry(std::string_view id)
{
    if (auto* telemetry = TelemetryService())
    {
        telemetry->AttemptToSetStartupLoadTelemetry(id);
        telemetry->RecordStartupTelemetry();
    }
}

// --- A queue's run

void PlayerExperienceQueueManager::StartExperience(std::string experience, std::function<void()> onComplete)
{
    Log().Trace("Attempting to start player experience queue {0}", experience);
    // The template first: a queue without one starts nothing, so the interface never enters queue mode for it.
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: no templates, nothing to start
    // The lookup can fail in two ways, with an error of its own or with a null pointer, and the
    // two are logged with different texts. A missing template manager is treated as the null case.
    const auto found = gmt != nullptr ? gmt->Find<QueueProto>(experience) : Core::Result<const QueueProto*>(nullptr);
    if (!found || *found == nullptr)
    {
        Log().Error("{0}", found ? State::StateNotFoundError("PlayerExperienceQueueProto", experience).what()
                                 : found.Error().Message);
        // The active queue is cleared without a new run number. A completion of the former run
        // that still arrives therefore passes the number check in OnStepCompleted and stops at the
        // check for a missing template.
        _activePlayerExperience.clear();
        _activePlayerExperienceQueueProto.reset();
        _activePlayerExperienceStep = 0;
        return;
    }
    if (auto* telemetry = TelemetryService())
        telemetry->RecordPlayerExperienceQueueTelemetry(experience);
    // Completions and server replies made under the old number no longer match from here on and
    // are dropped.
    ++m_runId;
    m_tutorialWait.reset();
    _onExperienceComplete = std::move(onComplete);
    _activePlayerExperience = std::move(experience);
    // A copy, so that templates arriving during the run do not change the steps being played.
    _activePlayerExperienceQueueProto = **found;
    _activePlayerExperienceStep = 0;
    _currentStepWaitingForTrigger = false;
    _stepAllowingProgressionWithoutCompletion = -1;
    _stepCompletionsReceived = 0;
    const std::uint64_t runId = m_runId;
    // Sent after the fields are set, because a listener may ask for the active queue or start
    // another one. In the latter case the newer run must not be advanced from here.
    Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueStarted>::Send({});
    if (runId != m_runId) // a listener started another queue
        return;
    if (StepCount() == 0)
    {
        // Nothing to play: the server records the queue at once.
        Resolve();
        return;
    }
    StepDue();
}

PlayerExperienceQueueManager::ActiveQueue PlayerExperienceQueueManager::GetActivePlayerExperienceQueue() const
{
    if (!IsRunningExperience())
        return {};
    return {.Id = _activePlayerExperience, .Step = _activePlayerExperienceStep};
}

int PlayerExperienceQueueManager::StepCount() const
{
    return _activePlayerExperienceQueueProto ? static_cast<int>(_activePlayerExperienceQueueProto->Steps.size()) : 0;
}

// Null stands for an index outside the queue, which callers read as no step left. The pointer
// leads into the active template and must not be used after that is replaced or reset.
const PlayerExperienceQueueManager::StepProto* PlayerExperienceQueueManager::StepAt(int index) const
{
    if (index < 0 || index >= StepCount())
        return nullptr;
    return &_activePlayerExperienceQueueProto->Steps[static_cast<std::size_t>(index)];
}

// Decides how the current step begins: it is skipped if its condition fails, waits for
// TriggerAction if it has a start trigger, and otherwise starts at once. The condition comes
// first, so a skipped step does not wait for its trigger.
void PlayerExperienceQueueManager::StepDue()
{
    const int index = _activePlayerExperienceStep;
    const StepProto* step = StepAt(index);
    if (step == nullptr)
        return;
    if (!step->RefCondConditionalStart.empty() &&
        !State::Rules::TriggerHelpers::ConditionHolds(step->RefCondConditionalStart))
    {
        Log().Trace("Condition {0} not met. Skipping step", step->RefCondConditionalStart);
        ReportStep(_activePlayerExperience, index, step->TypeCase(), StepEvent::Skipped);
        // Counted as completed; the skip is its line.
        OnStepCompleted(m_runId, std::nullopt);
        return;
    }
    if (step->StartTrigger && step->StartTrigger->TriggerTypeCase() != TriggerKind::None)
    {
        // Opens the gate in TriggerAction, which ignores triggers during a run while this is
        // false.
        _currentStepWaitingForTrigger = true;
        return;
    }
    StartStep();
}

// Starts the current step, after which the queue normally rests until the completion arrives. A
// step with AllowProgressBeforeCompletion is left running instead while the queue goes on to the
// next one. If it is the last step, the position moves past the end and the queue waits for the
// completions still missing.
void PlayerExperienceQueueManager::StartStep()
{
    _currentStepWaitingForTrigger = false;
    const int index = _activePlayerExperienceStep;
    const StepProto* step = StepAt(index);
    if (step == nullptr)
        return;
    // A copy: the step may complete inside its own start, and the queue move on to another template.
    const StepProto started = *step;
    const std::uint64_t runId = m_runId;
    // Compared after the dispatch to notice a completion that ran inside it, as happens when a
    // step fails at once.
    const int completionsBefore = _stepCompletionsReceived;
    ReportStep(_activePlayerExperience, index, started.TypeCase(), StepEvent::Started);
    DispatchStep(started, index);
    if (runId != m_runId || !started.AllowProgressBeforeCompletion)
        return;
    // The step completed inside its start: the completion already moved the queue on.
    if (_stepCompletionsReceived != completionsBefore)
        return;
    if (_stepAllowingProgressionWithoutCompletion != -1)
        Log().Error("Only 1 step allowing simultaneous completion allowed");
    // Once this is set, OnStepCompleted advances by other rules, because completions may then
    // arrive out of step order. It keeps a value for the rest of the run.
    _stepAllowingProgressionWithoutCompletion = index;
    _activePlayerExperienceStep = index + 1;
    if (StepAt(_activePlayerExperienceStep) != nullptr)
        StepDue();
}

// Makes the callback that ends one step. Its copies share the done flag, so one can go to a
// success path and another to a failure path and the step still counts once. The run number is
// captured now, and OnStepCompleted drops the call if another run has begun since.
std::function<void()> PlayerExperienceQueueManager::StepCompletion(int stepIndex)
{
    auto done = std::make_shared<bool>(false);
    return [this, runId = m_runId, stepIndex, done]
    {
        if (*done)
            return;
        *done = true;
        OnStepCompleted(runId, stepIndex);
    };
}

// A failed step ends like a completed one: the error is logged and the completion moves the queue
// on, so a step that cannot play does not block the ones after it.
void PlayerExperienceQueueManager::FailStep(const std::function<void()>& completion, const std::string& error)
{
    Log().Error("{0}", error);
    completion();
}

void PlayerExperienceQueueManager::RecordStepStart(int stepIndex, std::string_view type, std::string_view stepId,
                                                   std::string_view extendedId) const
{
    if (auto* telemetry = TelemetryService())
        telemetry->RecordPlayerExperienceQueueStepTelemetry(_activePlayerExperience, stepIndex, "start", type, stepId,
                                                            extendedId);
}

// Picks the system that plays the step and hands it the completion. A new kind has to call the
// completion or pass it on in each of its paths, since the queue waits for it without a time
// limit.
void PlayerExperienceQueueManager::DispatchStep(const StepProto& step, int stepIndex)
{
    auto completion = StepCompletion(stepIndex);
    switch (step.TypeCase())
    {
    case StepKind::ScreenTransition:
        StartScreenTransition(step, std::move(completion), stepIndex);
        return;
    case StepKind::RefEncEncounter:
    {
        const std::string& encounterId = step.RefEncEncounter();
        RecordStepStart(stepIndex, "RefEncEncounter", encounterId, "");
        auto* encounters = Core::Singleton<Combat::Presentation::IEncounterManager>::Get(); // Get: failed below
        if (encounters == nullptr)
        {
            FailStep(completion, Core::Format("No encounter manager to start encounter experience {0}", encounterId));
            return;
        }
        // Names this queue as the origin of the encounter. The outcome is not looked at below: a
        // resolved encounter completes the step whether it was won or lost.
        Common::EncounterSource source;
        source.MutablePlayerExperienceQueue().PlayerExperienceQueueId = _activePlayerExperience;
        // A refused start (the manager's check, the server's refusal) ends the step as failed, so the queue never
        // waits on an encounter that will not run.
        encounters->StartEncounter(
            encounterId, State::EncounterSourceWrapper(std::move(source), 0),
            [completion](const Combat::Presentation::EvtEncounterResolved&) { completion(); },
            [completion, encounterId](const std::string& reason) {
                FailStep(completion,
                         Core::Format("Encounter {0} of the experience step was refused: {1}", encounterId, reason));
            },
            true, {});
        return;
    }
    case StepKind::RefEncSpawnEncounter:
    {
        const std::string& spawnId = step.RefEncSpawnEncounter();
        Log().Trace("Starting encounter experience {0}", spawnId);
        RecordStepStart(stepIndex, "RefEncSpawnEncounter", spawnId, "");
        Core::StaticCh<Map::EntityInteraction>::Send(Map::EntityInteraction(
            spawnId, Map::MapEntityKind::EncounterSpawn, std::nullopt, {}, true, std::move(completion), true));
        return;
    }
    case StepKind::CinematicExperience:
    {
        const auto& cinematic = step.CinematicExperience();
        Log().Trace("Starting cinematic experience {0}", cinematic.U3DRefCinematic);
        RecordStepStart(stepIndex, "CinematicExperience", cinematic.U3DRefCinematic, cinematic.U3DRefEnvironment);
        Cinematics::CinematicHelper::PlayCinematic({
            .CinematicId = cinematic.U3DRefCinematic,
            .Env = Campaign::CampaignMissionFlow::EnvironmentOf(&cinematic),
            .OnPlaybackStart = {},
            .OnFinished = std::move(completion),
            .ShowLoadingScreen = step.ShowLoadingScreen,
            .LoadEnvironmentScene = true,
            .Transform = {},
            .IsPlayerExperienceQueue = true,
            .Context = nullptr,
        });
        return;
    }
    case StepKind::RefTutoTutorial:
    {
        const std::string& tutorialId = step.RefTutoTutorial();
        Log().Trace("Starting tutorial experience {0}", tutorialId);
        RecordStepStart(stepIndex, "RefTutoTutorial", tutorialId, "");
        auto* tutorials = Core::Singleton<ITutorialManager>::Get(); // Get: failed below
        if (tutorials == nullptr)
        {
            FailStep(completion, Core::Format("No tutorial manager to start tutorial experience {0}", tutorialId));
            return;
        }
        // Stored before the start, because the tutorial may fail inside StartTutorial and the
        // failure handler looks for this entry. The entry and the callback below hold copies of
        // one completion, so the step still ends once.
        m_tutorialWait = TutorialWait{.TutorialId = tutorialId, .Completion = completion, .StepIndex = stepIndex};
        tutorials->StartTutorial(tutorialId,
                                 [this, completion, tutorialId]
                                 {
                                     // Cleared before the completion runs, which may start another
                                     // tutorial step with an entry of its own. An entry for a
                                     // different tutorial is left alone.
                                     if (m_tutorialWait && m_tutorialWait->TutorialId == tutorialId)
                                         m_tutorialWait.reset();
                                     completion();
                                 });
        return;
    }
    case StepKind::CampaignData:
        StartCampaignMission(step, std::move(completion), stepIndex);
        return;
    case StepKind::GenericPrompt:
    {
        const auto type = step.GenericPrompt().PromptType;
        RecordStepStart(stepIndex, "GenericPrompt", Protocol::EnumNameOrNumber(type), "");
        if (type != PromptType::ALIAS_NAMING)
        {
            FailStep(completion, Core::Format("Generic Prompt type {0} not handled", Protocol::EnumNameOrNumber(type)));
            return;
        }
        // The completion is tied to the opening of the prompt, so the queue does not wait for the
        // player to answer it.
        Core::StaticCh<UI::Screens::EvtOpenPrompt>::Send(UI::Screens::EvtOpenPrompt{
            .Data = std::make_shared<Avatar::AliasNamingPrompt>(), .OnPromptOpened = std::move(completion)});
        return;
    }
    default:
        FailStep(completion, Core::Format("Type of player experience queue {0} not found",
                                          Protocol::EnumNameOrNumber(step.TypeCase())));
        return;
    }
}

void PlayerExperienceQueueManager::StartScreenTransition(const StepProto& step, std::function<void()> completion,
                                                         int stepIndex)
{
    const auto& transition = step.ScreenTransition();
    Log().Trace("Starting screen transition experience {0}", transition.RefSciScreenId);
    RecordStepStart(stepIndex, "ScreenTransition", transition.RefSciScreenId, "");
    auto context = ContextOf(transition.PopupType);
    if (!context)
    {
        FailStep(completion,
                 Core::Format("Screen popup type {0} not handled", static_cast<std::int32_t>(transition.PopupType)));
        return;
    }
    auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: failed below
    if (ui == nullptr)
    {
        FailStep(completion, Core::Format("No interface to open screen {0}", transition.RefSciScreenId));
        return;
    }
    const bool consumable = transition.PopupType == PopupType::CONSUMABLE;
    // Both branches end the step from this callback; the consumable one also writes an error line,
    // as it goes through FailStep.
    Boot::SceneLoadData load(
        std::vector<std::string>{}, step.ShowLoadingScreen,
        [completion, consumable, screenId = transition.RefSciScreenId]
        {
            // The consumable screen has no completion of its own: the step ends as the screen is up.
            if (consumable)
                FailStep(completion, Core::Format("Screen popup type CONSUMABLE ends its step as {0} opens", screenId));
            else
                completion();
            RecordStartupTelemetry(screenId);
        });
    ui->Push(std::make_shared<UI::Framework::UIScreenData>(transition.RefSciScreenId, std::move(*context), false,
                                                           std::move(load), true, _activePlayerExperience));
}

void PlayerExperienceQueueManager::StartCampaignMission(const StepProto& step, std::function<void()> completion,
                                                        int stepIndex)
{
    const auto& data = step.CampaignData();
    Log().Trace("Starting campaign mission {0}", data.RefCaCampaign);
    RecordStepStart(stepIndex, "CampaignData", data.RefCaCampaign, data.RefCamCampaignMission);
    const auto* campaigns = Core::Singleton<ICampaignManager>::Get(); // Get: failed below
    // The step names its mission by id, while the start message and the intro call take chapter
    // and mission indices, so the ids are translated here. Without a campaign manager there is no
    // result, and the step fails.
    const auto indices =
        campaigns != nullptr
            ? campaigns->GetCampaignDataFromCampaignAndMission(data.RefCaCampaign, data.RefCamCampaignMission)
            : std::nullopt;
    if (!indices)
    {
        FailStep(completion, "Could not find campaign data from campaign and mission");
        return;
    }
    // Made before the completion is moved away below, because it needs its own copy. Both share
    // one done flag, so a mission that reports success and failure ends the step once.
    const auto failed = [completion, campaign = data.RefCaCampaign, mission = data.RefCamCampaignMission]
    {
        FailStep(completion, Core::Format("Campaign mission {0} {1} of the experience step failed", campaign, mission));
    };
    if (!data.IsIntroCine)
    {
        Core::StaticCh<EvtCampaignMissionStart>::Send(EvtCampaignMissionStart{
            .CampaignId = data.RefCaCampaign,
            .ChapterIdx = indices->ChapterIndex,
            .MissionIdx = indices->MissionIndex,
            .DifficultyIdx = 0,
            .AutoPlay = false,
            .IsPlayerExperienceQueue = true,
            .OnCampaignMissionComplete = std::move(completion),
            .OnCampaignMissionFailed = failed,
        });
        return;
    }
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: no templates, the mission is missing
    const auto* missionProto =
        gmt != nullptr ? gmt->TryGet<Gmt::CampaignMissionProto>(data.RefCamCampaignMission) : nullptr;
    if (missionProto == nullptr)
    {
        FailStep(completion, "Campaign mission proto was invalid");
        return;
    }
    // Require is enough here, because the indices above came from the campaign manager and so it
    // is present.
    Core::Singleton<ICampaignManager>::Require().WatchMissionIntroCinematic(data.RefCaCampaign, indices->ChapterIndex,
                                                                            indices->MissionIndex, 0, *missionProto,
                                                                            std::move(completion), failed, true, true);
}

// Counts a finished, failed or skipped step and decides what comes next. Take three steps where
// step 0 allows progress and step 2 wants all earlier ones complete. Steps 0 and 1 run together.
// If step 1 ends first, completions is 1 and the position moves to 2; they differ, so step 2
// waits. When step 0 ends, completions is 2, the position stays, and step 2 starts. Its end brings
// completions to 3, and the queue resolves.
void PlayerExperienceQueueManager::OnStepCompleted(std::uint64_t runId, std::optional<int> finishedStep)
{
    Log().Trace("Experience step finished");
    if (runId != m_runId)
        return;
    if (!_activePlayerExperienceQueueProto)
    {
        Log().Error("Tried to complete a PEQ step, but no PEQ is running");
        return;
    }
    if (finishedStep)
        if (const StepProto* step = StepAt(*finishedStep))
            ReportStep(_activePlayerExperience, *finishedStep, step->TypeCase(), StepEvent::Finished);
    if (auto* telemetry = TelemetryService())
        telemetry->RecordPlayerExperienceQueueStepTelemetry(_activePlayerExperience, _activePlayerExperienceStep,
                                                            "finish", "", "", "");
    const int completions = ++_stepCompletionsReceived;
    const int count = StepCount();
    // Without overlapping steps the position simply follows the completions. With them it stays on
    // a step that waits for all earlier ones, since moving on would pass that step over unplayed.
    if (_stepAllowingProgressionWithoutCompletion == -1)
        ++_activePlayerExperienceStep;
    else if (const StepProto* current = StepAt(_activePlayerExperienceStep);
             current != nullptr && !current->EnsureAllPreviousComplete)
        ++_activePlayerExperienceStep;
    // Goes by completions and not by position, which can already be past the last step while an
    // earlier one still runs.
    if (completions >= count)
    {
        Resolve();
        return;
    }
    const StepProto* next = StepAt(_activePlayerExperienceStep);
    // Equal numbers mean that as many steps have ended as lie before the current one. If they
    // differ, the queue waits when the next step asks for that, or when no step is left but a
    // completion is still missing.
    if (_activePlayerExperienceStep != completions && (next == nullptr || next->EnsureAllPreviousComplete))
    {
        Log().Trace("Waiting for all previous steps to complete");
        return;
    }
    StepDue();
}

// --- Resolving

void PlayerExperienceQueueManager::Resolve()
{
    Rpc::ResolvePlayerExperienceQueueRequestProto request;
    request.RefPeqPlayerExperienceQueue = _activePlayerExperience;
    // Set before the request goes out, so TriggerAction already holds back if the reply comes at
    // once.
    _rpcCallWaiting = true;
    const std::string name = _activePlayerExperience;
    // A reply can arrive after Dispose or after another queue has started; the captured number
    // shows this, and the reply is then ignored.
    const std::uint64_t runId = m_runId;
    SendRequest<Rpc::ResolvePlayerExperienceQueueResponseProto>(
        request,
        [this, name, runId](const Rpc::ResolvePlayerExperienceQueueResponseProto& reply)
        {
            if (runId != m_runId)
                return;
            _rpcCallWaiting = false;
            const std::string status = Protocol::EnumNameOrNumber(reply.ErrorStatus);
            Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueFinished>::Send({});
            Log().Trace("Player Experience Queue RPC Result: {0}", status);
            if (auto* observer = ExperienceQueueRoad::Observer())
                observer->OnQueueResolved(name, status, false);
            // A reply alone is not success: a status other than SUCCESS is treated like a failed
            // request, though the observer can tell the two apart by its last argument.
            OnResolved(reply.ErrorStatus == Protos::StatusCode::SUCCESS);
        },
        [this, name, runId](const std::string& error)
        {
            if (runId != m_runId)
                return;
            _rpcCallWaiting = false;
            Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueFinished>::Send({});
            Log().Error("Resolve Player Experience Queue RPC Result: {0}", error);
            if (auto* observer = ExperienceQueueRoad::Observer())
                observer->OnQueueResolved(name, error, true);
            OnResolved(false);
        });
    Log().Trace("Experience queue finished");
}

void PlayerExperienceQueueManager::OnResolved(bool success)
{
    // Read before the active template is cleared below. The follow-up starts just after a recorded
    // success, and directly, without the priority, condition and finished checks of
    // ChooseReadyQueue.
    const std::string next = success && _activePlayerExperienceQueueProto
                                 ? _activePlayerExperienceQueueProto->RefPeqNextExperience
                                 : std::string();
    if (!success && _playerExperienceProtos && _unfinishedPlayerExperienceQueues)
    {
        // Not recorded by the server: not offered again until the next set-up (the next login's records).
        std::erase_if(*_unfinishedPlayerExperienceQueues, [this](std::size_t index)
                      { return QueueName((*_playerExperienceProtos)[index].first) == _activePlayerExperience; });
    }
    ++m_runId;
    m_tutorialWait.reset();
    _activePlayerExperience.clear();
    _activePlayerExperienceQueueProto.reset();
    _activePlayerExperienceStep = 0;
    _currentStepWaitingForTrigger = false;
    if (!next.empty())
        StartExperience(next, {});
}

// --- Triggers and the developer completion

void PlayerExperienceQueueManager::TriggerAction(const Common::TriggerProto& triggerProto)
{
    // A trigger is ignored while the first run has not happened, while the server's answer is
    // awaited, and while the running queue's step is not waiting for a trigger.
    if (!_hasFirstRunHappened || _rpcCallWaiting || (IsRunningExperience() && !_currentStepWaitingForTrigger))
        return;
    // During a run a trigger can start just the step that waits for it. One that does not match is
    // dropped, and no other queue is considered.
    if (IsRunningExperience())
    {
        const StepProto* step = StepAt(_activePlayerExperienceStep);
        if (step != nullptr && step->StartTrigger &&
            State::Rules::TriggerHelpers::IsEquivalent(triggerProto, *step->StartTrigger))
            StartStep();
        return;
    }
    // With no queue running, the trigger's kind alone counts: these four lead to a new choice, and
    // the start conditions of the queues decide the rest.
    const auto kind = triggerProto.TriggerTypeCase();
    if (kind != TriggerKind::ScreenCloseTrigger && kind != TriggerKind::QuestTrigger &&
        kind != TriggerKind::QuestGiverTrigger && kind != TriggerKind::CampaignTrigger)
        return;
    Log().Trace("Trigger {0} is causing a check of player experience queues", Protocol::EnumNameOrNumber(kind));
    if (const auto name = ChooseReadyQueue())
        StartExperience(*name, {});
}

// Works for tutorial steps; for other kinds it logs an error and leaves the step as it is. A
// tutorial step still waiting for its start trigger has no entry in m_tutorialWait, so it is not
// completed either.
void PlayerExperienceQueueManager::DbgCompleteCurrentStep()
{
    const StepProto* step = StepAt(_activePlayerExperienceStep);
    if (step == nullptr)
        return;
    if (step->TypeCase() != StepKind::RefTutoTutorial)
    {
        Log().Error("Cannot auto complete player experience step of type {0}",
                    Protocol::EnumNameOrNumber(step->TypeCase()));
        return;
    }
    if (auto* tutorials = Core::Singleton<ITutorialManager>::Get()) // Get: no tutorials, the step still completes
        tutorials->DevSkipTutorial();
    // The skip drops the step's own completion action: the step completes here.
    if (m_tutorialWait && m_tutorialWait->StepIndex == _activePlayerExperienceStep)
    {
        // Taken out before the completion runs, because the next step may be a tutorial that
        // stores its own entry.
        auto wait = std::move(*m_tutorialWait);
        m_tutorialWait.reset();
        wait.Completion();
    }
}

} // namespace Ruvadi::Progression::ExperienceQueue

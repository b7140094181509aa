/*
 * Runs one encounter at a time, from the request to start it until its end. StartEncounter checks
 * the request, records the encounter under a new generation number and dispatches on its kind;
 * combat kinds go on through StartCombat and SendStartCombatProto to the server, whose reply hands
 * the fight to the combat visuals manager. The end arrives either as EvtEncounterResolved or
 * through FailStart, and both drop the recorded state and call the starter back. Callbacks that
 * may come late hold a weak handle to the manager and the generation they were made under, and do
 * nothing to an encounter that has since been replaced or cleared.
 */
#include "combat/presentation/encounters/EncounterManager.h"

#include "activities/api/EncounterActivityEvents.h"
#include "combat/core/RecordCheck.h"
#include "combat/presentation/api/CombatEncounterSourceWrapper.h"
#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/api/IEncounterRoadObserver.h"
#include "combat/presentation/encounters/CharacterDataHelper.h"
#include "combat/presentation/encounters/EncounterHelper.h"
#include "combat/presentation/encounters/EncounterRPCMetadata.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "platform/network/IGameRpc.h"
#include "protocol/heroes/RiftRescue.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/api/EvtPlayerExperienceQueueFinished.h"
#include "ui/framework/api/EvtPlayerExperienceQueueStarted.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"

#include <exception>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Kind = EncounterManager::Kind;
using SourceCase = Protos::Common::EncounterSource::SourceTypeOneofCase;
using Protos::Rpc::StartCombatRequestProto;
using Protos::Rpc::StartCombatResponseProto;

// The kinds a running player experience queue keeps to itself; incidents, away missions and face-offs go ahead.
bool HeldBackByQueue(Kind kind)
{
    return kind == Kind::RefEncoCombat || kind == Kind::RefRrRiftRescue || kind == Kind::RefCcodInstantCombat ||
           kind == Kind::RefHchHeroicChoice || kind == Kind::RefQgQuestGiver;
}

// The check the simulation's session makes, made before the server is asked to start the fight.
Ruvadi::Core::Result<void> CheckRecord(const Protos::Rpc::CombatInstanceProto& instance,
                                       const Protos::Gmt::Combat::CombatConstantsProto* constants)
{
    // Both guards come first because the check below dereferences the record and the constants.
    // The message of a failure travels on into the log and to the starter's refusal callback.
    if (!instance.CombatData)
        return Ruvadi::Core::Result<void>::Fail(Ruvadi::Core::ErrorCode::InvalidInput,
                                                "the fight has no combat record");
    if (constants == nullptr)
        return Ruvadi::Core::Result<void>::Fail(Ruvadi::Core::ErrorCode::InvalidInput,
                                                "the fight has no combat constants");
    return Core::RecordCheck::Check(*instance.CombatData, *constants);
}

IEncounterRoadObserver* Road()
{
    return EncounterRoad::Observer(); // none outside the app's road
}

} // namespace

const Ruvadi::Core::LogGroup& EncounterManager::Log()
{
    // The group is created on the first call and the reference is kept for later ones. The
    // constructor calls Log() for this effect alone, so the group exists before anything is
    // logged.
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("manager.encounter", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

// m_self holds a pointer to this manager, and callbacks keep weak copies of it. When the manager
// is destroyed m_self goes too, so lock() returns null instead of leading to a dead object.
EncounterManager::EncounterManager(Options options)
    : m_options(std::move(options)), m_self(std::make_shared<EncounterManager*>(this))
{
    (void)Log();
    // The default is filled in once here, so StartCombat can call CurrentLineUp without testing
    // it. The line-up itself is read at each call, not at construction.
    if (!m_options.CurrentLineUp)
        m_options.CurrentLineUp = []
        {
            return CharacterDataHelper::GetAllCharacterData(true);
        };
}

EncounterManager::EncounterManager(RegisterAsSystem, Options options) : EncounterManager(std::move(options))
{
    // The delegated constructor has finished by now, so the system is registered with its options
    // set. Registration precedes the dependencies, which are attached to the registered system.
    Ruvadi::Core::SystemHelper::Register(*this, kSystemName);
    for (const std::string_view dependency : kDependencies)
        Ruvadi::Core::SystemHelper::AddDependency(*this, dependency);
}

EncounterManager::~EncounterManager()
{
    // Shutdown may have disposed already; a second pass finds the members empty and merely
    // advances the generation again.
    Dispose();
}

void EncounterManager::Create()
{
    Ruvadi::Core::Singleton<IEncounterManager>::Set(std::make_shared<EncounterManager>(RegisterAsSystem{}));
}

// --- The system

Ruvadi::Core::RepeatCall EncounterManager::Startup(float /*deltaTime*/)
{
    // Drops earlier subscriptions first, so that a repeated Startup does not leave two handlers on
    // each event.
    _peqChannels.Dispose();
    // The handlers capture a bare this, so the subscriptions must be disposed before the manager
    // goes; BeforeShutdown and Dispose both do it. The flag they keep is what StartEncounter reads
    // to hold back encounters from outside the queue.
    _peqChannels.Move(Ruvadi::Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueStarted>::Subscribe(
        [this](const UI::Framework::EvtPlayerExperienceQueueStarted&) { _isRunningPlayerExperienceQueue = true; }));
    _peqChannels.Move(Ruvadi::Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueFinished>::Subscribe(
        [this](const UI::Framework::EvtPlayerExperienceQueueFinished&) { _isRunningPlayerExperienceQueue = false; }));
    return Ruvadi::Core::RepeatCall::Done;
}

void EncounterManager::BeforeShutdown()
{
    // Only the listening stops here. The active encounter, its callbacks and the generation stay
    // until Shutdown, so a reply that arrives in between still counts as current.
    _peqChannels.Dispose();
    _encounterChannel.Dispose();
}

Ruvadi::Core::RepeatCall EncounterManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Ruvadi::Core::RepeatCall::Done;
}

void EncounterManager::Dispose()
{
    // The stored callbacks are dropped without being called: disposing is not an end that the
    // starter hears. With the generation advanced as well, a reply sent under generation 4 finds 5
    // and is ignored, even if another encounter is started later.
    _activeEncounter.reset();
    _activeEncounterSource.reset();
    _activeEncounterId.clear();
    _peqChannels.Dispose();
    _encounterChannel.Dispose();
    _onEncounterComplete = nullptr;
    _onEncounterRefused = nullptr;
    _onEncounterFinishedCallback = nullptr;
    _isEncounterPlayerExperienceQueue = false;
    _isRunningPlayerExperienceQueue = false;
    // Whatever was started before is no longer this manager's to finish.
    ++m_generation;
}

// --- Starting an encounter

void EncounterManager::Refuse(const std::string& encounterId, bool warning, const std::string& text,
                              const EncounterRefused& onRefused) const
{
    // The text goes in as an argument rather than as the format, so braces inside it are not read
    // as placeholders.
    if (warning)
        Log().Warning("{0}", text);
    else
        Log().Error("{0}", text);
    if (auto* road = Road())
        road->OnEncounterRefused(encounterId, text);
    // This is the callback of the refused request, not the stored one. Nothing recorded is
    // touched, so an encounter that is already running carries on with its own callbacks.
    if (onRefused)
        onRefused(text);
}

void EncounterManager::HandleEncounter(const std::string& encounterId,
                                       const State::EncounterSourceWrapper& encounterSource,
                                       EncounterComplete onEncounterComplete, bool isPlayerExperienceQueue,
                                       std::function<void()> onFinished)
{
    // The empty braces mean no refusal callback. A request refused at once is then only logged and
    // shown to the road observer, while a start that fails later reaches onEncounterComplete with
    // StartFailed set.
    StartEncounter(encounterId, encounterSource, std::move(onEncounterComplete), {}, isPlayerExperienceQueue,
                   std::move(onFinished));
}

void EncounterManager::StartEncounter(const std::string& encounterId,
                                      const State::EncounterSourceWrapper& encounterSource,
                                      EncounterComplete onEncounterComplete, EncounterRefused onRefused,
                                      bool isPlayerExperienceQueue, std::function<void()> onFinished)
{
    // Only the same id is refused here; another id replaces the running encounter. With "a"
    // active, a request for "a" is refused and one for "b" goes ahead. The test for a non-empty
    // active id lets an empty request fall through to its own error below.
    if (!_activeEncounterId.empty() && encounterId == _activeEncounterId)
        return Refuse(encounterId, true, "Cannot start encounter while the same encounter is ongoing", onRefused);
    if (encounterId.empty())
        return Refuse(encounterId, false, "Cannot start encounter. Encounter Id is null", onRefused);
    const auto* templates = Ruvadi::Core::Singleton<State::IGmtManager>::Get(); // none: no encounter is known
    const auto* found = templates != nullptr ? templates->TryGet<Protos::Gmt::EncounterProto>(encounterId) : nullptr;
    if (found == nullptr)
        return Refuse(encounterId, false, "Cannot start encounter. Encounter is null", onRefused);
    // Copied: the template set may change while the encounter runs.
    Protos::Gmt::EncounterProto encounter = *found;
    // Read before the encounter is moved into the member, since the local copy must not be used
    // after that.
    const Kind kind = encounter.TypeCase();
    // The last of the refusals, all of which come before any member changes. While the queue runs,
    // a combat request from elsewhere is turned away, and the same request with
    // isPlayerExperienceQueue set passes.
    if (HeldBackByQueue(kind) && _isRunningPlayerExperienceQueue && !isPlayerExperienceQueue)
        return Refuse(encounterId, true, "Ignoring encounter while player experience queue is running", onRefused);

    // The encounter this one replaces is never called back.
    _encounterChannel.Dispose();
    _onEncounterComplete = std::move(onEncounterComplete);
    _onEncounterRefused = std::move(onRefused);
    _isEncounterPlayerExperienceQueue = isPlayerExperienceQueue;
    _onEncounterFinishedCallback = std::move(onFinished);

    // Both subscriptions are made before the dispatch below, so an end or a cancel that is sent
    // while the encounter is still being started is heard.
    _encounterChannel.Move(Ruvadi::Core::StaticCh<EvtEncounterResolved>::Subscribe(
        [this](const EvtEncounterResolved& evt) { OnEncounterComplete(evt); }));
    _encounterChannel.Move(Ruvadi::Core::StaticCh<EvtCombatCharacterSelectCanceled>::Subscribe(
        [this](const EvtCombatCharacterSelectCanceled&) { ClearActiveEncounter(); }));

    Log().Trace("Starting encounter {0}", encounterId);
    // The id, the encounter and its source are set together and before the dispatch, because the
    // methods called from the switch read them from the members instead of taking them as
    // arguments.
    _activeEncounterId = encounterId;
    _activeEncounter = std::move(encounter);
    // The manager keeps its own clone, so the caller's wrapper need not outlive this call.
    // StartCombat later looks for a CombatEncounterSourceWrapper behind this pointer.
    _activeEncounterSource = encounterSource.Clone();
    ++m_generation;
    if (auto* road = Road())
        road->OnEncounterStarted(encounterId, kind);

    switch (kind)
    {
    case Kind::RefEncoCombat:
        Log().Trace("Starting combat");
        // Both combat kinds take the same route; the kind passed along decides where the combat id
        // comes from and whether a character select opens.
        GoToCombatEncounterScene(kind, isPlayerExperienceQueue);
        break;
    case Kind::RefCcodInstantCombat:
        Log().Trace("Starting instant combat");
        GoToCombatEncounterScene(kind, isPlayerExperienceQueue);
        break;
    case Kind::RefRrRiftRescue:
        Log().Trace("Starting rift rescue overview");
        TriggerRiftRescue();
        break;
    case Kind::RefQgQuestGiver:
        Log().Trace("Starting quest giver");
        // For this kind the manager only announces the start. The encounter stays active until a
        // resolved or cancelled event arrives, or another start replaces it.
        Ruvadi::Core::StaticCh<Activities::EvtTriggerQuestGiver>::Send(
            Activities::EvtTriggerQuestGiver{_activeEncounter->RefQgQuestGiver(),
                                             _activeEncounterId,
                                             _activeEncounterSource->EncounterSource,
                                             isPlayerExperienceQueue,
                                             {}});
        break;
    case Kind::RefHchHeroicChoice:
        Log().Trace("Starting heroic choice encounter");
        Ruvadi::Core::StaticCh<Activities::EvtTriggerHeroicChoice>::Send(
            Activities::EvtTriggerHeroicChoice{_activeEncounterId, _activeEncounterSource->EncounterSource});
        break;
    default:
        // Incidents, away missions, face-offs and a template of no kind stay recorded as active; their flows start
        // elsewhere.
        break;
    }
}

void EncounterManager::TriggerRiftRescue()
{
    if (_activeEncounterSource == nullptr)
    {
        Log().Error("Rift Rescue encounter could not be started, source must be using "
                    "RiftRescueEncounterSourceWrapper");
        return;
    }
    const auto& source = _activeEncounterSource->EncounterSource;
    const SourceCase sourceCase = source.SourceTypeCase();
    if (sourceCase != SourceCase::Spawn && sourceCase != SourceCase::Campaign)
        return; // no rift rescue starts from a daily mission, faction base, landing screen, queue or no source
    const std::string& riftRescueId = _activeEncounter->RefRrRiftRescue();
    const auto* templates = Ruvadi::Core::Singleton<State::IGmtManager>::Get(); // present: the encounter came from it
    // A missing record does not stop the start: the null pointer is passed on to Make together
    // with the id.
    const auto* record = templates != nullptr ? templates->TryGet<Gmt::RiftRescueProto>(riftRescueId) : nullptr;
    auto initValues = Activities::RiftRescueInitValues::Make(riftRescueId, source, record);
    // The early return above has left only two source cases, so the else branch is the campaign.
    if (sourceCase == SourceCase::Spawn)
        Ruvadi::Core::StaticCh<Activities::EvtRiftRescueSpawnSelected>::Send({std::move(initValues)});
    else
        Ruvadi::Core::StaticCh<Activities::EvtRiftRescueCampaignSelected>::Send({std::move(initValues)});
}

void EncounterManager::GoToCombatEncounterScene(Kind kind, bool isPlayerExperienceQueue)
{
    std::string combatCoreProtoId;
    // An instant combat names its core data directly. The other kind goes through the encounter's
    // combat proto and its details, and a gap anywhere in that chain leaves the id empty, which
    // the check below catches.
    if (kind == Kind::RefCcodInstantCombat)
        combatCoreProtoId = _activeEncounter->RefCcodInstantCombat();
    else if (const auto combat = EncounterHelper::GetEncounterCombatProtoById(_activeEncounter->RefEncoCombat());
             combat && combat->EncounterDetails)
        combatCoreProtoId = combat->EncounterDetails->RefCcodCombatCoreData;
    if (combatCoreProtoId.empty())
    {
        Log().Warning("Cannot start combat. Combat Encounter is null");
        return;
    }

    StartCombatRequestProto request;
    // A reference into the request, so the fields must be filled before the request is moved into
    // StartCombat.
    auto& data = request.MutableEncounterData();
    data.Source = _activeEncounterSource->EncounterSource;
    data.EncounterId = _activeEncounterId;
    StartCombat(combatCoreProtoId, std::move(request), kind, isPlayerExperienceQueue);
}

void EncounterManager::StartCombat(const std::string& combatCoreProtoId, StartCombatRequestProto request, Kind kind,
                                   bool isPlayerExperienceQueue)
{
    auto& visuals = Ruvadi::Core::Singleton<ICombatVisualsManager>::Require();
    // Stays null for a source that is not a CombatEncounterSourceWrapper; the cast gives null for
    // another type and for a null pointer alike.
    std::shared_ptr<IVisualsGameMode> gameMode;
    if (const auto* combatWrapper = dynamic_cast<const CombatEncounterSourceWrapper*>(_activeEncounterSource.get()))
        gameMode = combatWrapper->GameMode;
    // Must come before either path below, because SendStartCombatProto later asks the visuals
    // manager for the combat instance prepared from this data.
    visuals.SetActiveCombatData(combatCoreProtoId, std::move(gameMode), nullptr, _activeEncounterSource.get());

    if (kind == Kind::RefCcodInstantCombat)
    {
        // No character select opens for an instant combat, so the current line-up is taken at this
        // moment and the request goes out at once.
        visuals.SetSelectedCharacters(m_options.CurrentLineUp());
        SendStartCombatProto(std::move(request), kind, isPlayerExperienceQueue);
        return;
    }

    // The confirm callback may run long after this method returns, so it holds values and a weak
    // handle, not this. If the select was opened under generation 7 and another encounter has
    // since started as 8, a late confirmation carries 7 and is dropped.
    const std::uint64_t generation = m_generation;
    const std::weak_ptr<EncounterManager*> self = m_self;
    // Sent before the push, so that the screen's listeners hold the callback when it opens.
    Ruvadi::Core::StaticCh<EvtStartCombatCharacterSelect>::Send(EvtStartCombatCharacterSelect{
        [self, generation, request, kind, isPlayerExperienceQueue]
        {
            const auto alive = self.lock();
            if (alive == nullptr || !(*alive)->IsCurrent(generation))
            {
                EncounterManager::Log().Warning("A line-up was confirmed for an encounter that is no longer active");
                return;
            }
            (*alive)->SendStartCombatProto(request, kind, isPlayerExperienceQueue);
        }});
    auto* ui = Ruvadi::Core::Singleton<UI::Framework::IUIManager>::Get(); // none in a boot without screens
    if (ui == nullptr)
    {
        // The encounter stays recorded here, and the confirm callback has already been sent out.
        Log().Error("No UI manager: the character select of {0} cannot open", _activeEncounterId);
        return;
    }
    ui->Push(std::make_shared<UI::Framework::UIScreenData>(
        std::string(kCharacterSelectScreen), UI::Framework::UIScreenData::ContextMap{}, true,
        Boot::SceneLoadData(std::vector<std::string>{}, true,
                            [] { Ruvadi::Core::StaticCh<EvtCombatCharacterSelectSceneLoaded>::Send({}); }),
        isPlayerExperienceQueue, ""));
}

void EncounterManager::SendStartCombatProto(StartCombatRequestProto request, Kind kind, bool isPlayerExperienceQueue)
{
    auto* visuals = Ruvadi::Core::Singleton<ICombatVisualsManager>::Get(); // it prepared this fight; gone at shutdown
    if (visuals == nullptr)
    {
        Log().Error("Failed to start combat encounter. No combat visuals manager");
        FailStart(isPlayerExperienceQueue, "Failed to start combat encounter. No combat visuals manager");
        return;
    }
    // Until now the request holds only the source and the encounter id. The instance is fetched at
    // the moment of sending, after the line-up has been chosen.
    request.CombatInstance = visuals->GetActiveCombatInstance();

    // A record that the simulation would refuse is never offered to the server.
    const auto checked = CheckRecord(*request.CombatInstance, visuals->ActiveCombatConstantsProto());
    // Stopping here means no request has gone out, so the failure is handled entirely on this side
    // and no reply can follow.
    if (!checked)
    {
        Log().Error("Failed to start combat encounter. {0}", checked.Error().Message);
        // The last argument is true when the failure arose without a server status, as here and in
        // the two call failures below, and false when a reply came. The observer is told before
        // FailStart, which clears the active id.
        if (auto* road = Road())
            road->OnStartCombatReply(_activeEncounterId, checked.Error().Message, true);
        FailStart(isPlayerExperienceQueue, "Failed to start combat encounter. " + checked.Error().Message);
        return;
    }

    auto* rpc = Ruvadi::Core::Singleton<Platform::Network::IGameRpc>::Get(); // none: reported as a failed call below
    const std::uint64_t generation = m_generation;
    const std::weak_ptr<EncounterManager*> self = m_self;
    // Holds its own copy of the request, because the reply needs it for the metadata of the fight.
    // The generation is compared in OnStartCombatReply, whereas onError does its own comparison.
    auto onReply = [self, generation, request, kind, isPlayerExperienceQueue](const StartCombatResponseProto& reply)
    {
        if (const auto alive = self.lock())
            (*alive)->OnStartCombatReply(generation, request, reply, kind, isPlayerExperienceQueue);
    };
    auto onError = [self, generation, isPlayerExperienceQueue](const Platform::Network::RpcException& error)
    {
        const auto alive = self.lock();
        // An error for an encounter that was cancelled or replaced must not reach FailStart, which
        // would end whichever encounter is active now.
        if (alive == nullptr || !(*alive)->IsCurrent(generation))
            return;
        const std::string encounterId = (*alive)->_activeEncounterId;
        Log().Error("Failed to start combat encounter. {0}", error.what());
        if (auto* road = Road())
            road->OnStartCombatReply(encounterId, error.what(), true);
        (*alive)->FailStart(isPlayerExperienceQueue, std::string("Failed to start combat encounter. ") + error.what());
    };
    const auto sent =
        rpc != nullptr ? rpc->Send<StartCombatResponseProto>(request, std::move(onReply), std::move(onError))
                       : Ruvadi::Core::Result<std::int32_t>::Fail(Ruvadi::Core::ErrorCode::Internal, "no RPC client");
    // A failed result means the call did not go out. The currency test keeps one failure from
    // being handled twice: if the error callback has already run inside Send, FailStart has
    // cleared the encounter and this branch is skipped.
    if (!sent && IsCurrent(generation))
    {
        Log().Error("Failed to start combat encounter. {0}", sent.Error().Message);
        if (auto* road = Road())
            road->OnStartCombatReply(_activeEncounterId, sent.Error().Message, true);
        FailStart(isPlayerExperienceQueue, "Failed to start combat encounter. " + sent.Error().Message);
    }
}

void EncounterManager::OnStartCombatReply(std::uint64_t generation, const StartCombatRequestProto& request,
                                          const StartCombatResponseProto& reply, Kind kind,
                                          bool isPlayerExperienceQueue)
{
    // Applies to successful replies too: a fight the server has started for an abandoned encounter
    // is not handed to the visuals manager.
    if (!IsCurrent(generation))
    {
        Log().Warning("A start-combat reply came for an encounter that is no longer active");
        return;
    }
    // A status without a known name is shown as its number, so the log and the observer still get
    // something to go by.
    const std::string status = Protocol::EnumNameOrNumber(reply.ErrorStatus);
    if (auto* road = Road())
        road->OnStartCombatReply(_activeEncounterId, status, false);
    if (reply.ErrorStatus != Protos::StatusCode::SUCCESS)
    {
        const std::string reason = "Failed to start combat encounter due to unsuccessful response status: " + status;
        Log().Error("{0}", reason);
        FailStart(isPlayerExperienceQueue, reason);
        return;
    }
    auto* visuals = Ruvadi::Core::Singleton<ICombatVisualsManager>::Get(); // it prepared this fight; gone at shutdown
    if (visuals == nullptr)
    {
        Log().Error("Failed to start combat encounter. No combat visuals manager");
        FailStart(isPlayerExperienceQueue, "Failed to start combat encounter. No combat visuals manager");
        return;
    }
    // The encounter stays active from here on; OnEncounterComplete ends it once the resolved event
    // arrives.
    visuals->StartCombat(std::nullopt, std::make_shared<EncounterRPCMetadata>(request, reply, kind),
                         isPlayerExperienceQueue);
}

void EncounterManager::FailStart(bool isPlayerExperienceQueue, const std::string& reason)
{
    // The end the starter hears: the encounter's kind and source without a reward, marked as a start that failed so
    // that no listener takes it for a lost fight. Taken before the cancel below clears the encounter.
    EvtEncounterResolved resolved;
    resolved.StartFailed = true;
    // Falls back to None when the encounter has already been cleared, so the event can be built in
    // either state.
    resolved.EncounterType = _activeEncounter ? _activeEncounter->TypeCase() : Kind::None;
    if (_activeEncounterSource != nullptr)
        resolved.EncounterSource = _activeEncounterSource->EncounterSource;
    // The id and the callbacks are taken into locals because ForgetEncounter wipes the members
    // before they are used below.
    const std::string encounterId = _activeEncounterId;
    const EncounterComplete onComplete = std::move(_onEncounterComplete);
    const EncounterRefused onRefused = std::move(_onEncounterRefused);
    // The finished callback belongs to queue starts only. For another start this is an empty
    // function, and the test at the end skips it.
    const std::function<void()> onFinished =
        _isEncounterPlayerExperienceQueue ? std::move(_onEncounterFinishedCallback) : std::function<void()>();

    // The prepared fight goes (its cancel clears the encounter as the back button does) ...
    if (auto* visuals = Ruvadi::Core::Singleton<ICombatVisualsManager>::Get())
        visuals->ExitCharacterSelect();
    // ... and the player is not left on a character select whose fight is gone.
    if (auto* ui = Ruvadi::Core::Singleton<UI::Framework::IUIManager>::Get())
        if (const auto current = ui->CurrScreen(); current != nullptr && current->ScreenId() == kCharacterSelectScreen)
            ui->Pop(isPlayerExperienceQueue);
    // Has to come before the notifications: a listener or callback may start the next encounter at
    // once, and clearing after that would wipe the new one.
    ForgetEncounter();

    // Without an end the map would keep its spawns hidden and its interaction open, and a queue would wait for ever:
    // the others hear it on the channel (this manager no longer listens), the starter through its callbacks.
    if (auto* road = Road())
        road->OnEncounterResolved(encounterId, resolved);
    // Listeners on the channel hear the end before the starter does. For a failed queue start with
    // a refusal callback the order is observer, channel, onRefused, onFinished.
    Ruvadi::Core::StaticCh<EvtEncounterResolved>::Send(resolved);
    // A starter with a refusal path hears the refusal, not an end as if the encounter had run.
    if (onRefused)
        onRefused(reason);
    else if (onComplete)
        onComplete(resolved);
    // Runs after either callback and also when neither was given, so the queue is released
    // whichever way the failure was reported.
    if (onFinished)
        onFinished();
}

// --- The end of an encounter

void EncounterManager::OnEncounterComplete(const EvtEncounterResolved& evt)
{
    if (auto* road = Road())
        road->OnEncounterResolved(_activeEncounterId, evt);
    // Taken first: the callback may start the next encounter, which stores its own.
    const EncounterComplete onComplete = std::move(_onEncounterComplete);
    // For a start outside the queue the stored callback is not called; it is dropped when the
    // members are cleared below.
    const std::function<void()> onFinished =
        _isEncounterPlayerExperienceQueue ? std::move(_onEncounterFinishedCallback) : std::function<void()>();
    // Remembered before the callbacks run. If the ending encounter has generation 3 and its
    // callback starts another, the counter reads 4 afterwards and ForgetEncounter is skipped; if
    // none is started, 3 equals 3 and the state is cleared.
    const std::uint64_t generation = m_generation;
    // A moved-from std::function has no specified content, so the members are nulled explicitly,
    // and before the callbacks, which may store new ones. The active id is still set while they
    // run, so a request for the same id from inside them is refused as ongoing.
    _onEncounterComplete = nullptr;
    _onEncounterRefused = nullptr;
    _onEncounterFinishedCallback = nullptr;
    if (onComplete)
        onComplete(evt);
    if (onFinished)
        onFinished();
    // A callback that started another encounter has replaced this one; that one stays.
    if (generation == m_generation)
        ForgetEncounter();
}

void EncounterManager::ClearActiveEncounter()
{
    // Clears the encounter alone; the callbacks and subscriptions remain until ForgetEncounter,
    // Dispose or the next start. The empty id is enough to make IsCurrent false, so a reply still
    // under way after a cancel is ignored.
    _activeEncounterId.clear();
    _activeEncounter.reset();
    _activeEncounterSource.reset();
}

void EncounterManager::ForgetEncounter()
{
    // Used when an encounter has ended, so the listening stops and the callbacks go as well,
    // uncalled; a caller that still needs them must take them out first. The generation is left as
    // it is.
    ClearActiveEncounter();
    _encounterChannel.Dispose();
    _onEncounterComplete = nullptr;
    _onEncounterRefused = nullptr;
    _onEncounterFinishedCallback = nullptr;
    _isEncounterPlayerExperienceQueue = false;
}

bool EncounterManager::IsCurrent(std::uint64_t generation) const
{
    // Both halves are needed. The number rejects callbacks of an encounter that was replaced, and
    // the empty id rejects those of one that was cancelled or ended, since clearing does not
    // advance the number: 5 still equals 5 then, but no id is set.
    return generation == m_generation && !_activeEncounterId.empty();
}

const Protos::Gmt::EncounterProto* EncounterManager::ActiveEncounter() const
{
    // Points into the manager's own copy, so it must not be kept past the end, cancel or
    // replacement of the encounter.
    return _activeEncounter ? &*_activeEncounter : nullptr;
}

const Protos::Common::EncounterSource* EncounterManager::EncounterSource() const
{
    // A wrapper made without a source (a developer's start) still names its source, an empty one: only the absence
    // of an encounter reads as none.
    return _activeEncounterSource != nullptr ? &_activeEncounterSource->EncounterSource : nullptr;
}

} // namespace Ruvadi::Combat::Presentation

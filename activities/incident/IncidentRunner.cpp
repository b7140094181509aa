/*
 * Takes one incident at a time through a state machine: overview, loading, playback, server
 * resolve, rewards, then back to idle, with a cancelled state as the way out. The states keep
 * little themselves; the incident, the chosen hero, the stars, the server's answer and the loaded
 * assets live in the runner and pass from state to state through it. Loads, scene changes and
 * server calls finish later, so their callbacks compare the runner's generation, and mostly its
 * current state, before they act. Playback without a cutscene sends the resolve itself and goes
 * straight to the rewards.
 */
#include "activities/incident/IncidentRunner.h"

#include "activities/api/IIncidentManager.h"
#include "activities/events/IncidentEvents.h"
#include "activities/incident/IncidentRoad.h"
#include "activities/incident/cutscene/ActorRole.h"
#include "activities/incident/cutscene/IncidentCutsceneInstanceContext.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "boot/ISceneManager.h"
#include "boot/SceneLoadData.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/ICinematicPlayer.h"
#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/api/EvtEncounterEventLoaded.h"
#include "combat/presentation/api/EvtEncounterResolved.h"
#include "combat/presentation/api/IEncounterHelper.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/UpdateFunc.h"
#include "engine/GameObject.h"
#include "engine/GuiRecorder.h"
#include "engine/Runtime.h"
#include "map/api/EncounterTransitionEvents.h"
#include "platform/network/IGameRpc.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/Incident.msg.h"
#include "state/api/EvtUnlockedCharacterSetLoaded.h"
#include "state/api/IGmtManager.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/api/EvtCacheScaledReward.h"
#include "ui/framework/api/EvtMiniGameStarsUpdate.h"
#include "ui/framework/api/EvtRewardsCollected.h"
#include "ui/framework/api/IPopupManager.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace Ruvadi::Activities::Incident
{

using StateId = IncidentRunner::StateId;
using Protos::Rpc::ResolveIncidentRequestProto;
using Protos::Rpc::ResolveIncidentResponseProto;

namespace
{

// ToString indexes this table with the numeric value of a StateId, so the order must follow the
// enumeration; a state added there needs its name at the same place here.
constexpr std::array<std::string_view, 8> kStateNames = {
    "Idle",           "IncidentOverview", "QuickCollectOverview", "PrepareIncident",
    "AnimateResults", "ServerResolve",    "GiveRewards",          "Cancelled"};

Engine::GuiRecorder* Gui()
{
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: no engine, nothing to draw on
    return runtime != nullptr ? &runtime->Gui() : nullptr;
}

// The indent becomes the left edge of the rectangle. Without an engine the text is dropped, so the
// debug drawing code needs no check of its own.
void Label(float indent, const std::string& text)
{
    if (auto* gui = Gui())
        gui->Label(Engine::Rect(indent, 0.0f, 0.0f, 0.0f), text);
}

// An empty label serves as the blank row between two blocks of debug text.
void Gap()
{
    Label(0.0f, std::string());
}

} // namespace

// Index 5 gives "ServerResolve"; index 8 or above lies past the eight names and gives "?". A
// negative value becomes a huge index in the cast and ends there as well.
std::string_view ToString(StateId id)
{
    const auto index = static_cast<std::size_t>(id);
    return index < kStateNames.size() ? kStateNames[index] : std::string_view("?");
}

const Core::LogGroup& IncidentRunner::Log()
{
    // A function-local static: the group is created on the first call, and later calls return the
    // same one.
    static const Core::LogGroup& s_log = Core::LogGroup::Create("incident_manager.runner", Core::LogLevel::Error);
    return s_log;
}

// --- The states

class IncidentRunner::IncidentRunnerState : public Core::State<StateId>
{
public:
    IncidentRunnerState(StateId id, IncidentRunner& runner) : Core::State<StateId>(id), _incidentRunner(runner) {}

    // Empty defaults, so a state overrides just the hooks it uses.
    void Enter() override {}
    void Exit() override {}
    void Activate() override {}
    void Deactivate() override {}
    void Update(float /*deltaTime*/) override {}
    virtual void DrawDebugGui() {}

protected:
    // The runner's own state machine owns the states, so a plain reference is enough here.
    // Callbacks that can come after the runner's end hold an alive token besides.
    IncidentRunner& _incidentRunner;
};

namespace
{

// Entering idle is the full cleanup. Complete clears just the update and the active incident and
// leaves the assets, context and results to this entry.
class IdleState final : public IncidentRunner::IncidentRunnerState
{
public:
    explicit IdleState(IncidentRunner& runner) : IncidentRunnerState(StateId::Idle, runner) {}
    void Enter() override { _incidentRunner.Reset(); }
};

// Passed through, not stayed in: its entry calls Complete, which sets Idle, and that entry
// releases what the incident had loaded.
class CancelState final : public IncidentRunner::IncidentRunnerState
{
public:
    explicit CancelState(IncidentRunner& runner) : IncidentRunnerState(StateId::Cancelled, runner) {}
    void Enter() override { _incidentRunner.Complete(); }
};

// The two overview states: the selection goes out, and the overview's start or cancel moves the incident on.
class OverviewState final : public IncidentRunner::IncidentRunnerState
{
public:
    // One class serves two state ids. The flag picks the id, goes out with the selection event,
    // and keeps a quick collect from asking for automatic playback in OnIncidentStarted.
    OverviewState(IncidentRunner& runner, bool quickCollect)
        : IncidentRunnerState(quickCollect ? StateId::QuickCollectOverview : StateId::IncidentOverview, runner),
          m_quickCollect(quickCollect)
    {
    }

    void Enter() override
    {
        const Protos::IncidentSpawnProto* spawn = _incidentRunner.ActiveIncident();
        // Without an active incident nothing is subscribed or sent, and the state just sits idle.
        if (spawn == nullptr)
            return;
        _selectedCharacterIndex = -1;
        // The lookup may give null; the list of heroes is then empty and the debug view stops
        // after its title.
        _incidentData = _incidentRunner.Manager().GetIncidentData(spawn->RefIncIncidentDataProto);
        _characterIds = _incidentData != nullptr ? GetUsableCharacterIdsForSkillType(_incidentData->SkillType)
                                                 : std::vector<std::string>{};
        // A hero unlocked while the overview is up joins the usable ones.
        _inventoryUpdateChannel = Core::StaticCh<Ruvadi::State::EvtUnlockedCharacterSetLoaded>::Subscribe(
            [this](const Ruvadi::State::EvtUnlockedCharacterSetLoaded& update)
            { return OnUnlockCharactersInventoryUpdate(update); });
        // Subscribed before the selection goes out: the overview may answer within its delivery.
        _incidentStartChannel = Core::StaticCh<Activities::EvtIncidentStart>::Subscribe(
            [this](const Activities::EvtIncidentStart& msg) { return OnIncidentStarted(msg); });
        _incidentCancelChannel = Core::StaticCh<Events::EvtIncidentDeselected>::Subscribe(
            [this](const Events::EvtIncidentDeselected&) { return OnIncidentCancelled(); });
        // Has to stay the last step: a listener may start or cancel the incident before Send
        // returns, and this state may then have been left already.
        Core::StaticCh<Events::EvtIncidentSelected>::Send({*spawn, m_quickCollect});
    }

    // Covers both answers and also the runner's destruction while an overview is open. The state
    // object is reused for later incidents, so a channel left open would answer for the wrong one.
    void Exit() override
    {
        _incidentStartChannel.Dispose();
        _incidentCancelChannel.Dispose();
        _inventoryUpdateChannel.Dispose();
    }

    // The usable heroes with their incident power; the selected one marked.
    void DrawDebugGui() override
    {
        Label(0.0f, m_quickCollect ? "Quick Collect Incident" : "Incident Overview");
        if (_incidentData == nullptr)
            return;
        for (std::size_t i = 0; i < _characterIds.size(); ++i)
        {
            const std::string& id = _characterIds[i];
            const bool selected = static_cast<int>(i) == _selectedCharacterIndex;
            // The selected hero at 120 power prints as "> id: 120". A "?" before the id marks a
            // hero the roster lists as usable but has no player record for.
            Label(IncidentRunner::INDENT_SPACE,
                  Core::Format("{0}{1}: {2}", selected ? "> " : "", GetPlayerCharacter(id) != nullptr ? id : "?" + id,
                               GetCharacterPowerRating(id, _incidentData->SkillType)));
        }
    }

    // The unlocked heroes whose incident skill set holds the skill, in the roster's order.
    [[nodiscard]] static std::vector<std::string>
    GetUsableCharacterIdsForSkillType(Protos::Common::CharacterSkillType skillType)
    {
        const auto* roster = Core::Singleton<Ruvadi::State::IRosterManager>::Get(); // Get: no roster, no heroes
        return roster != nullptr
                   ? roster->GetUnlockedCharactersWithSkill(Protos::Common::SkillSetType::INCIDENT, skillType)
                   : std::vector<std::string>{};
    }

    // The hero's incident skill power; 0 without a roster.
    [[nodiscard]] static int GetCharacterPowerRating(std::string_view characterId,
                                                     Protos::Common::CharacterSkillType skillType)
    {
        const auto* roster = Core::Singleton<Ruvadi::State::IRosterManager>::Get(); // Get: no roster, no power
        return roster != nullptr
                   ? roster->GetSkillPowerForCharacter(characterId, Protos::Common::SkillSetType::INCIDENT, skillType)
                   : 0;
    }

    // The record stays the roster's; the caller just tests it for null and doesn't keep it.
    [[nodiscard]] static const Protos::Inventory::PlayerCharacter* GetPlayerCharacter(std::string_view characterId)
    {
        const auto* roster = Core::Singleton<Ruvadi::State::IRosterManager>::Get(); // Get: no roster, no record
        return roster != nullptr ? roster->GetPlayerCharacter(characterId) : nullptr;
    }

    // Takes an index into _characterIds, or -1 for none. It isn't range-checked; the index is
    // merely compared while drawing, so one out of range marks no hero.
    void OnCharacterSelectionChanged(int index) { _selectedCharacterIndex = index; }

private:
    // Reads the usable heroes again once, and forgets the selection that indexed the old list.
    Core::ChListenerResult OnUnlockCharactersInventoryUpdate(const Ruvadi::State::EvtUnlockedCharacterSetLoaded&)
    {
        if (_incidentData != nullptr)
            _characterIds = GetUsableCharacterIdsForSkillType(_incidentData->SkillType);
        _selectedCharacterIndex = -1;
        // The listener goes after its first event, so later unlocks change the list only when the
        // overview is entered again.
        return Core::ChListenerResult::RemoveListener;
    }

    Core::ChListenerResult OnIncidentStarted(const Activities::EvtIncidentStart& msg)
    {
        // The first answer wins: the other channel is closed before the state changes, so a cancel
        // sent while the start is being handled has no effect.
        _incidentCancelChannel.Dispose();
        // The lookup feeds the debug marker alone. The resolve below uses the character from the
        // message, whether or not it is in the list.
        const auto chosen = std::find(_characterIds.begin(), _characterIds.end(), msg.Character);
        OnCharacterSelectionChanged(
            chosen != _characterIds.end() ? static_cast<int>(std::distance(_characterIds.begin(), chosen)) : -1);
        _incidentRunner.Resolve(ResolveIncidentArgs(msg.Character, msg.Consumables));
        // Resolve has already entered PrepareIncident, and events sent from there may have moved
        // the incident further, hence the check of the state. Without this call the incident stays
        // loaded and waits until RunWhenLoaded comes from elsewhere, for example at the end of the
        // map transition.
        if (!m_quickCollect && msg.RunWhenLoadingIsDone && _incidentRunner.CurrentStateId() == StateId::PrepareIncident)
            _incidentRunner.RunWhenLoaded();
        return Core::ChListenerResult::RemoveListener;
    }

    // Mirror of the start: it closes the start channel first, so a cancelled incident can't be
    // resolved by a start that comes in during the cancel.
    Core::ChListenerResult OnIncidentCancelled()
    {
        _incidentStartChannel.Dispose();
        _incidentRunner.Cancel();
        return Core::ChListenerResult::RemoveListener;
    }

    bool m_quickCollect;
    Core::ChList _incidentStartChannel;
    Core::ChList _incidentCancelChannel;
    Core::ChList _inventoryUpdateChannel;
    // Not owned: it points at the data the manager returned, and is looked up anew on entry.
    const Protos::Gmt::IncidentDataProto* _incidentData = nullptr;
    std::vector<std::string> _characterIds;
    // Position in _characterIds, -1 while nothing is chosen. It has to be cleared whenever that
    // list is rebuilt, since the same number may then mean another hero.
    int _selectedCharacterIndex = -1;
};

} // namespace

// Loading the incident: the cutscene object, the preload list and the role models, in any order; a load that fails
// counts as finished.
class PrepareIncidentState final : public IncidentRunner::IncidentRunnerState
{
public:
    explicit PrepareIncidentState(IncidentRunner& runner) : IncidentRunnerState(StateId::PrepareIncident, runner) {}

    // Requests the preload list first, then the role models, and the cutscene last. That order
    // matters: _loadVisualsComplete stays false until the end, so loads that finish at once can't
    // make Loaded() true while role models are still being requested.
    void Enter() override
    {
        const Protos::IncidentSpawnProto* spawn = _incidentRunner.ActiveIncident();
        const auto* data =
            spawn != nullptr ? _incidentRunner.Manager().GetIncidentData(spawn->RefIncIncidentDataProto) : nullptr;
        // Nothing to load counts as loaded: both flags are set, the role counters stand at 0 and
        // 0, and the loaded event goes out at once. Playback then finds no cutscene and falls back
        // to its delay.
        if (data == nullptr || spawn->U3DCutsceneVisuals.empty())
        {
            _loadVisualsComplete = true;
            _loadAssetListComplete = true;
            ResolveStateIfComplete();
            return;
        }
        const std::string visuals = spawn->U3DCutsceneVisuals;
        // Every load callback captures this number, so a result that comes in after another
        // incident has started can be told apart and dropped.
        const std::uint64_t generation = _incidentRunner.Generation();
        LoadAssetList(visuals, generation);

        std::vector<Protos::Gmt::GenericGameplayProto> miniGames;
        const auto* encounters = Core::Singleton<Combat::Presentation::IEncounterHelper>::Get(); // Get: see below
        for (const auto type : data->TypesToPlay)
        {
            // One entry per type to play, so that the cutscene's mini-game actions keep their places: a type
            // without gameplay (or without the encounter helper) is an entry of no game, whose action ends at once.
            const auto* gameplay =
                encounters != nullptr
                    ? encounters->GetGenericGameplay(spawn->CrDifficulty ? &*spawn->CrDifficulty : nullptr, type)
                    : nullptr;
            // A missing game is logged and still takes its place: for three types of which the
            // second has no gameplay, the list holds three entries, the middle one default-made.
            if (gameplay == nullptr)
                IncidentRunner::Log().Warning("No gameplay of type {0} for the incident {1}",
                                              Protocol::EnumNameOrNumber(type), spawn->Id);
            miniGames.push_back(gameplay != nullptr ? *gameplay : Protos::Gmt::GenericGameplayProto{});
        }
        // Made and handed over in every case: the cutscene's mini-games and stars need it, role models or not.
        _instanceContext = std::make_shared<IncidentCutsceneInstanceContext>(
            std::vector<IncidentCutsceneInstanceContext::StarValue>(data->StarValue.begin(), data->StarValue.end()),
            std::move(miniGames));
        // Done before the role models are requested, because their callbacks write into the
        // context. The runner holds it too, since Exit drops this state's pointer while playback
        // still needs the context.
        _incidentRunner.IncidentContextSetup(_instanceContext);

        // Replacements come from three sources: the chosen hero, the spawn's reward character and
        // its list of overrides. An empty id requests nothing, so that role gets no replacement.
        LoadCharacterReplacement(ActorRole::FeaturedCharacter, _incidentRunner.ResolveArgs().IncidentCharacterID,
                                 generation);
        LoadCharacterReplacement(ActorRole::RewardCharacter, spawn->RefCiRewardCharacter, generation);
        for (const auto& entity : spawn->EntityOverrides)
        {
            // "NONE" is the enumeration's unset value, not a role of the cutscene.
            if (const auto role = ActorRoleFromName(entity.SceneActorName); role && *role != ActorRole::NONE)
                LoadCharacterReplacement(*role, entity.AssetId, generation);
            else
                IncidentRunner::Log().Warning("Could not find an actor role for {0}", entity.SceneActorName);
        }

        auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: no engine, the cutscene cannot load
        if (runtime == nullptr)
        {
            // Without the engine no role models were requested either, so the preload list alone
            // decides when loading is done.
            _loadVisualsComplete = true;
            ResolveStateIfComplete();
            return;
        }
        auto load = runtime->Content().LoadAsync<Engine::GameObject>(visuals);
        // The runner takes the handle before the callback is attached, so the object can be
        // released whether the load succeeds, fails or outlasts the incident.
        _incidentRunner.AddAddressableLoaded(load);
        load.OnCompleted(
            [this, alive = _incidentRunner.AliveToken(), generation](const IncidentRunner::ObjectLoad& done)
            {
                if (alive.expired() || !Current(generation))
                    return;
                // Set before the result is looked at, so a failed load can't hold up the incident.
                // The runner's cutscene then stays null and playback takes the path without one.
                _loadVisualsComplete = true;
                if (done.IsValid() && done.Status() == Engine::AsyncOperationStatus::Succeeded &&
                    done.Result() != nullptr)
                    _incidentRunner.IncidentVisualsLoaded(done.Result()->GetComponent<Cinematics::Cutscene>());
                ResolveStateIfComplete();
            });
    }

    // The same state object serves the next incident, so all progress goes back to zero. Say three
    // models were requested and one had arrived: the other two come in later and are dropped by
    // Current. If they were counted, the counters would read 0 requested and 2 finished, and
    // Loaded() would fail on the next visit.
    void Exit() override
    {
        _loadVisualsComplete = false;
        _loadAssetListComplete = false;
        _entityLoadsRequested = 0;
        _entityLoadsFinished = 0;
        _doAnimate = false;
        _didSendIsLoadedEvt = false;
        // Gives up this state's share alone; the runner keeps the context alive for playback.
        _instanceContext.reset();
    }

    void DrawDebugGui() override { Label(0.0f, "Getting Incident Results"); }

    // Equal counters aren't enough, as 0 equals 0 before any request; the two flags cover that
    // stretch. With both flags set, 4 requested and 3 finished is still false.
    [[nodiscard]] bool Loaded() const
    {
        return _loadVisualsComplete && _loadAssetListComplete && _entityLoadsRequested == _entityLoadsFinished;
    }

    // Works on either side of the loading's end. Called early, it leaves the flag for the last
    // completion to find; called late, it moves to playback at once.
    void DoAnimate()
    {
        _doAnimate = true;
        ResolveStateIfComplete();
    }

private:
    // The load belongs to this visit: the runner still runs the incident that asked for it. Asked only while the
    // runner (and so this state) lives: a completion that comes after it checks its alive token first.
    bool Current(std::uint64_t generation) const
    {
        // Two different cases: the generation rules out a later incident, the state rules out the
        // same incident after it has left loading.
        return _incidentRunner.Generation() == generation &&
               _incidentRunner.CurrentStateId() == StateId::PrepareIncident;
    }

    void LoadAssetList(const std::string& visuals, std::uint64_t generation)
    {
        auto* loader = Core::Singleton<Boot::Content::IAssetLoader>::Get(); // Get: no content, nothing to preload
        // The flag is set without a call to ResolveStateIfComplete: Enter is still running and
        // evaluates the whole state at its end.
        if (loader == nullptr)
        {
            _loadAssetListComplete = true;
            return;
        }
        auto list = loader->CreateList();
        list->AddAsset(visuals);
        list->AddAsset(IncidentRunner::DEFAULT_SCENE_ADDRESSABLE_LABEL);
        // The plain character id, without the entity prefix that the model load puts in front of
        // it.
        list->AddAsset(_incidentRunner.ResolveArgs().IncidentCharacterID);
        // Handed over before loading starts, so the runner can unload the list even when the
        // incident ends halfway through.
        _incidentRunner.SetAssetList(list);
        // The operation's status isn't read: a preload that failed still counts as finished, and
        // the incident goes on without it.
        list->Load().OnCompleted(
            [this, alive = _incidentRunner.AliveToken(), generation](const Engine::AsyncOperation&)
            {
                if (alive.expired() || !Current(generation))
                    return;
                _loadAssetListComplete = true;
                ResolveStateIfComplete();
            });
    }

    // Loads the model for one role and hands its mesh assembler to the context. Problems end in a
    // warning at most, and that role is left without a replacement.
    void LoadCharacterReplacement(ActorRole role, const std::string& characterInfoId, std::uint64_t generation)
    {
        if (characterInfoId.empty())
            return;
        auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: no engine, no models
        if (runtime == nullptr)
            return;
        // Counted before the load starts. A completion that runs at once would otherwise raise the
        // finished count past the requested one.
        ++_entityLoadsRequested;
        auto load = runtime->Content().LoadAsync<Engine::GameObject>(
            Core::Format("{0}{1}", IncidentRunner::ENTITY_PREFIX, characterInfoId));
        _incidentRunner.AddAddressableLoaded(load);
        load.OnCompleted(
            [this, role, alive = _incidentRunner.AliveToken(), generation](const IncidentRunner::ObjectLoad& done)
            {
                if (alive.expired() || !Current(generation))
                    return;
                // Counted before the result is checked, so a model that can't be loaded still lets
                // the counters meet.
                ++_entityLoadsFinished;
                if (done.IsValid() && done.Status() == Engine::AsyncOperationStatus::Succeeded &&
                    done.Result() != nullptr && _instanceContext != nullptr)
                {
                    if (auto assembler = done.Result()->GetComponentShared<Avatar::Mesh::IMeshAssembler>())
                    {
                        // The context may refuse a replacement. That is logged and doesn't stop
                        // the loading.
                        if (const auto added = _instanceContext->AddReplacement(role, std::move(assembler)); !added)
                            IncidentRunner::Log().Warning("{0}", added.Error().Message);
                    }
                    else
                        IncidentRunner::Log().Warning("The model of the role {0} has no mesh assembler",
                                                      ActorRoleName(role));
                }
                // Runs after the replacement is in place: this may be the last load, and playback
                // can start from inside this call.
                ResolveStateIfComplete();
            });
    }

    // The common end of all loads and of DoAnimate. It can be called any number of times: it does
    // nothing until all is loaded, sends the loaded event once per visit, and goes on to playback
    // if that was asked for.
    void ResolveStateIfComplete()
    {
        if (!Loaded())
            return;
        if (!_didSendIsLoadedEvt)
        {
            // Raised before the event goes out, because a listener may call RunWhenLoaded and come
            // back here during the delivery; the event would otherwise be sent twice.
            _didSendIsLoadedEvt = true;
            Core::StaticCh<Combat::Presentation::EvtEncounterEventLoaded>::Send({});
        }
        // The loaded event's delivery may have moved the incident on already.
        if (_doAnimate && _incidentRunner.CurrentStateId() == StateId::PrepareIncident)
            _incidentRunner.AnimateResults();
    }

    bool _loadVisualsComplete = false;
    bool _loadAssetListComplete = false;
    // The two counters cover the role models alone; the cutscene and the preload list have their
    // flags above.
    int _entityLoadsRequested = 0;
    int _entityLoadsFinished = 0;
    // Remembers that playback was asked for while loads were still open.
    bool _doAnimate = false;
    bool _didSendIsLoadedEvt = false;
    std::shared_ptr<IncidentCutsceneInstanceContext> _instanceContext;
};

// Playing the incident: the scene, the cutscene with the incident's context and its final stars; without a cutscene,
// the resolve goes out after DELAY_TIME.
class AnimateResultsState final : public IncidentRunner::IncidentRunnerState
{
public:
    explicit AnimateResultsState(IncidentRunner& runner) : IncidentRunnerState(StateId::AnimateResults, runner) {}

    // Chooses between two ways of playing. With a cutscene it changes the scene and plays; without
    // one it returns early and leaves the work to Update.
    void Enter() override
    {
        Core::StaticCh<Combat::Presentation::EvtEncounterStarted>::Send({});
        _chSubscriptions = Core::StaticCh<UI::Framework::EvtMiniGameStarsUpdate>::Subscribe(
            [this](const UI::Framework::EvtMiniGameStarsUpdate& update)
            {
                // Interim star counts are ignored; the final one goes to the runner, from where
                // the resolve request takes it.
                if (update.FinalResult)
                    _incidentRunner.SetEncounterResults(update.StarsEarned);
            });
        // Zeroed on entry, since the state object still holds the time of the previous incident.
        _updateTime = 0.0f;
        _cutScene = _incidentRunner.IncidentVisualsAsset();
        if (_cutScene == nullptr)
            return;
        // Set ahead of the scene load, whose callback may start the cutscene at once.
        _cutScene->InstanceContext = _incidentRunner.IncidentInstanceContext();
        const std::uint64_t generation = _incidentRunner.Generation();
        // The same check serves both ways below. A scene load can outlast the incident, and its
        // callback must not play a cutscene that has been released since.
        auto onLoaded = [this, alive = _incidentRunner.AliveToken(), generation]
        {
            if (!alive.expired() && _incidentRunner.Generation() == generation &&
                _incidentRunner.CurrentStateId() == StateId::AnimateResults)
                PlayCutscene();
        };
        auto* scenes = Core::Singleton<Boot::ISceneManager>::Get(); // Get: no scene manager, play where we are
        if (scenes == nullptr)
        {
            onLoaded();
            return;
        }
        scenes->Load(Boot::SceneLoadData(IncidentRunner::DEFAULT_SCENE_ADDRESSABLE_LABEL, false, std::move(onLoaded)));
    }

    // Acts just for an incident without a cutscene: it adds up frame times until DELAY_TIME is
    // reached and then sends one resolve.
    void Update(float deltaTime) override
    {
        _updateTime += deltaTime;
        if (_updateTime < IncidentRunner::DELAY_TIME || _cutScene != nullptr || _requestSent)
            return;
        // Set before the send. The state stays current until the reply comes, and later frames
        // would otherwise send the request again.
        _requestSent = true;
        // No cutscene means no mini-game points, hence 0; the stars are the ones the runner holds.
        ReportStars(0);
        // Bypasses the ServerResolve state and with it the return to the map scene. The empty
        // error callback is enough, because ResolveIncidentRpc cancels the incident on failure.
        _incidentRunner.ResolveIncidentRpc(
            [this](const ResolveIncidentResponseProto&)
            {
                // The order counts: entering GiveRewards subscribes to the collected event, and
                // the announcement may be answered with that event before it returns.
                _incidentRunner.GiveRewards();
                _incidentRunner.AnnounceResolved();
            },
            {});
    }

    // Leaves the state ready for the next incident. The cutscene pointer is just dropped, as the
    // runner releases the object, while the player belongs to this state and is disposed here.
    void Exit() override
    {
        _requestSent = false;
        _chSubscriptions.Dispose();
        _cutScene = nullptr;
        // The member is emptied before Dispose runs, so code called back from the disposal finds
        // no player to dispose a second time.
        if (m_player != nullptr)
            std::exchange(m_player, nullptr)->Dispose();
    }

    void DrawDebugGui() override { Label(0.0f, "Animating Incident"); }

private:
    // Starts the cutscene at the default transform and takes the loading screen down through the
    // callback given to Play. The player is kept so that leaving early can stop it.
    void PlayCutscene()
    {
        if (_cutScene == nullptr)
            return;
        m_player = _cutScene->Play(Core::Geometry::Xform{},
                                   []
                                   {
                                       // Get: no scene manager, no loading screen shown
                                       if (auto* scenes = Core::Singleton<Boot::ISceneManager>::Get())
                                           scenes->HideLoadingScreen();
                                   });
        if (m_player == nullptr)
        {
            // No player could take it: the incident goes on with the stars it has.
            IncidentRunner::Log().Error("The cutscene of the incident could not play");
            Finish();
            return;
        }
        // Checked again here, since playback can end after the incident was cancelled or replaced.
        m_player->AddOnPlayComplete(
            [this, alive = _incidentRunner.AliveToken(),
             generation = _incidentRunner.Generation()](Cinematics::ICinematicPlayer&)
            {
                if (!alive.expired() && _incidentRunner.Generation() == generation &&
                    _incidentRunner.CurrentStateId() == StateId::AnimateResults)
                    OnPlayComplete();
            });
    }

    // The player goes first: Finish changes the state, and Exit then finds none left.
    void OnPlayComplete()
    {
        IncidentRunner::Log().Trace("Cine playback done");
        if (m_player != nullptr)
            std::exchange(m_player, nullptr)->Dispose();
        Finish();
    }

    // Settles the stars before anything reads them: first into the runner, then to the observer,
    // then into the request that the next state builds. Without a context the points stay 0 and
    // the stars keep their last value.
    void Finish()
    {
        std::int32_t points = 0;
        if (const auto& context = _incidentRunner.IncidentInstanceContext())
        {
            context->SendFinalMiniGameStarsResults();
            // Taken from the context too: a final update sent from within another delivery arrives only after it.
            _incidentRunner.SetEncounterResults(context->GetCurrentStarCalculation());
            points = context->CumulativeMiniGamePoints();
        }
        // Reported before the state change, while the incident is still active. A resolve that
        // fails at once clears it, and ReportStars would then have no id to send.
        ReportStars(points);
        _incidentRunner.ServerResolve();
    }

    // Sends points and stars side by side: the points are the sum of the mini-games, the stars
    // come from the runner, so SetEncounterResults has to come first.
    void ReportStars(std::int32_t points) const
    {
        if (auto* road = IncidentRoad::Observer(); road != nullptr && _incidentRunner.ActiveIncident() != nullptr)
            road->OnIncidentStars(_incidentRunner.ActiveIncident()->Id, points, _incidentRunner.EncounterResults());
    }

    float _updateTime = 0.0f;
    // Not owned: it points into the loaded object that the runner releases, so it is valid no
    // longer than that.
    Cinematics::Cutscene* _cutScene = nullptr;
    std::shared_ptr<Cinematics::ICinematicPlayer> m_player;
    Core::ChList _chSubscriptions;
    // True from the delayed send until the state is left.
    bool _requestSent = false;
};

namespace
{

class ServerResolveState final : public IncidentRunner::IncidentRunnerState
{
public:
    explicit ServerResolveState(IncidentRunner& runner) : IncidentRunnerState(StateId::ServerResolve, runner) {}

    // Sends the request on entry and waits. A failure needs no handling here, because the call
    // cancels the incident itself.
    void Enter() override
    {
        _incidentRunner.ResolveIncidentRpc([this](const ResolveIncidentResponseProto&) { OnResolveIncidentResponse(); },
                                           {});
    }

private:
    void OnResolveIncidentResponse()
    {
        auto* scenes = Core::Singleton<Boot::ISceneManager>::Get(); // Get: no scene manager, no scene to return to
        // With the map scene already active there is nothing to load, and the rewards follow
        // directly.
        if (scenes == nullptr || scenes->IsSceneActive(IncidentRunner::kMapScene))
        {
            Rewards();
            return;
        }
        // The map comes back before the rewards are announced, so the map screen opens over its own scene.
        scenes->Load(
            Boot::SceneLoadData(IncidentRunner::kMapScene, false,
                                [this, alive = _incidentRunner.AliveToken(), generation = _incidentRunner.Generation()]
                                {
                                    // The scene load takes time, and the incident may have ended
                                    // meanwhile; rewards announced then would belong to no running
                                    // incident.
                                    if (!alive.expired() && _incidentRunner.Generation() == generation &&
                                        _incidentRunner.CurrentStateId() == StateId::ServerResolve)
                                        Rewards();
                                }));
    }

    // The state changes before the announcement, so the listener for the collected event already
    // stands when the reward screen is told.
    void Rewards()
    {
        _incidentRunner.GiveRewards();
        _incidentRunner.AnnounceResolved();
    }
};

class GiveRewardsState final : public IncidentRunner::IncidentRunnerState
{
public:
    explicit GiveRewardsState(IncidentRunner& runner) : IncidentRunnerState(StateId::GiveRewards, runner) {}

    // Does nothing but wait: the incident ends when the collected event comes in, and not by a
    // timer.
    void Enter() override
    {
        _incidentRewardsCollectedChannel = Core::StaticCh<UI::Framework::EvtRewardsCollected>::Subscribe(
            [this](const UI::Framework::EvtRewardsCollected&)
            {
                // Frees the assets before the incident completes. Idle's entry calls this again
                // and finds nothing left to free.
                _incidentRunner.ReleaseLoaded();
                _incidentRunner.Complete();
                return Core::ChListenerResult::RemoveListener;
            });
    }

    // Matters when the state is left without a collection, as when the runner is destroyed.
    void Exit() override { _incidentRewardsCollectedChannel.Dispose(); }

    void DrawDebugGui() override
    {
        const auto& results = _incidentRunner.ResolveResults();
        if (!results)
            return;
        Label(0.0f, Core::Format("Incident Complete!\nResult: {0}", Protocol::EnumNameOrNumber(results->SuccessLevel)));
        Gap();
        Label(0.0f, "Rewards received: ");
        for (const auto& box : results->Rewards)
        {
            Label(IncidentRunner::INDENT_SPACE,
                  Core::Format("{0} - {1}", Protocol::EnumNameOrNumber(box.SuccessLevel), box.RefRbRewardBox));
            // A box can come back empty; it still gets its line, so the number of boxes can be
            // read from the view.
            if (box.Reward.empty())
                Label(2 * IncidentRunner::INDENT_SPACE, "No items in box");
            for (const auto& awarded : box.Reward)
                Label(2 * IncidentRunner::INDENT_SPACE, AwardedText(awarded));
        }
        Gap();
        // The button doesn't end the incident itself. It asks the popup manager to finish, and
        // this state goes on waiting for the collected event.
        if (auto* gui = Gui(); gui != nullptr && gui->Button("CLAIM"))
            if (auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get()) // Get: nothing to finish
                popups->FinishRewardSequence();
    }

private:
    // One line for an award: a vault item of quantity 5 reads "5 x " and its id, progressives and
    // entitlements show their id.
    static std::string AwardedText(const Protos::Rpc::AwardedItemProto& awarded)
    {
        using Kind = Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase;
        if (!awarded.Item)
            return "(empty)";
        const auto& item = *awarded.Item;
        switch (item.TypeCase())
        {
        case Kind::PlayerVaultItem:
            return Core::Format("{0} x {1}", item.PlayerVaultItem().Quantity, item.PlayerVaultItem().RefViId);
        case Kind::PlayerProgressive:
            return Core::Format("Progressive: {0}", item.PlayerProgressive().Id);
        case Kind::PlayerEntitlement:
            return Core::Format("Entitlement: {0}", item.PlayerEntitlement().RefEnEntitlementId);
        // Other kinds show the name or number of their case, so a kind without a format of its own
        // still prints something.
        default:
            return std::string(Protocol::EnumNameOrNumber(item.TypeCase()));
        }
    }

    Core::ChList _incidentRewardsCollectedChannel;
};

} // namespace

// --- The runner

IncidentRunner::IncidentRunner(Activities::IIncidentManager& manager, const Core::LogGroup& logGroup)
    : m_manager(manager), _stateMachine(&logGroup, Core::StackPolicy::EachStateOnce)
{
    _stateMachine.AddState(std::make_unique<IdleState>(*this));
    _stateMachine.AddState(std::make_unique<OverviewState>(*this, false));
    // The same class a second time, registered under QuickCollectOverview.
    _stateMachine.AddState(std::make_unique<OverviewState>(*this, true));
    _stateMachine.AddState(std::make_unique<PrepareIncidentState>(*this));
    _stateMachine.AddState(std::make_unique<AnimateResultsState>(*this));
    _stateMachine.AddState(std::make_unique<ServerResolveState>(*this));
    _stateMachine.AddState(std::make_unique<GiveRewardsState>(*this));
    _stateMachine.AddState(std::make_unique<CancelState>(*this));
    // Runs for each state entered, including those passed through such as Cancelled, so the log
    // and the observer see the whole path.
    m_stateEntered = _stateMachine.OnStateEntered.Subscribe(
        [](const StateId& id)
        {
            Log().Trace("incident state {0}", ToString(id));
            if (auto* road = IncidentRoad::Observer())
                road->OnIncidentState(ToString(id));
        });
    // Lasts as long as the runner, not just for one incident; RunWhenLoaded ignores it outside
    // loading.
    _encounterMapTransitionFinish = Core::StaticCh<Map::EvtEncounterFinishMapTransition>::Subscribe(
        [this](const Map::EvtEncounterFinishMapTransition& evt) { OnEncounterMapTransitionFinished(evt); });
}

IncidentRunner::~IncidentRunner()
{
    *m_alive = false;
    // Events and updates are cut first, so neither can reach a state that is being taken down.
    _encounterMapTransitionFinish.Dispose();
    m_update.Reset();
    // The state's Exit needs the runner's members, so it is called here while they all still
    // exist.
    if (auto* current = CurrentState())
        current->Exit();
    _stateMachine.ClearState();
    // Comes after the state's exit: a cutscene player has to be disposed before the object it
    // plays is released.
    ReleaseLoaded();
    if (m_context != nullptr)
        m_context->Dispose();
}

// Points into the runner's own copy. Complete, Cancel and Reset clear that copy, so the pointer
// must not be kept across a call that can end the incident.
const Protos::IncidentSpawnProto* IncidentRunner::ActiveIncident() const
{
    return m_active ? &*m_active : nullptr;
}

// Returns false when another incident runs or the template can't be found, and changes nothing
// then. True means the incident was started; the overview may have cancelled it already by the
// time this returns.
bool IncidentRunner::Start(const Protos::IncidentSpawnProto& incidentSpawnProto)
{
    if (m_active)
    {
        Log().Warning("The incident {0} runs; the incident {1} is not started", m_active->Id, incidentSpawnProto.Id);
        return false;
    }
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: no templates, no incident can start
    if (gmt == nullptr)
    {
        Log().Error("No templates: the incident {0} cannot start", incidentSpawnProto.Id);
        return false;
    }
    const auto data = gmt->Find<Protos::Gmt::IncidentDataProto>(incidentSpawnProto.RefIncIncidentDataProto);
    // Two ways to fail: the lookup itself reports an error, or it succeeds and yields a null
    // entry. The log tells them apart.
    if (!data || *data == nullptr)
    {
        if (!data)
            Log().Error("{0}", data.Error().Message);
        else
            Log().Error("No {0} entry named '{1}' found", "IncidentDataProto",
                        incidentSpawnProto.RefIncIncidentDataProto);
        return false;
    }
    // Raised before anything else changes. A load asked for under generation 4 that finishes after
    // this has made it 5 no longer matches and is dropped.
    ++m_generation;
    m_encounterResults = _defaultStars;
    m_resolveResults.reset();
    // The frame update exists just while an incident runs; Complete, Cancel and Reset take it away
    // again.
    m_update = Core::ScopedUpdate(Core::UpdateFunc::Of<&IncidentRunner::DoUpdate>(*this));
    // Has to come before the state change, because the overview reads the active incident on entry
    // and does nothing without one.
    m_active = incidentSpawnProto;
    SetState((*data)->IsQuickCollect ? StateId::QuickCollectOverview : StateId::IncidentOverview);
    return true;
}

// Asks to be called again in all cases; the updates stop by resetting m_update, not through this
// result.
Core::RepeatCall IncidentRunner::DoUpdate(float deltaTime)
{
    _stateMachine.Update(deltaTime);
    return Core::RepeatCall::Again;
}

IncidentRunner::IncidentRunnerState* IncidentRunner::CurrentState() const
{
    // The cast holds because the constructor registers nothing but IncidentRunnerState types. Null
    // stays null.
    return static_cast<IncidentRunnerState*>(_stateMachine.CurrentState());
}

// Before the first incident the machine has no state at all; that reads as Idle.
StateId IncidentRunner::CurrentStateId() const
{
    return _stateMachine.CurrentState() != nullptr ? _stateMachine.CurrentStateId() : StateId::Idle;
}

void IncidentRunner::SetState(StateId id)
{
    _stateMachine.SetState(id);
}

// The arguments are stored first: the entry of PrepareIncident reads the hero's id for its loads.
void IncidentRunner::Resolve(ResolveIncidentArgs args)
{
    m_resolveArgs = std::move(args);
    SetState(StateId::PrepareIncident);
}

// Does nothing outside loading and isn't remembered: a call that comes during the overview has no
// later effect. The state check is also what makes the cast valid.
void IncidentRunner::RunWhenLoaded()
{
    if (CurrentStateId() == StateId::PrepareIncident)
        static_cast<PrepareIncidentState*>(CurrentState())->DoAnimate();
}

void IncidentRunner::AnimateResults()
{
    SetState(StateId::AnimateResults);
}

void IncidentRunner::ServerResolve()
{
    SetState(StateId::ServerResolve);
}

void IncidentRunner::GiveRewards()
{
    SetState(StateId::GiveRewards);
}

// The incident is cleared before the state changes, so a server reply still under way finds none
// active and is dropped.
void IncidentRunner::Complete()
{
    m_update.Reset();
    m_active.reset();
    SetState(StateId::Idle);
}

// Like Complete, but by way of Cancelled, so the log and the observer can tell a cancel from a
// normal end.
void IncidentRunner::Cancel()
{
    m_update.Reset();
    m_active.reset();
    SetState(StateId::Cancelled);
}

// Puts the runner back to its state before Start. The generation is left as it is: set back, it
// could match the number held by an old callback.
void IncidentRunner::Reset()
{
    m_update.Reset();
    m_active.reset();
    m_resolveArgs = {};
    m_resolveResults.reset();
    ReleaseLoaded();
    if (m_context != nullptr)
    {
        m_context->Dispose();
        m_context.reset();
    }
    m_encounterResults = _defaultStars;
}

// Can be called repeatedly: the list, the pointer and the handles are emptied on the way, so a
// second call finds nothing.
void IncidentRunner::ReleaseLoaded()
{
    if (m_assetList != nullptr)
        m_assetList->Unload();
    m_assetList.reset();
    // The cutscene is a component of one of the loaded objects, so the pointer is cleared before
    // that object's handle is released.
    m_visuals = nullptr;
    for (auto& load : std::exchange(m_assetsToRelease, {}))
        if (load.IsValid())
            load.Release();
}

// From here on the handle is the runner's to release, whatever becomes of the load.
void IncidentRunner::AddAddressableLoaded(ObjectLoad load)
{
    m_assetsToRelease.push_back(std::move(load));
}

void IncidentRunner::IncidentContextSetup(std::shared_ptr<IncidentCutsceneInstanceContext> context)
{
    // Disposes the context that is being replaced. The comparison keeps a second call with the
    // same context from disposing the one still in use.
    if (m_context != nullptr && m_context != context)
        m_context->Dispose();
    m_context = std::move(context);
}

void IncidentRunner::SetAssetList(std::shared_ptr<Boot::Content::IAssetList> list)
{
    // Same rule as for the context: a replaced list is unloaded, the same list given again is
    // kept.
    if (m_assetList != nullptr && m_assetList != list)
        m_assetList->Unload();
    m_assetList = std::move(list);
}

// True just during PrepareIncident. Once playback has begun it is false again, although the assets
// are still loaded.
bool IncidentRunner::IsIncidentLoaded() const
{
    return CurrentStateId() == StateId::PrepareIncident && static_cast<PrepareIncidentState*>(CurrentState())->Loaded();
}

void IncidentRunner::DrawDebugGui()
{
    if (m_active && _stateMachine.CurrentState() != nullptr)
        CurrentState()->DrawDebugGui();
}

void IncidentRunner::OnEncounterMapTransitionFinished(const Map::EvtEncounterFinishMapTransition& evt)
{
    // The transition event serves other encounter types as well; those, and events without data,
    // must not start the incident.
    if (evt.EncounterTransitionData == nullptr || evt.EncounterTransitionData->TargetEncounterType() !=
                                                      Protos::Gmt::EncounterProto::TypeOneofCase::RefIncIncident)
        return;
    RunWhenLoaded();
}

// Sends the outcome to the server and stores the reply. On success onSuccess runs with the reply;
// on a missing client, a refused send, a transport error or an error status the failure is logged
// and reported, the incident is cancelled and onError runs. A reply for an incident that has ended
// runs neither callback.
void IncidentRunner::ResolveIncidentRpc(ResolveSuccess onSuccess, std::function<void()> onError)
{
    // Without an active incident nothing is sent, and neither callback is called.
    if (!m_active)
        return;
    ResolveIncidentRequestProto request;
    request.RefCiSelectedCharacter = m_resolveArgs.IncidentCharacterID;
    request.SpawnProto = *m_active;
    for (const auto& used : m_resolveArgs.Consumables)
    {
        auto& spend = request.ConsumablesToSpend.emplace_back();
        spend.RefViItemId = used.VaultItemId;
        spend.AmountToSpend = used.Count;
    }
    request.EncounterResult = m_encounterResults;

    // Copies, because the report may be made after m_active and the arguments have been cleared.
    const std::string incident = m_active->Id;
    const std::string hero = m_resolveArgs.IncidentCharacterID;
    const std::int32_t stars = m_encounterResults;
    const auto report =
        [incident, hero, stars](std::string_view status, const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards)
    {
        if (auto* road = IncidentRoad::Observer())
            road->OnIncidentResolved(incident, hero, stars, status, rewards);
    };
    const auto current = [this, alive = AliveToken(), generation = m_generation]
    {
        // The generation alone wouldn't do: it stays the same after a cancel until the next Start,
        // so the active incident is tested too.
        return !alive.expired() && m_generation == generation && m_active.has_value();
    };
    const auto fail = [this, onError]
    {
        // Cancelled first, so onError already sees the runner without its incident.
        Cancel();
        if (onError)
            onError();
    };

    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: none in a boot without the game's client
    if (rpc == nullptr)
    {
        Log().Error("Incident resolve failed for {0}: no game RPC client", incident);
        // Reported before fail, so the observer hears the failure ahead of the state changes that
        // the cancel brings.
        report("FAILED", {});
        fail();
        return;
    }
    Log().Trace("Requesting incident resolve for {0}", incident);
    const auto sent = rpc->Send<ResolveIncidentResponseProto>(
        request,
        [this, current, fail, report, incident, onSuccess = std::move(onSuccess)](const auto& reply)
        {
            if (!current())
                return;
            if (reply.ErrorStatus != Protos::StatusCode::SUCCESS)
            {
                // Nothing was granted: the incident backs out as on a transport failure, instead of waiting for
                // rewards nobody announced.
                Log().Error("Incident resolve failed for {0} with code {1}", incident,
                            Protocol::EnumNameOrNumber(reply.ErrorStatus));
                report(Protocol::EnumNameOrNumber(reply.ErrorStatus), {});
                fail();
                return;
            }
            // Stored before onSuccess, which leads to GiveRewards and AnnounceResolved; both the
            // debug view and the announcement read the results from here.
            m_resolveResults = reply;
            report("SUCCESS", reply.Rewards);
            if (onSuccess)
                onSuccess(reply);
        },
        [current, fail, report, incident](const Platform::Network::RpcException& error)
        {
            if (!current())
                return;
            Log().Error("Incident resolve failed for {0}: {1}", incident, error.what());
            report("FAILED", {});
            fail();
        });
    // The request didn't go out, so the failure is handled in this call and the caller's state may
    // already be left when it returns.
    if (!sent)
    {
        Log().Error("Incident resolve failed for {0}: {1}", incident, sent.Error().Message);
        report("FAILED", {});
        fail();
    }
}

// Packs the stored reply into the event that opens the rewards. It has to run between the reply's
// arrival and Complete; without either the incident or the results it sends nothing.
void IncidentRunner::AnnounceResolved() const
{
    if (!m_active || !m_resolveResults)
        return;
    auto reward = std::make_shared<UI::Framework::EncounterRewardResponseWrapper>();
    reward->DisplayType = UI::Framework::RewardDisplayType::SIMPLE;
    reward->Success = m_resolveResults->SuccessLevel;
    reward->Rewards = m_resolveResults->Rewards;
    // Names the origin of the rewards by the spawn's id and its reward table, both taken from the
    // active incident.
    Protos::Common::SpawnEncounterSource spawn;
    spawn.SpawnId = m_active->Id;
    spawn.RewardTable = m_active->RefRtRewards;
    Protos::Common::EncounterSource source;
    source.SetSpawn(std::move(spawn));
    Combat::Presentation::EvtEncounterResolved resolved;
    resolved.EncounterType = Protos::Gmt::EncounterProto::TypeOneofCase::RefIncIncident;
    resolved.EncounterReward = std::move(reward);
    resolved.EncounterSource = std::move(source);
    Core::StaticCh<Combat::Presentation::EvtEncounterResolved>::Send(resolved);
}

} // namespace Ruvadi::Activities::Incident

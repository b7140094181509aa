#pragma once
// The state machine that carries one incident from its selection to the collected rewards: the overview (the
// player picks a hero and consumables), the loading that the map's transition starts (the cutscene object, the
// preload list, the role models and the incident's cutscene context), the cutscene in "Env_City_Streets" with its
// mini-games, the resolve request RESOLVE_INCIDENT (50) with hero, consumables and stars, and the wait for the end
// of the reward sequence, after which everything loaded for the incident is released. One incident at a time: a
// start while one runs is refused. Every incident starts with the default 3 stars, a reply that is not a success
// backs out as a transport failure does, and a cancel releases what was loaded. Owned by the incident manager;
// main thread only (loads, replies and channel events arrive there).
//
//     IncidentRunner runner(manager, log);
//     runner.Start(spawn);            // -> IncidentOverview, EvtIncidentSelected
//     ...                             // EvtIncidentStart -> PrepareIncident -> ... -> GiveRewards -> Idle

#include "activities/api/IncidentTransitionData.h"
#include "activities/incident/IIncidentRunner.h"
#include "activities/incident/ResolveIncidentArgs.h"
#include "core/ChList.h"
#include "core/RepeatCall.h"
#include "core/ScopedUpdate.h"
#include "core/StateMachine.h"
#include "engine/AsyncOperationHandle.h"
#include "protocol/gamerpc/IncidentSystemRpc.msg.h"
#include "protocol/inventory/MapObjectEntity.msg.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Activities
{
class IIncidentManager;
}

namespace Ruvadi::Boot::Content
{
class IAssetList;
}

namespace Ruvadi::Cinematics
{
class Cutscene;
}

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Map
{
struct EvtEncounterFinishMapTransition;
}

namespace Ruvadi::Activities::Incident
{

class IncidentCutsceneInstanceContext;

class IncidentRunner final : public IIncidentRunner
{
public:
    enum class StateId
    {
        Idle = 0,
        IncidentOverview = 1,
        QuickCollectOverview = 2,
        PrepareIncident = 3,
        AnimateResults = 4,
        ServerResolve = 5,
        GiveRewards = 6,
        Cancelled = 7,
    };

    static constexpr std::int32_t _defaultStars = 3;
    static constexpr float INDENT_SPACE = 15.0f;
    static constexpr float VERTICAL_SPACE = 20.0f;
    static constexpr const char* ENTITY_PREFIX = "ent_";
    static constexpr const char* DEFAULT_SCENE_ADDRESSABLE_LABEL = "Env_City_Streets";
    // The scene the game returns to after an incident (the map screen's scene).
    static constexpr const char* kMapScene = "map";
    // Seconds in AnimateResults before an incident without a cutscene sends its resolve.
    static constexpr float DELAY_TIME = 0.5f;

    // "incident_manager.runner", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    using ObjectLoad = Engine::AsyncOperationHandle<Engine::GameObject>;
    using ResolveSuccess = std::function<void(const Protos::Rpc::ResolveIncidentResponseProto&)>;

    // manager owns the runner and outlives it; logGroup is the state machine's.
    IncidentRunner(Activities::IIncidentManager& manager, const Core::LogGroup& logGroup);
    IncidentRunner(const IncidentRunner&) = delete;
    IncidentRunner& operator=(const IncidentRunner&) = delete;
    ~IncidentRunner() override;

    // --- IIncidentRunner
    [[nodiscard]] const Protos::IncidentSpawnProto* ActiveIncident() const override;
    bool Start(const Protos::IncidentSpawnProto& incidentSpawnProto) override;
    void DrawDebugGui() override;
    [[nodiscard]] bool IsIncidentLoaded() const override;

    // --- The road of the states
    // ResolveArgs := args, then PrepareIncident.
    void Resolve(ResolveIncidentArgs args);
    // While loading: play as soon as everything has arrived (the map's transition has finished, or the start asked
    // not to wait for it).
    void RunWhenLoaded();
    void AnimateResults();
    void ServerResolve();
    void GiveRewards();
    // Ends the per-frame callback and the incident; Idle.
    void Complete();
    // Ends the per-frame callback and the incident; Cancelled (which completes at once).
    void Cancel();
    // Ends the per-frame callback and forgets the incident: releases what was loaded for it, drops the preload
    // list and the cutscene context, and restores the default stars.
    void Reset();

    void AddAddressableLoaded(ObjectLoad load);
    void IncidentVisualsLoaded(Cinematics::Cutscene* cutscene) { m_visuals = cutscene; }
    void IncidentContextSetup(std::shared_ptr<IncidentCutsceneInstanceContext> context);
    void SetAssetList(std::shared_ptr<Boot::Content::IAssetList> list);

    // Sends RESOLVE_INCIDENT for the active incident with ResolveArgs and EncounterResults. A reply that is a
    // success is kept as ResolveResults and reaches onSuccess; a reply that is not, a transport failure and a
    // request that cannot be sent cancel the incident, then run onError (when given). A reply for an incident that
    // has ended meanwhile is dropped.
    void ResolveIncidentRpc(ResolveSuccess onSuccess, std::function<void()> onError);
    // Announces the resolved incident (EvtEncounterResolved of kind RefIncIncident with the reply's rewards and a
    // spawn source naming the incident spawn, so the map shows the rewards as for any spawn).
    void AnnounceResolved() const;

    [[nodiscard]] StateId CurrentStateId() const;
    [[nodiscard]] bool IsRunning() const { return m_active.has_value(); }
    [[nodiscard]] std::int32_t EncounterResults() const { return m_encounterResults; }
    void SetEncounterResults(std::int32_t stars) { m_encounterResults = stars; }
    [[nodiscard]] const ResolveIncidentArgs& ResolveArgs() const { return m_resolveArgs; }
    [[nodiscard]] const std::optional<Protos::Rpc::ResolveIncidentResponseProto>& ResolveResults() const
    {
        return m_resolveResults;
    }
    [[nodiscard]] const std::shared_ptr<IncidentCutsceneInstanceContext>& IncidentInstanceContext() const
    {
        return m_context;
    }
    [[nodiscard]] Cinematics::Cutscene* IncidentVisualsAsset() const { return m_visuals; }
    [[nodiscard]] std::size_t AssetsToReleaseCount() const { return m_assetsToRelease.size(); }
    [[nodiscard]] const std::shared_ptr<Boot::Content::IAssetList>& AssetList() const { return m_assetList; }
    [[nodiscard]] Activities::IIncidentManager& Manager() const { return m_manager; }
    // Counts the incidents started; a load or reply that comes back with an older count belongs to an ended
    // incident.
    [[nodiscard]] std::uint64_t Generation() const { return m_generation; }
    [[nodiscard]] std::weak_ptr<bool> AliveToken() const { return m_alive; }

    // Releases every object in AssetsToRelease and unloads the preload list (the end of the rewards and Reset).
    void ReleaseLoaded();

    class IncidentRunnerState;

private:
    Core::RepeatCall DoUpdate(float deltaTime);
    void OnEncounterMapTransitionFinished(const Map::EvtEncounterFinishMapTransition& evt);
    void SetState(StateId id);
    [[nodiscard]] IncidentRunnerState* CurrentState() const;

    Activities::IIncidentManager& m_manager;
    Core::StateMachine<StateId> _stateMachine;
    Core::StateChangedEvent<StateId>::Subscription m_stateEntered;
    Core::ChList _encounterMapTransitionFinish;
    Core::ScopedUpdate m_update;
    std::optional<Protos::IncidentSpawnProto> m_active;
    std::shared_ptr<IncidentCutsceneInstanceContext> m_context;
    ResolveIncidentArgs m_resolveArgs;
    std::optional<Protos::Rpc::ResolveIncidentResponseProto> m_resolveResults;
    Cinematics::Cutscene* m_visuals = nullptr; // on an object of m_assetsToRelease
    std::int32_t m_encounterResults = _defaultStars;
    std::vector<ObjectLoad> m_assetsToRelease;
    std::shared_ptr<Boot::Content::IAssetList> m_assetList;
    std::uint64_t m_generation = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The state's name ("PrepareIncident"), for log and road lines.
[[nodiscard]] std::string_view ToString(IncidentRunner::StateId id);

} // namespace Ruvadi::Activities::Incident

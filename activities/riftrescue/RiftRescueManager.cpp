/*
 * Carries a rift rescue from its start event to its end through channel events and holds the state
 * that other code reads meanwhile. Startup creates the runner and subscribes; a spawn or campaign
 * selection then enters StartRun, which builds the shot list, initialises the runner, resolves the
 * gameplay and only then sends the loading event. PrepareAssetMap must run before PreparePool,
 * which makes its pools from that map, and CleanUpPoolAndAssetMap undoes both. Init values and the
 * asset list sit in the runner, so their getters answer null without one. Dispose returns the
 * manager to its unstarted state, after which Startup can run again.
 */
#include "activities/riftrescue/RiftRescueManager.h"

#include "activities/api/EncounterActivityEvents.h"
#include "activities/api/RiftRescueEvents.h"
#include "activities/api/RiftRescueMapTransitionData.h"
#include "activities/riftrescue/RiftRescueConstants.h"
#include "activities/riftrescue/RiftRescueGameplayValues.h"
#include "activities/riftrescue/RiftRescueRunner.h"
#include "boot/content/IAssetList.h"
#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "cinematics/CinematicHelper.h"
#include "cinematics/CinematicInterruption.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/ICinematic.h"
#include "combat/presentation/encounters/EncounterHelper.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "engine/GameObject.h"
#include "map/api/EncounterTransitionEvents.h"
#include "protocol/heroes/RiftRescueGameplay.msg.h"
#include "protocol/inventory/RiftRescueShotItem.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/rules/EvtOnAllInterruptionsResolved.h"
#include "state/rules/EvtOnInterruptionBegin.h"
#include "state/rules/IInterruptManager.h"
#include "state/rules/ITriggerManager.h"
#include "state/rules/RiftRescueShotHelper.h"

#include <algorithm>

namespace Ruvadi::Activities::RiftRescue
{

namespace
{

using Protos::Common::TriggerProto;
using ShotTier = Gmt::RiftRescueShotConfigProto::Types::ShotTier;
using TriggerCase = TriggerProto::TriggerTypeOneofCase;

// Builds the shot that needs no configuration or inventory: it costs no charge, so a run has
// something to fire even when the player owns nothing.
ShotTier MakeDefaultShot()
{
    ShotTier shot;
    shot.Address = std::string(RiftRescueConstants::DefaultShotAddress);
    shot.ChargeCost = 0;
    shot.PoolSize = RiftRescueConstants::DefaultPoolSize;
    shot.Emitter.Mutable().VollyCount = 1;
    shot.Emitter.Mutable().Speed = 12.0f;
    // Called only for its effect on the emitter; the returned reference is dropped.
    shot.Emitter.Mutable().MutableStraightEmitter();
    return shot;
}

// An event may carry no trigger at all, so presence is tested before the case is read.
bool IsRiftRescueTrigger(const std::optional<TriggerProto>& trigger)
{
    return trigger.has_value() && trigger->TriggerTypeCase() == TriggerCase::RiftRescueTrigger;
}

Boot::Services::PoolObject* PoolObjectOf(Engine::Object* asset)
{
    // A dynamic_cast of null gives null, so a missing asset and one that is not a game object both
    // end as "no pool object".
    auto* object = dynamic_cast<Engine::GameObject*>(asset);
    return object != nullptr ? object->GetComponent<Boot::Services::PoolObject>() : nullptr;
}

} // namespace

const Core::LogGroup& RiftRescueManager::Log()
{
    // The group is created on the first call and the same reference is handed out afterwards.
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.riftrescue", Core::LogLevel::Error);
    return s_log;
}

// Touches the log group so that it exists from construction on, not from the first message.
RiftRescueManager::RiftRescueManager() : _defaultShot(MakeDefaultShot())
{
    (void)Log();
}

// Delegates to the plain constructor first, so the members are complete before the system helper
// receives a reference to this object.
RiftRescueManager::RiftRescueManager(RegisterAsSystem) : RiftRescueManager()
{
    Core::SystemHelper::Register(*this, kSystemName);
    for (const std::string_view dependency : kDependencies)
        Core::SystemHelper::AddDependency(*this, dependency);
}

RiftRescueManager::~RiftRescueManager()
{
    // Covers a manager destroyed without a shutdown. After a normal shutdown this second pass
    // finds null pointers, empty containers and a cleared trigger flag.
    Dispose();
}

void RiftRescueManager::Create()
{
    // The tag picks the registering constructor; the default one would install a manager that the
    // system helper has not been told about.
    Core::Singleton<IRiftRescueManager>::Set(std::make_shared<RiftRescueManager>(RegisterAsSystem{}));
}

// --- IRiftRescueManager

const Activities::RiftRescueInitValues* RiftRescueManager::GetInitValues() const
{
    return _riftRescueRunner != nullptr ? _riftRescueRunner->RiftRescueInit() : nullptr;
}

const RiftRescueGameplayValues* RiftRescueManager::GetGameplayValues() const
{
    // Borrowed pointer: it dies when the run is forgotten, when the next run replaces the values,
    // or on Dispose.
    return _gameplayValues.get();
}

Boot::Content::IAssetList* RiftRescueManager::AssetList() const
{
    return _riftRescueRunner != nullptr ? _riftRescueRunner->AssetList.get() : nullptr;
}

bool RiftRescueManager::IsRunning() const
{
    return _riftRescueRunner != nullptr && _riftRescueRunner->IsRunning();
}

// Fills the map in config order from the runner's loaded assets; does nothing without a runner or
// an environment config.
void RiftRescueManager::PrepareAssetMap()
{
    const auto* env = _riftRescueRunner != nullptr ? _riftRescueRunner->GetEnvConfig() : nullptr;
    if (env == nullptr)
        return;
    auto* list = AssetList();
    for (const auto& entry : env->AssetMap)
    {
        // An asset that cannot be found is still entered, as null, so PreparePool can report its
        // id.
        Engine::Object* asset = list != nullptr ? list->GetObject(std::string_view(entry.AssetAddress)) : nullptr;
        const bool known = std::ranges::any_of(_assetMap, [&](const auto& held) { return held.first == entry.Id; });
        if (known)
        {
            // Stops at the first repeated id and keeps what was added before it: ids a, b, a, c
            // leave a and b in the map. Calling this twice without a clean-up stops at the first
            // entry.
            Log().Error("Duplicate key in rift rescue asset map. This means Asset map was not priorly unloaded "
                        "properly.Check for ID duplicates in config GMTs.");
            return;
        }
        _assetMap.emplace_back(entry.Id, asset);
    }
}

void RiftRescueManager::PreparePool()
{
    auto* pools = Core::Singleton<Boot::Services::IPoolingManager>::Get(); // none: no pools, the assets stand
    for (const auto& [id, asset] : _assetMap)
    {
        if (asset == nullptr)
        {
            Log().Error("The value for the {0} key in the rift rescue asset map is null.", id);
            continue;
        }
        // Only game objects carrying a PoolObject get a pool; other assets stay in the map and are
        // still found by id.
        if (auto* pooled = PoolObjectOf(asset); pooled != nullptr && pools != nullptr)
            pools->CreatePoolType(*pooled, _poolAmount);
    }
}

void RiftRescueManager::CleanUpPoolAndAssetMap()
{
    Log().Trace("Clean up asset pools.");
    auto* pools = Core::Singleton<Boot::Services::IPoolingManager>::Get(); // gone first: its pools went with it
    for (const auto& [id, asset] : _assetMap)
    {
        Log().Trace("Clean up asset: {0}", id);
        // Mirrors the test in PreparePool, so entries that never got a pool, null ones included,
        // are passed over.
        if (auto* pooled = PoolObjectOf(asset); pooled != nullptr && pools != nullptr)
            pools->DeletePoolType(*pooled);
    }
    _assetMap.clear();
}

Engine::Object* RiftRescueManager::GetEnvironmentAsset(std::string_view id) const
{
    // Null means either an unknown id or an id whose asset was missing when the map was filled;
    // callers cannot tell the two apart.
    const auto found = std::ranges::find_if(_assetMap, [id](const auto& held) { return held.first == id; });
    return found != _assetMap.end() ? found->second : nullptr;
}

// --- The system

Core::RepeatCall RiftRescueManager::Startup(float /*deltaTime*/)
{
    // A repeated call must not replace the runner or subscribe twice. Dispose clears the flag,
    // which makes a restart possible.
    if (m_started)
        return Core::RepeatCall::Done;
    m_started = true;
    _riftRescueRunner = std::make_unique<RiftRescueRunner>(Log());

    _channelSubs.Dispose();
    _channelSubs = Core::StaticCh<Map::EvtEncounterMapTransitionPreloadEvent>::Subscribe(
        [this](const Map::EvtEncounterMapTransitionPreloadEvent& evt)
        {
            // The preload event serves other encounters too, so both the data's type and its
            // target encounter must match before loading is requested.
            const auto* data = dynamic_cast<const Activities::RiftRescueMapTransitionData*>(evt.TransitionData.get());
            if (data == nullptr ||
                data->TargetEncounterType() != Protos::Gmt::EncounterProto::TypeOneofCase::RefRrRiftRescue)
                return;
            const auto* values = GetInitValues();
            if (values == nullptr)
                return; // no run to load: the Initialize state is not listening either
            // This path brings the consumables chosen for the transition and leaves the run
            // waiting after loading, unlike a campaign start in StartRun.
            Core::StaticCh<Activities::EvtRiftRescueExecuteLoading>::Send(
                {.InitValues = *values, .Consumables = data->UsedConsumables, .RunWhenLoadingIsDone = false});
        });
    // Only the pointer is kept, so readers go through GetActiveRiftRescueScene, which filters out
    // a destroyed scene.
    _channelSubs.Move(
        Core::StaticCh<RiftRescueScene*>::Subscribe([this](RiftRescueScene* scene) { _riftRescueScene = scene; }));
    _channelSubs.Move(Core::StaticCh<Activities::EvtRiftRescueGameplayComplete>::Subscribe(
        [this](const Activities::EvtRiftRescueGameplayComplete&) { ForgetRun(); }));
    _channelSubs.Move(Core::StaticCh<Activities::EvtRiftRescueSpawnSelected>::Subscribe(
        [this](const Activities::EvtRiftRescueSpawnSelected& evt) { StartRun(evt.InitValues); }));
    _channelSubs.Move(Core::StaticCh<Activities::EvtRiftRescueCampaignSelected>::Subscribe(
        [this](const Activities::EvtRiftRescueCampaignSelected& evt) { StartRun(evt.InitValues); }));
    // Interruptions are filtered by their trigger and touch only the shots. The cinematic handlers
    // below have no filter: they react to every cinematic, and do nothing when no scene is active.
    _channelSubs.Move(Core::StaticCh<State::Rules::EvtOnInterruptionBegin>::Subscribe(
        [this](const State::Rules::EvtOnInterruptionBegin& evt)
        {
            if (IsRiftRescueTrigger(evt.Trigger))
                SetShotsAvailable(false);
        }));
    _channelSubs.Move(Core::StaticCh<State::Rules::EvtOnAllInterruptionsResolved>::Subscribe(
        [this](const State::Rules::EvtOnAllInterruptionsResolved& evt)
        {
            if (IsRiftRescueTrigger(evt.Trigger))
                SetShotsAvailable(true);
        }));
    _channelSubs.Move(Core::StaticCh<Cinematics::EvtOnCinematicStart>::Subscribe(
        [this](const Cinematics::EvtOnCinematicStart&) { SetVisualsShown(false); }));
    _channelSubs.Move(Core::StaticCh<Cinematics::EvtOnCinematicEnd>::Subscribe(
        [this](const Cinematics::EvtOnCinematicEnd&) { SetVisualsShown(true); }));

    if (auto* triggers = Core::Singleton<State::Rules::ITriggerManager>::Get()) // none: no trigger plays a cinematic
    {
        triggers->RegisterTriggerAction(TriggerCase::RiftRescueTrigger, *this);
        // Remembers that a registration was made, so UnregisterTriggers acts only when there is
        // one to undo.
        m_registeredTriggers = true;
    }
    return Core::RepeatCall::Done;
}

void RiftRescueManager::AfterStartup()
{
    m_isReady = true;
}

// Cuts off events and triggers ahead of Shutdown, so no new run can start from a channel while the
// system waits to be torn down.
void RiftRescueManager::BeforeShutdown()
{
    m_isReady = false;
    _channelSubs.Dispose();
    UnregisterTriggers();
}

Core::RepeatCall RiftRescueManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void RiftRescueManager::Dispose()
{
    // The handlers capture this object, so they go before the state they use.
    _channelSubs.Dispose();
    if (_riftRescueRunner != nullptr && _riftRescueRunner->AssetList)
        _riftRescueRunner->AssetList->Unload();
    CleanUpPoolAndAssetMap();
    _riftRescueRunner.reset();
    _gameplay = nullptr;
    _gameplayValues.reset();
    _riftRescueScene = nullptr;
    _shotList.clear();
    UnregisterTriggers();
    m_isReady = false;
    m_started = false;
}

void RiftRescueManager::UnregisterTriggers()
{
    if (!m_registeredTriggers)
        return;
    // Cleared before the call, so BeforeShutdown followed by Dispose unregisters once.
    m_registeredTriggers = false;
    if (auto* triggers = Core::Singleton<State::Rules::ITriggerManager>::Get()) // gone first: nothing to undo
        triggers->UnregisterTriggerAction(*this);
}

// --- A run

void RiftRescueManager::StartRun(const Activities::RiftRescueInitValues& values)
{
    if (_riftRescueRunner == nullptr)
        return;
    if (_riftRescueRunner->CurrentState() != RunnerState::Idle)
    {
        // The runner holds one run; a second start would replace its values under the running scene.
        Log().Warning("Rift rescue {0} not started: rift rescue {1} is still running", values.RefRrRiftRescueDataProto,
                      GetInitValues() != nullptr ? GetInitValues()->RefRrRiftRescueDataProto : "");
        return;
    }
    RebuildShotList();
    // A refused initialisation leaves no run, so the list just built is emptied again.
    if (!_riftRescueRunner->Initialize(values))
    {
        _shotList.clear();
        return;
    }

    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // none: the map gameplay is absent too
    const Gmt::RiftRescueGameplayProto* gameplay = nullptr;
    if (gmt != nullptr && values.DataProto)
        gameplay = gmt->TryGet<Gmt::RiftRescueGameplayProto>(values.DataProto->RefRrgRiftRescueGameplay);
    // Reached when there is no template manager, no data proto, or no gameplay under the
    // referenced id.
    if (gameplay == nullptr)
    {
        Log().Warning("Rift Rescue Gameplay GMT not set, using map gameplay");
        gameplay = Combat::Presentation::EncounterHelper::GetMiniGameplayFromMap<Gmt::RiftRescueGameplayProto>(
            values.CRLevel, m_random);
    }
    // Borrowed from the templates and never deleted here; the values built from it are owned.
    _gameplay = gameplay;
    _gameplayValues = std::make_unique<RiftRescueGameplayValues>(gameplay);

    const auto* stored = GetInitValues();
    // Sends the runner's stored values when it has them, falling back to the caller's. Only a
    // campaign source asks for the run to begin as soon as loading is done.
    Core::StaticCh<Activities::EvtRiftRescueExecuteLoading>::Send(
        {.InitValues = stored != nullptr ? *stored : values,
         .Consumables = {},
         .RunWhenLoadingIsDone = values.EncounterSource.SourceTypeCase() ==
                                 Protos::Common::EncounterSource::SourceTypeOneofCase::Campaign});
}

void RiftRescueManager::RebuildShotList()
{
    // Starts afresh, so shots from an earlier run cannot linger. The built-in shot is entry 0, and
    // the player's shots follow in the order the helper gives them.
    _shotList.clear();
    RiftRescueProjectileEmitterData builtIn;
    builtIn.ShotItem.RefRrscShotConfig = std::string(RiftRescueConstants::DefaultShotRef);
    builtIn.ShotItem.Tier = 1;
    builtIn.ShotTier = _defaultShot;
    _shotList.push_back(std::move(builtIn));

    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // none: the built-in shot only
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get();             // none: no configuration resolves
    if (inventory == nullptr || gmt == nullptr)
        return;
    for (const auto& item : State::Rules::RiftRescueShotHelper::GetAllPlayerShots())
    {
        if (item.RefRrscShotConfig.empty())
            continue;
        const auto* config = gmt->TryGet<Gmt::RiftRescueShotConfigProto>(item.RefRrscShotConfig);
        if (config == nullptr || config->Tiers.empty())
            continue;
        const auto count = static_cast<std::int32_t>(config->Tiers.size());
        // Tiers count from 1 and the vector from 0. With three tiers, tier 2 gives index 1, tier 5
        // is held to index 2 and tier 0 to index 0. The empty check above keeps the clamp's upper
        // bound at 1 or more.
        const auto index = static_cast<std::size_t>(std::clamp(item.Tier, 1, count) - 1);
        const auto& tier = config->Tiers[index];
        // A tier equal to a default-constructed one has nothing configured, so it is not offered.
        if (tier == ShotTier{})
            continue;
        _shotList.push_back({.ShotItem = item, .ShotTier = tier});
    }
}

// Drops what belongs to one run. The runner stays for the next one, and the asset map stays until
// CleanUpPoolAndAssetMap.
void RiftRescueManager::ForgetRun()
{
    _gameplay = nullptr;
    _gameplayValues.reset();
    _riftRescueScene = nullptr;
    _shotList.clear();
}

// --- Triggers, interruptions and cinematics

void RiftRescueManager::TriggerAction(const TriggerProto& triggerProto)
{
    if (triggerProto.TriggerTypeCase() != TriggerCase::RiftRescueTrigger)
        return;
    const auto* values = GetInitValues();
    if (values == nullptr || !values->DataProto)
        return;
    auto* list = AssetList();
    auto* interruptions = Core::Singleton<State::Rules::IInterruptManager>::Get(); // none: nothing plays
    if (list == nullptr || interruptions == nullptr)
        return;
    const auto& fired = triggerProto.RiftRescueTrigger();
    for (const auto& entry : values->DataProto->TriggerData)
    {
        const auto& awaited = entry.RiftRescueTrigger;
        // Both the type and the source must agree; an entry with the right type but another source
        // is skipped.
        if (awaited->RrTriggerType != fired.RrTriggerType || awaited->RrSourceType != fired.RrSourceType)
            continue;
        // A cutscene is an object with its cinematic component; a talking-head script is a data asset.
        Cinematics::ICinematic* cinematic = nullptr;
        // Looked up by address in the runner's asset list, not by id in the environment map.
        Engine::Object* asset = list->GetObject(std::string_view(entry.U3DRefCinematic));
        if (auto* object = dynamic_cast<Engine::GameObject*>(asset))
            cinematic = object->GetComponent<Cinematics::ICinematic>();
        else if (auto* script = dynamic_cast<Cinematics::ICinematicAsset*>(asset))
            cinematic = &script->AsCinematic();
        if (cinematic == nullptr)
        {
            Log().Warning("Rift rescue cinematic {0} is not loaded; nothing queued", entry.U3DRefCinematic);
            // Goes on to the next entry, so one missing cinematic does not hold back the others.
            continue;
        }
        interruptions->AddInterruption(std::make_shared<Cinematics::CinematicInterruption>(
            *cinematic, nullptr, Core::Geometry::Xform{}, entry.Priority, std::nullopt, std::nullopt));
    }
}

} // namespace Ruvadi::Activities::RiftRescue

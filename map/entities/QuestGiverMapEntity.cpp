/*
 * Loads, shows and unloads a quest giver's animated model on the map, and keeps its facing,
 * materials and exclamation mark in step with the player and the load state. StartLoading clears
 * the flags of a cycle; the first LoadVisuals call that finds a model reference requests the
 * model, and later calls poll it through LoadActor until it is ready, times out or is no longer
 * wanted. The model and the basic object share ActorLoadingFinished as their successful end.
 * UnloadVisuals can run inside these steps, so LoadVisuals checks the load state again after them.
 */
#include "map/entities/QuestGiverMapEntity.h"

#include "avatar/mesh/IAttachPointProvider.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/RoutineHost.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/tween/RuntimeTweens.h"
#include "map/entities/EntityFacing.h"
#include "map/entities/EntityVisibilityAssetMapHandler.h"
#include "map/entities/MapEntityTemplateParts.h"
#include "map/entities/VisibilityThresholdStateMachine.h"
#include "protocol/heroes/CharacterInfo.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IQuestGiverManager.h"

namespace Ruvadi::Map::Entities
{
namespace
{

using VisualKind = Protos::Gmt::SpawnVisualReferenceProto::VisualObjectOneofCase;

// Map and Roster: the feature animations a map model loads.
constexpr State::FeatureState kFeatureAnims = Animation::IBasicAnimatedActor::DEFAULT_FEATURE_ANIMS;

} // namespace

const Core::LogGroup& QuestGiverMapEntity::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("Map.Spawn.quest_giver_entity", Core::LogLevel::Error);
    return s_log;
}

// The chosen settings are copied into m_threshold and the result points at that copy, so the next
// call overwrites what an earlier pointer shows. Without entity data the copy is emptied and the
// result is null.
const Protos::Gmt::MapEntityThresholdSettings* QuestGiverMapEntity::GetCurrentThresholdSettings()
{
    m_threshold = _entityData ? MapHelper::GetClosestToPlayerThresholdSetting(DistanceFromPlayer(),
                                                                              _entityData->RefMeisInteractionSettingsId)
                              : std::nullopt;
    return m_threshold ? &*m_threshold : nullptr;
}

bool QuestGiverMapEntity::IsInteractionAvailable()
{
    const auto* quests = Core::Singleton<State::IQuestGiverManager>::Get(); // none: no quests held, nothing full
    if (quests == nullptr || !quests->HasReachedMaxQuests(State::IQuestGiverManager::SourceKind::Spawn))
        return true;
    // With the list full, only the giver whose quest the player already holds can still be visited.
    return quests->IsQuestInProgress(EntityId());
}

// The base class gets the position even when turning is off or there is no hero parent to turn.
void QuestGiverMapEntity::OnPlayerPositionUpdated(const Engine::Vector3& playerPos)
{
    MapEntityCore::OnPlayerPositionUpdated(playerPos);
    if (!_doRotateFactionTowardsPlayer || _heroParent == nullptr || IsGone())
        return;
    // The running turn is stopped before a new one starts, so two tweens do not turn the same
    // transform. A player who keeps moving therefore restarts the turn from the current facing on
    // each update.
    StopFacingTween(_heroRotTweener);
    _heroRotTweener = StartFacingTween(GetRuntime().Extension<Engine::RuntimeTweens>().Library(), *_heroParent,
                                       playerPos, _heroHalfRotationSecs, _heroRotationEase);
}

// Null at any stage of a load where the actor, its mesh instance or the model does not exist yet.
// With several attach point providers, the first one that knows a head decides.
Engine::Transform* QuestGiverMapEntity::HeadTransform() const
{
    auto* actor = _actor.Get();
    auto* instance = actor != nullptr ? actor->GetMeshInstance() : nullptr;
    auto* model = instance != nullptr ? instance->Mesh() : nullptr;
    if (model == nullptr)
        return nullptr;
    // Providers on inactive objects are skipped, so a hidden part of the model cannot supply the
    // head.
    for (auto* provider :
         model->GetComponentsInChildren<Avatar::Mesh::IAttachPointProvider>(Engine::IncludeInactive::No))
        if (auto* head = provider->QueryTransformComponent(Avatar::Mesh::AttachPoint::VFX_Head))
            return head;
    return nullptr;
}

float QuestGiverMapEntity::GetCameraZoomLookAtHeight() const
{
    if (const auto* head = HeadTransform())
        return head->Position().y;
    return MapEntityBase::GetCameraZoomLookAtHeight();
}

void QuestGiverMapEntity::UpdateVisibilityRendering(MapEntityInteractionState oldState,
                                                    MapEntityInteractionState currentState)
{
    if (IsGone())
        return;
    MapEntityCore::UpdateVisibilityRendering(oldState, currentState);
    std::vector<Engine::SkinnedMeshRenderer*> renderers;
    if (auto* actor = _actor.Get())
        if (const auto* instance = actor->GetMeshInstance(); instance != nullptr && instance->Mesh() != nullptr)
            renderers =
                instance->Mesh()->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(Engine::IncludeInactive::Yes);
    // Without a model the list is empty, and the check still runs with it.
    characterMaterialUpdate.CheckDistance(renderers, DistanceFromPlayer());
    // Only machines on active children get the new state, while the renderer search above takes
    // inactive ones too.
    for (auto* machine : Owner().GetComponentsInChildren<VisibilityThresholdStateMachine>(Engine::IncludeInactive::No))
        machine->UpdateState(currentState);
}

// Puts the given instance at the hero parent's local position, so it stands where the model
// stands; without a hero parent it goes to the local origin.
void QuestGiverMapEntity::PositionEntity(Engine::Transform& instance)
{
    instance.LocalPosition = _heroParent != nullptr ? _heroParent->LocalPosition : Engine::Vector3{};
}

std::shared_ptr<AssetMapLoad> QuestGiverMapEntity::LoadAssetMap()
{
    // Without an asset map the entity has no band visuals and loads at once.
    if (_assetMap == nullptr)
        return nullptr;
    // The asset map is already in memory, so it is wrapped as a load that has ended and nothing
    // has to be waited for.
    return AssetMapLoad::Completed(std::make_shared<LoadedEntityVisualAssetMap>(_assetMap));
}

// Both flags must be cleared for each cycle: a stale _finishedLoading would report the new load as
// done, and a stale m_actorRequested would keep LoadVisuals from making a model again.
void QuestGiverMapEntity::StartLoading()
{
    MapEntityCore::StartLoading();
    _finishedLoading = false;
    m_actorRequested = false;
}

bool QuestGiverMapEntity::HasFinishedLoading() const
{
    return _finishedLoading && MapEntityCore::HasFinishedLoading();
}

// Makes at most one model per cycle, from the first actor reference. With the references actor A,
// basic B, actor C, a call makes A, starts B and skips C. An early true means that the model
// cannot be made or that the load ended during the call.
bool QuestGiverMapEntity::LoadVisuals()
{
    MapEntityCore::LoadVisuals();
    if (!_entityData)
        return true;
    bool actorSeen = false;
    for (const auto& reference : _entityData->VisualReferences)
    {
        if (reference.VisualObjectCase() == VisualKind::VisualObjectBasicPrefab)
        {
            // A later call, or a second basic reference, starts no further load while one is held.
            if (!m_basic.Held())
                StartBasicPrefabLoad(reference);
            if (IsGone() || CurVisualLoadState() != VisualLoadState::Loading)
                return true; // the load ended at once and unloaded the visuals
            continue;
        }
        if (reference.VisualObjectCase() != VisualKind::VisualObjectActor || actorSeen)
            continue;
        actorSeen = true;
        if (m_actorRequested)
        {
            // A later call in the same cycle polls the model made earlier. After a timeout the
            // reference is empty, and the entity goes on without a model.
            if (_actor.Get() != nullptr)
                LoadActor();
            continue;
        }
        // Set before the checks below, so a missing or unknown character is logged once per cycle
        // and not tried again on the next call.
        m_actorRequested = true;
        const std::string& characterId = reference.VisualObjectActor().RefCiCharacter;
        if (characterId.empty())
        {
            Log().Error("VisualObjectActor value in {0} was null/empty", EntityId());
            _finishedLoading = true;
            return true;
        }
        const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none: no character can be found
        if (templates == nullptr || templates->TryGet<Protos::Gmt::CharacterInfoProto>(characterId) == nullptr)
        {
            Log().Error("Could not find character info {0} in {1}", characterId, EntityId());
            _finishedLoading = true;
            return true;
        }
        // The quest giver plays its default idles at once: no crime idles to wait for, no civilian.
        auto* actor =
            Animation::IBasicAnimatedActor::Instantiate(GetRuntime(), characterId, _heroParent, {1.0f, 1.0f, 1.0f},
                                                        _idleFidgetConfig, {}, std::nullopt, kFeatureAnims);
        if (actor == nullptr)
        {
            _finishedLoading = true;
            return true;
        }
        // Held weakly, so each use has to ask for the actor again and cope with null.
        _actor = Engine::MakeWeakRef(actor);
        // The start time must be set before LoadActor, which measures the wait against it.
        _actorLoadStartTime = GetRuntime().RealtimeSinceStartup();
        LoadActor();
        // LoadActor may have unloaded the visuals; going on would start loads for the remaining
        // references on an entity that no longer wants them.
        if (IsGone() || CurVisualLoadState() != VisualLoadState::Loading)
            return true;
    }
    // A spawn without a model or a basic object shows its band visual alone.
    if (!actorSeen && !m_basic.Held())
        _finishedLoading = true;
    return HasFinishedLoading();
}

void QuestGiverMapEntity::StartBasicPrefabLoad(const Protos::Gmt::SpawnVisualReferenceProto& reference)
{
    // The callback may run before Load returns, which is why LoadVisuals looks at the load state
    // straight after this method.
    const auto started = m_basic.Load(Engine::MakeWeakRef<Engine::Component>(this), reference,
                                      [this](bool loaded)
                                      {
                                          if (loaded)
                                              ActorLoadingFinished();
                                          else
                                              _finishedLoading = true;
                                      });
    if (started == SpawnBasicVisual::LoadStart::Failed)
    {
        // Nothing that could ever load: the entity shows without the object rather than waiting for it.
        Log().Error("Could not load prefab {0} for entity {1}", m_basic.Address(), EntityId());
        _finishedLoading = true;
    }
}

// One poll of the model, with three outcomes: ready, given up, or still waiting. It does not
// block; the next LoadVisuals call polls again.
void QuestGiverMapEntity::LoadActor()
{
    auto* actor = _actor.Get();
    if (actor != nullptr && actor->IsReady())
    {
        if (!_finishedLoading)
            ActorLoadingFinished();
        return;
    }
    // Seconds here, milliseconds in the limit: 15.2 s gives 15200 > 15000 and ends the wait, while
    // exactly 15 s still waits.
    const double waited = GetRuntime().RealtimeSinceStartup() - _actorLoadStartTime;
    if (actor == nullptr || waited * 1000.0 > MAX_LOAD_WAIT_TIME_MS)
    {
        Log().Trace("Combat encounter load time ran out of time {0}", Owner().Name());
        // The entity shows its band visual without the model for the rest of this cycle.
        DisposeActor();
        _finishedLoading = true;
        return;
    }
    // The model is still on its way, but the map or this load has been switched off, so the wait
    // ends and the model is dropped.
    if (!IsMapActive() || CurVisualLoadState() != VisualLoadState::Loading)
    {
        _finishedLoading = true;
        UnloadVisuals();
    }
}

void QuestGiverMapEntity::ActorLoadingFinished()
{
    if (Log().IsEnabled(Core::LogLevel::Trace))
        Log().Trace("Quest giver load tasks ended for: {0}", EntityId());
    _finishedLoading = true;
    // The end of a load can arrive after the load was called off; the visuals are then discarded
    // instead of shown.
    if (!IsMapActive() || CurVisualLoadState() != VisualLoadState::Loading)
    {
        UnloadVisuals();
        return;
    }
    if (auto* actor = _actor.Get())
    {
        // The animation comes before the mark, because the mark's height depends on the head in
        // its pose.
        actor->SetAnimState(_defaultActorAnimState, Animation::OnAnimationEndBehavior::Loop);
        PlaceExclamationPoint();
    }
    // Also reached without an actor, when the basic object is all the spawn shows.
    if (m_basic.Held() && !m_basic.Place(GetRuntime(), VisualsParent()))
        Log().Error("Could not retrieve prefab from AssetList for asset {0} for entity {1}", m_basic.Address(),
                    EntityId());
}

// True means that there is nothing left to try, not that a mark exists: it is also the answer
// without a head, or without a prefab or hero parent to make the mark from.
bool QuestGiverMapEntity::TryPlaceExclamationPoint()
{
    Engine::Transform* head = HeadTransform();
    if (head == nullptr)
        return true; // a model without a head gets no mark
    if (head->Position().y < kMinHeadHeight)
        return false;
    // A mark from an earlier load is reused and only moved.
    Engine::GameObject* mark = _exclamationPointInstance.Get();
    if (mark == nullptr && _exclamationPointPrefab != nullptr && _heroParent != nullptr)
    {
        mark = &_exclamationPointPrefab->Instantiate(GetRuntime(), _heroParent);
        _exclamationPointInstance = mark;
    }
    if (mark != nullptr)
    {
        auto& transform = mark->GetTransform();
        // The world position is set first and the local offset added after it. The reverse order
        // would overwrite the offset, and since the position is set afresh each time, repeated
        // calls do not add the offset up. Under an unscaled, upright parent, a head at 1.8 and an
        // offset of 0.5 put the mark at 2.3.
        transform.SetPositionAndRotation(head->Position(), transform.Rotation());
        transform.LocalPosition = transform.LocalPosition + _exclamationPointOffset;
    }
    return true;
}

void QuestGiverMapEntity::PlaceExclamationPoint()
{
    if (TryPlaceExclamationPoint())
        return;
    // The model may still be rising into its pose: wait for it in steps, for about a second at most. Routines run
    // only on an active object; an entity that is not shown now gets its mark on its next load.
    if (!Owner().ActiveInHierarchy())
    {
        Log().Trace("Quest giver {0} is not shown: its exclamation mark waits for the next load", EntityId());
        return;
    }
    auto* host = Owner().GetComponent<Engine::RoutineHost>();
    if (host == nullptr)
        host = &Owner().AddComponent<Engine::RoutineHost>();
    const std::weak_ptr<int> alive = m_alive;
    host->StartRoutine(
        [this, alive, waitedMs = 0]() mutable
        {
            // The expiry test must come first, since the other conditions use the entity. The
            // count adds up requested waits, not measured time: 1000 is not above the limit, so
            // the routine ends at 1010 at the latest, after one last try. If the model is unloaded
            // meanwhile, the missing head ends the wait as well.
            if (alive.expired() || IsGone() || TryPlaceExclamationPoint() || waitedMs > kHeadWaitLimitMs)
                return Engine::RoutineWait::Finish();
            waitedMs += kHeadWaitStepMs;
            return Engine::RoutineWait::ForRealSeconds(kHeadWaitStepMs / 1000.0);
        });
}

// Does nothing harmful when no actor is held, so the timeout and a following unload may both call
// it.
void QuestGiverMapEntity::DisposeActor()
{
    if (auto* actor = _actor.Get())
        actor->Dispose();
    _actor.Reset();
}

void QuestGiverMapEntity::UnloadVisuals()
{
    // The materials are reset while the model whose renderers were collected still exists, so this
    // comes before DisposeActor.
    characterMaterialUpdate.ResetSMRMaterials();
    m_basic.Unload(GetRuntime());
    DisposeActor();
    // Without this the tween would go on turning the hero parent after its model is gone.
    StopFacingTween(_heroRotTweener);
    // The exclamation mark stays: the next load moves it over the new model.
    MapEntityCore::UnloadVisuals();
}

void QuestGiverMapEntity::InitEntity()
{
    Owner().SetName("Spawn : " + EntityId());
}

// Accepts a record only if it is an encounter spawn, its encounter is found among the templates,
// and that encounter's type is a quest giver. An unknown encounter id is refused.
bool QuestGiverMapEntity::IsEntityDataValid(MapEntityKind entityType, const MapEntityRecord& data) const
{
    const auto* spawn = data.As<Protos::EncounterSpawnProto>();
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none: no encounter can be found
    if (spawn == nullptr || templates == nullptr || entityType != MapEntityKind::EncounterSpawn)
        return false;
    const auto* encounter = templates->TryGet<Protos::Gmt::EncounterProto>(spawn->RefEncEncounterId);
    return encounter != nullptr && encounter->TypeCase() == Protos::Gmt::EncounterProto::TypeOneofCase::RefQgQuestGiver;
}

std::shared_ptr<Engine::ObjectTemplate>
MakeQuestGiverEntityTemplate(std::shared_ptr<const EntityVisualThresholdAssetMap> assetMap)
{
    // The map's default idles: the roster idle over and over, no fidgets.
    auto idles = std::make_shared<Animation::BAA_IdleFidgetConfig>("DefaultMapIdleFidgetConfig");
    idles->_idleWeightings = {{Animation::BAA_IdleFidgetConfig::AnimState::Roster_Idle, 1}};
    idles->_chanceOfFidgetAfterIdle = 0.0f;
    // The mark: a small cube over the head.
    auto mark = std::make_shared<Engine::ObjectTemplate>("ExclamationPoint",
                                                         [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                         {
                                                             auto& made = runtime.CreateObject("ExclamationPoint");
                                                             made.GetTransform().LocalScale = {0.3f, 0.9f, 0.3f};
                                                             return made;
                                                         });
    constexpr const char* kName = "QuestGiverMapEntity entity";
    // The function keeps shared ownership of the asset map, idle configuration and mark template,
    // so they live as long as the template and are shared by the entities it builds.
    return std::make_shared<Engine::ObjectTemplate>(
        kName,
        [assetMap = std::move(assetMap), idles, mark](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto parts = BuildEntityParts<QuestGiverMapEntity>(runtime, kName);
            // Created in the root's scene and parented to the root, so it moves with the entity
            // while the facing tween turns it separately.
            auto& heroParent = runtime.CreateObject("HeroParent", parts.Root.GetScene());
            heroParent.GetTransform().SetParent(&parts.Root.GetTransform());
            // The model, the mark and the facing tween all depend on this transform, so it is set
            // before the root is handed out.
            parts.Entity.SetHeroParent(&heroParent.GetTransform());
            parts.Entity.SetDoRotateFactionTowardsPlayer(true);
            parts.Entity.SetAssetMap(assetMap);
            parts.Entity.SetIdleFidgetConfig(idles);
            parts.Entity.SetExclamationPointPrefab(mark);
            parts.Entity.SetExclamationPointOffset({0.0f, 0.5f, 0.0f});
            return parts.Root;
        });
}

} // namespace Ruvadi::Map::Entities

/*
 * Drives a rift rescue spawn on the map through its load cycle, its distance bands and its rarity
 * look. StartLoading clears _finishedLoading, LoadVisuals follows the spawn's encounter to the
 * rift's faction and starts the model load, and OnFactionAssetLoaded either retries with the
 * default faction or sets the flag, which HasFinishedLoading combines with the base class's
 * answer. An unload may come while that load is pending, so the completion checks the state again
 * before it keeps the model. Rarity is resolved through the rarity map to its data, which feeds
 * both the band visuals and the IRarityVisual components.
 */
#include "map/entities/RiftRescueMapEntity.h"

#include "boot/ISceneManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "map/entities/EntityVisibilityAssetMapHandler.h"
#include "map/entities/IRarityVisual.h"
#include "map/entities/MapEntityTemplateParts.h"
#include "map/entities/VisibilityThresholdStateMachine.h"
#include "protocol/heroes/RarityMap.msg.h"
#include "protocol/heroes/RiftRescue.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/Encounter.msg.h"
#include "state/api/IGmtManager.h"

#include <array>

namespace Ruvadi::Map::Entities
{
namespace
{

const State::IGmtManager* Templates()
{
    return Core::Singleton<State::IGmtManager>::Get(); // none: no templates, so no encounter, rift or rarity
}

bool MapSceneActive()
{
    const auto* scenes = Core::Singleton<Boot::ISceneManager>::Get(); // none: no scenes, so no map
    return scenes != nullptr && scenes->IsSceneActive("map");
}

// Logs the error itself on each failed lookup, also when there is no template manager, so callers
// just return on null.
const Protos::Gmt::RarityMapProto* RarityMap()
{
    const auto* templates = Templates();
    const auto* map =
        templates != nullptr ? templates->TryGet<Protos::Gmt::RarityMapProto>(MapEntityCore::RARITY_MAP_ID) : nullptr;
    if (map == nullptr)
        RiftRescueMapEntity::Log().Error("Rarity Map proto: 'rarity_map' was not located.");
    return map;
}

// Scans in order, so the first pair wins if a rarity is listed twice. The result points into map
// and is valid only as long as map is.
const Protos::Gmt::RarityMapProto::Types::RarityPair* PairOf(const Protos::Gmt::RarityMapProto& map,
                                                             Protos::Gmt::RarityType rarity)
{
    for (const auto& pair : map.RarityInfo)
        if (pair.Type == rarity)
            return &pair;
    return nullptr;
}

} // namespace

const Core::LogGroup& RiftRescueMapEntity::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("Map.Spawn.MapRiftRescue", Core::LogLevel::Error);
    return s_log;
}

RiftRescueMapEntity::RiftRescueMapEntity() = default;

// Gives back the faction load whether it has completed or not. A completion that still arrives
// later finds m_alive expired and touches nothing of the entity.
RiftRescueMapEntity::~RiftRescueMapEntity()
{
    if (_factionAssetList)
        _factionAssetList->Release();
}

std::optional<Protos::Gmt::RarityDataProto> RiftRescueMapEntity::FindRarityData(Protos::Gmt::RarityType rarity)
{
    const auto* map = RarityMap();
    const auto* pair = map != nullptr ? PairOf(*map, rarity) : nullptr;
    // Templates() needs no null check here: a pair can only come from a map that the same manager
    // returned.
    const auto* data = pair != nullptr ? Templates()->TryGet<Protos::Gmt::RarityDataProto>(pair->RefRdData) : nullptr;
    if (data == nullptr)
        return std::nullopt;
    return *data;
}

// Works the band out anew from the current distance on each call and keeps the result in
// m_threshold, because the caller gets a pointer to it. The next call overwrites what that pointer
// shows, so copy the settings to keep them longer. Without entity data, or when no setting fits,
// the result is null.
const Protos::Gmt::MapEntityThresholdSettings* RiftRescueMapEntity::GetCurrentThresholdSettings()
{
    m_threshold = _entityData ? MapHelper::GetClosestToPlayerThresholdSetting(DistanceFromPlayer(),
                                                                              _entityData->RefMeisInteractionSettingsId)
                              : std::nullopt;
    return m_threshold ? &*m_threshold : nullptr;
}

// Goes through GetCurrentThresholdSettings, so asking also refreshes m_threshold and changes what
// an earlier pointer from it shows. No settings counts as not available.
bool RiftRescueMapEntity::IsInteractionAvailable()
{
    const auto* settings = GetCurrentThresholdSettings();
    return settings != nullptr && settings->MapEntityInteractionState == MapEntityInteractionState::NEAR;
}

void RiftRescueMapEntity::UpdateVisibilityRendering(MapEntityInteractionState oldState,
                                                    MapEntityInteractionState currentState)
{
    // Checked first because the base call and the child search below both need the entity's
    // object.
    if (IsGone())
        return;
    MapEntityCore::UpdateVisibilityRendering(oldState, currentState);
    for (auto* machine : Owner().GetComponentsInChildren<VisibilityThresholdStateMachine>(Engine::IncludeInactive::No))
    {
        if (Log().IsEnabled(Core::LogLevel::Trace))
            Log().Trace("[UpdateVisibilityRendering] updating visibility to {0}", static_cast<int>(currentState));
        machine->UpdateState(currentState);
    }
}

std::shared_ptr<AssetMapLoad> RiftRescueMapEntity::LoadAssetMap()
{
    // Without an asset map the entity has no band visuals and loads at once.
    if (_assetMap == nullptr)
        return nullptr;
    return AssetMapLoad::Completed(std::make_shared<LoadedEntityVisualAssetMap>(_assetMap));
}

// Builds the handler from this entity's own map with the rarity object added. A null map, a map of
// another type, one without an asset or a missing spawn record falls back to the base class's
// handler.
std::unique_ptr<IEntityVisualAssets>
RiftRescueMapEntity::CreateEntityVisibilityAssetMapHandler(const std::shared_ptr<const IEntityVisualAssetMap>& assetMap)
{
    const auto* loaded = dynamic_cast<const LoadedEntityVisualAssetMap*>(assetMap.get());
    if (loaded == nullptr || loaded->AssetMap() == nullptr || !_entityData)
        return MapEntityCore::CreateEntityVisibilityAssetMapHandler(assetMap);
    // The shared asset is never changed: the rarity entries go on a copy of its own.
    const auto& original = *loaded->AssetMap();
    auto copy = std::make_shared<EntityVisualThresholdAssetMap>(original.Name(), original.GetEntries());
    // A rarity without data or without a prefab adds nothing; the handler then serves the plain
    // copy.
    if (const auto rarity = FindRarityData(_entityData->Rarity); rarity && !rarity->U3DRefRarityPrefab.empty())
    {
        // The lookup takes a band's first entry, so these show only where the map itself has none.
        std::array<EntityVisibilityAssetMapEntry, 4> entries;
        const std::array bands{MapEntityInteractionState::NEAR, MapEntityInteractionState::MID_1,
                               MapEntityInteractionState::MID_2, MapEntityInteractionState::MID_3};
        for (std::size_t i = 0; i < bands.size(); ++i)
            entries[i] = {bands[i], EntityVisualReference(rarity->U3DRefRarityPrefab)};
        copy->AddEntries(entries);
    }
    return std::make_unique<EntityVisibilityAssetMapHandler>(std::move(copy));
}

void RiftRescueMapEntity::StartLoading()
{
    MapEntityCore::StartLoading();
    _finishedLoading = false;
}

// Needs both halves: the faction load over and the base class done. The flag is also set when no
// faction model could be loaded, so finished does not mean that FactionAssembler() is non-null.
bool RiftRescueMapEntity::HasFinishedLoading() const
{
    return _finishedLoading && MapEntityCore::HasFinishedLoading();
}

bool RiftRescueMapEntity::LoadVisuals()
{
    MapEntityCore::LoadVisuals();
    // A held load means this cycle already started one, so repeated calls only poll. The load is
    // started again only after UnloadVisuals has dropped a completed one.
    if (!_factionAssetList && _entityData)
    {
        // Any missing link leaves the id empty: "Fac_" finds nothing and the default faction is tried.
        _factionEntityId.clear();
        const auto* templates = Templates();
        const auto* encounter = templates != nullptr
                                    ? templates->TryGet<Protos::Gmt::EncounterProto>(_entityData->RefEncEncounterId)
                                    : nullptr;
        // The case is tested before the reference is read, since an encounter of another type
        // holds no rift id.
        const auto* rift =
            encounter != nullptr && encounter->TypeCase() == Protos::Gmt::EncounterProto::TypeOneofCase::RefRrRiftRescue
                ? templates->TryGet<Gmt::RiftRescueProto>(encounter->RefRrRiftRescue())
                : nullptr;
        if (rift != nullptr && rift->RewardTypeCase() == Gmt::RiftRescueProto::RewardTypeOneofCase::RefFacFaction)
            _factionEntityId = rift->RefFacFaction();
        LoadFactionAsset();
    }
    // Asked after the load was started, so a load that completes within LoadFactionAsset is
    // already counted.
    return HasFinishedLoading();
}

// Loads the model for the current _factionEntityId; both the first try and the default retry come
// through here, so the id must be set before the call. An id "Abc" gives the address "Fac_Abc".
void RiftRescueMapEntity::LoadFactionAsset()
{
    _factionAddress = std::string(FACTION_PREFIX) + _factionEntityId;
    _factionAssetList = std::make_shared<Engine::AsyncOperationHandle<Engine::Object>>(
        GetRuntime().Content().LoadObjectAsync(_factionAddress));
    const std::weak_ptr<int> alive = m_alive;
    // The callback holds only weak references, so a pending load keeps neither itself nor the
    // entity alive.
    _factionAssetList->OnCompleted(
        [this, alive, load = std::weak_ptr(_factionAssetList)](const auto&)
        {
            // A load given up (the entity gone, or a retry that replaced it) is not this entity's any more; the one
            // that is stays alive to the end of its own completion, which may let the entity drop it.
            const auto held = load.lock();
            if (alive.expired() || held == nullptr || held != _factionAssetList)
                return;
            OnFactionAssetLoaded();
        });
}

// Ends the faction load in one of three ways: given up, tried again with the default faction, or
// finished with or without a model. Each way except the retry sets _finishedLoading; a path that
// forgot it would leave the entity loading for good.
void RiftRescueMapEntity::OnFactionAssetLoaded()
{
    if (IsGone())
    {
        Log().Trace("[LoadEntity] this is null 1");
        _finishedLoading = true;
        return;
    }
    // The player may have left the map, or the visuals may have been unloaded, while the load ran.
    // UnloadVisuals now finds the load done and releases it, which it could not do while the load
    // was pending.
    if (!MapSceneActive() || CurVisualLoadState() != VisualLoadState::Loading)
    {
        if (Log().IsEnabled(Core::LogLevel::Trace))
            Log().Trace("[LoadEntity] map active {0}, load state {1}", MapSceneActive(),
                        static_cast<int>(CurVisualLoadState()));
        UnloadVisuals();
        _finishedLoading = true;
        return;
    }
    // A borrowed pointer into the load's result: it must be cleared whenever the handle is
    // released, as UnloadVisuals does.
    _factionAssembler =
        _factionAssetList->Status() == Engine::AsyncOperationStatus::Succeeded ? _factionAssetList->Result() : nullptr;
    // The id test limits the retry to one. A rift with faction "Abc" tries "Fac_Abc", then
    // "Fac_Dunmere"; if that fails too, the id equals the default and the load ends without a
    // model. A rift that names Dunmere itself gets a single try.
    if (_factionAssembler == nullptr && _factionEntityId != DEFAULT_FACTION)
    {
        Log().Error("[LoadEntity] Mesh Assembler does not exist for: {0}", _factionEntityId);
        _factionEntityId = std::string(DEFAULT_FACTION);
        // The failed handle is released before LoadFactionAsset puts a new one in the member,
        // otherwise it would be dropped without its Release. The return leaves _finishedLoading to
        // the retry's own completion, which may already have run inside the call.
        auto failed = std::move(_factionAssetList);
        failed->Release();
        LoadFactionAsset();
        return;
    }
    if (_factionAssembler == nullptr)
        Log().Error("[LoadEntity] Mesh Assembler for {0} was null after load.", _factionEntityId);
    else
        SetCameraZoomLookAtHeight(VisualsParentOffset().y);
    _finishedLoading = true;
}

void RiftRescueMapEntity::UnloadVisuals()
{
    MapEntityCore::UnloadVisuals();
    // A list still loading stays: its completion sees the unloaded state and ends the cycle.
    if (_factionAssetList && _factionAssetList->IsDone())
    {
        _factionAssetList->Release();
        _factionAssetList.reset();
        _factionAssembler = nullptr;
    }
}

void RiftRescueMapEntity::InitEntity()
{
    Owner().SetName("Spawn : " + EntityId());
}

// Accepts only an encounter spawn whose encounter exists in the templates and is of the rift
// rescue case. The null checks come before the lookup, which uses both the spawn and the manager.
bool RiftRescueMapEntity::IsEntityDataValid(MapEntityKind entityType, const MapEntityRecord& data) const
{
    const auto* spawn = data.As<Protos::EncounterSpawnProto>();
    const auto* templates = Templates();
    if (spawn == nullptr || templates == nullptr || entityType != MapEntityKind::EncounterSpawn)
        return false;
    const auto* encounter = templates->TryGet<Protos::Gmt::EncounterProto>(spawn->RefEncEncounterId);
    return encounter != nullptr && encounter->TypeCase() == Protos::Gmt::EncounterProto::TypeOneofCase::RefRrRiftRescue;
}

void RiftRescueMapEntity::TryConfigureRarityVisuals()
{
    if (!_entityData)
        return;
    const auto* map = RarityMap();
    if (map == nullptr)
        return;
    // Inactive children are included so that a visual hidden now has the right colour when it is
    // shown. Returning on an empty list before the pair lookup also keeps an entity without rarity
    // visuals from logging a missing pair.
    const auto visuals = Owner().GetComponentsInChildren<IRarityVisual>(Engine::IncludeInactive::Yes);
    if (visuals.empty())
        return;
    const auto* pair = PairOf(*map, _entityData->Rarity);
    if (pair == nullptr)
    {
        Log().Error("Rarity type data not found for {0} because it is not in the Rarity Map.",
                    Protocol::EnumNameOrNumber(_entityData->Rarity));
        return;
    }
    // A pair naming a missing rarity data counts as no rarity data: the visuals stay as authored.
    const auto* data = Templates()->TryGet<Protos::Gmt::RarityDataProto>(pair->RefRdData);
    if (data == nullptr)
        return;
    for (auto* visual : visuals)
        visual->Configure(*data);
}

// The template's function holds a share of the asset map, so the map lives as long as the
// template, and each entity made from it gets the same one. The map is set before the entity is
// handed out, because LoadAssetMap takes a null map to mean no band visuals.
std::shared_ptr<Engine::ObjectTemplate>
MakeRiftRescueEntityTemplate(std::shared_ptr<const EntityVisualThresholdAssetMap> assetMap)
{
    constexpr const char* kName = "RiftRescueMapEntity entity";
    return std::make_shared<Engine::ObjectTemplate>(
        kName,
        [assetMap = std::move(assetMap)](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto parts = BuildEntityParts<RiftRescueMapEntity>(runtime, kName);
            parts.Entity.SetAssetMap(assetMap);
            return parts.Root;
        });
}

} // namespace Ruvadi::Map::Entities

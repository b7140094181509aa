/*
 * Shows a POI's model for the player's distance band and keeps the POI subscribed while at least
 * one entity holds it. Created takes a share in a per-POI holder count and HandleDestroy gives it
 * back; the first share queues the subscription and the last one ends it. InitEntity reads the
 * faction, which LoadAssetMap then needs to pick the faction's own asset map; types without a
 * faction use the table set on the template. Once the assets are loaded, UpdateVisibilityRendering
 * swaps the model as the band changes, and UnloadVisuals takes it down.
 */
#include "map/entities/PoiMapEntity.h"

#include "avatar/mesh/AbstractMeshData.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "core/RunStatic.h"
#include "core/Singleton.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/ILocalMapEntityManager.h"
#include "map/api/IPoiSubscriptionManager.h"
#include "map/entities/EntityVisibilityAssetMapHandler.h"
#include "map/entities/MapEntityTemplateParts.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/FactionBaseGmt.msg.h"
#include "state/api/IGmtManager.h"

#include <exception>
#include <map>
#include <stdexcept>

namespace Ruvadi::Map::Entities
{
namespace
{

using Poi = Protos::ClientStaticMapObjectProto;

// The entities on the map that hold each POI's subscription: an entity shown again before its old object went
// shares the one subscription, which goes when the last of them does, so a POI is unsubscribed once. Class-wide,
// as the count spans the POI's entity objects; the state of one run, reset at its end (core/RunStatic.h).
struct PoiSubscriptionHolders
{
    // A count stays at 1 or more: the entry is erased when it falls to 0, so the map's size is the
    // number of POIs held.
    std::map<std::string, int, std::less<>> Holders; // by POI id

    [[nodiscard]] bool Held() const { return !Holders.empty(); }
};

std::map<std::string, int, std::less<>>& PoiHolders()
{
    return Core::RunStatic<PoiSubscriptionHolders>::Edit().Holders;
}

std::string TypeName(Poi::PoiTypeOneofCase type)
{
    return std::string(Protocol::EnumNameOrNumber(type));
}

// The faction id the POI names for its type; none for a type without a faction.
std::optional<std::string> FactionIdOf(const Poi& poi)
{
    switch (poi.PoiTypeCase())
    {
    case Poi::PoiTypeOneofCase::EnemyBase:
        return poi.EnemyBase().RefFacFactionProto;
    case Poi::PoiTypeOneofCase::AllyBase:
        return poi.AllyBase().RefFacFactionProto;
    case Poi::PoiTypeOneofCase::FactionBase:
    {
        const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none: no templates, no faction base
        const auto* base =
            templates != nullptr
                ? templates->TryGet<Protos::Gmt::FactionBaseProto>(poi.FactionBase().RefFacDefendingFactionProto)
                : nullptr;
        // An empty string rather than none: the type does have a faction, so GetFactionProto logs
        // the missing id instead of passing over it.
        return base != nullptr ? base->RefFacFaction : std::string();
    }
    case Poi::PoiTypeOneofCase::ConstructionSite:
    case Poi::PoiTypeOneofCase::NeutralBase:
    case Poi::PoiTypeOneofCase::None:
        break;
    }
    return std::nullopt;
}

// Must name the same types for which FactionIdOf returns a value: LoadAssetMap uses this to choose
// between the faction's asset map and the template's table.
bool HasFaction(Poi::PoiTypeOneofCase type)
{
    return type == Poi::PoiTypeOneofCase::EnemyBase || type == Poi::PoiTypeOneofCase::AllyBase ||
           type == Poi::PoiTypeOneofCase::FactionBase;
}

} // namespace

std::shared_ptr<const EntityVisualThresholdAssetMap>
PoiMapEntity::POIVisibilityAssetMap::GetAssetMap(PoiType poiType, bool isCrimeScene) const
{
    const PoiType searched = poiType == PoiType::None ? PoiType::NeutralBase : poiType;
    for (const auto& entry : _entries)
        if (entry.poiType == searched && entry.isCrimeScene == isCrimeScene)
            return entry.assetMap;
    return nullptr;
}

std::unique_ptr<IEntityVisualAssets> PoiMapEntity::POIVisibilityAssetMap::GetAssetMapHandler(PoiType poiType,
                                                                                             bool isCrimeScene) const
{
    auto assetMap = GetAssetMap(poiType, isCrimeScene);
    if (assetMap == nullptr)
        return nullptr;
    return std::make_unique<EntityVisibilityAssetMapHandler>(std::move(assetMap));
}

const Core::LogGroup& PoiMapEntity::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.poi_map_entity", Core::LogLevel::Error);
    return s_log;
}

bool PoiMapEntity::IsPoiDataDifferent(const Poi& oldData, const Poi& newData)
{
    if (oldData.PoiTypeCase() != newData.PoiTypeCase() || oldData.U13Visible != newData.U13Visible ||
        oldData.IsSponsored != newData.IsSponsored)
        return true;
    // The types are known to be equal here, so when the old data holds a faction base the new data
    // does too, and both can be read.
    return oldData.PoiTypeCase() == PoiType::FactionBase &&
           oldData.FactionBase().RefFacDefendingFactionProto != newData.FactionBase().RefFacDefendingFactionProto;
}

std::optional<Gmt::FactionProto> PoiMapEntity::GetFactionProto(const Poi& poi)
{
    const auto factionId = FactionIdOf(poi);
    if (!factionId)
        return std::nullopt;
    if (factionId->empty())
    {
        Log().Fatal("Faction info in the entity data is empty for ID: {0}", poi.Id);
        return std::nullopt;
    }
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none: no templates, no faction
    const auto* faction = templates != nullptr ? templates->TryGet<Gmt::FactionProto>(*factionId) : nullptr;
    if (faction == nullptr)
        return std::nullopt;
    return *faction;
}

Engine::GameObject* PoiMapEntity::PoiInstance() const
{
    return _poiInstance != nullptr ? _poiInstance->Mesh() : nullptr;
}

// The result points into m_threshold, so the next call overwrites it; a caller that needs the
// settings for longer has to copy them.
const Protos::Gmt::MapEntityThresholdSettings* PoiMapEntity::GetCurrentThresholdSettings()
{
    const auto settingsId = MapHelper::GetPoiInteractionSettingsId(); // logs when the POI settings are missing
    m_threshold =
        settingsId ? MapHelper::GetClosestToPlayerThresholdSetting(DistanceFromPlayer(), *settingsId) : std::nullopt;
    return m_threshold ? &*m_threshold : nullptr;
}

void PoiMapEntity::Created(MapEntityKind entityType, const MapEntityRecord& data)
{
    MapEntityCore::Created(entityType, data);
    if (m_subscribed || !_entityData)
        return;
    // A device-side POI has no live state on the server, which refuses its subscription.
    const auto* local = Core::Singleton<ILocalMapEntityManager>::Get(); // none: a boot without them
    if (local != nullptr && local->IsLocalMapEntity(EntityId()))
        return;
    auto* subscriptions = Core::Singleton<IPoiSubscriptionManager>::Get(); // none: a boot without it
    if (subscriptions == nullptr)
        return;
    // The flag makes a repeated Created on this object count once, and tells DropSubscription that
    // there is a share to give back. Two objects for one POI take the count to 1 and then 2, and
    // only the step to 1 queues a subscription.
    m_subscribed = true;
    if (++PoiHolders()[EntityId()] == 1)
        subscriptions->SubscribeToPoiDeferred(EntityId());
}

void PoiMapEntity::Updated(MapEntityKind entityType, const MapEntityRecord& data)
{
    MapEntityCore::Updated(entityType, data);
    Init(entityType, data);
}

std::size_t PoiMapEntity::SubscribedPois()
{
    return Core::RunStatic<PoiSubscriptionHolders>::Read().Holders.size();
}

void PoiMapEntity::DropSubscription()
{
    if (!m_subscribed)
        return;
    // Cleared first, so a second call returns at once and cannot take away another entity's share.
    m_subscribed = false;
    auto& holders = PoiHolders();
    const auto held = holders.find(EntityId());
    // The decrement happens inside the condition. With two holders 2 becomes 1 and the
    // subscription stays; with one holder 1 becomes 0, and the entry is erased and the POI
    // unsubscribed. No entry at all means there is nothing to give back.
    if (held == holders.end() || --held->second > 0)
        return;
    holders.erase(held);
    if (auto* subscriptions = Core::Singleton<IPoiSubscriptionManager>::Get()) // Get: gone first at shutdown
        subscriptions->UnsubscribeFromPoi(EntityId());
}

void PoiMapEntity::HandleDestroy()
{
    DropSubscription();
    MapEntityCore::HandleDestroy();
}

void PoiMapEntity::InitEntity()
{
    Owner().SetName("POI : " + EntityId());
    // AssetMapAddress and LoadAssetMap read this value, so it has to be set from the current data
    // before the asset map is loaded.
    _factionData = _entityData ? GetFactionProto(*_entityData) : std::nullopt;
}

bool PoiMapEntity::IsEntityDataValid(MapEntityKind entityType, const MapEntityRecord& data) const
{
    return entityType == MapEntityKind::Poi && data.As<Poi>() != nullptr;
}

// True only for the same POI with nothing changed that IsPoiDataDifferent looks at; without own
// data nothing matches.
bool PoiMapEntity::IsMatchingEntity(const MapEntityRecord& otherEntity) const
{
    const auto* other = otherEntity.As<Poi>();
    return other != nullptr && _entityData && other->Id == _entityData->Id && !IsPoiDataDifferent(*_entityData, *other);
}

std::string PoiMapEntity::AssetMapAddress() const
{
    if (_entityData && HasFaction(_entityData->PoiTypeCase()) && _factionData)
        return _factionData->U3DRefMapEntityAssetMapping;
    return {};
}

// Has two sources: a type without a faction gets an already completed load from the template's
// table, always the entry that is no crime scene, while a faction type starts a content load from
// the faction's address. Null means there is nothing to load.
std::shared_ptr<AssetMapLoad> PoiMapEntity::LoadAssetMap()
{
    const PoiType type = _entityData ? _entityData->PoiTypeCase() : PoiType::None;
    if (!HasFaction(type))
    {
        // The table is authored on the template: nothing to wait for.
        auto assetMap = _poiVisibilityAssetMap.GetAssetMap(type, false);
        // A type without an asset map: the base finishes loading without visuals.
        if (assetMap == nullptr)
            return nullptr;
        return AssetMapLoad::Completed(std::make_shared<LoadedEntityVisualAssetMap>(assetMap));
    }
    const std::string address = AssetMapAddress();
    // The address is also empty when the faction was read but names no asset mapping, so both
    // cases end here.
    if (!_factionData || address.empty())
    {
        Log().Exception(std::make_exception_ptr(
            std::runtime_error("Could not load asset map for POI entity of type: " + TypeName(type))));
        return nullptr;
    }
    return LoadContentAssetMap(GetRuntime(), address);
}

void PoiMapEntity::DestroyPoiInstance()
{
    if (_poiInstance == nullptr)
        return;
    // The object may already have been destroyed by other means, so it is destroyed here only if
    // it still exists.
    if (auto* mesh = _poiInstance->Mesh(); mesh != nullptr && !mesh->IsDestroyed())
        GetRuntime().Destroy(*mesh);
    _poiInstance.reset();
    // Cleared with the instance, so that a later comparison cannot match a visual whose model is
    // gone.
    m_poiInstanceVisual = nullptr;
}

void PoiMapEntity::UnloadVisuals()
{
    // A POI whose object is going takes its model with it.
    if (IsGone())
    {
        _poiInstance.reset();
        m_poiInstanceVisual = nullptr;
    }
    else
        DestroyPoiInstance();
    MapEntityCore::UnloadVisuals();
}

// Brings the model in line with the new band: it returns early if nothing can or need change,
// compares the visuals of the old and new band, drops the old model unless it can stay, makes the
// new one and shows the parent. The audio follows at the end, so none of the early returns reaches
// it.
void PoiMapEntity::UpdateVisibilityRendering(MapEntityInteractionState oldState, MapEntityInteractionState currentState)
{
    if (!IsVisible() || IsGone())
        return;
    if (!IsMapActive())
    {
        UnloadVisuals();
        return;
    }
    Engine::Transform* visualsParent = VisualsParent();
    // The band is the same and a model stands, so showing the parent again is enough. Without a
    // model the code goes on and tries to make one, even in an unchanged band.
    if (oldState == currentState && _poiInstance != nullptr)
    {
        if (visualsParent != nullptr)
            visualsParent->Owner().SetActive(true);
        return;
    }
    // Until the assets are loaded no visual can be looked up, and what is shown stays as it is.
    if (CurVisualLoadState() != VisualLoadState::Loaded)
        return;
    if (IEntityVisualAssets* handler = AssetMapHandler())
    {
        // A negative index means that the band has no entry; its visual then counts as null, like
        // one that is not loaded.
        const int oldIndex = handler->EntryIndex(oldState);
        const int newIndex = handler->EntryIndex(currentState);
        const Engine::Object* oldVisual = oldIndex >= 0 ? handler->LoadedVisual(oldIndex) : nullptr;
        const Engine::Object* newVisual = newIndex >= 0 ? handler->LoadedVisual(newIndex) : nullptr;
        // Two bands of one model keep the one instance.
        bool kept = _poiInstance != nullptr && oldVisual != nullptr && oldVisual == newVisual &&
                    m_poiInstanceVisual == newVisual;
        // If bands 0 and 1 both use visual A, the model made from A stays. If band 1 uses B, A's
        // model is destroyed here and B's is made below. The check on m_poiInstanceVisual also
        // rejects a model that was made from some other visual.
        if (_poiInstance != nullptr && !kept)
            DestroyPoiInstance();
        if (visualsParent == nullptr)
        {
            UnloadVisuals();
            return;
        }
        if (newVisual == nullptr)
        {
            // A null visual is never kept, so the previous model is already gone and this band
            // shows no model.
            if (Log().IsEnabled(Core::LogLevel::Warning))
                Log().Warning("Visual prefab for {0} was null/invalid for range visibilty range {1}", EntityId(),
                              static_cast<int>(currentState));
        }
        else if (!kept)
        {
            // A visual is either an assembler, which builds its own instance, or an object
            // template, which is instantiated and wrapped. One that is neither leaves the instance
            // null, and the check below handles that.
            if (const auto* assembler = dynamic_cast<const Avatar::Mesh::IMeshAssembler*>(newVisual))
            {
                // The assembler's instance stands in the parent's space as the assembler authored it.
                Avatar::Mesh::AbstractMeshData at({}, {}, visualsParent);
                _poiInstance = const_cast<Avatar::Mesh::IMeshAssembler*>(assembler)->CreateInstanceLocalSpace(at);
            }
            else if (const auto* made = dynamic_cast<const Engine::ObjectTemplate*>(newVisual))
                _poiInstance = std::make_shared<Avatar::Mesh::ObjectMeshInstance>(
                    made->Instantiate(GetRuntime(), visualsParent, Engine::InstantiateSpace::KeepLocalPose));
            if (auto* mesh = PoiInstance())
            {
                // Recorded only when a mesh exists. An instance without a mesh is dropped instead,
                // so the next call in the same band tries again rather than returning early.
                m_poiInstanceVisual = newVisual;
                // Done only for a newly made model; a kept one leaves the camera's height as it
                // was.
                SetCameraZoomLookAtHeight(mesh->GetTransform().Position().y);
                TryConfigureRarityVisuals();
            }
            else
                _poiInstance.reset();
        }
        ShowVisualsParent();
    }
    else
    {
        // Without a handler no visual can be chosen for the band, so the old model is removed
        // rather than left standing for the wrong one.
        DestroyPoiInstance();
        Log().Error("MapEntity: {0} did not have matching assets for visibility range {1}", EntityId(),
                    CurrentThresholdSettings()
                        ? std::to_string(static_cast<int>(CurrentThresholdSettings()->MapEntityInteractionState))
                        : std::string());
    }
    // Runs for the new band even when no model could be made for it.
    if (auto* audio = AudioVisibilityHandler())
        audio->UpdateVisibility(currentState);
}

std::shared_ptr<Engine::ObjectTemplate> MakePoiEntityTemplate(PoiMapEntity::POIVisibilityAssetMap table)
{
    constexpr const char* kName = "ClientStaticMapObjectProto entity";
    return std::make_shared<Engine::ObjectTemplate>(
        kName,
        [table = std::move(table)](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            // Runs once per instantiation. The lambda keeps its own table and each entity gets a
            // copy, while the asset maps inside are shared through their pointers.
            auto parts = BuildEntityParts<PoiMapEntity>(runtime, kName);
            parts.Entity.SetPoiVisibilityAssetMap(table);
            return parts.Root;
        });
}

} // namespace Ruvadi::Map::Entities

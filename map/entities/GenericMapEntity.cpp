/*
 * Defines the sphere entity that stands in for a record type and puts together the builder object
 * that holds one builder per kind. Running the builder template makes the child objects in a fixed
 * order, each with the template of the kind's own entity or, failing that, the generic one. A
 * generic entity then gets its band from the distance to the player and the settings id of its
 * record, and paints the sphere once its visuals are loaded. The class template's members are
 * defined here, so the record types it serves are the ones instantiated at the end.
 */
#include "map/entities/GenericMapEntity.h"

#include "core/Singleton.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Primitive.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/entities/CombatEncounterMapEntity.h"
#include "map/entities/HeroicChoiceMapEntity.h"
#include "map/entities/IncidentMapEntity.h"
#include "map/entities/MapDebugSpawnPoint.h"
#include "map/entities/MapEntityBuilder.h"
#include "map/entities/MapEntityKinds.h"
#include "map/entities/QuestGiverMapEntity.h"
#include "map/entities/RiftRescueMapEntity.h"
#include "map/entities/UpgradesBoxMapEntity.h"
#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/inventory/UpgradeMaterials.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <array>
#include <string>

namespace Ruvadi::Map::Entities
{
Engine::Color GenericEntityColor(MapEntityInteractionState band)
{
    switch (band)
    {
    case MapEntityInteractionState::NEAR:
        return {0.20f, 0.80f, 0.30f, 1.0f}; // green: the player may act on it
    case MapEntityInteractionState::MID_1:
        return {0.95f, 0.85f, 0.20f, 1.0f}; // yellow
    case MapEntityInteractionState::MID_2:
        return {0.95f, 0.55f, 0.15f, 1.0f}; // orange
    case MapEntityInteractionState::MID_3:
        return {0.85f, 0.25f, 0.20f, 1.0f}; // red
    case MapEntityInteractionState::FAR:
        break;
    }
    return {0.55f, 0.55f, 0.60f, 1.0f}; // grey: FAR, or no band
}

// The view returned points into the stored record or into m_poiSettingsId, so it is good only
// until the record is replaced or this is called again. Use it at once, as
// GetCurrentThresholdSettings does.
template <typename T> std::optional<std::string_view> GenericMapEntity<T>::InteractionSettingsId()
{
    const T* record = this->EntityData();
    // Before a first record is stored there is no settings id, and so no band settings.
    if (record == nullptr)
        return std::nullopt;
    // The branches not taken are discarded for each record type, so RefMeisInteractionSettingsId
    // has to exist only on the record that uses it. An empty id counts as none and is not looked
    // up.
    if constexpr (std::is_same_v<T, Protos::EncounterSpawnProto>)
        return record->RefMeisInteractionSettingsId.empty()
                   ? std::nullopt
                   : std::optional<std::string_view>(record->RefMeisInteractionSettingsId);
    else if constexpr (std::is_same_v<T, Protos::ClientStaticMapObjectProto>)
    {
        // Every POI shares the POI settings' id, read again each time as the templates may change.
        m_poiSettingsId = MapHelper::GetPoiInteractionSettingsId();
        // The view is made from the member and not from a local copy, which would be gone when the
        // caller reads it.
        return m_poiSettingsId ? std::optional<std::string_view>(*m_poiSettingsId) : std::nullopt;
    }
    else
        return std::nullopt;
}

template <typename T> const Protos::Gmt::MapEntityThresholdSettings* GenericMapEntity<T>::GetCurrentThresholdSettings()
{
    // The settings found are kept in m_threshold so that the pointer returned outlives this call.
    // The next call overwrites or clears them, so no caller may hold the pointer across calls.
    const auto settingsId = InteractionSettingsId();
    m_threshold = settingsId ? MapHelper::GetClosestToPlayerThresholdSetting(this->DistanceFromPlayer(), *settingsId)
                             : std::nullopt;
    return m_threshold ? &*m_threshold : nullptr;
}

template <typename T> void GenericMapEntity<T>::InitEntity() {}

template <typename T>
void GenericMapEntity<T>::UpdateVisibilityRendering(MapEntityInteractionState oldState,
                                                    MapEntityInteractionState currentState)
{
    // The base goes first, so the load state tested next is the one it leaves behind. While the
    // visuals are not loaded the sphere keeps its old colour, and a later call with loaded visuals
    // paints it.
    MapEntityCore::UpdateVisibilityRendering(oldState, currentState);
    if (m_sphere != nullptr && this->CurVisualLoadState() == VisualLoadState::Loaded)
        if (auto* material = m_sphere->GetMaterial())
            material->SetColor(Engine::Material::kMainColor, GenericEntityColor(currentState));
}

template <typename T> void GenericMapEntity<T>::Updated(MapEntityKind entityType, const MapEntityRecord& data)
{
    // A record that fails either check is not stored, yet the base still gets the call with it.
    if (this->IsEntityDataValid(entityType, data) && this->IsMatchingEntity(data))
        this->StoreEntityData(data);
    MapEntityCore::Updated(entityType, data);
}

namespace
{

// The entity sits on the root, which stays active, while the sphere hangs under "Visuals", so
// switching that one child hides the sphere. The entity receives plain pointers to these parts and
// does not own them.
template <typename T> Engine::GameObject& BuildGenericEntity(Engine::Runtime& runtime, std::string_view name)
{
    auto& root = runtime.CreateObject(std::string(name));
    auto& entity = root.AddComponent<GenericMapEntity<T>>();
    auto& visuals = runtime.CreateObject("Visuals", root.GetScene());
    visuals.GetTransform().SetParent(&root.GetTransform());
    visuals.SetActive(false); // shown once the entity's visuals are loaded
    auto& sphere = Engine::Primitive::Create(runtime, Engine::PrimitiveType::Sphere, "Sphere");
    sphere.GetTransform().SetParent(&visuals.GetTransform());
    entity.SetVisualsParent(&visuals.GetTransform());
    // Renderer and collider are both the sphere's own, so what is coloured and what is tapped are
    // one object under "Visuals".
    entity.SetSphere(sphere.GetComponent<Engine::MeshRenderer>());
    entity.SetClickCollider(sphere.GetComponent<Engine::Collider>());
    return root;
}

// The name comes from the record type T alone and serves both the template and each root built
// from it; kind plays no part.
template <typename T> std::shared_ptr<Engine::ObjectTemplate> TemplateOf(MapEntityKind kind)
{
    std::string name = std::string(RecordTypeName(std::type_index(typeid(T)))) + " entity";
    (void)kind;
    // The name is captured by value because the template runs this function later, when the local
    // is gone.
    return std::make_shared<Engine::ObjectTemplate>(
        name, [name](Engine::Runtime& runtime) -> Engine::GameObject& { return BuildGenericEntity<T>(runtime, name); });
}

// The kinds the live stream and the device-side entities send, each once.
constexpr std::array kBuiltKinds{MapEntityKind::Poi,
                                 MapEntityKind::IncidentSpawn,
                                 MapEntityKind::UpgradesBox,
                                 MapEntityKind::RiftRescueSpawn,
                                 MapEntityKind::EncounterSpawn,
                                 MapEntityKind::DebugSpawnPointProto};

} // namespace

// Turns a kind known at run time into a record type fixed at compile time. FaceOffSpawn, None and
// values outside the enum give null; kBuiltKinds lists neither of those two kinds, so the builder
// template never meets that null.
std::shared_ptr<Engine::ObjectTemplate> MakeGenericEntityTemplate(MapEntityKind kind)
{
    switch (kind)
    {
    case MapEntityKind::Poi:
        return TemplateOf<Protos::ClientStaticMapObjectProto>(kind);
    case MapEntityKind::IncidentSpawn:
        return TemplateOf<Protos::IncidentSpawnProto>(kind);
    case MapEntityKind::UpgradesBox:
        return TemplateOf<Protos::UpgradesMaterialBoxSpawnProto>(kind);
    case MapEntityKind::RiftRescueSpawn:
        return TemplateOf<Protos::RiftRescueSpawnProto>(kind);
    case MapEntityKind::EncounterSpawn:
        return TemplateOf<Protos::EncounterSpawnProto>(kind);
    case MapEntityKind::DebugSpawnPointProto:
        return TemplateOf<Protos::DebugSpawnPointProto>(kind);
    case MapEntityKind::FaceOffSpawn:
    case MapEntityKind::None:
        break;
    }
    return nullptr;
}

namespace
{

// The template of a kind's own entity, or the generic one for a record type no kind takes.
std::shared_ptr<Engine::ObjectTemplate> KindTemplate(MapEntityKind kind, const MapEntityKindAssets& assets)
{
    switch (kind)
    {
    case MapEntityKind::DebugSpawnPointProto:
        return MakeDebugSpawnPointTemplate();
    case MapEntityKind::Poi:
        return MakePoiEntityTemplate(PoiMapEntity::POIVisibilityAssetMap(assets.PoiAssetMaps));
    case MapEntityKind::UpgradesBox:
        return MakeUpgradesBoxEntityTemplate();
    case MapEntityKind::IncidentSpawn:
        return MakeIncidentTemplate(assets.Incident);
    case MapEntityKind::RiftRescueSpawn:
    case MapEntityKind::EncounterSpawn:
    case MapEntityKind::FaceOffSpawn:
    case MapEntityKind::None:
        break;
    }
    // Among the built kinds, RiftRescueSpawn and EncounterSpawn end here and get the sphere.
    // FaceOffSpawn and None would get null.
    return MakeGenericEntityTemplate(kind);
}

} // namespace

// The assets are captured by value, so the caller's struct may go before the template is used. The
// kinds' templates are made inside the function, thus anew each time the builder object is built.
std::shared_ptr<Engine::ObjectTemplate> MakeMapEntityBuilderTemplate(const MapEntityKindAssets& assets)
{
    return std::make_shared<Engine::ObjectTemplate>(
        std::string(kMapEntityBuilderAddress),
        [assets](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& object = runtime.CreateObject(std::string(kMapEntityBuilderAddress));
            // Makes each builder's object in the scene of the parent object and hangs it under
            // that object. The references it captures are good because it is used only during this
            // one build.
            const auto child = [&runtime, &object](const std::string& name) -> Engine::GameObject&
            {
                auto& made = runtime.CreateObject(name, object.GetScene());
                made.GetTransform().SetParent(&object.GetTransform());
                return made;
            };
            // Six kinds give six MapEntityBuilder children, and the encounter kind adds five
            // before its own, eleven in all: POI, incident, upgrades box, rift rescue, then
            // combat, instant combat, rift rescue, quest giver and heroic choice encounters, the
            // generic encounter builder tenth and the debug spawn point last.
            for (const MapEntityKind kind : kBuiltKinds)
            {
                // The result is dereferenced directly, so a kind added to kBuiltKinds must have a
                // record type that GetEntityType knows.
                const std::string name(RecordTypeName(*GetEntityType(kind)));
                if (kind == MapEntityKind::EncounterSpawn)
                {
                    // The encounter kinds with an entity of their own come first; the generic builder after them
                    // takes the spawns of every other encounter kind.
                    using Case = EncounterMapEntityBuilder::EncounterCase;
                    // Combat and instant combat share this one template; the two builders differ
                    // only in the encounter case they take.
                    const auto combat = MakeCombatEncounterTemplate(assets.CombatEncounter, assets.SpawnBandSounds);
                    child(name + " combat builder")
                        .AddComponent<EncounterMapEntityBuilder>(Case::RefEncoCombat, combat);
                    child(name + " instant combat builder")
                        .AddComponent<EncounterMapEntityBuilder>(Case::RefCcodInstantCombat, combat);
                    child(name + " rift rescue builder")
                        .AddComponent<EncounterMapEntityBuilder>(Case::RefRrRiftRescue,
                                                                 MakeRiftRescueEntityTemplate(assets.RiftRescue));
                    child(name + " quest giver builder")
                        .AddComponent<EncounterMapEntityBuilder>(Case::RefQgQuestGiver,
                                                                 MakeQuestGiverEntityTemplate(assets.QuestGiver));
                    child(name + " heroic choice builder")
                        .AddComponent<EncounterMapEntityBuilder>(Case::RefHchHeroicChoice,
                                                                 MakeHeroicChoiceEntityTemplate(assets.HeroicChoice));
                }
                // Encounter spawns reach this line too, after their five special builders, and
                // KindTemplate gives them the sphere entity.
                child(name + " builder").AddComponent<MapEntityBuilder>(kind, KindTemplate(kind, assets));
            }
            return object;
        });
}

// Other source files see only the declarations of most members, so they can use the class just for
// the record types listed from here on. A new record type needs its own line, or its use elsewhere
// fails to link.
template class GenericMapEntity<Protos::ClientStaticMapObjectProto>;
template class GenericMapEntity<Protos::IncidentSpawnProto>;
template class GenericMapEntity<Protos::UpgradesMaterialBoxSpawnProto>;
template class GenericMapEntity<Protos::RiftRescueSpawnProto>;
template class GenericMapEntity<Protos::EncounterSpawnProto>;
template class GenericMapEntity<Protos::DebugSpawnPointProto>;

} // namespace Ruvadi::Map::Entities

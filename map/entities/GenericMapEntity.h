#pragma once
// The look every map entity has until its kind gets one of its own: a sphere 12 m across (the visuals parent's
// scale) with a tap collider, coloured by the entity's band, on a template per record type. The templates'
// builders, with those of the kinds that have an entity of their own, make up the content "map_entity_builder": one
// builder per record type that the live stream or the device-side entities send. Main thread only.
//
//     runtime.Content().Register(std::string(kMapEntityBuilderAddress), MakeMapEntityBuilderTemplate());

#include "engine/Color.h"
#include "map/entities/MapEntityBase.h"
#include "map/entities/MapEntityKindAssets.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class MeshRenderer;
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Entities
{

inline constexpr std::string_view kMapEntityBuilderAddress = "map_entity_builder";

// The colour of a band on the generic entity.
[[nodiscard]] Engine::Color GenericEntityColor(MapEntityInteractionState band);

template <typename T> class GenericMapEntity final : public MapEntityBase<T>
{
public:
    // Authored by the template: the sphere whose colour follows the band.
    void SetSphere(Engine::MeshRenderer* sphere) { m_sphere = sphere; }
    [[nodiscard]] const Protos::Gmt::MapEntityThresholdSettings* GetCurrentThresholdSettings() override;
    // Takes the new record (its place among the rest) before the base moves the object.
    void Updated(MapEntityKind entityType, const MapEntityRecord& data) override;

protected:
    // No asset map: the sphere is part of the template.
    [[nodiscard]] std::shared_ptr<AssetMapLoad> LoadAssetMap() override { return nullptr; }
    void InitEntity() override;
    void TryConfigureRarityVisuals() override {}
    void UpdateVisibilityRendering(MapEntityInteractionState oldState, MapEntityInteractionState currentState) override;

private:
    // The id of the interaction settings that give the entity its bands; none for a kind without bands.
    [[nodiscard]] std::optional<std::string_view> InteractionSettingsId();

    Engine::MeshRenderer* m_sphere = nullptr;
    std::optional<Protos::Gmt::MapEntityThresholdSettings> m_threshold;
    std::optional<std::string> m_poiSettingsId;
};

// The content "map_entity_builder": an object with one builder per encounter kind that has an entity of its own,
// then one per record type, each over its kind's entity or, for a record type no kind takes, the generic one; the
// kinds' templates carry the asset maps given.
[[nodiscard]] std::shared_ptr<Engine::ObjectTemplate>
MakeMapEntityBuilderTemplate(const MapEntityKindAssets& assets = {});
// The generic entity template of one kind (its root carries the entity; "Visuals" holds the sphere).
[[nodiscard]] std::shared_ptr<Engine::ObjectTemplate> MakeGenericEntityTemplate(MapEntityKind kind);

} // namespace Ruvadi::Map::Entities

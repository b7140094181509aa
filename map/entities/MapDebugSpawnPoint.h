#pragma once
// A development marker of a server spawn point: a sprite coloured by the point's state (grey inactive, magenta rift,
// green combat, cyan quest, white heroic choice), always in the NEAR band, with no asset map and no band visuals.
// Built by the debug spawn point's builder of "map_entity_builder". Main thread only.
//
//     auto& point = root.AddComponent<MapDebugSpawnPoint>();
//     point.SetSprite(&marker);

#include "engine/Color.h"
#include "map/entities/MapEntityBase.h"
#include "protocol/inventory/MapObjectEntity.msg.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class SpriteRenderer;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Entities
{

class MapDebugSpawnPoint final : public MapEntityBase<Protos::DebugSpawnPointProto>
{
public:
    using State = Protos::DebugSpawnPointProto::Types::DebugSpawnPointState;
    // The range of the one band the point is in.
    static constexpr std::int32_t kRangeMetres = 1000;

    // The marker's colour in a state; none for a state without one (the sprite keeps its colour).
    [[nodiscard]] static std::optional<Engine::Color> StateColor(State state);

    // Authored.
    void SetSprite(Engine::SpriteRenderer* sprite) { _sprite = sprite; }

    [[nodiscard]] const Protos::Gmt::MapEntityThresholdSettings* GetCurrentThresholdSettings() override;

protected:
    [[nodiscard]] std::shared_ptr<AssetMapLoad> LoadAssetMap() override { return nullptr; }
    void InitEntity() override;
    using MapEntityBase::IsEntityDataValid;
    [[nodiscard]] bool IsEntityDataValid(const Protos::DebugSpawnPointProto& /*record*/) const override { return true; }
    void TryConfigureRarityVisuals() override {}
    bool LoadVisuals() override { return true; }
    void UpdateVisibilityRendering(MapEntityInteractionState oldState, MapEntityInteractionState currentState) override;
    [[nodiscard]] std::string_view KindClassName() const override { return "MapDebugSpawnPoint"; }

private:
    Engine::SpriteRenderer* _sprite = nullptr;
    Protos::Gmt::MapEntityThresholdSettings m_threshold;
};

// The debug spawn point's template: the point at the root, "Visuals" (the visuals parent, shown once loaded) with
// the marker "Marker" (a sprite, 1 m square) and its tap collider.
[[nodiscard]] std::shared_ptr<Engine::ObjectTemplate> MakeDebugSpawnPointTemplate();

} // namespace Ruvadi::Map::Entities

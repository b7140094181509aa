/*
 * Shows a spawn point as one coloured square that passes through the entity load queue without
 * loading assets. InitEntity names the object and colours the marker from the record's state; the
 * fixed threshold settings keep it in one band whatever its distance, and the rendering override
 * marks a started load as done so that the base shows the visuals parent. The template builds the
 * object tree and hands the point the sprite, parent and collider that these steps use.
 */
#include "map/entities/MapDebugSpawnPoint.h"

#include "core/Format.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "protocol/runtime/EnumNames.h"

#include <string>

namespace Ruvadi::Map::Entities
{

std::optional<Engine::Color> MapDebugSpawnPoint::StateColor(State state)
{
    switch (state)
    {
    case State::INACTIVE:
        return Engine::Color{0.5f, 0.5f, 0.5f, 0.5f};
    case State::RIFT:
        return Engine::Color{1.0f, 0.0f, 1.0f, 1.0f};
    case State::COMBAT:
        return Engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
    case State::QUEST:
        return Engine::Color{0.0f, 1.0f, 1.0f, 1.0f};
    case State::HEROIC_CHOICE:
        return Engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    }
    // A value outside the cases above ends here; InitEntity then leaves the sprite's colour alone.
    return std::nullopt;
}

const Protos::Gmt::MapEntityThresholdSettings* MapDebugSpawnPoint::GetCurrentThresholdSettings()
{
    // Rebuilt at each call in a member, so the returned pointer lives as long as the point;
    // MapEntityCore copies what it points at. The first distance update goes from the missing
    // band, read as FAR, to NEAR, and later ones stay at NEAR.
    m_threshold = Protos::Gmt::MapEntityThresholdSettings();
    m_threshold.ExclusiveMaximumRange = kRangeMetres;
    m_threshold.MapEntityInteractionState =
        Protos::Gmt::MapEntityThresholdSettings::Types::MapEntityInteractionState::NEAR;
    return &m_threshold;
}

void MapDebugSpawnPoint::InitEntity()
{
    const auto* record = EntityData();
    const State state = record != nullptr ? record->State : State::INACTIVE;
    Owner().SetName(Core::Format("[D][{0} : {1}", Protocol::EnumNameOrNumber(state), EntityId()));
    if (_sprite == nullptr)
        return;
    if (record == nullptr || state != State::INACTIVE)
        _sprite->Owner().GetTransform().LocalPosition.y += 0.1f;
    if (const auto color = StateColor(state))
        _sprite->SetColor(*color);
}

void MapDebugSpawnPoint::UpdateVisibilityRendering(MapEntityInteractionState oldState,
                                                   MapEntityInteractionState currentState)
{
    // Nothing to load: served by the queue, the point is loaded. Before that (a band change on arrival) it stays
    // unloaded, so the queue's step is the one that reports it.
    if (CurVisualLoadState() != VisualLoadState::Not_Loaded)
        SetCurVisualLoadState(VisualLoadState::Loaded);
    // With no asset map handler the core takes its branch without assets, which still ends by
    // showing the visuals parent and the click collider.
    MapEntityBase::UpdateVisibilityRendering(oldState, currentState);
}

std::shared_ptr<Engine::ObjectTemplate> MakeDebugSpawnPointTemplate()
{
    // A plain square: the marker is only its colour.
    auto marker = std::make_shared<Engine::Sprite>("DebugSpawnPointMarker", nullptr, Engine::Rect{0, 0, 100, 100});
    return std::make_shared<Engine::ObjectTemplate>(
        "DebugSpawnPointProto entity",
        [marker](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& root = runtime.CreateObject("DebugSpawnPointProto entity");
            auto& point = root.AddComponent<MapDebugSpawnPoint>();
            auto& visuals = runtime.CreateObject("Visuals", root.GetScene());
            visuals.GetTransform().SetParent(&root.GetTransform());
            visuals.SetActive(false); // shown once the point is loaded
            auto& sprite = runtime.CreateObject("Marker", root.GetScene());
            sprite.GetTransform().SetParent(&visuals.GetTransform());
            auto& renderer = sprite.AddComponent<Engine::SpriteRenderer>();
            // The renderer is given a bare pointer; the shared pointer captured by the lambda is
            // what keeps the square alive.
            renderer.SetSprite(marker.get());
            point.SetSprite(&renderer);
            point.SetVisualsParent(&visuals.GetTransform());
            point.SetClickCollider(&sprite.AddComponent<Engine::SphereCollider>());
            return root;
        });
}

} // namespace Ruvadi::Map::Entities

/*
 * Answers the map entity interface with fixed neutral values, so a test controls one input: the
 * zoom offset passed to the constructor. The notification methods have empty bodies, so driving
 * the entity through its lifecycle leaves the offset as it was.
 */
#pragma once
// A map entity component for the camera tests: all it answers is the zoom offset the zoom camera reads. Test-only.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "map/api/IMapEntity.h"

namespace Ruvadi::Map::Cameras::Testing
{

class OffsetEntity final : public Engine::Component, public IMapEntity
{
public:
    explicit OffsetEntity(Engine::Vector2 offset) : Offset(offset) {}
    // Goes through the component's owner, so the entity has to be attached to a game object before
    // this is called.
    [[nodiscard]] Engine::GameObject* SceneObject() override { return &Owner(); }
    [[nodiscard]] std::string EntityId() const override { return {}; }
    [[nodiscard]] MapEntityKind EntityType() const override { return MapEntityKind::EncounterSpawn; }
    [[nodiscard]] Corvane::Platform::Mirrin::Location Location() const override { return {}; }
    [[nodiscard]] Engine::Vector3 Position() const override { return {}; }
    [[nodiscard]] Engine::Vector3 PositionOffset() const override { return {}; }
    // The argument is dropped, so PositionOffset still gives the default vector afterwards.
    void SetPositionOffset(const Engine::Vector3&) override {}
    [[nodiscard]] float DistanceFromPlayer() const override { return 0; }
    [[nodiscard]] const Protos::Gmt::MapEntityThresholdSettings* GetCurrentThresholdSettings() override
    {
        return nullptr;
    }
    [[nodiscard]] Boot::Services::RuntimeTagHelper* GetRuntimeTagHelper() override { return nullptr; }
    [[nodiscard]] Engine::Vector2 CameraZoomOffset() const override { return Offset; }
    void OnPlayerPositionUpdated(const Engine::Vector3&) override {}
    void SetVisible(bool) override {}
    void Created(MapEntityKind, const MapEntityRecord&) override {}
    void Updated(MapEntityKind, const MapEntityRecord&) override {}
    void Hidden() override {}
    void Deleted() override {}
    bool UpdateEntityVisuals() override { return true; }
    [[nodiscard]] bool IsInteractionAvailable() override { return true; }

    // Public and mutable: a test can assign a new offset after construction, and the next
    // CameraZoomOffset call returns it.
    Engine::Vector2 Offset;
};

} // namespace Ruvadi::Map::Cameras::Testing

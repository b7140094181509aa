#pragma once
// The app's entity builder until the map's own builders exist: the one component of the content
// "map_entity_builder". It takes the three record types the live stream carries (POIs, encounter spawns, debug
// spawn points), keeps a table of the entities in view by id, each with a bare scene object under the map's entity
// root at its scene position, and prints the road's "map entity {Visible|Updated|Hidden|Deleted} {type} {id}" for
// every change the map routes to it. Its entities show nothing and offer no interaction. While a POI is in its
// table it holds a deferred subscription to the POI's live updates (IPoiSubscriptionManager, when one is
// installed), dropped when the POI is hidden, deleted or removed. Main thread only.
//
//     RegisterMapEntityBuilderTemplate(runtime);                       // content "map_entity_builder"

#include "engine/Component.h"
#include "map/api/IMapEntityBuilder.h"
#include "platform/mirrin/GameEntityUpdate.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

inline constexpr std::string_view kMapEntityBuilderAddress = "map_entity_builder";

class RecordingMapEntityBuilder final : public Engine::Component, public Map::IMapEntityBuilder
{
public:
    // Metres: how close two entities may come before the map would push them apart (it does not for this builder).
    static constexpr float kEntRadius = 10.0f;

    RecordingMapEntityBuilder();
    ~RecordingMapEntityBuilder() override;

    // The record's message name as the road writes it; empty for a type this builder does not take.
    [[nodiscard]] static std::string_view RecordTypeName(std::type_index type);

    [[nodiscard]] bool DoesEntityTypeMatch(std::type_index type, const Map::MapEntityRecord& entity) override;
    Map::IMapEntity* OnEntityVisible(const Map::MapEntityRecord& entity, Engine::Transform& root) override;
    void OnEntityUpdated(const Map::MapEntityRecord& entity) override;
    void OnEntityHidden(const Map::MapEntityRecord& entity) override;
    void OnEntityDeleted(const Map::MapEntityRecord& entity) override;
    void OnPlayerPosChanged() override;
    void SetEntitiesVisible(bool visible) override;
    void SetGetPlayerPosition(PlayerPositionFn getPlayerPosition) override;
    void TryRemoveEntityImmediately(const std::string& entityId) override;
    void UpdateEntities() override {}
    [[nodiscard]] std::vector<Map::IMapEntity*> GetEntities() override;
    [[nodiscard]] bool MoveEntitiesAwayFromOtherEntities() const override { return false; }
    [[nodiscard]] float EntRadius() const override { return kEntRadius; }

protected:
    void OnDestroy() override;

private:
    class Recorded;

    // Prints the change's line; the id and type name of a record this builder takes, or empty ones.
    void Print(Corvane::Platform::Mirrin::GameEventType change, const Map::MapEntityRecord& entity) const;
    [[nodiscard]] Recorded* Find(const std::string& id);
    void Remove(const std::string& id);

    std::vector<std::unique_ptr<Recorded>> m_entities; // in the order they came into view
    PlayerPositionFn m_getPlayerPosition;
    bool m_visible = true;
};

// The template: one object carrying one recording builder.
[[nodiscard]] std::shared_ptr<Engine::ObjectTemplate> MakeMapEntityBuilderTemplate();
// Registers the template as content under kMapEntityBuilderAddress.
void RegisterMapEntityBuilderTemplate(Engine::Runtime& runtime);

} // namespace Ruvadi::App

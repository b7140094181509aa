#pragma once
// The authored asset map of a map entity: one visual (a template object, by asset id) per interaction band. Held as
// content like any data asset; each entity takes its own copy of the entries (GetEntries), so that it loads and
// releases through references of its own. Main thread only.
//
//     auto map = std::make_shared<EntityVisualThresholdAssetMap>("spawn_visuals",
//         std::vector<EntityVisibilityAssetMapEntry>{{MapEntityInteractionState::NEAR, EntityVisualReference{"near"}},
//                                                    {MapEntityInteractionState::FAR, EntityVisualReference{"far"}}});
//     content.Register("spawn_visuals", map);

#include "boot/content/AssetReference.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/DataAsset.h"
#include "engine/ObjectTemplate.h"
#include "map/api/MapEntityInteractionState.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Ruvadi::Map::Entities
{

// A reference to one visual: its asset id and, once an entity's handler has started it, that handler's load.
class EntityVisualReference
{
public:
    EntityVisualReference() = default;
    explicit EntityVisualReference(std::string assetGuid) : m_reference{std::move(assetGuid), {}} {}

    [[nodiscard]] const std::string& AssetGUID() const { return m_reference.AssetGUID; }
    [[nodiscard]] bool RuntimeKeyIsValid() const { return m_reference.RuntimeKeyIsValid(); }
    // A new reference to the same asset, without this one's load.
    [[nodiscard]] EntityVisualReference CopyReference() const { return EntityVisualReference(AssetGUID()); }

    // The load, once started; none before.
    [[nodiscard]] const std::optional<Engine::AsyncOperationHandle<Engine::ObjectTemplate>>& OperationHandle() const
    {
        return m_operation;
    }
    // The loaded visual: null before its load has succeeded and after its release.
    [[nodiscard]] const Engine::ObjectTemplate* Asset() const;

private:
    friend class EntityVisibilityAssetMapHandler;

    Boot::Content::AssetReference m_reference;
    std::optional<Engine::AsyncOperationHandle<Engine::ObjectTemplate>> m_operation;
};

struct EntityVisibilityAssetMapEntry
{
    MapEntityInteractionState interactionState = MapEntityInteractionState::FAR;
    // None: the band shows nothing.
    std::optional<EntityVisualReference> visualReference;
};

class EntityVisualThresholdAssetMap final : public Engine::DataAsset
{
public:
    explicit EntityVisualThresholdAssetMap(std::string name, std::vector<EntityVisibilityAssetMapEntry> entries = {});

    // A copy of every entry in order, each visual by a new reference to the same asset id.
    [[nodiscard]] std::vector<EntityVisibilityAssetMapEntry> GetEntries() const;
    // Appends entries (each as a new reference), for entities that add visuals at run time.
    void AddEntries(std::span<const EntityVisibilityAssetMapEntry> newEntries);

private:
    std::vector<EntityVisibilityAssetMapEntry> _entries;
};

} // namespace Ruvadi::Map::Entities

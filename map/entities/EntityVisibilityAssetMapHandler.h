#pragma once
// One entity's hold on its asset map: its own copy of the map's entries, the loads of their visuals, the lookup of
// a band's visual and the release of what it loaded. Made by the entity once its asset map has loaded; released and
// dropped when the entity unloads its visuals. Destroying the handler releases its loads and cancels a callback
// still waiting, so a load that ends after its entity gave up touches nothing. Main thread only.
//
//     EntityVisibilityAssetMapHandler handler(assetMap);
//     handler.LoadAssets([this](std::optional<EntityVisibilityAssetMapHandler::LoadedVisuals> loaded) { ... });
//     if (const auto* entry = handler.GetVisibilityMapping(band); entry && entry->visualReference)
//         if (const auto* visual = entry->visualReference->Asset()) visual->Instantiate(runtime, parent);
//     handler.ReleaseAssets();

#include "engine/AsyncOperationHandle.h"
#include "map/entities/AssetMapLoad.h"
#include "map/entities/EntityVisualAssets.h"
#include "map/entities/EntityVisualThresholdAssetMap.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Entities
{

class EntityVisibilityAssetMapHandler final : public IEntityVisualAssets
{
public:
    // The loaded visuals in entry order (entries without a visual left out).
    using LoadedVisuals = std::vector<const Engine::ObjectTemplate*>;
    // None when any visual failed to load (or was released before its load ended).
    using LoadCallback = std::function<void(std::optional<LoadedVisuals> loaded)>;

    explicit EntityVisibilityAssetMapHandler(std::shared_ptr<const EntityVisualThresholdAssetMap> assetMap);
    EntityVisibilityAssetMapHandler(const EntityVisibilityAssetMapHandler&) = delete;
    EntityVisibilityAssetMapHandler& operator=(const EntityVisibilityAssetMapHandler&) = delete;
    ~EntityVisibilityAssetMapHandler() override;

    // The first entry of the band; null when it has none.
    [[nodiscard]] const EntityVisibilityAssetMapEntry* GetVisibilityMapping(MapEntityInteractionState state) const;
    // Among the entries with a visual of a non-empty asset id, in order, the index of the first of the band; -1 when
    // there is none.
    [[nodiscard]] int GetVisibilityMappingIndex(MapEntityInteractionState state) const;
    // Starts loading every visual not yet started, through the content system, and calls the callback (when given)
    // once all have ended: with the loaded visuals, or none at the first that failed. The operation completes after
    // the callback; a callback that throws fails it (logged) instead. A map without visuals calls back at once with
    // an empty list. A second call waits for the loads already started and takes over from the first call, whose
    // callback is then not called.
    Engine::AsyncOperation LoadAssets(LoadCallback callback);
    // Releases every visual whose load is still held; a callback still waiting is not called.
    void ReleaseAssets() override;

    // As the entity base asks: the index among all entries of the band's first, and that entry's loaded visual.
    [[nodiscard]] int EntryIndex(MapEntityInteractionState band) const override;
    [[nodiscard]] const Engine::Object* LoadedVisual(int entryIndex) const override;
    void LoadAssets(LoadedFn done) override;
    [[nodiscard]] int GetAssetCount() const { return static_cast<int>(_entries.size()); }

    [[nodiscard]] const std::vector<EntityVisibilityAssetMapEntry>& Entries() const { return _entries; }
    [[nodiscard]] const std::shared_ptr<const EntityVisualThresholdAssetMap>& AssetMap() const
    {
        return _visibilityAssetMap;
    }

private:
    struct PendingLoad;

    std::shared_ptr<const EntityVisualThresholdAssetMap> _visibilityAssetMap;
    std::vector<EntityVisibilityAssetMapEntry> _entries;
    // The load in progress, shared with its completion callbacks; dropped (and so cancelled) by ReleaseAssets.
    std::shared_ptr<PendingLoad> m_pending;
};

// A loaded asset map as the entity base takes it: each entity that shows it makes its own handler over it.
//
//     return AssetMapLoad::Completed(std::make_shared<LoadedEntityVisualAssetMap>(assetMap));
class LoadedEntityVisualAssetMap final : public IEntityVisualAssetMap
{
public:
    explicit LoadedEntityVisualAssetMap(std::shared_ptr<const EntityVisualThresholdAssetMap> assetMap)
        : m_assetMap(std::move(assetMap))
    {
    }
    [[nodiscard]] std::unique_ptr<IEntityVisualAssets> CreateHandler() const override
    {
        return std::make_unique<EntityVisibilityAssetMapHandler>(m_assetMap);
    }
    [[nodiscard]] const std::shared_ptr<const EntityVisualThresholdAssetMap>& AssetMap() const { return m_assetMap; }

private:
    std::shared_ptr<const EntityVisualThresholdAssetMap> m_assetMap;
};

// The asset map at a content address, loaded through the runtime's content system: the load completes with the
// loaded map (held in the content until the last handler over it goes) or with none when the address names no
// asset map.
//
//     return LoadContentAssetMap(GetRuntime(), faction.U3DRefMapEntityAssetMapping);
[[nodiscard]] std::shared_ptr<AssetMapLoad> LoadContentAssetMap(Engine::Runtime& runtime, const std::string& address);

} // namespace Ruvadi::Map::Entities

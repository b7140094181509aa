#pragma once
// What a map entity loads its visuals through: the loaded asset map of the entity (one visual per band) and the
// handler the entity makes over it, which loads every visual once, finds the visual of a band and releases them
// again; and the entity's audio by band, told the band on every render and unloaded with the visuals. The entity
// base knows these only as these interfaces; the asset map, its handler and the audio component implement them.
// Main thread only.
//
//     std::unique_ptr<IEntityVisualAssets> assets = assetMap->CreateHandler();
//     assets->LoadAssets([](const auto& loaded) { ... });     // null: a visual failed to load
//     const Engine::Object* visual = assets->LoadedVisual(assets->EntryIndex(band));

#include "map/api/MapEntityInteractionState.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Ruvadi::Engine
{
class Object;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Entities
{

class IEntityVisualAssets
{
public:
    // The loaded visuals in entry order; none when any of them failed to load.
    using LoadedFn = std::function<void(const std::optional<std::vector<const Engine::Object*>>& loaded)>;

    virtual ~IEntityVisualAssets() = default;

    // The index of the first entry of the band; -1 when the map has none.
    [[nodiscard]] virtual int EntryIndex(MapEntityInteractionState band) const = 0;
    // The loaded visual of an entry; null when the entry has no visual or it is not loaded.
    [[nodiscard]] virtual const Engine::Object* LoadedVisual(int entryIndex) const = 0;
    // Starts loading every visual; done runs once when the last load ended, possibly within the call.
    virtual void LoadAssets(LoadedFn done) = 0;
    virtual void ReleaseAssets() = 0;
};

// A loaded asset map.
class IEntityVisualAssetMap
{
public:
    virtual ~IEntityVisualAssetMap() = default;
    // A handler of the entity's own over this map.
    [[nodiscard]] virtual std::unique_ptr<IEntityVisualAssets> CreateHandler() const = 0;
};

// The entity's sounds by band.
class IEntityVisibilityAudio
{
public:
    virtual ~IEntityVisibilityAudio() = default;
    virtual void UpdateVisibility(MapEntityInteractionState currentState) = 0;
    virtual void Unload() = 0;
};

} // namespace Ruvadi::Map::Entities

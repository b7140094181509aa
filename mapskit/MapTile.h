#pragma once
// The kit's tile: placement computed from its key, and the decoded features indexed by layer (in the bytes' order)
// and by layer and kind. Immutable once made; shared between the kit and whoever holds it from a tile event.

#include "mapskit/IMapTile.h"
#include "mapskit/TileId.h"

#include <array>
#include <memory>
#include <vector>

namespace Corvane::Platform::Keelmark
{

class MapTile final : public IMapTile
{
public:
    // Features of a layer other than their own are filed under their own layer (Layer()).
    MapTile(TileKey key, std::vector<std::unique_ptr<IMapTileFeature>> features);

    [[nodiscard]] std::uint64_t Id() const override { return MakeTileId(m_key); }
    [[nodiscard]] Ruvadi::Engine::Vector3 Origin() const override;
    [[nodiscard]] float Size() const override;
    [[nodiscard]] int Level() const override { return m_key.Level; }
    [[nodiscard]] std::span<const IMapTileFeature* const> GetTileData(LayerKind layer) const override;
    [[nodiscard]] std::span<const IMapTileFeature* const> GetTileData(LayerKind layer, FeatureKind kind) const override;

    [[nodiscard]] TileKey Key() const { return m_key; }
    [[nodiscard]] std::size_t FeatureCount() const { return m_features.size(); }

private:
    // LayerKind numbers run 0..9.
    static constexpr std::size_t kLayerSlots = 10;

    TileKey m_key;
    std::vector<std::unique_ptr<IMapTileFeature>> m_features;
    std::array<std::vector<const IMapTileFeature*>, kLayerSlots> m_byLayer;
    // The same lists sorted by kind (stably, so each kind keeps the bytes' order) for the kind lookups.
    std::array<std::vector<const IMapTileFeature*>, kLayerSlots> m_byKind;
};

} // namespace Corvane::Platform::Keelmark

#pragma once
// One delivered tile: its identity, its placement in web units and its features by layer. Handed out shared by the
// kit's tile events; the features stay valid for as long as the tile is held. Main thread.

#include "engine/Vector3.h"
#include "mapskit/FeatureKind.h"
#include "mapskit/IMapTileFeature.h"
#include "mapskit/LayerKind.h"

#include <cstdint>
#include <span>

namespace Corvane::Platform::Keelmark
{

class IMapTile
{
public:
    virtual ~IMapTile() = default;
    // z << 58 | x << 29 | y (see TileId.h).
    [[nodiscard]] virtual std::uint64_t Id() const = 0;
    // (web x of the west edge, 0, 4095 - web y of the south edge): 4095 - Origin.z is the web y that placement reads,
    // so the tile's local (0, 0) is its south-west corner.
    [[nodiscard]] virtual Ruvadi::Engine::Vector3 Origin() const = 0;
    // The tile's width in web units, 4096 / 2^level.
    [[nodiscard]] virtual float Size() const = 0;
    [[nodiscard]] virtual int Level() const = 0;
    // Every feature of the layer, in the order of the tile's bytes.
    [[nodiscard]] virtual std::span<const IMapTileFeature* const> GetTileData(LayerKind layer) const = 0;
    // The features of the layer that are of that kind, in the order of the tile's bytes.
    [[nodiscard]] virtual std::span<const IMapTileFeature* const> GetTileData(LayerKind layer,
                                                                              FeatureKind kind) const = 0;
};

} // namespace Corvane::Platform::Keelmark

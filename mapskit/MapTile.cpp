/*
 * Places a tile on the map from its key alone and answers feature lookups from two indexes built
 * once in the constructor. Both indexes hold plain pointers to features the tile owns, so the
 * spans handed out are valid only while the tile lives. One index keeps the incoming order, the
 * other is sorted by kind.
 */
#include "mapskit/MapTile.h"

#include <algorithm>

namespace Corvane::Platform::Keelmark
{

namespace
{

[[nodiscard]] std::size_t Slot(LayerKind layer)
{
    // A negative number wraps to a huge slot, so callers need only the upper bound check.
    return static_cast<std::size_t>(layer);
}

} // namespace

MapTile::MapTile(TileKey key, std::vector<std::unique_ptr<IMapTileFeature>> features)
    : m_key(key), m_features(std::move(features))
{
    for (const auto& feature : m_features)
    {
        const std::size_t slot = Slot(feature->Layer());
        // A feature whose layer number is past the slots is still owned and counted, but no lookup
        // finds it.
        if (slot < kLayerSlots)
            m_byLayer[slot].push_back(feature.get());
    }
    for (std::size_t slot = 0; slot < kLayerSlots; ++slot)
    {
        m_byKind[slot] = m_byLayer[slot];
        std::stable_sort(m_byKind[slot].begin(), m_byKind[slot].end(),
                         [](const IMapTileFeature* a, const IMapTileFeature* b) { return a->Kind() < b->Kind(); });
    }
}

Ruvadi::Engine::Vector3 MapTile::Origin() const
{
    // Multiples of 1/16 below 4096 at level 16: exact in single precision.
    const double size = static_cast<double>(Size());
    const double west = m_key.X * size;
    const double south = (static_cast<double>(m_key.Y) + 1.0) * size;
    return {static_cast<float>(west), 0.0f, static_cast<float>(4095.0 - south)};
}

float MapTile::Size() const
{
    // Level 16 gives 4096 / 65536 = 0.0625.
    return static_cast<float>(4096.0 / static_cast<double>(std::uint64_t{1} << m_key.Level));
}

std::span<const IMapTileFeature* const> MapTile::GetTileData(LayerKind layer) const
{
    const std::size_t slot = Slot(layer);
    if (slot >= kLayerSlots)
        return {};
    return m_byLayer[slot];
}

std::span<const IMapTileFeature* const> MapTile::GetTileData(LayerKind layer, FeatureKind kind) const
{
    const std::size_t slot = Slot(layer);
    if (slot >= kLayerSlots)
        return {};
    const auto& list = m_byKind[slot];
    struct ByKind
    {
        bool operator()(const IMapTileFeature* a, FeatureKind k) const { return a->Kind() < k; }
        bool operator()(FeatureKind k, const IMapTileFeature* a) const { return k < a->Kind(); }
    };
    // The binary search relies on the constructor having sorted this list by kind.
    const auto range = std::equal_range(list.begin(), list.end(), kind, ByKind{});
    return {range.first, range.second};
}

} // namespace Corvane::Platform::Keelmark

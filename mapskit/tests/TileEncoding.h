#pragma once
// Test tiles encoded by Google's runtime: geometry commands from pixel rings and lines, and features with their
// tags interned in the layer's tables. The kit's decoder then reads what an independent encoder wrote.

#include "VectorTile.pb.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Corvane::Platform::Keelmark::Testing
{

// A point in tile pixels: x east, y south (the layout's own axes).
struct Pixel
{
    std::int64_t X = 0;
    std::int64_t Y = 0;
};

using PixelPath = std::vector<Pixel>;
using TagValue = std::variant<std::string, double>;
using Tags = std::vector<std::pair<std::string, TagValue>>;

[[nodiscard]] std::uint32_t Command(std::uint32_t id, std::uint32_t count);
[[nodiscard]] std::uint32_t ZigZag(std::int64_t value);

// Rings as the layout writes them (move-to, line-to the rest, close-path; the closing point not repeated); the
// cursor runs on from ring to ring.
[[nodiscard]] std::vector<std::uint32_t> PolygonGeometry(const std::vector<PixelPath>& rings);
// Lines: move-to the first point, line-to the rest.
[[nodiscard]] std::vector<std::uint32_t> LineGeometry(const std::vector<PixelPath>& lines);

// A new layer of the tile (version 2).
vector_tile::Tile::Layer& AddLayer(vector_tile::Tile& tile, const std::string& name, std::uint32_t extent = 4096);
// A feature of the layer; each tag's key and value are added to the layer's tables (strings as string values,
// numbers as double values).
vector_tile::Tile::Feature& AddFeature(vector_tile::Tile::Layer& layer, vector_tile::Tile::GeomType type,
                                       const std::vector<std::uint32_t>& geometry, const Tags& tags = {});

[[nodiscard]] std::vector<std::uint8_t> Encode(const vector_tile::Tile& tile);

} // namespace Corvane::Platform::Keelmark::Testing

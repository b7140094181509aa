#pragma once
// Writes one tile in the open vector-tile layout: layers with their extent and key and value tables, features with
// packed tags and move-to, line-to and close-path commands in zig-zag deltas. Used by the tile set generator only;
// one writer per tile, on the caller's thread.
//
//     VectorTileWriter tile;
//     tile.BeginLayer("roads");
//     const std::vector<Tag> tags{{"kind", std::string("minor_road")}};
//     const std::vector<std::vector<PixelPoint>> lines{{{0, 0}, {4096, 0}}};
//     tile.AddFeature(7, GeometryType::LineString, tags, lines);
//     const std::string bytes = tile.Finish();

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Ruvadi::MapsKit::TileGen
{

// A point in the tile's pixels: x east from the west edge, y south from the north edge, 0..extent inside the tile
// (clipped features may reach a little beyond).
struct PixelPoint
{
    std::int32_t X = 0;
    std::int32_t Y = 0;

    friend constexpr bool operator==(PixelPoint a, PixelPoint b) = default;
};

// The layout's geometry types (its GeomType numbers).
enum class GeometryType : std::uint32_t
{
    Point = 1,
    LineString = 2,
    Polygon = 3,
};

// A tag value: a string, or a whole number (written as the layout's sint64 value).
using TagValue = std::variant<std::string, std::int64_t>;

struct Tag
{
    std::string Key;
    TagValue Value;
};

class VectorTileWriter
{
public:
    explicit VectorTileWriter(std::uint32_t extent = 4096) : m_extent(extent) {}

    // Starts a layer: the features added until the next BeginLayer or Finish belong to it. A layer without
    // features is not written.
    void BeginLayer(std::string_view name);

    // parts: for a point, one part of one point; for a line string, one part per line (at least two points each);
    // for a polygon, the rings of one polygon or of several, each exterior ring followed by its holes, the exterior
    // clockwise in pixels (y down) and the holes the other way round, as the layout has them; a ring's first point
    // is not repeated at its end.
    void AddFeature(std::uint64_t id, GeometryType type, std::span<const Tag> tags,
                    std::span<const std::vector<PixelPoint>> parts);

    // The tile's bytes; the writer is empty afterwards.
    [[nodiscard]] std::string Finish();

private:
    void EndLayer();
    std::uint32_t KeyIndex(const std::string& key);
    std::uint32_t ValueIndex(const TagValue& value);

    std::uint32_t m_extent;
    std::string m_tile;
    bool m_inLayer = false;
    std::string m_layerName;
    std::string m_features; // the layer's encoded features, each with its field tag and length
    std::vector<std::string> m_keys;
    std::vector<TagValue> m_values;
};

} // namespace Ruvadi::MapsKit::TileGen

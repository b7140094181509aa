/*
 * Turns pixel paths and tags into vector tile messages and serializes them through the protobuf
 * runtime. A caller makes command integers from rings or lines, hands them with tags to a feature
 * of a layer it has added, and encodes the finished tile last. Coordinates are written as steps
 * from a cursor that starts at (0, 0) for each geometry.
 */
#include "TileEncoding.h"

namespace Corvane::Platform::Keelmark::Testing
{

std::uint32_t Command(std::uint32_t id, std::uint32_t count)
{
    // The id takes the low three bits and the count the rest: Command(2, 3) is 3 * 8 + 2 = 26.
    return (count << 3) | id;
}

std::uint32_t ZigZag(std::int64_t value)
{
    // The shift by 63 gives all ones for a negative value and zero otherwise, so small steps
    // either way stay small: -3 becomes -6 ^ -1 = 5, and 3 becomes 6.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(value) << 1) ^
                                      static_cast<std::uint64_t>(value >> 63));
}

namespace
{

void AppendPath(const PixelPath& path, Pixel& cursor, std::vector<std::uint32_t>& out)
{
    for (std::size_t i = 0; i < path.size(); ++i)
    {
        if (i == 0)
            out.push_back(Command(1, 1));
        else if (i == 1)
            out.push_back(Command(2, static_cast<std::uint32_t>(path.size() - 1)));
        out.push_back(ZigZag(path[i].X - cursor.X));
        out.push_back(ZigZag(path[i].Y - cursor.Y));
        cursor = path[i];
    }
}

} // namespace

std::vector<std::uint32_t> PolygonGeometry(const std::vector<PixelPath>& rings)
{
    std::vector<std::uint32_t> out;
    Pixel cursor;
    for (const PixelPath& ring : rings)
    {
        AppendPath(ring, cursor, out);
        // Closing leaves the cursor on the ring's last point, from which the next ring's first
        // step is measured.
        out.push_back(Command(7, 1));
    }
    return out;
}

std::vector<std::uint32_t> LineGeometry(const std::vector<PixelPath>& lines)
{
    std::vector<std::uint32_t> out;
    Pixel cursor;
    for (const PixelPath& line : lines)
        AppendPath(line, cursor, out);
    return out;
}

vector_tile::Tile::Layer& AddLayer(vector_tile::Tile& tile, const std::string& name, std::uint32_t extent)
{
    vector_tile::Tile::Layer& layer = *tile.add_layers();
    layer.set_version(2);
    layer.set_name(name);
    layer.set_extent(extent);
    return layer;
}

vector_tile::Tile::Feature& AddFeature(vector_tile::Tile::Layer& layer, vector_tile::Tile::GeomType type,
                                       const std::vector<std::uint32_t>& geometry, const Tags& tags)
{
    vector_tile::Tile::Feature& feature = *layer.add_features();
    // The size already counts the new feature, so ids start at 1.
    feature.set_id(static_cast<std::uint64_t>(layer.features_size()));
    feature.set_type(type);
    for (const std::uint32_t value : geometry)
        feature.add_geometry(value);
    for (const auto& [key, value] : tags)
    {
        // The index is read before the entry is added; a repeated key gets another entry.
        feature.add_tags(static_cast<std::uint32_t>(layer.keys_size()));
        layer.add_keys(key);
        feature.add_tags(static_cast<std::uint32_t>(layer.values_size()));
        vector_tile::Tile::Value& entry = *layer.add_values();
        if (const auto* text = std::get_if<std::string>(&value))
            entry.set_string_value(*text);
        else
            entry.set_double_value(std::get<double>(value));
    }
    return feature;
}

std::vector<std::uint8_t> Encode(const vector_tile::Tile& tile)
{
    const std::string bytes = tile.SerializeAsString();
    return {bytes.begin(), bytes.end()};
}

} // namespace Corvane::Platform::Keelmark::Testing

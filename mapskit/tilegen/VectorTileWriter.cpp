/*
 * Encodes one tile as nested length-prefixed messages, built from the inside out because a length
 * must be known before its content is written. AddFeature appends finished features to m_features
 * and collects their tags in the layer's key and value tables. EndLayer wraps both into a layer
 * and appends it to m_tile, and Finish hands that over. BeginLayer and Finish both close the open
 * layer, so callers never end one themselves, but a layer must be begun before features are added.
 */
#include "mapskit/tilegen/VectorTileWriter.h"

#include "protocol/runtime/WireFormat.h"

#include <algorithm>
#include <cstddef>

namespace Ruvadi::MapsKit::TileGen
{
namespace
{

namespace Wire = Ruvadi::Protocol::Wire;

// Field numbers of the layout's messages.
constexpr std::uint32_t kTileLayers = 3;
constexpr std::uint32_t kLayerName = 1;
constexpr std::uint32_t kLayerFeatures = 2;
constexpr std::uint32_t kLayerKeys = 3;
constexpr std::uint32_t kLayerValues = 4;
constexpr std::uint32_t kLayerExtent = 5;
constexpr std::uint32_t kLayerVersion = 15;
constexpr std::uint32_t kFeatureId = 1;
constexpr std::uint32_t kFeatureTags = 2;
constexpr std::uint32_t kFeatureType = 3;
constexpr std::uint32_t kFeatureGeometry = 4;
constexpr std::uint32_t kValueString = 1;
constexpr std::uint32_t kValueSint = 6;
constexpr std::uint32_t kLayoutVersion = 2;

// Path commands, stored in the low three bits of a command integer.
constexpr std::uint32_t kMoveTo = 1;
constexpr std::uint32_t kLineTo = 2;
constexpr std::uint32_t kClosePath = 7;

void PutVarint(std::string& out, std::uint64_t value)
{
    // Ten bytes hold the longest 64-bit varint, at seven bits of value per byte.
    std::uint8_t bytes[10];
    const std::uint8_t* end = Wire::WriteVarint(bytes, value);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(end - bytes));
}

void PutTag(std::string& out, std::uint32_t number, std::uint32_t wireType)
{
    PutVarint(out, Wire::MakeTag(number, wireType));
}

void PutBytes(std::string& out, std::uint32_t number, std::string_view bytes)
{
    PutTag(out, number, Wire::kLengthDelimited);
    PutVarint(out, bytes.size());
    out.append(bytes);
}

void PutVarintField(std::string& out, std::uint32_t number, std::uint64_t value)
{
    PutTag(out, number, Wire::kVarint);
    PutVarint(out, value);
}

// Packs the values into one length-delimited field with a single tag, instead of a tag for each
// value.
void PutPacked(std::string& out, std::uint32_t number, const std::vector<std::uint32_t>& values)
{
    std::string packed;
    for (const std::uint32_t v : values)
        PutVarint(packed, v);
    PutBytes(out, number, packed);
}

// Folds the sign into the lowest bit so that small negative deltas stay short: 0, -1, 1, -2 become
// 0, 1, 2, 3.
std::uint32_t ZigZag(std::int32_t value)
{
    return (static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31);
}

// The count sits above the three id bits. One move-to is (1 << 3) | 1 = 9, and a line-to with
// three points is (3 << 3) | 2 = 26.
std::uint32_t Command(std::uint32_t id, std::size_t count)
{
    return static_cast<std::uint32_t>((count << 3) | id);
}

} // namespace

void VectorTileWriter::BeginLayer(std::string_view name)
{
    EndLayer();
    m_inLayer = true;
    m_layerName = name;
}

void VectorTileWriter::AddFeature(std::uint64_t id, GeometryType type, std::span<const Tag> tags,
                                  std::span<const std::vector<PixelPoint>> parts)
{
    // Alternating key and value indices into the current layer's tables, which is why a feature
    // cannot be moved to another layer once encoded.
    std::vector<std::uint32_t> tagIndices;
    for (const Tag& tag : tags)
    {
        tagIndices.push_back(KeyIndex(tag.Key));
        tagIndices.push_back(ValueIndex(tag.Value));
    }

    // Every coordinate is a delta from the cursor, which carries over from one part to the next.
    std::vector<std::uint32_t> geometry;
    // Starts at (0, 0) for each feature, so the first move-to is in effect absolute.
    PixelPoint cursor;
    const auto moveBy = [&](PixelPoint p)
    {
        geometry.push_back(ZigZag(p.X - cursor.X));
        geometry.push_back(ZigZag(p.Y - cursor.Y));
        cursor = p;
    };
    for (const auto& part : parts)
    {
        if (part.empty())
            continue;
        geometry.push_back(Command(kMoveTo, 1));
        moveBy(part[0]);
        if (part.size() > 1)
        {
            geometry.push_back(Command(kLineTo, part.size() - 1));
            for (std::size_t i = 1; i < part.size(); ++i)
                moveBy(part[i]);
        }
        // Closing a ring does not move the cursor: the next ring's delta counts from this ring's
        // last point, not its first.
        if (type == GeometryType::Polygon)
            geometry.push_back(Command(kClosePath, 1));
    }

    std::string feature;
    PutVarintField(feature, kFeatureId, id);
    if (!tagIndices.empty())
        PutPacked(feature, kFeatureTags, tagIndices);
    PutVarintField(feature, kFeatureType, static_cast<std::uint32_t>(type));
    PutPacked(feature, kFeatureGeometry, geometry);
    PutBytes(m_features, kLayerFeatures, feature);
}

std::string VectorTileWriter::Finish()
{
    EndLayer();
    return std::exchange(m_tile, {});
}

void VectorTileWriter::EndLayer()
{
    if (!m_inLayer)
        return;
    m_inLayer = false;
    // The tables are filled by AddFeature alone, so without features there is nothing to lose by
    // skipping the layer.
    if (!m_features.empty())
    {
        std::string layer;
        PutBytes(layer, kLayerName, m_layerName);
        layer += m_features;
        for (const std::string& key : m_keys)
            PutBytes(layer, kLayerKeys, key);
        for (const TagValue& value : m_values)
        {
            std::string encoded;
            if (const auto* text = std::get_if<std::string>(&value))
                PutBytes(encoded, kValueString, *text);
            else
            {
                const std::int64_t n = std::get<std::int64_t>(value);
                // The 64-bit form of ZigZag; a height of 20 is written as 40.
                PutVarintField(encoded, kValueSint,
                               (static_cast<std::uint64_t>(n) << 1) ^ static_cast<std::uint64_t>(n >> 63));
            }
            PutBytes(layer, kLayerValues, encoded);
        }
        PutVarintField(layer, kLayerExtent, m_extent);
        PutVarintField(layer, kLayerVersion, kLayoutVersion);
        PutBytes(m_tile, kTileLayers, layer);
    }
    // Indices count from zero in each layer, so the tables must not carry over into the next.
    m_features.clear();
    m_keys.clear();
    m_values.clear();
}

// Returns the key's place in the layer's table, adding it on first use. The linear search keeps
// keys in order of first use, which makes the output repeatable.
std::uint32_t VectorTileWriter::KeyIndex(const std::string& key)
{
    const auto it = std::find(m_keys.begin(), m_keys.end(), key);
    if (it != m_keys.end())
        return static_cast<std::uint32_t>(it - m_keys.begin());
    m_keys.push_back(key);
    return static_cast<std::uint32_t>(m_keys.size() - 1);
}

// Works like KeyIndex. Variants compare by held type first, so the text "12" and the number 12 get
// separate entries.
std::uint32_t VectorTileWriter::ValueIndex(const TagValue& value)
{
    const auto it = std::find(m_values.begin(), m_values.end(), value);
    if (it != m_values.end())
        return static_cast<std::uint32_t>(it - m_values.begin());
    m_values.push_back(value);
    return static_cast<std::uint32_t>(m_values.size() - 1);
}

} // namespace Ruvadi::MapsKit::TileGen

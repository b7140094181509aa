#pragma once
// Reads the bytes of one tile in the open vector-tile layout into plain records: layers with their key and value
// tables and features with their packed tags and geometry commands, still undecoded. The bytes come from files and
// are not trusted: every read is bounded by the bytes left, and a message that does not parse is refused with the
// reason. Fields the layout does not define are skipped, as protobuf readers do. Any thread.

#include "core/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Corvane::Platform::Keelmark
{

enum class GeomType : std::uint32_t
{
    UNKNOWN = 0,
    POINT = 1,
    LINESTRING = 2,
    POLYGON = 3,
};

// One entry of a layer's value table: whichever of its fields was written last.
struct VectorTileValue
{
    enum class Type
    {
        None,
        String,
        Float,
        Double,
        Int,
        UInt,
        SInt,
        Bool,
    };
    Type Which = Type::None;
    std::string String;
    double Number = 0.0; // the float, double and integer forms
    bool Bool = false;
};

struct VectorTileFeature
{
    std::uint64_t Id = 0;
    std::vector<std::uint32_t> Tags;
    // The raw number of the type field; GeomType names the ones the layout defines.
    std::uint32_t Type = 0;
    std::vector<std::uint32_t> Geometry;
    // A tag or geometry value beyond 32 bits was read: the feature is not of the layout.
    bool Oversized = false;
};

struct VectorTileLayer
{
    std::uint32_t Version = 1;
    std::string Name;
    std::vector<VectorTileFeature> Features;
    std::vector<std::string> Keys;
    std::vector<VectorTileValue> Values;
    std::uint32_t Extent = 4096; // tile pixels across the tile; the layout's default when the field is absent
};

struct VectorTileData
{
    std::vector<VectorTileLayer> Layers;
};

// Fails (Truncated or InvalidInput, with the offset) on a varint or length running past the end, a field number
// of 0, a group, or a wire type the format does not have.
[[nodiscard]] Ruvadi::Core::Result<VectorTileData> ReadVectorTile(std::span<const std::uint8_t> bytes);

} // namespace Corvane::Platform::Keelmark

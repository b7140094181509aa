#pragma once
// The kind of a tile's feature, read from its "kind" tag through one table. The builders single out seven of these
// numbers, which the kit fixes; the others are the stand-in's own (docs/MapsKit.md lists them all).

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Corvane::Platform::Keelmark
{

enum class FeatureKind : std::int32_t
{
    KIND_UNDEFINED = 0,
    KIND_BOUNDARY = 4,
    KIND_BUILDING = 6,
    KIND_CEMETERY = 9,
    KIND_GRASS = 19,
    KIND_HIGHWAY = 21,
    KIND_LAKE = 25,
    KIND_LOCALITY = 27,
    KIND_MAJOR_ROAD = 28,
    KIND_MEADOW = 29,
    KIND_MINOR_ROAD = 30,
    KIND_PARK = 33,
    KIND_PATH = 35,
    KIND_RAIL = 37,
    KIND_RIVER = 41,
    KIND_WATER = 58,
    KIND_WOOD = 60,
};

struct FeatureKindEntry
{
    std::string_view Name; // the value of the "kind" tag
    FeatureKind Kind;
};

// Every kind a tile may name, in the order of their numbers.
[[nodiscard]] std::span<const FeatureKindEntry> FeatureKindNames();
// The kind a "kind" tag names; none for a name that is not in the table.
[[nodiscard]] std::optional<FeatureKind> FeatureKindFromName(std::string_view name);

} // namespace Corvane::Platform::Keelmark

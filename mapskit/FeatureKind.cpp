/*
 * Turns the text of a "kind" tag into its enum value through one constant table, which is also
 * handed out whole, so listing and lookup agree.
 */
#include "mapskit/FeatureKind.h"

#include <algorithm>
#include <array>

namespace Corvane::Platform::Keelmark
{

namespace
{

// The size is explicit and must grow with each new row. A size larger than the rows would leave
// entries with an empty name and KIND_UNDEFINED, which an empty tag would then match.
constexpr std::array<FeatureKindEntry, 16> kKinds{{
    {"boundary", FeatureKind::KIND_BOUNDARY},
    {"building", FeatureKind::KIND_BUILDING},
    {"cemetery", FeatureKind::KIND_CEMETERY},
    {"grass", FeatureKind::KIND_GRASS},
    {"highway", FeatureKind::KIND_HIGHWAY},
    {"lake", FeatureKind::KIND_LAKE},
    {"locality", FeatureKind::KIND_LOCALITY},
    {"major_road", FeatureKind::KIND_MAJOR_ROAD},
    {"meadow", FeatureKind::KIND_MEADOW},
    {"minor_road", FeatureKind::KIND_MINOR_ROAD},
    {"park", FeatureKind::KIND_PARK},
    {"path", FeatureKind::KIND_PATH},
    {"rail", FeatureKind::KIND_RAIL},
    {"river", FeatureKind::KIND_RIVER},
    {"water", FeatureKind::KIND_WATER},
    {"wood", FeatureKind::KIND_WOOD},
}};

} // namespace

std::span<const FeatureKindEntry> FeatureKindNames()
{
    return kKinds;
}

std::optional<FeatureKind> FeatureKindFromName(std::string_view name)
{
    // A linear scan with an exact, case-sensitive comparison: "lake" gives KIND_LAKE, while "Lake"
    // reaches the end and gives nullopt, not KIND_UNDEFINED.
    const auto* found =
        std::find_if(kKinds.begin(), kKinds.end(), [name](const FeatureKindEntry& row) { return row.Name == name; });
    if (found == kKinds.end())
        return std::nullopt;
    return found->Kind;
}

} // namespace Corvane::Platform::Keelmark

/*
 * Translates enum numbers to names and back, each by a lower-bound binary search over the sorted
 * tables in EnumInfo.
 */
#include "protocol/runtime/EnumNames.h"

namespace Ruvadi::Protocol
{

std::string_view EnumNumberName(const EnumInfo& info, std::int32_t number) noexcept
{
    std::uint32_t low = 0;
    std::uint32_t high = info.Count;
    while (low < high)
    {
        const std::uint32_t mid = (low + high) / 2;
        if (info.Values[mid].Number < number)
        {
            low = mid + 1;
        }
        else
        {
            // A match stays in range, so among equal numbers the first entry wins.
            high = mid;
        }
    }
    // low equals Count when number exceeds every entry or the table is empty, so the bound is
    // tested before the read.
    return low < info.Count && info.Values[low].Number == number ? info.Values[low].Name : std::string_view();
}

std::optional<std::int32_t> EnumNumberFromName(const EnumInfo& info, std::string_view name) noexcept
{
    std::uint32_t low = 0;
    std::uint32_t high = info.Count;
    while (low < high)
    {
        const std::uint32_t mid = (low + high) / 2;
        // Values is sorted by number, so names are in order only when reached through ByName.
        if (info.Values[info.ByName[mid]].Name < name)
        {
            low = mid + 1;
        }
        else
        {
            high = mid;
        }
    }
    if (low < info.Count && info.Values[info.ByName[low]].Name == name)
    {
        return info.Values[info.ByName[low]].Number;
    }
    return std::nullopt;
}

} // namespace Ruvadi::Protocol

/*
 * Searches the constant kind tables: a kind row by number, a prefix by number and a number by
 * prefix. A miss comes back as null or an empty optional.
 */
#include "protocol/gmt/TemplateKinds.h"

#include <algorithm>

namespace Ruvadi::Protos::Gmt
{

const TemplateKind* FindTemplateKind(std::int32_t number) noexcept
{
    // Binary search needs kTemplateKinds in ascending Number order. It stops at the first row not
    // below number, so the equality test is what rejects a number in a gap.
    const auto found = std::lower_bound(kTemplateKinds.begin(), kTemplateKinds.end(), number,
                                        [](const TemplateKind& kind, std::int32_t n) { return kind.Number < n; });
    return found != kTemplateKinds.end() && found->Number == number ? &*found : nullptr;
}

std::optional<std::string_view> FindTemplatePrefix(std::int32_t number) noexcept
{
    const auto found = std::find_if(kTemplateKindPrefixes.begin(), kTemplateKindPrefixes.end(),
                                    [number](const TemplateKindPrefix& row) { return row.Number == number; });
    if (found == kTemplateKindPrefixes.end())
    {
        return std::nullopt;
    }
    return found->Prefix;
}

// Compares whole prefixes; the first row wins if two rows share one.
std::optional<std::int32_t> FindKindOfPrefix(std::string_view prefix) noexcept
{
    const auto found = std::find_if(kTemplateKindPrefixes.begin(), kTemplateKindPrefixes.end(),
                                    [prefix](const TemplateKindPrefix& row) { return row.Prefix == prefix; });
    if (found == kTemplateKindPrefixes.end())
    {
        return std::nullopt;
    }
    return found->Number;
}

} // namespace Ruvadi::Protos::Gmt

#include "telemetry/LogOptions.h"

#include <array>
#include <string_view>
#include <utility>

namespace Corvane::Platform::Analytics::Telemetry::Logging
{

namespace
{
// Every named value in ascending order; the exact matches are looked up first, then the single flags are joined.
constexpr std::array<std::pair<std::uint32_t, std::string_view>, 11> kNames{{
    {0u, "None"},
    {1u, "Basic"},
    {2u, "Plexo"},
    {4u, "GameTelemetry"},
    {8u, "CommonTelemetry"},
    {16u, "Flush"},
    {32u, "Settings"},
    {64u, "Quorrel"},
    {128u, "Survey"},
    {256u, "PlatformCoreGameFeatures"},
    {4294967295u, "All"},
}};
} // namespace

std::string ToString(LogOptions options)
{
    const auto value = static_cast<std::uint32_t>(options);
    for (const auto& [number, name] : kNames)
    {
        if (number == value)
            return std::string(name);
    }
    std::string text;
    std::uint32_t named = 0;
    for (const auto& [number, name] : kNames)
    {
        // Only the single-bit flags make up a combined value.
        if (number == 0 || (number & (number - 1)) != 0 || (value & number) == 0)
            continue;
        if (!text.empty())
            text += ", ";
        text += name;
        named |= number;
    }
    if (named != value)
    {
        // Bits with no name: the whole value as a number, as no list of names can stand for it.
        return std::to_string(value);
    }
    return text;
}

} // namespace Corvane::Platform::Analytics::Telemetry::Logging

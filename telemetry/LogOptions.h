#pragma once
// The areas of the telemetry library, as bit flags: a log line is produced only when its area is switched on. The
// text form names the value when one matches exactly, else its set flags in ascending order ("Plexo, GameTelemetry").

#include <cstdint>
#include <string>

namespace Corvane::Platform::Analytics::Telemetry::Logging
{

enum class LogOptions : std::uint32_t
{
    None = 0,
    Basic = 1,
    Plexo = 2,
    GameTelemetry = 4,
    CommonTelemetry = 8,
    Flush = 16,
    Settings = 32,
    Quorrel = 64,
    Survey = 128,
    PlatformCoreGameFeatures = 256,
    All = 4294967295u,
};

[[nodiscard]] constexpr LogOptions operator|(LogOptions a, LogOptions b)
{
    return static_cast<LogOptions>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
[[nodiscard]] constexpr LogOptions operator&(LogOptions a, LogOptions b)
{
    return static_cast<LogOptions>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
// Whether the two values share at least one area.
[[nodiscard]] constexpr bool SharesAnyArea(LogOptions a, LogOptions b)
{
    return (static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b)) != 0;
}

// The text form of any value; bits without a name are written as their number.
[[nodiscard]] std::string ToString(LogOptions options);

} // namespace Corvane::Platform::Analytics::Telemetry::Logging

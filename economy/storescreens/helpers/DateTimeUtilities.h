#pragma once
// Two time helpers: the current UTC time in whole milliseconds since 1970-01-01, and the current local time as text
// ("2027-01-01\t06:30:05.1234567+01:00"). Any thread.

#include <chrono>
#include <cstdint>
#include <string>

namespace Corvane::Helper::Utils
{

class DateTimeUtilities
{
public:
    // 1970-01-01 00:00:00 UTC.
    static constexpr std::chrono::sys_seconds UNIX_EPOCH{};

    [[nodiscard]] static std::int64_t UnixTimestamp();
    [[nodiscard]] static std::string NowAsString();
    // The two above for a given instant and local offset (what they use with the clock and the zone).
    [[nodiscard]] static std::int64_t UnixTimestamp(std::chrono::system_clock::time_point now);
    [[nodiscard]] static std::string FormatLocal(std::chrono::system_clock::time_point now,
                                                 std::chrono::minutes offsetFromUtc);
};

} // namespace Corvane::Helper::Utils

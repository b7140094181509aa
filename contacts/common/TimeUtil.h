#pragma once
// Epoch time of the platform libraries: now in UTC milliseconds since 1970-01-01 00:00:00 UTC (the engine runtime's
// clock), and a time formatted in the device's local time zone with a culture and a format string ("t", "d", "g",
// or a pattern such as "MMM d, yyyy" or "tt h:mm"). The zone is the process's default (ICU's; tests pin it). Main
// thread for GetMsSinceEpoch; the formatting on any thread.
//
//     const std::string shown = TimeUtil::MsToCulturalString(lastSyncMs, "g", CultureInfo::CurrentUICulture());

#include "contacts/common/CultureInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Platform::AddressBookImport::Internal
{

class TimeUtil
{
public:
    TimeUtil() = delete;

    static constexpr std::int64_t EpochMs = 0; // 1970-01-01 00:00:00 UTC

    [[nodiscard]] static std::int64_t GetMsSinceEpoch();
    // A culture whose name starts with "zh-" shows the short time ("t") as "tt h:mm" (the day period first). Without
    // a culture the device's is used. The standard formats are the single letters d D f F g G m M t T y Y; anything
    // else is a custom pattern (d dd ddd dddd, M..MMMM, y yy yyyy, h hh H HH, m mm, s ss, f.., t tt, literals in
    // quotes or after a backslash).
    [[nodiscard]] static std::string MsToCulturalString(std::int64_t timeMs, std::string_view format,
                                                        const std::optional<CultureInfo>& cultureInfo);
};

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal
{
using AddressBookImport::Internal::TimeUtil;
} // namespace Corvane::Platform::CrossGameSocial::Internal

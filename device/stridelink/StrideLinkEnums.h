#pragma once
// The tracker's vocabulary: its services and permission kinds (flag sets), permission statuses, the native
// library's result codes and dialog answers, and the fitness summary kinds. Values that come from the native side
// are outside input: NameOf answers null for a number the enumeration does not name, and the callers treat such a
// value as the enumeration's "other" case.

#include <cstdint>
#include <string>

namespace Corvane::Platform::StrideLink
{

enum class BgService : std::uint64_t
{
    Unset = 0,
    Fitness = 1,
    Awareness = 2,
    Breadcrumb = 4,
    Sensor = 8,
    PersistentLocation = 16,
};

enum class BgPermission : std::uint64_t
{
    Unset = 0,
    Location = 1,
    BackgroundLocation = 2,
    Activity = 4,
    PreciseLocation = 8,
    Fitness = 16,
};

enum class BgPermissionStatus : std::uint64_t
{
    Unknown = 0,
    Requested = 1,
    GrantedInUse = 2,
    GrantedAlways = 3,
    Denied = 4,
};

enum class ApiError : std::int32_t
{
    Success = 0,
    PluginNotReady = 1,
    NotSupported = 2,
    NotImplementedYet = 3,
    InternalError = 4,
    InvalidParamaters = 5,
};

enum class DialogResult : std::uint64_t
{
    Ok = 0,
    Canceled = 1,
};

enum class FitnessSummaryType : std::int32_t
{
    Daily = 0,
    Weekly = 1,
};

// Every service, and every permission kind, of the flag sets.
inline constexpr BgService kAllServices = static_cast<BgService>(31);
inline constexpr BgPermission kAllPermissions = static_cast<BgPermission>(31);

[[nodiscard]] constexpr BgService operator|(BgService a, BgService b)
{
    return static_cast<BgService>(static_cast<std::uint64_t>(a) | static_cast<std::uint64_t>(b));
}
[[nodiscard]] constexpr BgService operator&(BgService a, BgService b)
{
    return static_cast<BgService>(static_cast<std::uint64_t>(a) & static_cast<std::uint64_t>(b));
}
[[nodiscard]] constexpr BgService operator~(BgService a)
{
    return static_cast<BgService>(~static_cast<std::uint64_t>(a));
}
[[nodiscard]] constexpr BgPermission operator|(BgPermission a, BgPermission b)
{
    return static_cast<BgPermission>(static_cast<std::uint64_t>(a) | static_cast<std::uint64_t>(b));
}
[[nodiscard]] constexpr BgPermission operator&(BgPermission a, BgPermission b)
{
    return static_cast<BgPermission>(static_cast<std::uint64_t>(a) & static_cast<std::uint64_t>(b));
}
// Whether any bit of b is set in a.
[[nodiscard]] constexpr bool HasAny(BgService a, BgService b)
{
    return (a & b) != BgService::Unset;
}
[[nodiscard]] constexpr bool HasAny(BgPermission a, BgPermission b)
{
    return (a & b) != BgPermission::Unset;
}
// Whether every bit of b is set in a.
[[nodiscard]] constexpr bool HasAll(BgService a, BgService b)
{
    return (a & b) == b;
}

// The name of a value ("Fitness"), or null for a number the enumeration does not name. A flag set's name is the
// name of its single flag; combinations have none.
[[nodiscard]] const char* NameOf(BgService value);
[[nodiscard]] const char* NameOf(BgPermission value);
[[nodiscard]] const char* NameOf(BgPermissionStatus value);
[[nodiscard]] const char* NameOf(ApiError value);
[[nodiscard]] const char* NameOf(DialogResult value);

// For log lines: the name, else the flag names joined by ", " ("Fitness, Awareness"), else the number.
[[nodiscard]] std::string ToString(BgService value);
[[nodiscard]] std::string ToString(BgPermission value);
[[nodiscard]] std::string ToString(BgPermissionStatus value);
[[nodiscard]] std::string ToString(ApiError value);
[[nodiscard]] std::string ToString(DialogResult value);

// Whether a value read from the native side is one the enumeration names.
[[nodiscard]] bool IsKnown(BgPermissionStatus value);
[[nodiscard]] bool IsKnown(DialogResult value);

} // namespace Corvane::Platform::StrideLink

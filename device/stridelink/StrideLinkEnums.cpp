/*
 * Turns the tracker's enumeration values into text through one table of value and name pairs per
 * enumeration. Every lookup goes through Find: NameOf returns its answer as it is, IsKnown tests
 * that answer for null, and ToString falls back to a list of flags or a number. Because the tables
 * are the single source, an enumerator added to one of these enumerations needs a table entry too,
 * or it is printed as a number and counts as unknown.
 */
#include "device/stridelink/StrideLinkEnums.h"

#include <array>
#include <utility>

namespace Corvane::Platform::StrideLink
{
namespace
{

// Scans the table from the front and compares whole values, so a combination such as Fitness |
// Awareness (3) matches no entry. The result points to a string literal, which stays valid for the
// whole run.
template <typename E, std::size_t N>
[[nodiscard]] const char* Find(const std::array<std::pair<E, const char*>, N>& names, E value)
{
    for (const auto& [known, name] : names)
    {
        if (known == value)
            return name;
    }
    return nullptr;
}

// FlagsToString walks the table in this order, so it is also the order of the names in a combined
// text.
constexpr std::array kServiceNames = {
    std::pair{BgService::Unset, "Unset"},         std::pair{BgService::Fitness, "Fitness"},
    std::pair{BgService::Awareness, "Awareness"}, std::pair{BgService::Breadcrumb, "Breadcrumb"},
    std::pair{BgService::Sensor, "Sensor"},       std::pair{BgService::PersistentLocation, "PersistentLocation"},
};
constexpr std::array kPermissionNames = {
    std::pair{BgPermission::Unset, "Unset"},
    std::pair{BgPermission::Location, "Location"},
    std::pair{BgPermission::BackgroundLocation, "BackgroundLocation"},
    std::pair{BgPermission::Activity, "Activity"},
    std::pair{BgPermission::PreciseLocation, "PreciseLocation"},
    std::pair{BgPermission::Fitness, "Fitness"},
};
constexpr std::array kStatusNames = {
    std::pair{BgPermissionStatus::Unknown, "Unknown"},
    std::pair{BgPermissionStatus::Requested, "Requested"},
    std::pair{BgPermissionStatus::GrantedInUse, "GrantedInUse"},
    std::pair{BgPermissionStatus::GrantedAlways, "GrantedAlways"},
    std::pair{BgPermissionStatus::Denied, "Denied"},
};
constexpr std::array kApiErrorNames = {
    std::pair{ApiError::Success, "Success"},
    std::pair{ApiError::PluginNotReady, "PluginNotReady"},
    std::pair{ApiError::NotSupported, "NotSupported"},
    std::pair{ApiError::NotImplementedYet, "NotImplementedYet"},
    std::pair{ApiError::InternalError, "InternalError"},
    std::pair{ApiError::InvalidParamaters, "InvalidParamaters"},
};
constexpr std::array kDialogNames = {
    std::pair{DialogResult::Ok, "Ok"},
    std::pair{DialogResult::Canceled, "Canceled"},
};

// A flag set as its flags' names joined by ", ", or its number when a bit has no name.
template <typename E, std::size_t N>
[[nodiscard]] std::string FlagsToString(const std::array<std::pair<E, const char*>, N>& names, E value)
{
    // Settles single flags and zero: 0 gives "Unset" here and never reaches the loop.
    if (const char* name = Find(names, value))
        return name;
    const auto bits = static_cast<std::uint64_t>(value);
    std::string text;
    std::uint64_t named = 0;
    for (const auto& [flag, name] : names)
    {
        const auto flagBits = static_cast<std::uint64_t>(flag);
        // The zero entry has no bit to test, so it must not add "Unset" to a combination.
        if (flagBits == 0 || (bits & flagBits) == 0)
            continue;
        if (!text.empty())
            text += ", ";
        text += name;
        named |= flagBits;
    }
    // Services 3 give "Fitness, Awareness" with named == 3. For 33 the loop names only bit 1, so
    // the whole text is dropped for "33" and the bit without a name stays visible.
    return named == bits ? text : std::to_string(bits);
}

template <typename E, std::size_t N>
[[nodiscard]] std::string NameOrNumber(const std::array<std::pair<E, const char*>, N>& names, E value)
{
    if (const char* name = Find(names, value))
        return name;
    // The cast keeps the sign of a 32-bit code: an ApiError of -1 prints as "-1".
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

} // namespace

const char* NameOf(BgService value)
{
    return Find(kServiceNames, value);
}
const char* NameOf(BgPermission value)
{
    return Find(kPermissionNames, value);
}
const char* NameOf(BgPermissionStatus value)
{
    return Find(kStatusNames, value);
}
const char* NameOf(ApiError value)
{
    return Find(kApiErrorNames, value);
}
const char* NameOf(DialogResult value)
{
    return Find(kDialogNames, value);
}

std::string ToString(BgService value)
{
    return FlagsToString(kServiceNames, value);
}
std::string ToString(BgPermission value)
{
    return FlagsToString(kPermissionNames, value);
}
std::string ToString(BgPermissionStatus value)
{
    return NameOrNumber(kStatusNames, value);
}
std::string ToString(ApiError value)
{
    return NameOrNumber(kApiErrorNames, value);
}
std::string ToString(DialogResult value)
{
    return NameOrNumber(kDialogNames, value);
}

bool IsKnown(BgPermissionStatus value)
{
    return NameOf(value) != nullptr;
}
bool IsKnown(DialogResult value)
{
    return NameOf(value) != nullptr;
}

} // namespace Corvane::Platform::StrideLink

/*
 * Turns a local-notification record into its proto3 JSON text and back. Both directions walk the
 * same two member tables, so a row added to a table is written and read alike; FireTime has its
 * own branches, because it is written as a decimal string. Writing skips defaults and reading
 * starts from a default record, so a field left out survives the round trip. Reading stops at the
 * first bad member and returns a failure, not a half-filled record.
 */
#include "protocol/core/LocalNotificationDataJson.h"

#include "protocol/core/LocalNotificationData.msg.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace Ruvadi::Protos::Common
{
namespace
{

using Json = nlohmann::json;
using Result = Protocol::OperationResult<LocalNotificationDataProto>;
using Record = LocalNotificationDataProto;

struct TextMember
{
    std::string_view JsonName;
    std::string_view SchemaName;
    std::string Record::*Field;
};

// Row order does not set the output order: nlohmann's default object sorts its keys, so "body" is
// written before "osId".
constexpr std::array<TextMember, 6> kTextMembers = {{
    {"osId", "os_id", &Record::OsId},
    {"osType", "os_type", &Record::OsType},
    {"header", "header", &Record::Header},
    {"body", "body", &Record::Body},
    {"icon", "icon", &Record::Icon},
    {"gmtId", "gmt_id", &Record::GmtId},
}};

struct Uint32Member
{
    std::string_view JsonName;
    std::string_view SchemaName;
    std::uint32_t Record::*Field;
};

constexpr std::array<Uint32Member, 2> kUint32Members = {{
    {"copyId", "copy_id", &Record::CopyId},
    {"iconId", "icon_id", &Record::IconId},
}};

constexpr std::string_view kFireTimeJson = "fireTime";
constexpr std::string_view kFireTimeSchema = "fire_time";

// An unsigned integer that fits max, from a JSON number (integral, also in exponent form) or a decimal string.
[[nodiscard]] std::optional<std::uint64_t> ReadUnsigned(const Json& value, std::uint64_t max)
{
    // Must come before the is_number_integer test, which is also true for unsigned numbers; after
    // this branch only negatives such as -5 are left for it.
    if (value.is_number_unsigned())
    {
        const auto number = value.get<std::uint64_t>();
        return number <= max ? std::optional(number) : std::nullopt;
    }
    if (value.is_number_integer())
    {
        return std::nullopt; // negative
    }
    // 1e3 and 5.0 arrive here and pass as 1000 and 5, while 1.5 fails the floor test. An integer
    // literal too long for 64 bits is parsed as a double too, and the upper bound refuses it.
    if (value.is_number_float())
    {
        const double number = value.get<double>();
        // 2^64 itself is the first double past the range; every double below it converts exactly.
        if (!std::isfinite(number) || number < 0.0 || number != std::floor(number) || number >= 18446744073709551616.0)
        {
            return std::nullopt;
        }
        // Converting a double outside the integer's range is undefined, so the cast has to follow
        // the checks above. The caller's max applies last: 4294967296.0 gets this far but fails a
        // 32-bit max.
        const auto integral = static_cast<std::uint64_t>(number);
        return integral <= max ? std::optional(integral) : std::nullopt;
    }
    if (value.is_string())
    {
        const auto& text = value.get_ref<const std::string&>();
        std::uint64_t number = 0;
        const char* end = text.data() + text.size();
        // from_chars takes no leading space or sign and stops at the first non-digit, so "12x"
        // leaves ptr short of end and fails. A number past 64 bits sets error.
        const auto [ptr, error] = std::from_chars(text.data(), end, number);
        if (text.empty() || error != std::errc() || ptr != end || number > max)
        {
            return std::nullopt;
        }
        return number;
    }
    return std::nullopt;
}

[[nodiscard]] Result Bad(std::string_view member, std::string_view what)
{
    std::string message = "local notification data: member \"";
    message += member;
    message += "\" ";
    message += what;
    return Result::Failure(Protocol::OperationError::InvalidFormat, std::move(message));
}

} // namespace

std::string ToJson(const LocalNotificationDataProto& record)
{
    Json object = Json::object();
    for (const auto& member : kTextMembers)
    {
        const std::string& text = record.*member.Field;
        if (!text.empty())
        {
            object[std::string(member.JsonName)] = text;
        }
    }
    if (record.FireTime != 0)
    {
        // Sent as text because many JSON readers hold numbers as doubles, which lose integers
        // above 2^53.
        object[std::string(kFireTimeJson)] = std::to_string(record.FireTime);
    }
    for (const auto& member : kUint32Members)
    {
        if (record.*member.Field != 0)
        {
            object[std::string(member.JsonName)] = record.*member.Field;
        }
    }
    // Strings of decoded records are valid UTF-8; one set by code that is not gets U+FFFD instead of an error.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Protocol::OperationResult<LocalNotificationDataProto> LocalNotificationDataFromJson(std::string_view json)
{
    // The last argument turns exceptions off: malformed or empty text comes back as a discarded
    // value, tested next.
    const Json parsed = Json::parse(json.begin(), json.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
    {
        return Result::Failure(Protocol::OperationError::InvalidFormat, "local notification data: not a JSON object");
    }
    Record record;
    // Keys are visited in byte order. If a text holds both "osId" and "os_id", the second
    // overwrites the first, since 'I' sorts before '_'.
    for (const auto& [name, value] : parsed.items())
    {
        if (value.is_null())
        {
            continue;
        }
        bool known = false;
        for (const auto& member : kTextMembers)
        {
            if (name == member.JsonName || name == member.SchemaName)
            {
                if (!value.is_string())
                {
                    return Bad(name, "is not a string");
                }
                record.*member.Field = value.get<std::string>();
                known = true;
            }
        }
        for (const auto& member : kUint32Members)
        {
            if (name == member.JsonName || name == member.SchemaName)
            {
                const auto number = ReadUnsigned(value, std::numeric_limits<std::uint32_t>::max());
                if (!number)
                {
                    return Bad(name, "is not an unsigned 32-bit integer");
                }
                // Loses nothing, as ReadUnsigned was given the 32-bit maximum: 4294967295 is
                // accepted and 4294967296 has already failed.
                record.*member.Field = static_cast<std::uint32_t>(*number);
                known = true;
            }
        }
        if (name == kFireTimeJson || name == kFireTimeSchema)
        {
            const auto number = ReadUnsigned(value, std::numeric_limits<std::uint64_t>::max());
            if (!number)
            {
                return Bad(name, "is not an unsigned 64-bit integer");
            }
            record.FireTime = *number;
            known = true;
        }
        if (!known)
        {
            return Bad(name, "is not a member of the record");
        }
    }
    return record;
}

} // namespace Ruvadi::Protos::Common

#pragma once
// The proto3 JSON form of a local-notification record, which a device notification carries as its data and
// which the client reads back when the app is opened from the notification. Pure; any thread.
//
//     const std::string data = ToJson(record);          // {"osId":"17","osType":"Android","fireTime":"1700..."}
//     auto back = LocalNotificationDataFromJson(data);   // fails on text that is not such a record

#include "protocol/core/OperationResult.h"

#include <string>
#include <string_view>

namespace Ruvadi::Protos::Common
{

class LocalNotificationDataProto;

// The record as a JSON object: lowerCamelCase member names, fields at their default left out, the 64-bit
// FireTime as a decimal string and the 32-bit numbers as numbers.
[[nodiscard]] std::string ToJson(const LocalNotificationDataProto& record);

// Reads the JSON form back. Members may use the JSON or the schema name; numbers may be JSON numbers or decimal
// strings; null stands for the default. Anything else (not an object, an unknown member, a wrong type, a number
// out of range or with a fraction) fails with InvalidFormat and a message that names the member.
[[nodiscard]] Protocol::OperationResult<LocalNotificationDataProto>
LocalNotificationDataFromJson(std::string_view json);

} // namespace Ruvadi::Protos::Common

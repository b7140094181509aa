#pragma once
// How one local reminder is drawn from its template: a text and an icon chosen at random among the template's
// lists, avoiding the ones the server's history says were used last time, and a fire time a set number of seconds
// after now. Indices are positions in the template's full lists, so the next start avoids exactly the entry used.
// Pure apart from the random source it is given; main thread.
//
//     Engine::RandomSource random(seed);
//     if (auto record = DrawReminder("reminder_1h", tmpl, FindHistoryEntry(history, "reminder_1h"), nowMs, random))
//         manager.SetNotification(*record);

#include "protocol/core/LocalNotificationData.msg.h"
#include "protocol/gmt/LocalNotifications.msg.h"
#include "protocol/inventory/PlayerLocalNotificationHistory.msg.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class RandomSource;
}

namespace Ruvadi::Social::Notifications
{

// now + seconds × 1000, saturating at the largest instant instead of wrapping to the past.
[[nodiscard]] std::uint64_t FireTimeAfter(std::uint64_t nowUtcMs, std::uint64_t secondsAfterStart);
// The device's signed instant for a record's fire time (the largest it can hold when the record's is beyond it).
[[nodiscard]] std::int64_t DeviceFireTime(std::uint64_t fireTimeMs);

// The first entry of the history for that template, or null.
[[nodiscard]] const Protos::Common::LocalNotificationDataProto*
FindHistoryEntry(const Protos::Inventory::PlayerLocalNotificationHistoryProto* history, std::string_view gmtId);

// The indices 0..count-1 without lastUsed, which is left in when it is the only entry or out of range.
[[nodiscard]] std::vector<std::uint32_t> CandidateIndices(std::size_t count, std::optional<std::uint32_t> lastUsed);

enum class ReminderSkip
{
    NoTexts,
    NoIcons,
};

struct DrawnReminder
{
    std::optional<Protos::Common::LocalNotificationDataProto> Record; // absent when skipped
    std::optional<ReminderSkip> Skip;
};

// The reminder of one template (GmtId, Body, Icon, CopyId, IconId, FireTime; Header stays empty), or the reason the
// template gives none (an empty text or icon list).
[[nodiscard]] DrawnReminder DrawReminder(std::string_view gmtId, const Protos::Gmt::LocalNotificationProto& tmpl,
                                         const Protos::Common::LocalNotificationDataProto* lastUsed,
                                         std::uint64_t nowUtcMs, Engine::RandomSource& random);

} // namespace Ruvadi::Social::Notifications

/*
 * Works out what a reminder says and when it fires, from a template, the last used record and the
 * current time. DrawReminder ties the helpers together: CandidateIndices lists the allowed texts
 * and icons, Draw picks from each list, and FireTimeAfter sets the instant. Its only side effect
 * is advancing the caller's random source.
 */
#include "social/notifications/ReminderSchedule.h"

#include "engine/RandomSource.h"

#include <limits>
#include <string>

namespace Ruvadi::Social::Notifications
{
namespace
{
constexpr std::uint64_t kMaxInstant = std::numeric_limits<std::uint64_t>::max();

// One draw among the candidates; the lists are bounded by the template, far below 2^31 entries.
std::uint32_t Draw(const std::vector<std::uint32_t>& candidates, Engine::RandomSource& random)
{
    // The candidate list must not be empty. The pick is a position in it, not the result: with
    // candidates {0, 2}, a pick of 1 returns 2.
    const auto pick = random.Range(0, static_cast<std::int32_t>(candidates.size()));
    return candidates[static_cast<std::size_t>(pick)];
}
} // namespace

std::uint64_t FireTimeAfter(std::uint64_t nowUtcMs, std::uint64_t secondsAfterStart)
{
    // Tested before multiplying, so the product cannot wrap; too long a delay saturates instead.
    if (secondsAfterStart > kMaxInstant / 1000)
        return kMaxInstant;
    const std::uint64_t delayMs = secondsAfterStart * 1000;
    // Comparing with the remaining room avoids overflowing the sum. A now of 1000 and 60 seconds
    // give 61000.
    return delayMs > kMaxInstant - nowUtcMs ? kMaxInstant : nowUtcMs + delayMs;
}

// Caps at the signed maximum; a plain cast would turn a saturated 2^64-1 into -1, an instant in
// the past.
std::int64_t DeviceFireTime(std::uint64_t fireTimeMs)
{
    constexpr auto kMaxDevice = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(fireTimeMs > kMaxDevice ? kMaxDevice : fireTimeMs);
}

// The result points into the history, so it is valid only while that history is alive and
// unchanged. The first of several matching entries wins.
const Protos::Common::LocalNotificationDataProto*
FindHistoryEntry(const Protos::Inventory::PlayerLocalNotificationHistoryProto* history, std::string_view gmtId)
{
    if (history == nullptr)
        return nullptr;
    for (const auto& entry : history->NotificationData)
        if (entry.GmtId == gmtId)
            return &entry;
    return nullptr;
}

std::vector<std::uint32_t> CandidateIndices(std::size_t count, std::optional<std::uint32_t> lastUsed)
{
    std::vector<std::uint32_t> indices;
    indices.reserve(count);
    // A stale index or a single entry excludes nothing, so the list is empty only for count 0.
    // Count 3 with last used 1 gives {0, 2}; count 1 with last used 0 still gives {0}.
    const bool exclude = lastUsed && *lastUsed < count && count > 1;
    for (std::size_t i = 0; i < count; ++i)
        if (!exclude || i != *lastUsed)
            indices.push_back(static_cast<std::uint32_t>(i));
    return indices;
}

DrawnReminder DrawReminder(std::string_view gmtId, const Protos::Gmt::LocalNotificationProto& tmpl,
                           const Protos::Common::LocalNotificationDataProto* lastUsed, std::uint64_t nowUtcMs,
                           Engine::RandomSource& random)
{
    if (tmpl.CopyMessages.empty())
        return {.Record = std::nullopt, .Skip = ReminderSkip::NoTexts};
    if (tmpl.IconsForCopyMessages.empty())
        return {.Record = std::nullopt, .Skip = ReminderSkip::NoIcons};
    const auto texts = CandidateIndices(tmpl.CopyMessages.size(),
                                        lastUsed ? std::optional<std::uint32_t>(lastUsed->CopyId) : std::nullopt);
    const auto icons = CandidateIndices(tmpl.IconsForCopyMessages.size(),
                                        lastUsed ? std::optional<std::uint32_t>(lastUsed->IconId) : std::nullopt);
    Protos::Common::LocalNotificationDataProto record;
    record.GmtId = std::string(gmtId);
    // Text is drawn before icon; swapping them would change the outcome for a given seed.
    record.CopyId = Draw(texts, random);
    record.IconId = Draw(icons, random);
    record.FireTime = FireTimeAfter(nowUtcMs, tmpl.SecondAfterStart);
    record.Icon = tmpl.IconsForCopyMessages[record.IconId];
    record.Body = tmpl.CopyMessages[record.CopyId];
    return {.Record = std::move(record), .Skip = std::nullopt};
}

} // namespace Ruvadi::Social::Notifications

/*
 * Turns a remaining span into a text key with its number arguments, and from there into a string.
 * Describe alone picks the key, and Plain and Format both build on it, so a log line and the shown
 * text agree on the case.
 */
#include "economy/storescreens/StoreCountdownText.h"

#include "economy/storescreens/helpers/ShownText.h"
#include "ui/framework/api/ITextManager.h"

namespace Corvane::Store
{

StoreCountdownText::Parts StoreCountdownText::Describe(std::int64_t remainingMs, Style style)
{
    constexpr std::int64_t kMinute = 60 * 1000;
    constexpr std::int64_t kHour = 60 * kMinute;
    constexpr std::int64_t kDay = 24 * kHour;
    // Negative spans end here too, so the divisions below never see one.
    if (remainingMs < kMinute)
        return Parts{style == Style::Tile && remainingMs <= 0 ? kExpiredKey : kExpiresSoonKey, {}};
    // Integer division drops the rest, so seconds never show: 90061000 ms gives 1 day, 1 hour and
    // 1 minute, and 7199999 ms gives 1 hour and 59 minutes.
    const std::int64_t days = remainingMs / kDay;
    const std::int64_t hours = (remainingMs % kDay) / kHour;
    const std::int64_t minutes = (remainingMs % kHour) / kMinute;
    if (days >= 1)
        return Parts{kDaysKey, {std::to_string(days), std::to_string(hours), std::to_string(minutes)}};
    return Parts{kHoursKey, {std::to_string(hours), std::to_string(minutes)}};
}

std::string StoreCountdownText::Plain(std::int64_t remainingMs, Style style)
{
    const Parts parts = Describe(remainingMs, style);
    std::string text = parts.Key;
    for (const auto& arg : parts.Args)
        text.append(" ").append(arg);
    return text;
}

std::string StoreCountdownText::Format(const Ruvadi::UI::Framework::ITextManager& texts, std::int64_t remainingMs,
                                       Style style)
{
    const Parts parts = Describe(remainingMs, style);
    if (parts.Args.empty())
        return texts.GetString(parts.Key);
    return Corvane::Helper::Utils::ShownText::Of(texts.GetStringFormatted(parts.Key, parts.Args), parts.Args);
}

} // namespace Corvane::Store

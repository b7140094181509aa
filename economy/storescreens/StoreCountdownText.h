#pragma once
// The countdown texts of the store screens' tiles, categories and details page, from a remaining span in UTC
// milliseconds (instants are compared in UTC, so a daylight-saving change moves nothing):
//   under a minute: "store_item_expired" at 0 or less, else "store_item_expires_soon_label" (the details page shows
//   the latter for every span under a minute);
//   one whole day or more: "days_hours_minutes_timer" with the days, the hours (0-23) and the minutes (0-59);
//   otherwise "hours_minutes_timer" with the hours and the minutes.
// Texts come from the text manager (GetString / GetStringFormatted). Main thread.

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ITextManager;
}

namespace Corvane::Store
{

class StoreCountdownText
{
public:
    enum class Style
    {
        Tile,    // tiles and categories: a span of 0 or less reads as expired
        Details, // the details page: every span under a minute reads as expiring soon
    };

    static constexpr const char* kExpiredKey = "store_item_expired";
    static constexpr const char* kExpiresSoonKey = "store_item_expires_soon_label";
    static constexpr const char* kDaysKey = "days_hours_minutes_timer";
    static constexpr const char* kHoursKey = "hours_minutes_timer";

    // The text's key and its arguments (none for the two short texts).
    struct Parts
    {
        const char* Key = kExpiredKey;
        std::vector<std::string> Args;
    };
    [[nodiscard]] static Parts Describe(std::int64_t remainingMs, Style style = Style::Tile);
    // "hours_minutes_timer 1 59": the key and its arguments, for logs and the road's lines.
    [[nodiscard]] static std::string Plain(std::int64_t remainingMs, Style style = Style::Tile);

    [[nodiscard]] static std::string Format(const Ruvadi::UI::Framework::ITextManager& texts, std::int64_t remainingMs,
                                            Style style = Style::Tile);
};

} // namespace Corvane::Store

#pragma once
// The store service's rule vocabulary: rule names (CvxPlatformRules) and rule data keys (CvxPlatformRuleData), each
// text equal to its constant's name, as the catalogue carries them. Rule times are decimal milliseconds since
// 1970-01-01 UTC, counts decimal. The library carries rules; the store screens read some of them.

#include <string_view>

namespace Corvane::Platform::InAppPurchases
{

struct CvxPlatformRules
{
    static constexpr std::string_view CVX_ERROR = "CVX_ERROR";
    // Data: MAX_PURCHASE_COUNT and CURRENT_PURCHASE_COUNT.
    static constexpr std::string_view CVX_LIFETIME_LIMIT = "CVX_LIFETIME_LIMIT";
    static constexpr std::string_view CVX_TIME_RATE_LIMIT = "CVX_TIME_RATE_LIMIT";
    static constexpr std::string_view CVX_TIME_PERIOD_LIMIT = "CVX_TIME_PERIOD_LIMIT";
    // Offered only within a window: START_TIME_MS and END_TIME_MS.
    static constexpr std::string_view CVX_ROTATION = "CVX_ROTATION";
};

struct CvxPlatformRuleData
{
    static constexpr std::string_view LABEL = "LABEL";
    static constexpr std::string_view IS_BLOCKED = "IS_BLOCKED";
    static constexpr std::string_view START_TIME_MS = "START_TIME_MS";
    static constexpr std::string_view END_TIME_MS = "END_TIME_MS";
    static constexpr std::string_view CURRENT_PURCHASE_COUNT = "CURRENT_PURCHASE_COUNT";
    static constexpr std::string_view MAX_PURCHASE_COUNT = "MAX_PURCHASE_COUNT";
    static constexpr std::string_view PURCHASE_RESET_TIME_MS = "PURCHASE_RESET_TIME_MS";
};

} // namespace Corvane::Platform::InAppPurchases

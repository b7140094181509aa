#pragma once
// The outcome of one store library purchase as the game sees it, with its name ("Success", "BalanceTooLow") for
// log and road lines.

#include <cstdint>
#include <string_view>

namespace Corvane::Platform::InAppPurchases
{

enum class PurchaseResult : std::int32_t
{
    Undefined = 0, // never produced by the library
    Failure = 1,   // the purchase failed, or its outcome has no other value
    BalanceTooLow = 2,
    SkuNotAvailable = 3, // not on offer, also a SKU id missing from the snapshot
    OfferNotAvailable = 4,
    Success = 5,
};

// The value's name; "Undefined" for a number the enumeration does not name.
[[nodiscard]] constexpr std::string_view ToString(PurchaseResult result)
{
    switch (result)
    {
    case PurchaseResult::Failure:
        return "Failure";
    case PurchaseResult::BalanceTooLow:
        return "BalanceTooLow";
    case PurchaseResult::SkuNotAvailable:
        return "SkuNotAvailable";
    case PurchaseResult::OfferNotAvailable:
        return "OfferNotAvailable";
    case PurchaseResult::Success:
        return "Success";
    case PurchaseResult::Undefined:
        break;
    }
    return "Undefined";
}

} // namespace Corvane::Platform::InAppPurchases

#include "telemetry/PurchaseDetails.h"

namespace Corvane::Platform::Analytics::Telemetry::CommonEvents
{

PurchaseDetails::PurchaseDetails(std::optional<std::vector<InGamePurchaseDetails>> inGamePrice,
                                 std::string fiatCurrency, std::int64_t fiatPrice, std::string fiatFormattedPrice)
{
    SetProperties(std::move(inGamePrice), std::move(fiatCurrency), fiatPrice, std::move(fiatFormattedPrice));
}

PurchaseDetails::PurchaseDetails(std::optional<std::vector<InGamePurchaseDetails>> inGamePrice)
{
    SetProperties(std::move(inGamePrice), {}, 0, {});
}

PurchaseDetails::PurchaseDetails(std::string fiatCurrency, std::int64_t fiatPrice, std::string fiatFormattedPrice)
{
    SetProperties(std::nullopt, std::move(fiatCurrency), fiatPrice, std::move(fiatFormattedPrice));
}

void PurchaseDetails::SetProperties(std::optional<std::vector<InGamePurchaseDetails>> inGamePrice,
                                    std::string fiatCurrency, std::int64_t fiatPrice, std::string fiatFormattedPrice)
{
    InGamePrice = std::move(inGamePrice);
    FiatPrice = fiatPrice;
    FiatFormattedPrice = std::move(fiatFormattedPrice);
    FiatCurrency = std::move(fiatCurrency);
    InGameFree = true;
    if (InGamePrice)
    {
        for (const auto& price : *InGamePrice)
        {
            if (price.IngamePrice > 0)
            {
                InGameFree = false;
                break;
            }
        }
    }
    FiatFree = FiatPrice < 1;
}

} // namespace Corvane::Platform::Analytics::Telemetry::CommonEvents

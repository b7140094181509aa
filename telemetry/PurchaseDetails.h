#pragma once
// The prices of one store item as the host knows them, for the shop's click events: in-game prices, money price,
// and whether the item is free either way (derived at construction). A plain value.

#include "protocol/telemetry/CommonTelemetryShop.msg.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry::CommonEvents
{

class PurchaseDetails
{
public:
    PurchaseDetails(std::optional<std::vector<InGamePurchaseDetails>> inGamePrice, std::string fiatCurrency,
                    std::int64_t fiatPrice, std::string fiatFormattedPrice);
    explicit PurchaseDetails(std::optional<std::vector<InGamePurchaseDetails>> inGamePrice);
    PurchaseDetails(std::string fiatCurrency, std::int64_t fiatPrice, std::string fiatFormattedPrice);

    std::optional<std::vector<InGamePurchaseDetails>> InGamePrice;
    std::string FiatCurrency;
    std::int64_t FiatPrice = 0;
    std::string FiatFormattedPrice;
    bool InGameFree = true; // no in-game price above 0
    bool FiatFree = true;   // a money price below 1

private:
    void SetProperties(std::optional<std::vector<InGamePurchaseDetails>> inGamePrice, std::string fiatCurrency,
                       std::int64_t fiatPrice, std::string fiatFormattedPrice);
};

} // namespace Corvane::Platform::Analytics::Telemetry::CommonEvents

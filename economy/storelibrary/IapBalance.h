#pragma once
// One in-game currency balance of the player, as a store catalogue reply lists it. A value; main thread.

#include <cstdint>
#include <string>
#include <utility>

namespace Corvane::Platform::InAppPurchases
{

struct IapBalance
{
    IapBalance() = default;
    IapBalance(std::string currencyType, std::int32_t amount) : CurrencyType(std::move(currencyType)), Amount(amount) {}

    std::string CurrencyType; // the key of balances, prices and grants
    std::int32_t Amount = 0;

    friend bool operator==(const IapBalance&, const IapBalance&) = default;
};

} // namespace Corvane::Platform::InAppPurchases

#pragma once
// The store's row of currency amounts: one entry per currency the template names (a node per currency under the
// row, named by the currency, with an "Icon" and an "Amount" text). Balances replace the shown amounts (entries
// without a balance hidden); awards add to them. Main thread.

#include "economy/storelibrary/IapStoreItem.h"
#include "economy/storelibrary/StoreInfo.h"
#include "engine/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Text;
} // namespace Ruvadi::Engine

namespace Corvane::Store
{

struct StoreCurrencyMap
{
    std::string CurrencyName;
    Ruvadi::Engine::GameObject* CurrencyImage = nullptr;
    bool IsHardCurrency = false;
    std::int64_t Amount = 0;
    Ruvadi::Engine::Text* AmountLabel = nullptr;
};

class StoreCurrencyHandler final : public Ruvadi::Engine::Component
{
public:
    // One entry per child of the row, named by its currency.
    void Bind();
    void UpdateBalance(const Corvane::Platform::InAppPurchases::BalanceMap& balances);
    void UpdateCurrency(const Corvane::Platform::InAppPurchases::AmountMap& awards);

    // The amounts shown, in the row's order, for the road's lines and the tests.
    struct Shown
    {
        std::string Currency;
        std::int64_t Amount = 0;
    };
    [[nodiscard]] std::vector<Shown> ShownAmounts() const;

private:
    void Show(StoreCurrencyMap& entry, bool shown);

    std::vector<StoreCurrencyMap> m_storeCurrency;
};

} // namespace Corvane::Store

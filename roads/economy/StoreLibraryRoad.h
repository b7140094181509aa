#pragma once
// The store library on the app's road (--store-catalog, --buy-sku LIST). Once landed, the shop manager's facade up
// and no other road step pending, the shop manager fetches the catalogue afresh and its copy is printed (the SKU
// count and the balances from the copy, the blocked count and the country from the snapshot it reports):
//
//     store library: {n} skus ({b} blocked), balances [{currency} {amount}, ...], country {code}
//     store library skus: {sku} ({currency} {price} + ...), ...          (a SKU without a price: "(free)")
//     store library blocked skus: {sku} ({currency} {price} + ...), ...  (either list empty: "none")
//
// then each SKU of the list is bought in turn through the shop manager's store library facade, its lines printed
// once the result is in and, after a successful purchase, once the refresh that follows it has brought the new
// balances; the second gives the balances of the library's cached catalogue as the purchase started beside them:
//
//     store library purchase {sku} -> {PurchaseResult}, balances [{currency} {amount}, ...]
//     store library purchase {sku}: balances [{currency} {amount}, ...] -> [{currency} {amount}, ...]
//
// An empty country code prints as "none"; the player token is never printed. A catalogue or purchase that does not
// come within kGiveUpAfterFrames fails the run's step with the reason; so does a SKU the catalogue does not hold
// (its line printed as the library answered it, the step naming the SKUs the catalogue holds), the list going on.
// The store's refusal of a SKU it holds (blocked, balance too low) is its answer, printed. A component on a
// persistent object, a step of the run's RoadSteps until its work is done. Main thread only.

#include "app/common/AppOptions.h"
#include "economy/storelibrary/StoreInfo.h"
#include "economy/storelibrary/StoreInfoCacheRefreshedEvent.h"
#include "roads/base/Road.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::InAppPurchases
{
class IIapManager;
} // namespace Corvane::Platform::InAppPurchases

namespace Ruvadi::App
{

class StoreLibraryRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "store-library";
    static constexpr int kGiveUpAfterFrames = 900;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    StoreLibraryRoad() : Road(kStep) {}

    // "[Gems 70, Credits 5]": the balances in the catalogue's order.
    [[nodiscard]] static std::string BalancesText(const Corvane::Platform::InAppPurchases::BalanceMap& balances);
    // "store library {label}: ..." listing the items with their prices, in the catalogue's order.
    [[nodiscard]] static std::string SkusLine(std::string_view label,
                                              const Corvane::Platform::InAppPurchases::StoreItemMap& items);
    // A purchase's balances before and after it.
    [[nodiscard]] static std::string BalanceChangeLine(std::string_view sku, std::string_view before,
                                                       std::string_view after);
    // The catalogue line of the shop manager's copy (items and balances) and the snapshot it reported.
    [[nodiscard]] static std::string CatalogueLine(std::size_t skus,
                                                   const Corvane::Platform::InAppPurchases::BalanceMap& balances,
                                                   const Corvane::Platform::InAppPurchases::StoreInfo& snapshot);

    void LateUpdate() override;
    void OnDestroy() override;

private:
    enum class Phase
    {
        WaitForLanding,
        WaitForCatalogue,
        StartPurchase,
        WaitForPurchase,
        WaitForRefresh,
    };

    // The shop manager's facade; null until the shop manager made it.
    [[nodiscard]] Corvane::Platform::InAppPurchases::IIapManager* Library() const;
    void OnRefreshed(const std::shared_ptr<const Corvane::Platform::InAppPurchases::StoreInfo>& info);
    void AskCatalogue();
    void StartPurchase();
    void Enter(Phase phase);
    // The balances of the library's cached catalogue ("[]" without one).
    [[nodiscard]] std::string CachedBalancesText() const;
    void PrintBalanceChange(std::string_view after) const;
    // Stops listening to the library's refreshes and finishes the road.
    void End(std::string_view reason = {});

    bool m_printCatalogue = false;
    std::vector<std::string> m_skus;
    std::size_t m_next = 0;
    Phase m_phase = Phase::WaitForLanding;
    std::int64_t m_phaseFrame = 0;
    std::string m_pendingLine;    // the purchase line waiting for its refresh
    std::string m_buying;         // the SKU of the purchase under way
    std::string m_balancesBefore; // the balances as it started
    Corvane::Platform::InAppPurchases::StoreInfoCacheRefreshedEvent::Subscription m_refreshed;
};

} // namespace Ruvadi::App

/*
 * Fetches the store catalogue and buys the listed SKUs one after another. LateUpdate starts the
 * work and enforces the time limits, while the refresh subscription and the purchase callbacks
 * bring the results and move the phase on. Each phase change goes through Enter, which also stamps
 * the frame the limits count from. One purchase is under way at a time, described by m_buying,
 * m_balancesBefore and m_pendingLine: a successful one waits for a refresh before the next starts,
 * a refused one goes straight on. The static text functions build the lines from their arguments
 * alone.
 */
#include "roads/economy/StoreLibraryRoad.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "economy/store/ShopManager.h"
#include "economy/storelibrary/IapManagerComponent.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "roads/base/KnownNames.h"
#include "state/api/IShopManager.h"

#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

namespace Iap = Corvane::Platform::InAppPurchases;

constexpr const char* kObjectName = "[store-library-road]";

State::IShopManager* Shop()
{
    return Core::Singleton<State::IShopManager>::Get(); // Get: a boot without the slot store has none
}

// Every SKU of the catalogue, those on offer and those blocked for the player.
std::vector<std::string> CatalogueSkus(const Iap::StoreInfo& info)
{
    std::vector<std::string> skus;
    for (const auto* items : {&info.Items(), &info.BlockedItems()})
        for (const auto& [sku, item] : *items)
            skus.push_back(sku);
    return skus;
}

} // namespace

// Either option is enough; with SKUs alone the road skips the catalogue and goes straight to
// buying.
void StoreLibraryRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.StoreCatalog && options.BuySkus.empty())
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<StoreLibraryRoad>();
    road.m_printCatalogue = options.StoreCatalog;
    road.m_skus = options.BuySkus;
}

// An empty map gives "[]", the same text CachedBalancesText returns when no catalogue is cached.
std::string StoreLibraryRoad::BalancesText(const Iap::BalanceMap& balances)
{
    std::string text = "[";
    bool first = true;
    for (const auto& [currency, balance] : balances)
    {
        if (!first)
            text += ", ";
        text += Core::Format("{0} {1}", currency, balance.Amount);
        first = false;
    }
    return text + "]";
}

// An item priced at Gems 70 and Credits 5 reads "sku (Gems 70 + Credits 5)"; a null item reads as
// free, like one without prices.
std::string StoreLibraryRoad::SkusLine(std::string_view label, const Iap::StoreItemMap& items)
{
    // The growing strings double as first-entry tests: while one is empty, no separator is put in
    // front.
    std::string text;
    for (const auto& [sku, item] : items)
    {
        std::string price;
        if (item != nullptr)
            for (const auto& [currency, amount] : item->VirtualCurrencyPrice())
                price += Core::Format("{0}{1} {2}", price.empty() ? "" : " + ", currency, amount);
        text += Core::Format("{0}{1} ({2})", text.empty() ? "" : ", ", sku, price.empty() ? "free" : price);
    }
    return Core::Format("store library {0}: {1}", label, text.empty() ? "none" : text);
}

std::string StoreLibraryRoad::CatalogueLine(std::size_t skus, const Iap::BalanceMap& balances,
                                            const Iap::StoreInfo& snapshot)
{
    return Core::Format("store library: {0} skus ({1} blocked), balances {2}, country {3}", skus,
                        snapshot.BlockedItems().size(), BalancesText(balances),
                        snapshot.CountryCode().empty() ? std::string("none") : snapshot.CountryCode());
}

// Found by object name and component on each call, so no pointer is held across frames.
Iap::IIapManager* StoreLibraryRoad::Library() const
{
    auto* object = GetRuntime().Find(Economy::Store::ShopManager::kObjectName);
    return object != nullptr ? object->GetComponent<Iap::IapManagerComponent>() : nullptr;
}

std::string StoreLibraryRoad::BalanceChangeLine(std::string_view sku, std::string_view before, std::string_view after)
{
    return Core::Format("store library purchase {0}: balances {1} -> {2}", sku, before, after);
}

// Gives the balances before a purchase and, when the purchase brings no refresh, those after it
// too, so a refused purchase is printed from the cache on both sides.
std::string StoreLibraryRoad::CachedBalancesText() const
{
    auto* library = Library();
    const auto info = library != nullptr ? library->TryGetCachedStoreInfo() : nullptr;
    return info != nullptr ? BalancesText(info->Balances()) : std::string("[]");
}

void StoreLibraryRoad::PrintBalanceChange(std::string_view after) const
{
    AppLog().Info("{0}", BalanceChangeLine(m_buying, m_balancesBefore, after));
}

// Restarts the time limit as well, so each purchase and each refresh after it gets its own
// kGiveUpAfterFrames.
void StoreLibraryRoad::Enter(Phase phase)
{
    m_phase = phase;
    m_phaseFrame = GetRuntime().FrameCount();
}

// Unsubscribes first, so a refresh that comes after the end no longer reaches this road.
void StoreLibraryRoad::End(std::string_view reason)
{
    m_refreshed.Dispose();
    Finish(reason);
}

// Acts only in the two phases that wait for a refresh; one that arrives in another phase changes
// nothing. A null snapshot is passed over and leaves the time limit running.
void StoreLibraryRoad::OnRefreshed(const std::shared_ptr<const Iap::StoreInfo>& info)
{
    if (info == nullptr)
        return;
    if (m_phase == Phase::WaitForCatalogue)
    {
        // The shop manager took its copy from the same refresh, before the library announced it.
        auto* shop = Shop();
        AppLog().Info("{0}", shop != nullptr
                                 ? CatalogueLine(shop->GetStoreItems().size(), shop->GetStoreBalances(), *info)
                                 : CatalogueLine(info->Items().size(), info->Balances(), *info));
        AppLog().Info("{0}", SkusLine("skus", shop != nullptr ? shop->GetStoreItems() : info->Items()));
        AppLog().Info("{0}", SkusLine("blocked skus", info->BlockedItems()));
        Enter(Phase::StartPurchase);
    }
    else if (m_phase == Phase::WaitForRefresh)
    {
        const std::string balances = BalancesText(info->Balances());
        AppLog().Info("{0}{1}", m_pendingLine, balances);
        PrintBalanceChange(balances);
        Enter(Phase::StartPurchase);
    }
}

// The phase is entered before the request, as OnRefreshed would drop a refresh announced during
// the call itself. LateUpdate has found Shop() non-null just before calling this.
void StoreLibraryRoad::AskCatalogue()
{
    // Forced: the copy and the snapshot reported with it are the server's of this moment.
    Enter(Phase::WaitForCatalogue);
    Shop()->RefreshStore(true);
}

// Takes the next SKU, or ends the road once the list is used up, which for an empty list is the
// first call. A SKU that stands twice in m_skus is asked for twice.
void StoreLibraryRoad::StartPurchase()
{
    if (m_next >= m_skus.size())
    {
        End();
        return;
    }
    const std::string sku = m_skus[m_next++];
    m_buying = sku;
    // Balances and phase are set before the request, so a result that comes at once finds both in
    // place.
    m_balancesBefore = CachedBalancesText();
    Enter(Phase::WaitForPurchase);
    Library()
        ->PurchaseItem(sku)
        .OnSucceeded(
            [this, sku](Iap::PurchaseResult result)
            {
                // The line stops short of the balances: a refusal completes it from the cache
                // right away, while a success keeps it until the refresh brings the new ones.
                const std::string line =
                    Core::Format("store library purchase {0} -> {1}, balances ", sku, Iap::ToString(result));
                if (result == Iap::PurchaseResult::Success)
                {
                    // A successful purchase starts a refresh; its snapshot brings the new balances.
                    m_pendingLine = line;
                    Enter(Phase::WaitForRefresh);
                    return;
                }
                auto* library = Library();
                const auto info = library != nullptr ? library->TryGetCachedStoreInfo() : nullptr;
                const std::string balances = CachedBalancesText();
                AppLog().Info("{0}{1}", line, balances);
                PrintBalanceChange(balances);
                // A SKU the catalogue does not hold was never on offer: the purchase asked for is not to be had,
                // while the store's refusal of a SKU it holds is its answer. The list goes on either way.
                if (result == Iap::PurchaseResult::SkuNotAvailable && info != nullptr &&
                    !info->Items().ContainsKey(sku) && !info->BlockedItems().ContainsKey(sku))
                    RecordFailure(Core::Format("the store library's catalogue holds no SKU {0}; {1}", sku,
                                               KnownNames("SKUs", CatalogueSkus(*info))));
                // Each result other than Success comes through here, a SKU missing from the
                // catalogue included; the next LateUpdate takes the next SKU.
                Enter(Phase::StartPurchase);
            })
        .OnFailed([this, sku](const Corvane::Platform::Promises::ExceptionPtr& error)
                  { End(Core::Format("the store library's purchase of {0} failed: {1}", sku, error->what())); })
        .Dispose();
}

void StoreLibraryRoad::LateUpdate()
{
    if (Finished())
        return;
    const std::int64_t frame = GetRuntime().FrameCount();
    switch (m_phase)
    {
    case Phase::WaitForLanding:
    {
        // After the other roads' work, so its lines follow theirs.
        if (!Landed() || OtherStepsPending())
            return;
        auto* shop = Shop();
        // The shop is needed for the refresh subscription and the library for the purchases, so a
        // run lacking either ends at once instead of waiting.
        if (shop == nullptr || Library() == nullptr)
        {
            End("no shop manager with the store library");
            return;
        }
        if (!shop->IAPSystemHasInitialized())
            return;
        // Subscribed before the catalogue is asked for, or its refresh could go by unheard. Both
        // branches below leave this phase, so the subscription is made once.
        m_refreshed = shop->SubscribeStoreInfoRefreshed([this](const auto& info) { OnRefreshed(info); });
        if (m_printCatalogue)
            AskCatalogue();
        else
            Enter(Phase::StartPurchase);
        return;
    }
    case Phase::StartPurchase:
        StartPurchase();
        return;
    case Phase::WaitForCatalogue:
    case Phase::WaitForPurchase:
    case Phase::WaitForRefresh:
        // The limit itself still passes: a phase entered at frame 100 gives up at frame 1001, not
        // at 1000. Waiting for the refresh shares the purchase's reason.
        if (frame > m_phaseFrame + kGiveUpAfterFrames)
            End(m_phase == Phase::WaitForCatalogue ? "no store library catalogue in time"
                                                   : "no store library purchase result in time");
        return;
    }
}

// The subscription's callback holds this road, so it must go with the component even when End
// never ran.
void StoreLibraryRoad::OnDestroy()
{
    m_refreshed.Dispose();
}

} // namespace Ruvadi::App

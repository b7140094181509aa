/*
 * Once the client has landed, takes the store library through an optional catalogue print and then
 * the requested purchases one at a time, logging a line for each result it gets. LateUpdate drives
 * the phases frame by frame, while promise callbacks and the cache-refresh subscription move the
 * waiting ones on. Each wait for the library is bounded in frames counted from Enter. Finish ends
 * the road in phase Done, which is what the step registered by Attach looks at, and records a
 * failure when given a reason.
 */
#include "app/StoreLibraryRoad.h"

#include "app/AppLog.h"
#include "app/RoadSteps.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "economy/storelibrary/IapManagerComponent.h"
#include "economy/storelibrary/IapSettings.h"
#include "economy/storelibrary/StoreInfo.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "platform/mirrin/IMirrinPlugin.h"

namespace Ruvadi::App
{
namespace
{

namespace Iap = Corvane::Platform::InAppPurchases;

constexpr const char* kObjectName = "[store-library-road]";

} // namespace

void StoreLibraryRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    // With neither a catalogue nor a purchase asked for, no object is created and no step is
    // registered.
    if (!options.StoreCatalog && options.BuySkus.empty())
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<StoreLibraryRoad>();
    road.m_printCatalogue = options.StoreCatalog;
    road.m_skus = options.BuySkus;
    // The predicate stays true until phase Done. It holds a reference to the component, so it may
    // be asked only while the road's object lives.
    runtime.Extension<RoadSteps>().Add(std::string(kStep), [&road] { return road.m_phase != Phase::Done; });
}

// Null info and info without balances both give "[]"; two balances come out as "[A 5, B 7]".
std::string StoreLibraryRoad::BalancesText(const Iap::StoreInfo* info)
{
    std::string text = "[";
    if (info != nullptr)
    {
        bool first = true;
        for (const auto& [currency, balance] : info->Balances())
        {
            if (!first)
                text += ", ";
            text += Core::Format("{0} {1}", currency, balance.Amount);
            first = false;
        }
    }
    return text + "]";
}

std::string StoreLibraryRoad::CatalogueLine(const Iap::StoreInfo& info)
{
    return Core::Format("store library: {0} skus ({1} blocked), balances {2}, country {3}", info.Items().size(),
                        info.BlockedItems().size(), BalancesText(&info),
                        info.CountryCode().empty() ? std::string("none") : info.CountryCode());
}

// The facade is created and initialised on the first call that finds a plug-in, then found again
// on the owner by later calls. Null means that no plug-in is installed, which callers have to
// handle.
Iap::IIapManager* StoreLibraryRoad::Library()
{
    // The road's own facade over the plug-in, on its object.
    if (auto* own = Owner().GetComponent<Iap::IapManagerComponent>())
        return own;
    auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // Get: a failed boot has none
    if (plugin == nullptr)
        return nullptr;
    auto& facade = Owner().AddComponent<Iap::IapManagerComponent>();
    facade.Initialize(Iap::IapSettings{}, *plugin);
    return &facade;
}

// Restarts the frame count that LateUpdate measures waits against, so every phase gets its full
// allowance.
void StoreLibraryRoad::Enter(Phase phase)
{
    m_phase = phase;
    m_phaseFrame = GetRuntime().FrameCount();
}

// An empty reason is the normal end; any other text is recorded as the step's failure.
void StoreLibraryRoad::Finish(std::string_view reason)
{
    if (!reason.empty())
        GetRuntime().Extension<RoadSteps>().Fail(kStep, std::string(reason));
    m_refreshed.Dispose();
    m_phase = Phase::Done;
}

void StoreLibraryRoad::AskCatalogue()
{
    auto* library = Library();
    if (library == nullptr)
    {
        Finish("no platform plug-in for the store library");
        return;
    }
    // The phase changes before the request goes out, so a callback that ran at once would not have
    // its own phase overwritten.
    Enter(Phase::WaitForCatalogue);
    library->GetStoreInfo(false)
        .OnSucceeded(
            [this](const Iap::GetStoreInfoResult& result)
            {
                // Both checks are needed: the info is dereferenced just below.
                if (!result.Succeeded() || !result.StoreInfo())
                {
                    AppLog().Info("store library: no catalogue");
                    Finish("the store library's catalogue failed");
                    return;
                }
                AppLog().Info("{0}", CatalogueLine(*result.StoreInfo()));
                // Entered even when no purchase was asked for; StartPurchase then finds the list
                // used up and finishes.
                Enter(Phase::StartPurchase);
            })
        .OnFailed([this](const Corvane::Platform::Promises::ExceptionPtr& error)
                  { Finish(Core::Format("the store library's catalogue failed: {0}", error->what())); })
        .Dispose();
}

// Starts at most one purchase per call. With two SKUs, m_next goes from 0 to 1 to 2, and the third
// call sees 2 >= 2 and finishes without a failure.
void StoreLibraryRoad::StartPurchase()
{
    auto* library = Library();
    if (library == nullptr)
    {
        Finish("no platform plug-in for the store library");
        return;
    }
    if (m_next >= m_skus.size())
    {
        Finish({});
        return;
    }
    // The index advances before the result is known, so a purchase that does not succeed is not
    // tried again.
    const std::string sku = m_skus[m_next++];
    Enter(Phase::WaitForPurchase);
    library->PurchaseItem(sku)
        .OnSucceeded(
            [this, sku](Iap::PurchaseResult result)
            {
                auto* library = Library();
                const std::string line =
                    Core::Format("store library purchase {0} -> {1}, balances ", sku, Iap::ToString(result));
                // A result other than Success does not fail the road: no refresh is awaited, the
                // cached balances are printed and the next SKU follows. A failed promise, by
                // contrast, ends the whole road.
                if (result != Iap::PurchaseResult::Success || library == nullptr)
                {
                    const auto info = library != nullptr ? library->TryGetCachedStoreInfo() : nullptr;
                    AppLog().Info("{0}{1}", line, BalancesText(info.get()));
                    Enter(Phase::StartPurchase);
                    return;
                }
                // A successful purchase starts a refresh; its snapshot brings the new balances.
                m_pendingLine = line;
                Enter(Phase::WaitForRefresh);
            })
        .OnFailed([this, sku](const Corvane::Platform::Promises::ExceptionPtr& error)
                  { Finish(Core::Format("the store library's purchase of {0} failed: {1}", sku, error->what())); })
        .Dispose();
}

void StoreLibraryRoad::LateUpdate()
{
    auto& runtime = GetRuntime();
    const std::int64_t frame = runtime.FrameCount();
    switch (m_phase)
    {
    case Phase::WaitForLanding:
        // This wait has no frame limit; the count starts with the later phases.
        if (runtime.Extension<RoadSteps>().Landings() == 0)
            return;
        // Subscribed before any purchase starts, so the refresh that follows one finds its
        // listener. This runs once, because both branches below leave the landing phase.
        if (auto* library = Library())
            m_refreshed = library->SubscribeStoreInfoCacheRefreshed(
                [this](const std::shared_ptr<const Iap::StoreInfo>& info)
                {
                    // Only a successful purchase leaves a line waiting for its balances; a refresh
                    // in any other phase has nothing to complete.
                    if (m_phase != Phase::WaitForRefresh)
                        return;
                    AppLog().Info("{0}{1}", m_pendingLine, BalancesText(info.get()));
                    Enter(Phase::StartPurchase);
                });
        if (m_printCatalogue)
            AskCatalogue();
        else
            Enter(Phase::StartPurchase);
        return;
    case Phase::StartPurchase:
        StartPurchase();
        return;
    case Phase::WaitForCatalogue:
    case Phase::WaitForPurchase:
    case Phase::WaitForRefresh:
        // A phase entered at frame 100 is still waiting at frame 100 + kGiveUpAfterFrames and
        // gives up on the next one. The refresh wait has a count of its own but shares the
        // purchase's message.
        if (frame > m_phaseFrame + kGiveUpAfterFrames)
            Finish(m_phase == Phase::WaitForCatalogue ? "no store library catalogue in time"
                                                      : "no store library purchase result in time");
        return;
    case Phase::Done:
        return;
    }
}

void StoreLibraryRoad::OnDestroy()
{
    // The subscription's callback captures this component, so it must not outlive it.
    m_refreshed.Dispose();
}

} // namespace Ruvadi::App

/*
 * Puts a lifecycle guard around one IapManager: requests pass straight to it once m_hasInitialized
 * is set and get a fallback answer before that. Results come back through Update, which stops
 * pumping while the app is paused and after OnDestroy. Catalogue events take two hops, from the
 * manager's event through m_reRaising to the component's own event. OnDestroy ends both paths but
 * keeps the manager object, so m_iapManager stays non-null for later calls.
 */
#include "economy/storelibrary/IapManagerComponent.h"

#include "economy/storelibrary/GameSkuPurchaser.h"
#include "economy/storelibrary/IapException.h"
#include "economy/storelibrary/IapManager.h"
#include "economy/storelibrary/MirrinCountryCodeProvider.h"
#include "economy/storelibrary/ServerStoreInfoProvider.h"
#include "platform/debugging/Assert.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/promises/PromiseUtil.h"

#include <utility>

namespace Corvane::Platform::InAppPurchases
{

IapManagerComponent::IapManagerComponent() = default;

// After this body the members die in reverse order of declaration, so m_reRaising goes before the
// manager it is subscribed to.
IapManagerComponent::~IapManagerComponent()
{
    // Destroyed without the engine's OnDestroy (a component never added to a running object).
    if (m_hasInitialized && !m_disposed)
        OnDestroy();
}

void IapManagerComponent::Initialize(const IapSettings&, Mirrin::IMirrinPlugin& mirrin,
                                     std::unique_ptr<IServerStoreInfoProvider> serverStoreInfoProvider,
                                     std::unique_ptr<IGameSkuPurchaser> gameSkuPurchaser,
                                     std::unique_ptr<Internal::ICountryCodeProvider> countryCodeProvider)
{
    if (m_hasInitialized)
    {
        Debugging::Assert::That(false, "Attempted to initialize IapManagerComponent twice");
        return;
    }
    if (!serverStoreInfoProvider)
        serverStoreInfoProvider = std::make_unique<ServerStoreInfoProvider>(mirrin.RpcManager());
    if (!gameSkuPurchaser)
        gameSkuPurchaser = std::make_unique<GameSkuPurchaser>(mirrin.RpcManager());
    if (!countryCodeProvider)
        countryCodeProvider = std::make_unique<Internal::MirrinCountryCodeProvider>(mirrin.DeviceManager());
    m_hasInitialized = true;
    m_iapManager = std::make_unique<IapManager>(std::move(serverStoreInfoProvider), std::move(gameSkuPurchaser),
                                                std::move(countryCodeProvider));
    // Listeners subscribe to the component's own event, which exists before the manager does; this
    // lambda links the two. It captures this, so the subscription must end no later than the
    // component.
    m_reRaising = m_iapManager->SubscribeStoreInfoCacheRefreshed([this](const std::shared_ptr<const StoreInfo>& info)
                                                                 { m_storeInfoCacheRefreshed.Raise(info); });
    m_iapManager->Start();
}

StoreInfoCacheRefreshedEvent::Subscription
IapManagerComponent::SubscribeStoreInfoCacheRefreshed(StoreInfoListener listener)
{
    return m_storeInfoCacheRefreshed.Subscribe(std::move(listener));
}

Promises::Future<PurchaseResult> IapManagerComponent::PurchaseItem(const std::string& skuId)
{
    // The fallback future is already complete, so it needs no pump; Update does nothing before
    // Initialize.
    if (!m_hasInitialized)
    {
        Debugging::Assert::That(false,
                                "Must call IapManagerComponent.Initialize before IapManagerComponent.PurchaseItem");
        return Promises::PromiseUtil::GetSucceededFuture(PurchaseResult::Failure);
    }
    return m_iapManager->PurchaseItem(skuId);
}

Promises::Future<GetStoreInfoResult> IapManagerComponent::GetStoreInfo(bool forceRefresh)
{
    if (!m_hasInitialized)
        return Promises::PromiseUtil::GetFailedFuture<GetStoreInfoResult>(Promises::MakeException<IapException>(
            "Must call IapManagerComponent.Initialize before IapManagerComponent.GetStoreInfo"));
    return m_iapManager->GetStoreInfo(forceRefresh);
}

std::shared_ptr<const StoreInfo> IapManagerComponent::TryGetCachedStoreInfo()
{
    return m_hasInitialized ? m_iapManager->TryGetCachedStoreInfo() : nullptr;
}

void IapManagerComponent::Update()
{
    if (m_hasInitialized && !m_isPaused && !m_disposed)
        m_iapManager->Update();
}

void IapManagerComponent::OnApplicationPause(bool paused)
{
    // Recorded even before Initialize, so a component initialised during a pause pumps nothing
    // until the app returns.
    m_isPaused = paused;
    if (!paused && m_hasInitialized && !m_disposed)
        m_iapManager->OnResume();
}

void IapManagerComponent::OnDestroy()
{
    if (!m_hasInitialized || m_disposed)
        return;
    // Set first, so that a nested OnDestroy, for example from a callback of a future that Dispose
    // fails, would return at the check above.
    m_disposed = true;
    // Detached before the manager is disposed, so nothing raised during disposal reaches the
    // component's listeners.
    m_reRaising.Dispose();
    m_iapManager->Dispose();
}

} // namespace Corvane::Platform::InAppPurchases

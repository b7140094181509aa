#pragma once
// The engine component through which a game uses the store library: Initialize builds one IapManager over the
// platform plug-in (with the library's own providers wherever the caller passes none), the component pumps it once
// per frame while the app is not paused, passes the return from the background on, disposes it when destroyed,
// and re-raises its catalogue event. Main thread; Initialize fixes the manager's thread.
//
//     auto& iap = persistentObject.AddComponent<IapManagerComponent>();
//     iap.Initialize(IapSettings{}, mirrin);               // the library's providers over mirrin
//     if (iap.HasInitialized()) ...                        // the shop manager's system is up
//     iap.GetStoreInfo(false).OnSucceeded(...).Dispose();  // completes in a later frame's Update

#include "economy/storelibrary/ICountryCodeProvider.h"
#include "economy/storelibrary/IGameSkuPurchaser.h"
#include "economy/storelibrary/IIapManager.h"
#include "economy/storelibrary/IServerStoreInfoProvider.h"
#include "economy/storelibrary/IapSettings.h"
#include "engine/Component.h"

#include <memory>
#include <string>

namespace Corvane::Platform::Mirrin
{
class IMirrinPlugin;
}

namespace Corvane::Platform::InAppPurchases
{

class IapManager;

class IapManagerComponent final : public Ruvadi::Engine::Component, public IIapManager
{
public:
    IapManagerComponent();
    ~IapManagerComponent() override;

    // Once: a second call is reported (an assertion) and its arguments are not used. The mirrin plug-in must
    // outlive the component (the providers send on its RPC manager).
    void Initialize(const IapSettings& settings, Mirrin::IMirrinPlugin& mirrin,
                    std::unique_ptr<IServerStoreInfoProvider> serverStoreInfoProvider = nullptr,
                    std::unique_ptr<IGameSkuPurchaser> gameSkuPurchaser = nullptr,
                    std::unique_ptr<Internal::ICountryCodeProvider> countryCodeProvider = nullptr);
    // Stays true after the component is destroyed.
    [[nodiscard]] bool HasInitialized() const { return m_hasInitialized; }

    // Listeners may subscribe before Initialize.
    [[nodiscard]] StoreInfoCacheRefreshedEvent::Subscription
    SubscribeStoreInfoCacheRefreshed(StoreInfoListener listener) override;
    // Before Initialize: an assertion, and a ready future of Failure.
    [[nodiscard]] Promises::Future<PurchaseResult> PurchaseItem(const std::string& skuId) override;
    // Before Initialize: a ready future failed with IapException.
    [[nodiscard]] Promises::Future<GetStoreInfoResult> GetStoreInfo(bool forceRefresh) override;
    // Before Initialize: null.
    [[nodiscard]] std::shared_ptr<const StoreInfo> TryGetCachedStoreInfo() override;

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    StoreInfoCacheRefreshedEvent m_storeInfoCacheRefreshed;
    std::unique_ptr<IapManager> m_iapManager;               // from Initialize
    StoreInfoCacheRefreshedEvent::Subscription m_reRaising; // on the manager's event, until destruction
    bool m_hasInitialized = false;
    bool m_isPaused = false;
    bool m_disposed = false;
};

} // namespace Corvane::Platform::InAppPurchases

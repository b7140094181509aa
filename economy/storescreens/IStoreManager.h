#pragma once
// What the store screens reach of the outside through their manager component (StoreManager): its own store
// library manager's purchases and forced catalogue refreshes, the way out of the store, the text manager, the
// scheduler, the toast, error-toast and modal services and the picture access. Not the game's store picture system
// "store_manager" (Ruvadi's IStoreManager), which StoreAssetManager reaches. Main thread only.

#include "economy/storelibrary/GetStoreInfoResult.h"
#include "economy/storelibrary/PurchaseResult.h"
#include "platform/promises/Future.h"

#include <string>

namespace Ruvadi::UI::Framework
{
class ITextManager;
}
namespace Corvane::Helper::Scheduler
{
class IScheduler;
}
namespace Corvane::Helper::Toasts
{
class IToastService;
class IErrorToastService;
} // namespace Corvane::Helper::Toasts
namespace Corvane::Helper::Modals
{
class IModalService;
}

namespace Corvane::Store
{

class IStoreAssetManager;

class IStoreManager
{
public:
    virtual ~IStoreManager() = default;

    [[nodiscard]] virtual Corvane::Platform::Promises::Future<Corvane::Platform::InAppPurchases::PurchaseResult>
    PurchaseItem(const std::string& iapItemSkuId) = 0;
    // A forced refresh: every call asks the server again.
    [[nodiscard]] virtual Corvane::Platform::Promises::Future<Corvane::Platform::InAppPurchases::GetStoreInfoResult>
    GetStoreInfo() = 0;
    // Pops the game's current screen.
    virtual void ExitStore() = 0;

    // Null until the component has initialised, and after it was destroyed.
    [[nodiscard]] virtual Ruvadi::UI::Framework::ITextManager* I18nManager() const = 0;
    [[nodiscard]] virtual Corvane::Helper::Scheduler::IScheduler* Scheduler() const = 0;
    [[nodiscard]] virtual Corvane::Helper::Modals::IModalService* ModalService() const = 0;
    [[nodiscard]] virtual Corvane::Helper::Toasts::IToastService* ToastService() const = 0;
    [[nodiscard]] virtual Corvane::Helper::Toasts::IErrorToastService* ErrorToastService() const = 0;
    [[nodiscard]] virtual IStoreAssetManager* StoreAssetManager() const = 0;
};

} // namespace Corvane::Store

#pragma once
// The store screens' manager component (IStoreManager): owns everything the screens need from outside: its own
// store library manager (IapManager over the platform plug-in's RPC and device managers), a scheduler for the
// screens' routines, the toast/modal queue with the toast, error-toast and modal services the template gives it,
// the text manager and the picture access (StoreAssetManager). Initialised once (Start, or the first EnsureStarted
// of a screen that starts before it); disabling stops the per-frame update of its manager, enabling again resumes it
// with the same services and the same started manager; destroying disposes the manager (pending futures fail) and
// releases the pictures asked for. Main thread only.

#include "economy/storescreens/IStoreManager.h"
#include "economy/storescreens/helpers/IScheduler.h"
#include "economy/storescreens/helpers/Scheduler.h"
#include "engine/Component.h"

#include <functional>
#include <memory>

namespace Corvane::Platform::InAppPurchases
{
class IIapManager;
class IapManager;
} // namespace Corvane::Platform::InAppPurchases
namespace Corvane::Helper::ToastModalQueue
{
class ToastModalQueue;
}
namespace Corvane::Helper::Toasts
{
class ToastService;
class ErrorToastService;
} // namespace Corvane::Helper::Toasts
namespace Corvane::Helper::Modals
{
class ModalService;
}

namespace Corvane::Store
{

class StoreAssetManager;

class StoreManager final : public Ruvadi::Engine::Component, public IStoreManager
{
public:
    StoreManager();
    ~StoreManager() override;

    // The service components of the template (any may be null); set before the component starts.
    void SetServices(Corvane::Helper::Modals::ModalService* modalService,
                     Corvane::Helper::Toasts::ToastService* toastService,
                     Corvane::Helper::Toasts::ErrorToastService* errorToastService);
    // For tests: the store library manager to use in place of one over the platform plug-in (set before start).
    void SetIapManagerFactory(std::function<std::unique_ptr<Corvane::Platform::InAppPurchases::IapManager>()> make);
    // Init and StartManaging unless done: the screens call it before they use the manager.
    void EnsureStarted();

    [[nodiscard]] Corvane::Platform::Promises::Future<Corvane::Platform::InAppPurchases::PurchaseResult>
    PurchaseItem(const std::string& iapItemSkuId) override;
    [[nodiscard]] Corvane::Platform::Promises::Future<Corvane::Platform::InAppPurchases::GetStoreInfoResult>
    GetStoreInfo() override;
    void ExitStore() override;
    [[nodiscard]] Ruvadi::UI::Framework::ITextManager* I18nManager() const override { return m_i18Manager; }
    [[nodiscard]] Corvane::Helper::Scheduler::IScheduler* Scheduler() const override;
    [[nodiscard]] Corvane::Helper::Modals::IModalService* ModalService() const override;
    [[nodiscard]] Corvane::Helper::Toasts::IToastService* ToastService() const override;
    [[nodiscard]] Corvane::Helper::Toasts::IErrorToastService* ErrorToastService() const override;
    [[nodiscard]] IStoreAssetManager* StoreAssetManager() const override;

    [[nodiscard]] bool HasBeenInitialized() const { return m_hasBeenInitialized; }
    [[nodiscard]] bool Managing() const { return m_updateRoutine != nullptr && !m_updateRoutine->HasFinished(); }
    [[nodiscard]] Corvane::Platform::InAppPurchases::IapManager* Iap() const { return m_iapManager.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Init();
    void StartManaging();
    void StartUpdates();
    Corvane::Helper::Scheduler::Routine PumpIapManager();
    void Dispose();

    std::unique_ptr<Corvane::Platform::InAppPurchases::IapManager> m_iapManager;
    std::unique_ptr<Corvane::Helper::ToastModalQueue::ToastModalQueue> m_modalQueue;
    bool m_hasBeenInitialized = false;
    bool m_initDone = false;
    Ruvadi::UI::Framework::ITextManager* m_i18Manager = nullptr;
    Corvane::Helper::Scheduler::Scheduler* m_scheduler = nullptr;
    std::unique_ptr<Store::StoreAssetManager> m_storeAssetManager;
    Corvane::Helper::Modals::ModalService* m_modalService = nullptr;
    Corvane::Helper::Toasts::ToastService* m_toastService = nullptr;
    Corvane::Helper::Toasts::ErrorToastService* m_errorToastService = nullptr;
    Corvane::Helper::Scheduler::SchedulerPromisePtr m_updateRoutine;
    std::function<std::unique_ptr<Corvane::Platform::InAppPurchases::IapManager>()> m_makeIapManager;
};

} // namespace Corvane::Store

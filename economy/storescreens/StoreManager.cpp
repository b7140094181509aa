/*
 * Sets up what the store screens share and keeps the store library's manager running. Services and
 * an optional factory are handed in first; EnsureStarted then builds the rest once, starts the
 * manager and runs a routine that updates it each frame. Disabling the component only pauses that
 * routine, while Dispose takes everything down for good. Without a manager the screens still get
 * an answer to each request, but it is a failure.
 */
#include "economy/storescreens/StoreManager.h"

#include "core/Singleton.h"
#include "economy/storelibrary/GameSkuPurchaser.h"
#include "economy/storelibrary/IapException.h"
#include "economy/storelibrary/IapManager.h"
#include "economy/storelibrary/MirrinCountryCodeProvider.h"
#include "economy/storelibrary/ServerStoreInfoProvider.h"
#include "economy/storescreens/StoreAssetManager.h"
#include "economy/storescreens/StoreLog.h"
#include "economy/storescreens/helpers/ErrorToastService.h"
#include "economy/storescreens/helpers/ModalService.h"
#include "economy/storescreens/helpers/Schedule.h"
#include "economy/storescreens/helpers/Scheduler.h"
#include "economy/storescreens/helpers/ToastModalQueue.h"
#include "economy/storescreens/helpers/ToastService.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/api/IUIManager.h"

namespace Corvane::Store
{
namespace
{
using namespace Corvane::Platform::InAppPurchases;
using Corvane::Platform::Promises::Future;
} // namespace

StoreManager::StoreManager() = default;
StoreManager::~StoreManager() = default;

// To be called before Init, which gives the services their scheduler and queue; one set later
// would not be initialised. Null services are skipped.
void StoreManager::SetServices(Corvane::Helper::Modals::ModalService* modalService,
                               Corvane::Helper::Toasts::ToastService* toastService,
                               Corvane::Helper::Toasts::ErrorToastService* errorToastService)
{
    m_modalService = modalService;
    m_toastService = toastService;
    m_errorToastService = errorToastService;
}

// A factory set before Init takes precedence over the platform plug-in. It may return null, which
// leaves the store without a manager.
void StoreManager::SetIapManagerFactory(std::function<std::unique_ptr<IapManager>()> make)
{
    m_makeIapManager = std::move(make);
}

// Init calls this too, so the store can be started before the engine has woken the component. The
// scheduler test makes the second call do nothing and prevents a second scheduler component.
void StoreManager::Awake()
{
    if (m_scheduler != nullptr)
        return;
    m_scheduler = &Owner().AddComponent<Corvane::Helper::Scheduler::Scheduler>();
    auto* runtime = &GetRuntime();
    // The queue's clock captures the runtime and not this, so it does not depend on the store
    // manager.
    m_modalQueue =
        std::make_unique<Corvane::Helper::ToastModalQueue::ToastModalQueue>([runtime] { return runtime->GameTime(); });
    m_modalQueue->Init(*m_scheduler);
}

void StoreManager::OnEnable()
{
    // Enabled again after a disable: the same services and the same started manager, updated each frame again.
    if (m_hasBeenInitialized && m_iapManager != nullptr)
        StartUpdates();
}

void StoreManager::Start()
{
    EnsureStarted();
}

// May be called early by a screen and again by Start: building and starting each have their own
// flag, so repeated calls do nothing.
void StoreManager::EnsureStarted()
{
    if (!m_initDone)
        Init();
    StartManaging();
}

void StoreManager::Init()
{
    // Has to come first, since the services below receive the scheduler and the queue by
    // reference.
    Awake();
    m_initDone = true;
    m_i18Manager = &Ruvadi::Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Require();
    if (m_modalService != nullptr)
        m_modalService->Init(*m_i18Manager, *m_scheduler, *m_modalQueue);
    if (m_toastService != nullptr)
        m_toastService->Init(*m_scheduler, *m_modalQueue);
    if (m_errorToastService != nullptr)
        m_errorToastService->Init(*m_i18Manager, *m_scheduler, *m_modalQueue);
    if (m_makeIapManager)
        m_iapManager = m_makeIapManager();
    // Get: none before the plug-in started, or when it could not: the store library then has no manager
    else if (auto* mirrin = Ruvadi::Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get())
        m_iapManager = std::make_unique<IapManager>(
            std::make_unique<ServerStoreInfoProvider>(mirrin->RpcManager()),
            std::make_unique<GameSkuPurchaser>(mirrin->RpcManager()),
            std::make_unique<Internal::MirrinCountryCodeProvider>(mirrin->DeviceManager()));
    else
        StoreLog().Error("store screens: no platform plug-in, so no store library manager");
    // The Store:: prefix is needed because the member function of the same name hides the class
    // inside this scope.
    m_storeAssetManager = std::make_unique<Store::StoreAssetManager>(nullptr);
}

void StoreManager::StartManaging()
{
    if (m_hasBeenInitialized)
        return;
    // Set even when there is no manager. The plug-in is therefore looked up only once: if it was
    // absent then, this store manager stays without one.
    m_hasBeenInitialized = true;
    if (m_iapManager == nullptr)
        return;
    m_iapManager->Start();
    StartUpdates();
}

// Does nothing while updates already run, as a second routine would update the manager twice per
// frame.
void StoreManager::StartUpdates()
{
    if (Managing() || m_scheduler == nullptr)
        return;
    m_updateRoutine = m_scheduler->Run(PumpIapManager());
}

// Updates at once and then once per frame. The manager is tested again after each wait, so the
// loop also ends when it has been reset.
Corvane::Helper::Scheduler::Routine StoreManager::PumpIapManager()
{
    while (m_iapManager != nullptr)
    {
        m_iapManager->Update();
        co_yield &Corvane::Helper::Scheduler::Schedule::NextFrame;
    }
}

// Only the updating stops; the manager itself stays started and OnEnable picks it up again.
void StoreManager::OnDisable()
{
    if (m_updateRoutine)
        m_updateRoutine->Cancel();
    m_updateRoutine = nullptr;
}

void StoreManager::OnDestroy()
{
    Dispose();
}

// The update routine goes first, so no update reaches a disposed manager. The pointers are reset,
// which lets a second call skip them. The start flags stay set, so EnsureStarted does not build
// anything anew afterwards.
void StoreManager::Dispose()
{
    if (m_updateRoutine)
        m_updateRoutine->Cancel();
    m_updateRoutine = nullptr;
    if (m_iapManager != nullptr)
        m_iapManager->Dispose();
    m_iapManager = nullptr;
    // The services are engine objects that may be torn down before this one, hence the test before
    // each is disposed.
    if (m_modalService != nullptr && !m_modalService->IsDestroyed())
        m_modalService->Dispose();
    if (m_errorToastService != nullptr && !m_errorToastService->IsDestroyed())
        m_errorToastService->Dispose();
    if (m_storeAssetManager != nullptr)
        m_storeAssetManager->ReleaseAllImages();
    m_storeAssetManager = nullptr;
}

// Without a manager the future succeeds with the value Failure, so callers handle it like a
// purchase that did not go through. GetStoreInfo has no such value and returns a failed future
// instead.
Future<PurchaseResult> StoreManager::PurchaseItem(const std::string& iapItemSkuId)
{
    if (m_iapManager == nullptr)
        return Corvane::Platform::Promises::PromiseUtil::GetSucceededFuture(PurchaseResult::Failure);
    return m_iapManager->PurchaseItem(iapItemSkuId);
}

Future<GetStoreInfoResult> StoreManager::GetStoreInfo()
{
    if (m_iapManager == nullptr)
        return Corvane::Platform::Promises::PromiseUtil::GetFailedFuture<GetStoreInfoResult>(
            std::make_shared<IapException>("the store screens have no store library manager"));
    return m_iapManager->GetStoreInfo(true);
}

// Requires a registered UI manager and removes whatever view is on top, so call it only while the
// store is that view.
void StoreManager::ExitStore()
{
    Ruvadi::Core::Singleton<Ruvadi::UI::Framework::IUIManager>::Require().Pop(false);
}

Corvane::Helper::Scheduler::IScheduler* StoreManager::Scheduler() const
{
    return m_scheduler;
}

Corvane::Helper::Modals::IModalService* StoreManager::ModalService() const
{
    return m_modalService;
}

Corvane::Helper::Toasts::IToastService* StoreManager::ToastService() const
{
    return m_toastService;
}

Corvane::Helper::Toasts::IErrorToastService* StoreManager::ErrorToastService() const
{
    return m_errorToastService;
}

// Null before Init and again after Dispose, so callers should not keep the pointer beyond that.
IStoreAssetManager* StoreManager::StoreAssetManager() const
{
    return m_storeAssetManager.get();
}

} // namespace Corvane::Store

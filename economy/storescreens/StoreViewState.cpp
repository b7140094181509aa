/*
 * Runs one showing of the store screen, from Start to OnDestroy, over a view and a manager that
 * Bind must supply before Start. Purchases reported by the controller are passed on to the
 * handlers registered here. That handler list belongs to this object and not to the controller, so
 * handlers can be added before Start.
 */
#include "economy/storescreens/StoreViewState.h"

#include "economy/storescreens/StoreManager.h"
#include "economy/storescreens/StoreView.h"
#include "economy/storescreens/StoreViewController.h"
#include "engine/GameObject.h"
#include "engine/IClock.h"
#include "engine/Runtime.h"

namespace Corvane::Store
{
namespace
{

// The view as the engine owns it, so that the controller holds it weakly.
std::shared_ptr<StoreView> SharedOf(StoreView& view)
{
    // The result shares the reference count of the engine's own entry while pointing at the
    // StoreView. A new shared_ptr made from the raw pointer would have its own count and delete
    // the view a second time.
    for (const auto& owned : view.Owner().Components())
        if (owned.get() == &view)
            return std::shared_ptr<StoreView>(owned, &view);
    return nullptr;
}

} // namespace

StoreViewState::StoreViewState() = default;
StoreViewState::~StoreViewState() = default;

void StoreViewState::Bind(StoreView& storeView, StoreManager& storeManager)
{
    m_storeView = &storeView;
    m_storeManager = &storeManager;
}

void StoreViewState::Start()
{
    // Without both parts from Bind no controller is made, and Controller() stays null.
    if (m_storeView == nullptr || m_storeManager == nullptr)
        return;
    // The manager's services must be there before the controller reads them.
    m_storeManager->EnsureStarted();
    m_sharedView = SharedOf(*m_storeView);
    m_storeViewController =
        std::make_unique<StoreViewController>(std::weak_ptr<IStoreView>(m_sharedView), *m_storeManager,
                                              [runtime = &GetRuntime()] { return runtime->Clock().UnixMillis(); });
    // The strong reference was needed only to form the weak one; kept longer, it would hold the
    // view alive after the engine lets go of it.
    m_sharedView.reset();
    m_storeView->Enable();
    m_closeSubscription = m_storeView->AddOnCloseButtonClicked([this] { ExitStoreViewState(); });
    m_storeViewController->OnStoreViewOpened();
    // The state's own subscribers hear each purchase through it.
    m_boughtSubscription = m_storeViewController->AddOnStoreItemPurchased(
        [this](const IapItemPtr& item)
        {
            // Runs over a copy because a handler may add or remove handlers while it is called.
            // One removed during this round is still called in it.
            const auto handlers = m_onStoreItemPurchased;
            for (const auto& [id, handler] : handlers)
                handler(item);
        });
}

void StoreViewState::OnDestroy()
{
    // The view may already be destroyed when this runs, so it is touched only after the check.
    if (m_storeView != nullptr && !m_storeView->IsDestroyed())
    {
        m_storeView->Disable();
        m_storeView->RemoveOnCloseButtonClicked(m_closeSubscription);
    }
    if (m_storeViewController != nullptr)
        m_storeViewController->OnStoreViewClosed();
    m_storeViewController = nullptr;
    m_shouldExit = true;
}

HandlerId StoreViewState::AddOnStoreItemPurchased(std::function<void(const IapItemPtr&)> handler)
{
    // Ids count up from 1, so removing a handler does not free its id for a later one.
    const HandlerId id = m_nextHandler++;
    m_onStoreItemPurchased.emplace_back(id, std::move(handler));
    return id;
}

void StoreViewState::RemoveOnStoreItemPurchased(HandlerId id)
{
    std::erase_if(m_onStoreItemPurchased, [id](const auto& entry) { return entry.first == id; });
}

} // namespace Corvane::Store

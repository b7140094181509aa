#pragma once
// The store screen's state component: when it starts it makes the screen's controller over the view and the
// manager, enables the view, closes the store on the view's close button and opens the controller (which asks for
// the catalogue at once); when it is destroyed it disables the view and closes the controller. Main thread only.

#include "economy/storescreens/IStoreViewController.h"
#include "engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Store
{

class StoreManager;
class StoreView;
class StoreViewController;

class IStoreViewState
{
public:
    virtual ~IStoreViewState() = default;
    virtual HandlerId AddOnStoreItemPurchased(std::function<void(const IapItemPtr&)> handler) = 0;
    virtual void RemoveOnStoreItemPurchased(HandlerId id) = 0;
    [[nodiscard]] virtual bool ShouldExitStoreViewStateAfterPurchase() const = 0;
    virtual void SetShouldExitStoreViewStateAfterPurchase(bool value) = 0;
    virtual void AddFilteredStoreItems(const std::vector<std::string>& itemSkuIds) = 0;
    virtual void ExitStoreViewState() = 0;
    // The screen-state operations (they do nothing here).
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

class StoreViewState final : public Ruvadi::Engine::Component, public IStoreViewState
{
public:
    StoreViewState();
    ~StoreViewState() override;
    void Bind(StoreView& storeView, StoreManager& storeManager);

    HandlerId AddOnStoreItemPurchased(std::function<void(const IapItemPtr&)> handler) override;
    void RemoveOnStoreItemPurchased(HandlerId id) override;
    [[nodiscard]] bool ShouldExitStoreViewStateAfterPurchase() const override { return m_shouldExit; }
    void SetShouldExitStoreViewStateAfterPurchase(bool value) override { m_shouldExit = value; }
    void AddFilteredStoreItems(const std::vector<std::string>& /*itemSkuIds*/) override {}
    void ExitStoreViewState() override {}
    void Enter() override {}
    void Exit() override {}
    void Activate() override {}
    void Deactivate() override {}

    [[nodiscard]] StoreViewController* Controller() const { return m_storeViewController.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    StoreView* m_storeView = nullptr;
    std::shared_ptr<StoreView> m_sharedView;
    StoreManager* m_storeManager = nullptr;
    std::unique_ptr<StoreViewController> m_storeViewController;
    bool m_shouldExit = true;
    HandlerId m_closeSubscription = 0;
    HandlerId m_boughtSubscription = 0;
    std::vector<std::pair<HandlerId, std::function<void(const IapItemPtr&)>>> m_onStoreItemPurchased;
    HandlerId m_nextHandler = 1;
};

} // namespace Corvane::Store

#pragma once
// The store screen's logic as the screen state (StoreViewState) sees it: opened, closed, and an event per item
// bought. Implemented by StoreViewController; main thread only.

#include "economy/storescreens/IStoreView.h"

#include <functional>

namespace Corvane::Store
{

class IStoreViewController
{
public:
    virtual ~IStoreViewController() = default;
    virtual HandlerId AddOnStoreItemPurchased(std::function<void(const IapItemPtr&)> handler) = 0;
    virtual void RemoveOnStoreItemPurchased(HandlerId id) = 0;
    virtual void OnStoreViewOpened() = 0;
    virtual void OnStoreViewClosed() = 0;
};

} // namespace Corvane::Store

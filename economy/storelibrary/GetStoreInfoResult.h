#pragma once
// The answer to one store-info request: a snapshot and true, or no snapshot and false when the catalogue could not
// be fetched. A small value: every request that one refresh answers gets a copy holding the same snapshot object.

#include "economy/storelibrary/StoreInfo.h"

#include <memory>
#include <utility>

namespace Corvane::Platform::InAppPurchases
{

class GetStoreInfoResult
{
public:
    // A failed result (also what a future holds before it completes).
    GetStoreInfoResult() = default;
    GetStoreInfoResult(std::shared_ptr<const InAppPurchases::StoreInfo> storeInfo, bool succeeded)
        : m_storeInfo(std::move(storeInfo)), m_succeeded(succeeded)
    {
    }

    // Null on a failed result.
    [[nodiscard]] const std::shared_ptr<const InAppPurchases::StoreInfo>& StoreInfo() const { return m_storeInfo; }
    [[nodiscard]] bool Succeeded() const { return m_succeeded; }

private:
    std::shared_ptr<const InAppPurchases::StoreInfo> m_storeInfo;
    bool m_succeeded = false;
};

} // namespace Corvane::Platform::InAppPurchases

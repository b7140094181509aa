#pragma once
// Store navigation as a host reports it: pages and item pages entered and left, items confirmed, views of item
// sets started and finished. Callers serialise their calls.

#include "protocol/telemetry/CommonTelemetryShop.msg.h"
#include "telemetry/PurchaseDetails.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry::CommonEvents
{

class IShop
{
public:
    using AccessType = CommonTelemetryShopClick::Types::AccessType;

    virtual ~IShop() = default;
    virtual void ShopPageEnter(std::string_view storePage, AccessType accessType) = 0;
    virtual void ShopPageQuit(std::string_view storePage) = 0;
    virtual void ItemPageEnter(std::string_view itemId, bool isSku, std::optional<PurchaseDetails> purchaseDetails,
                               AccessType accessType) = 0;
    virtual void ItemPageQuit(std::string_view itemId, bool isSku, std::optional<PurchaseDetails> purchaseDetails) = 0;
    virtual void ItemPageConfirm(std::string_view itemId, bool isSku,
                                 std::optional<PurchaseDetails> purchaseDetails) = 0;
    virtual void StartShopViewEvent(std::string_view shopPageViewId,
                                    std::optional<std::vector<std::string>> itemIds) = 0;
    virtual void FinishShopViewEvent(std::string_view shopPageViewId) = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry::CommonEvents

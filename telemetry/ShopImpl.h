#pragma once
// The store navigation tracker: pairs each entry with its exit, measures the time between them, ties one visit of
// the store to one root session id (a ULID), and records CommonTelemetryShopClick and CommonTelemetryShopView
// through the common recorder. Exits without an entry are one error line and change nothing. No lock: callers
// serialise their calls. The recorder, the logger's service and the clock are borrowed.
//
//     shop.ShopPageEnter("Main", IShop::AccessType::ACTIVE);   // CLICK_Main_PAGE
//     shop.ShopPageQuit("Main");                               // QUIT_Main_PAGE; the visit ends

#include "telemetry/IShop.h"
#include "telemetry/InternalLogHandler.h"

#include <cstdint>
#include <map>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace CommonTelemetry
{
class CommonClientTelemetryRecorder;
}
namespace Utils
{
class TimeUtil;
}

namespace CommonEvents
{

class ShopImpl final : public IShop
{
public:
    static constexpr std::string_view CLICK_PREFIX = "CLICK";
    static constexpr std::string_view QUIT_PREFIX = "QUIT";
    static constexpr std::string_view CONFIRM_PREFIX = "CONFIRM";
    static constexpr std::string_view PAGE_SUFFIX = "PAGE";
    static constexpr std::string_view ITEM_SUFFIX = "ITEM";
    static constexpr std::string_view SHOP_VIEW_SUFFIX = "SHOP_VIEW";

    // One entered page, item or view. The root is named, not pointed at: a root session is its own root.
    struct PairedSession
    {
        std::string RootSessionName;
        std::string RootSessionId;
        CommonTelemetryShopClick::Types::AccessType AccessType{};
        std::int64_t StartTimeInMs = 0;
        std::int64_t PairId = 0;
        std::string PairedSessionName;
    };
    struct ItemPairedSession : PairedSession
    {
        std::optional<Telemetry::CommonEvents::PurchaseDetails> PurchaseDetails;
    };
    struct ShopViewPairedSession : PairedSession
    {
        std::optional<std::vector<std::string>> ItemIds;
    };

    ShopImpl(CommonTelemetry::CommonClientTelemetryRecorder& telemetryService, Logging::InternalLogHandler logger,
             const Utils::TimeUtil& time);

    void ShopPageEnter(std::string_view storePage, AccessType accessType) override;
    void ShopPageQuit(std::string_view storePage) override;
    void ItemPageEnter(std::string_view itemId, bool isSku,
                       std::optional<Telemetry::CommonEvents::PurchaseDetails> purchaseDetails,
                       AccessType accessType) override;
    void ItemPageQuit(std::string_view itemId, bool isSku,
                      std::optional<Telemetry::CommonEvents::PurchaseDetails> purchaseDetails) override;
    void ItemPageConfirm(std::string_view itemId, bool isSku,
                         std::optional<Telemetry::CommonEvents::PurchaseDetails> purchaseDetails) override;
    void StartShopViewEvent(std::string_view shopPageViewId, std::optional<std::vector<std::string>> itemIds) override;
    void FinishShopViewEvent(std::string_view shopPageViewId) override;

    // The root session of the current visit, or none (tests).
    [[nodiscard]] const std::optional<PairedSession>& RootSession() const { return m_rootSession; }

private:
    struct ItemIds
    {
        std::string ConsolidatedItemId;
        std::string SkuId;
        std::string ItemId;
    };

    void NewSession(PairedSession& session, std::string_view name, AccessType accessType);
    void ItemPageExit(std::string_view prefix, std::string_view itemId, bool isSku,
                      std::optional<Telemetry::CommonEvents::PurchaseDetails> purchaseDetails);
    void ClickSessionExit(const PairedSession& session, const std::string& clickId, const ItemIds* itemIds,
                          const Telemetry::CommonEvents::PurchaseDetails* prices);
    void CleanUpSubSession(const PairedSession& session);
    void RecordShopClickEvent(const PairedSession& session, const std::string& clickId, std::int64_t elapsed,
                              const ItemIds* itemIds, const Telemetry::CommonEvents::PurchaseDetails* prices);
    [[nodiscard]] static ItemIds ItemIdsOf(std::string_view itemId, bool isSku);

    CommonTelemetry::CommonClientTelemetryRecorder& m_telemetryService;
    Logging::InternalLogHandler m_logger;
    const Utils::TimeUtil& m_time;
    std::int64_t m_pairCount = 0;
    std::optional<PairedSession> m_rootSession;
    std::map<std::string, PairedSession, std::less<>> m_pageSessions;
    std::map<std::string, ItemPairedSession, std::less<>> m_itemSessions;
    std::map<std::string, ShopViewPairedSession, std::less<>> m_shopViewSessions;
};

} // namespace CommonEvents
} // namespace Corvane::Platform::Analytics::Telemetry

/*
 * Turns entering and leaving store pages, items and views into click and view events. An entry
 * becomes a session with its own pair number, kept in one of three maps under the page, item or
 * view id, and the exit finds it by that same id. A session opened while there is no root becomes
 * the root; later ones copy its name and id, so the events of one visit can be joined. Clicks are
 * recorded on entry and on exit, a view only when it finishes. The root goes when the session that
 * opened it exits.
 */
#include "telemetry/ShopImpl.h"

#include "core/Format.h"
#include "telemetry/CommonClientTelemetryRecorder.h"
#include "telemetry/RandomId.h"
#include "telemetry/TimeUtil.h"

namespace Corvane::Platform::Analytics::Telemetry::CommonEvents
{
namespace
{
std::string PageClickId(std::string_view prefix, std::string_view page)
{
    return Ruvadi::Core::Format("{0}_{1}_{2}", prefix, page, ShopImpl::PAGE_SUFFIX);
}
// The item's own id is not part of this: an entry gives CLICK_ITEM whatever the item, and the id
// travels in the event's item fields.
std::string ItemClickId(std::string_view prefix)
{
    return Ruvadi::Core::Format("{0}_{1}", prefix, ShopImpl::ITEM_SUFFIX);
}
std::string ViewType(std::string_view viewId)
{
    return Ruvadi::Core::Format("{0}_{1}", viewId, ShopImpl::SHOP_VIEW_SUFFIX);
}
} // namespace

ShopImpl::ShopImpl(CommonTelemetry::CommonClientTelemetryRecorder& telemetryService, Logging::InternalLogHandler logger,
                   const Utils::TimeUtil& time)
    : m_telemetryService(telemetryService), m_logger(logger), m_time(time)
{
}

// Fills the base part of a session and ties it to the root. Pages, items and views share one
// counter, raised before use, so numbers start at 1 and do not repeat across the three maps. With
// page Main opened as pair 1 and item sword as pair 2, the item keeps its own name but carries
// Main as root name, with Main's root id.
void ShopImpl::NewSession(PairedSession& session, std::string_view name, AccessType accessType)
{
    session.PairId = ++m_pairCount;
    // Exits subtract this from a later NowMs, so both ends must stay on the same clock; UTC time
    // is used only for the ULID below.
    session.StartTimeInMs = m_time.NowMs();
    session.PairedSessionName = std::string(name);
    session.AccessType = accessType;
    if (m_rootSession)
    {
        session.RootSessionName = m_rootSession->PairedSessionName;
        session.RootSessionId = m_rootSession->RootSessionId;
    }
    else
    {
        session.RootSessionName = session.PairedSessionName;
        session.RootSessionId = Utils::RandomId::NewUlid(m_time.UtcNowMs());
        // Copied last, once the fields are set, because exits compare its PairId and later
        // sessions read its name and id. Only the base part is kept, without an item's prices or a
        // view's item list.
        m_rootSession = session;
    }
}

// The consolidated id is filled either way, and just one of the other two: sku42 with isSku true
// gives SkuId sku42 and an empty ItemId.
ShopImpl::ItemIds ShopImpl::ItemIdsOf(std::string_view itemId, bool isSku)
{
    ItemIds ids;
    ids.ConsolidatedItemId = std::string(itemId);
    (isSku ? ids.SkuId : ids.ItemId) = std::string(itemId);
    return ids;
}

void ShopImpl::ShopPageEnter(std::string_view storePage, AccessType accessType)
{
    if (m_pageSessions.contains(storePage))
        m_logger.Warn("Existing store page found for {0}.The previous page will be overridden.", storePage);
    PairedSession session;
    NewSession(session, storePage, accessType);
    m_pageSessions.insert_or_assign(std::string(storePage), session);
    RecordShopClickEvent(session, PageClickId(CLICK_PREFIX, storePage), 0, nullptr, nullptr);
}

void ShopImpl::ShopPageQuit(std::string_view storePage)
{
    const auto found = m_pageSessions.find(storePage);
    if (found == m_pageSessions.end())
    {
        m_logger.Error("ShopPageQuit", "ShopPageQuit does not contain a corresponding enter event: {0}", storePage);
        return;
    }
    // Moved out before the erase destroys the entry, as the exit event still needs its start time,
    // name and root.
    const PairedSession session = std::move(found->second);
    m_pageSessions.erase(found);
    ClickSessionExit(session, PageClickId(QUIT_PREFIX, storePage), nullptr, nullptr);
}

void ShopImpl::ItemPageEnter(std::string_view itemId, bool isSku,
                             std::optional<Telemetry::CommonEvents::PurchaseDetails> purchaseDetails,
                             AccessType accessType)
{
    ItemPairedSession session;
    NewSession(session, itemId, accessType);
    // Kept for the exit, which falls back on these prices when it brings none.
    session.PurchaseDetails = std::move(purchaseDetails);
    // The local session is moved from here, so what follows reads the stored entry. Entering the
    // same item again replaces its session, with a new pair number and start time.
    const auto [entry, added] = m_itemSessions.insert_or_assign(std::string(itemId), std::move(session));
    const ItemIds ids = ItemIdsOf(itemId, isSku);
    const auto& stored = entry->second;
    RecordShopClickEvent(stored, ItemClickId(CLICK_PREFIX), 0, &ids,
                         stored.PurchaseDetails ? &*stored.PurchaseDetails : nullptr);
}

void ShopImpl::ItemPageQuit(std::string_view itemId, bool isSku,
                            std::optional<Telemetry::CommonEvents::PurchaseDetails> purchaseDetails)
{
    ItemPageExit(QUIT_PREFIX, itemId, isSku, std::move(purchaseDetails));
}

void ShopImpl::ItemPageConfirm(std::string_view itemId, bool isSku,
                               std::optional<Telemetry::CommonEvents::PurchaseDetails> purchaseDetails)
{
    ItemPageExit(CONFIRM_PREFIX, itemId, isSku, std::move(purchaseDetails));
}

// Quit and confirm differ only in the prefix, giving QUIT_ITEM or CONFIRM_ITEM. The item id must
// equal the one used on entry; isSku is taken from this call and not compared with the entry's.
void ShopImpl::ItemPageExit(std::string_view prefix, std::string_view itemId, bool isSku,
                            std::optional<Telemetry::CommonEvents::PurchaseDetails> purchaseDetails)
{
    const auto found = m_itemSessions.find(itemId);
    if (found == m_itemSessions.end())
    {
        m_logger.Error("ItemPageExit", "ItemPageExit does not contain a corresponding click event for the item: {0}",
                       itemId);
        return;
    }
    const auto& session = found->second;
    // Prices given at the exit win over those from the entry; with neither, the pointer is null.
    // It points into the argument or the map entry, and both outlive the call below.
    const Telemetry::CommonEvents::PurchaseDetails* prices =
        purchaseDetails ? &*purchaseDetails : (session.PurchaseDetails ? &*session.PurchaseDetails : nullptr);
    const ItemIds ids = ItemIdsOf(itemId, isSku);
    ClickSessionExit(session, ItemClickId(prefix), &ids, prices);
}

void ShopImpl::ClickSessionExit(const PairedSession& session, const std::string& clickId, const ItemIds* itemIds,
                                const Telemetry::CommonEvents::PurchaseDetails* prices)
{
    // Entered at 1000 and left at 4500 gives 3500 ms. The root may be dropped before recording,
    // since the session holds its own copies of the root's name and id.
    const std::int64_t elapsed = m_time.NowMs() - session.StartTimeInMs;
    CleanUpSubSession(session);
    RecordShopClickEvent(session, clickId, elapsed, itemIds, prices);
}

// A mismatch with the current root only warns; the caller still records its event. If Main is pair
// 1 and sword pair 2, quitting Main first clears the root, so sword's exit logs [NONE] as the root
// id beside the id it stored.
void ShopImpl::CleanUpSubSession(const PairedSession& session)
{
    if (!m_rootSession || m_rootSession->RootSessionId != session.RootSessionId)
    {
        const std::string root = m_rootSession ? m_rootSession->RootSessionId : std::string("[NONE]");
        const std::string stored = session.RootSessionId.empty() ? std::string("[NONE]") : session.RootSessionId;
        m_logger.Warn("Main session id does not match this sub-session's id. SubSession Id: {2} Root Session Id: {0} "
                      "Stored Session Id: {1}. Did you forget to close this session before?",
                      root, stored, session.PairId);
    }
    // Compared by PairId because the sessions of a visit share the root id, which would let a
    // nested item end the visit.
    if (m_rootSession && m_rootSession->PairId == session.PairId)
        m_rootSession.reset();
}

void ShopImpl::RecordShopClickEvent(const PairedSession& session, const std::string& clickId, std::int64_t elapsed,
                                    const ItemIds* itemIds, const Telemetry::CommonEvents::PurchaseDetails* prices)
{
    CommonTelemetryShopClick click;
    click.ShoppingPageClickId = clickId;
    click.TimeElapsedSinceEnterPage = elapsed;
    click.AccessType = session.AccessType;
    click.RootStorePageSessionId = session.RootSessionId;
    click.PairId = session.PairId;
    click.RootStorePageName = session.RootSessionName;
    click.StorePageName = session.PairedSessionName;
    // Page clicks pass null for both pointers, which leaves the price and item fields as the
    // message was constructed.
    if (prices != nullptr)
    {
        click.Currency = prices->FiatCurrency;
        click.FiatFormattedPrice = prices->FiatFormattedPrice;
        click.FiatPrice = prices->FiatPrice;
        click.IsItemFreeFiat = prices->FiatFree;
        click.IsItemFreeIngame = prices->InGameFree;
        if (prices->InGamePrice)
            click.InGamePurchaseDetails.insert(click.InGamePurchaseDetails.end(), prices->InGamePrice->begin(),
                                               prices->InGamePrice->end());
    }
    if (itemIds != nullptr)
    {
        click.ConsolidatedItemId = itemIds->ConsolidatedItemId;
        click.SkuId = itemIds->SkuId;
        click.ItemId = itemIds->ItemId;
    }
    m_telemetryService.RecordEvent(click);
}

// Records nothing yet, but takes a pair number and can become the root, so pages entered while the
// view is open join its visit.
void ShopImpl::StartShopViewEvent(std::string_view shopPageViewId, std::optional<std::vector<std::string>> itemIds)
{
    ShopViewPairedSession session;
    NewSession(session, shopPageViewId, AccessType::UNSPECIFIED);
    session.ItemIds = std::move(itemIds);
    m_shopViewSessions.insert_or_assign(std::string(shopPageViewId), std::move(session));
}

void ShopImpl::FinishShopViewEvent(std::string_view shopPageViewId)
{
    const std::string viewType = ViewType(shopPageViewId);
    const auto found = m_shopViewSessions.find(shopPageViewId);
    if (found == m_shopViewSessions.end())
    {
        m_logger.Error("FinishShopViewEvent", "FinishShopViewEvent does not contain a corresponding id: {0}",
                       shopPageViewId);
        return;
    }
    const auto& session = found->second;
    CleanUpSubSession(session);
    CommonTelemetryShopView view;
    view.RootStorePageSessionId = session.RootSessionId;
    view.ShoppingPageViewTypeId = viewType;
    // A view reports its two clock readings rather than a difference, unlike a click.
    view.ViewStartTimestampMs = session.StartTimeInMs;
    view.ViewEndTimestampMs = m_time.NowMs();
    if (session.ItemIds)
        view.ConsolidatedItemId.insert(view.ConsolidatedItemId.end(), session.ItemIds->begin(), session.ItemIds->end());
    m_telemetryService.RecordEvent(view);
}

} // namespace Corvane::Platform::Analytics::Telemetry::CommonEvents

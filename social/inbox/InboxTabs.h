#pragma once
// What the inbox's tabs list, decided apart from the screen: the news in reading order (unread before read, then
// priority first, then newest first), and which vault-overflow messages the overflow and read tabs show at an
// instant (an expired message none; a claim still open the overflow tab; a claim over both; a consumed one the read
// tab), and the vault item whose vault a collect with no rewards points at. Pure; main thread.
//
//     SortNews(articles);
//     const auto tabs = SortIntoTabs(queue, [&](const std::string& id) { return Find(id); }, nowMs);

#include "device/marketing/NewsArticle.h"
#include "protocol/inventory/ClientMessage.msg.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Ruvadi::Social::Inbox
{

enum class InboxTabs
{
    NEWS = 0,
    MESSAGES = 1,
    OVERFLOW = 2,
    READ = 3,
    TAB_COUNT = 4,
};

using ClientMessageProto = Protos::Inventory::ClientMessageProto;

// Stable: articles that tie keep the feed's order.
void SortNews(std::vector<Plexo::Newsfeed::NewsArticle>& articles);

// The claim of a vault-overflow message is still open at nowMs (an unsigned expiry beyond the signed range is open).
[[nodiscard]] bool ClaimOpen(const ClientMessageProto& message, std::int64_t nowMs);
// Expired: Expiry before nowMs.
[[nodiscard]] bool Expired(const ClientMessageProto& message, std::int64_t nowMs);
// The detail panel's collect button: a vault overflow that is not expired, not consumed, its claim still open.
[[nodiscard]] bool CanCollect(const ClientMessageProto& message, std::int64_t nowMs);

struct TabMessages
{
    std::vector<std::string> Overflow;
    std::vector<std::string> Read;
    std::vector<std::string> Missing;        // ids of the queue without a record (each a warning of the screen)
    std::vector<std::string> NoOverflowPart; // unconsumed records of another kind (each a trace of the screen)
};

// The ids of the vault-overflow queue, in its order, sorted into the overflow and read tabs.
[[nodiscard]] TabMessages SortIntoTabs(std::span<const std::string> queue,
                                       const std::function<const ClientMessageProto*(const std::string&)>& find,
                                       std::int64_t nowMs);

// The RefViId of the message's first item of kind PlayerVaultItem, or nothing (no such item: the collect that came
// back without rewards has no vault to offer the expansion of).
[[nodiscard]] std::optional<std::string> FirstVaultItemId(const ClientMessageProto& message);

} // namespace Ruvadi::Social::Inbox

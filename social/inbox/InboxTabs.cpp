/*
 * Orders the news and sorts vault-overflow messages into tabs. The predicates share one notion of
 * time, nowMs in milliseconds, and SortIntoTabs applies them in a fixed order to records it looks
 * up through the caller's find function.
 */
#include "social/inbox/InboxTabs.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace Ruvadi::Social::Inbox
{
namespace
{
using Case = ClientMessageProto::TypeOneofCase;

// An article without time metadata counts as tick 0, so it sorts behind dated ones in its group.
std::int64_t CreatedTicks(const Plexo::Newsfeed::NewsArticle& article)
{
    return article.TimeMetadata ? article.TimeMetadata->CreatedTime.Ticks : 0;
}
} // namespace

void SortNews(std::vector<Plexo::Newsfeed::NewsArticle>& articles)
{
    std::stable_sort(articles.begin(), articles.end(),
                     [](const auto& a, const auto& b)
                     {
                         // false sorts first: unread, then priority, then the newer one.
                         return std::make_tuple(a.IsRead, !a.IsPriority, -CreatedTicks(a)) <
                                std::make_tuple(b.IsRead, !b.IsPriority, -CreatedTicks(b));
                     });
}

// Closed from the expiry instant on: an expiry of 5000 is open at 4999 and closed at 5000. A
// negative nowMs is caught first, since the cast would turn it into a huge unsigned number.
bool ClaimOpen(const ClientMessageProto& message, std::int64_t nowMs)
{
    if (message.TypeCase() != Case::VaultOverflow)
        return false;
    const std::uint64_t claimExpiry = message.VaultOverflow().ClaimExpiry;
    return nowMs < 0 || claimExpiry > static_cast<std::uint64_t>(nowMs);
}

// Strict, unlike the claim: a message is still live at the very millisecond of its Expiry.
bool Expired(const ClientMessageProto& message, std::int64_t nowMs)
{
    return message.Expiry < nowMs;
}

bool CanCollect(const ClientMessageProto& message, std::int64_t nowMs)
{
    return message.TypeCase() == Case::VaultOverflow && !Expired(message, nowMs) && !message.Consumed &&
           ClaimOpen(message, nowMs);
}

TabMessages SortIntoTabs(std::span<const std::string> queue,
                         const std::function<const ClientMessageProto*(const std::string&)>& find, std::int64_t nowMs)
{
    TabMessages tabs;
    for (const auto& id : queue)
    {
        const auto* message = find(id);
        if (message == nullptr)
        {
            tabs.Missing.push_back(id);
            continue;
        }
        if (Expired(*message, nowMs))
            continue;
        // Tested before the kind, so a consumed message of any kind goes to the read tab and
        // NoOverflowPart gets unconsumed ones alone.
        if (message->Consumed)
        {
            tabs.Read.push_back(id);
            continue;
        }
        if (message->TypeCase() != Case::VaultOverflow)
        {
            tabs.NoOverflowPart.push_back(id);
            continue;
        }
        tabs.Overflow.push_back(id);
        // No else here: a message whose claim is over stays in Overflow and is added to Read too.
        if (!ClaimOpen(*message, nowMs))
            tabs.Read.push_back(id);
    }
    return tabs;
}

std::optional<std::string> FirstVaultItemId(const ClientMessageProto& message)
{
    if (message.TypeCase() != Case::VaultOverflow)
        return std::nullopt;
    for (const auto& item : message.VaultOverflow().Items)
        if (item.TypeCase() == Protos::Inventory::Messages::ClientMessageItem::TypeOneofCase::PlayerVaultItem)
            return item.PlayerVaultItem().RefViId;
    return std::nullopt;
}

} // namespace Ruvadi::Social::Inbox

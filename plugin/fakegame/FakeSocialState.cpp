#include "plugin/fakegame/FakeSocialState.h"

#include <chrono>
#include <cstdio>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

namespace P = Corvane::Platform::Internal::Protos;

// How long the signed upload and the transient photo addresses are good for.
constexpr std::int64_t kAddressLifetimeMs = 15 * 60 * 1000;

std::int64_t SystemNowMillis()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A signature of the fake's own: it only has to look like one and differ from address to address.
std::string Signature(std::string_view photoId, std::int64_t expiresMs)
{
    std::uint64_t hash = 1469598103934665603ULL;
    for (const char c : photoId)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    hash ^= static_cast<std::uint64_t>(expiresMs);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace

FakeSocialState::FakeSocialState() : Now(SystemNowMillis) {}

const FakeSocialAccount* FakeSocialState::ByAccount(std::string_view accountId) const
{
    if (accountId.empty())
        return nullptr;
    if (Player.Summary->CvxAccountId == accountId)
        return &Player;
    return Find([&](const FakeSocialAccount& account) { return account.Summary->CvxAccountId == accountId; });
}

const FakeSocialAccount* FakeSocialState::ByPlayer(std::string_view playerId) const
{
    if (playerId.empty())
        return nullptr;
    if (Player.Summary->PlayerId == playerId)
        return &Player;
    return Find([&](const FakeSocialAccount& account) { return account.Summary->PlayerId == playerId; });
}

const FakeSocialAccount* FakeSocialState::Named(std::string_view playerId, std::string_view accountId) const
{
    return accountId.empty() ? ByPlayer(playerId) : ByAccount(accountId);
}

std::optional<std::int32_t> FakeSocialState::ContactRefusal(std::uint32_t code, const std::vector<std::string>& named)
{
    const auto rules = ContactInvites.find(code);
    if (rules == ContactInvites.end())
        return std::nullopt;
    for (const auto& contact : named)
    {
        auto scripted = rules->second.Scripted.find(contact);
        if (scripted == rules->second.Scripted.end() || scripted->second.empty())
            continue;
        const std::int32_t result = scripted->second.front();
        scripted->second.erase(scripted->second.begin());
        return result;
    }
    if (rules->second.Limit == 0)
        return std::nullopt;
    for (const auto& contact : named)
    {
        const auto accepted = rules->second.Accepted.find(contact);
        if (accepted != rules->second.Accepted.end() && accepted->second >= rules->second.Limit)
            return rules->second.LimitResult;
    }
    return std::nullopt;
}

void FakeSocialState::CountAccepted(std::uint32_t code, const std::vector<std::string>& named)
{
    auto& accepted = ContactInvites[code].Accepted;
    for (const auto& contact : named)
        ++accepted[contact];
}

bool FakeSocialState::Holds(const std::vector<std::string>& ids, std::string_view id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool FakeSocialState::Remove(std::vector<std::string>& ids, std::string_view id)
{
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end())
        return false;
    ids.erase(found);
    return true;
}

bool FakeSocialState::IsFriend(const FakeSocialAccount& account) const
{
    return Holds(Friends, account.Summary->CvxAccountId);
}

void FakeSocialState::MakeFriend(const FakeSocialAccount& account)
{
    Friends.push_back(account.Summary->CvxAccountId);
    FriendsSinceMs[account.Summary->CvxAccountId] = Now();
}

std::string FakeSocialState::ProfileName(const FakeSocialAccount& account)
{
    for (const auto& game : account.Games)
        if (game.AppKey == account.ProfileNameAppKey && !game.Codename.empty())
            return game.Codename;
    return account.Summary->Codename;
}

bool FakeSocialState::Plays(const FakeSocialAccount& account, std::string_view appKey)
{
    return std::any_of(account.Games.begin(), account.Games.end(),
                       [&](const auto& game) { return game.AppKey == appKey; });
}

std::string FakeSocialState::Nickname(const std::string& accountId) const
{
    const auto found = Nicknames.find(accountId);
    return found == Nicknames.end() ? std::string() : found->second;
}

P::GetFriendsListOutProto::Types::FriendProto FakeSocialState::FriendRecord(const FakeSocialAccount& account) const
{
    P::GetFriendsListOutProto::Types::FriendProto record;
    record.PlayerId = account.Summary->PlayerId;
    record.Codename = account.Summary->Codename;
    record.Team = account.Summary->Team;
    record.FbUserId = account.Summary->FbUserId;
    record.CreatedMs =
        FriendsSinceMs.contains(account.Summary->CvxAccountId) ? FriendsSinceMs.at(account.Summary->CvxAccountId) : 0;
    record.OnlineStatus =
        static_cast<P::GetFriendsListOutProto::Types::FriendProto::Types::OnlineStatus>(account.OnlineStatus);
    record.CvxAccountId = account.Summary->CvxAccountId;
    return record;
}

P::FriendDetailsProto FakeSocialState::FriendDetails(const FakeSocialAccount& account) const
{
    P::FriendDetailsProto details;
    details.Player = *account.Summary;
    details.OnlineStatus = static_cast<P::FriendDetailsProto::Types::OnlineStatus>(account.OnlineStatus);
    details.CreatedMs = FriendRecord(account).CreatedMs;
    return details;
}

P::ProfileDetailsProto FakeSocialState::Profile(const FakeSocialAccount& account) const
{
    P::ProfileDetailsProto profile;
    profile.ProfileNameAppKey = account.ProfileNameAppKey;
    profile.Nickname = Nickname(account.Summary->CvxAccountId);
    profile.ProfileName = ProfileName(account);
    return profile;
}

std::string FakeSocialState::SignedUploadUrl(const std::string& photoId) const
{
    const std::int64_t expires = Now() + kAddressLifetimeMs;
    return WebBase + "photos/upload/" + photoId + "?expires=" + std::to_string(expires) +
           "&signature=" + Signature(photoId, expires);
}

std::string FakeSocialState::TransientUrl(const std::string& photoId) const
{
    const std::int64_t expires = Now() + kAddressLifetimeMs;
    return WebBase + "photos/" + photoId + "?expires=" + std::to_string(expires) +
           "&token=" + Signature(photoId, -expires);
}

bool FakeSocialState::Uploaded(const std::string& photoId) const
{
    return PhotoStore != nullptr && PhotoStore->Has(photoId);
}

} // namespace Ruvadi::Plugin::FakeGame

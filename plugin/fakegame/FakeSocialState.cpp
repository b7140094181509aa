/*
 * Implements the look-ups, relation changes and reply records that work on one session's social
 * state. Relations are lists of account ids, so the helpers go from an account through its Summary
 * to those lists. Invitation rules, photo storage, web address and clock come from the shared
 * FakeSocialCommon: a scripted result used up by one session is gone for the others too.
 * ContactRefusal reads the tallies that CountAccepted raises, so a limit takes effect only if
 * accepted invitations are reported there.
 */
#include "plugin/fakegame/FakeSocialState.h"

#include <chrono>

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

} // namespace

// Now can be called from the start. Replacing it moves every date and expiry computed through
// FakeSocialState::Now.
FakeSocialCommon::FakeSocialCommon() : Now(SystemNowMillis) {}

FakeSocialState::FakeSocialState(std::shared_ptr<FakeSocialCommon> common) : Common(std::move(common)) {}

const FakeSocialAccount* FakeSocialState::ByAccount(std::string_view accountId) const
{
    // Without this, an empty id would match an account whose own id is empty.
    if (accountId.empty())
        return nullptr;
    if (Player.Summary->CvxAccountId == accountId)
        return &Player;
    // The pointer leads into Others, so it must not be kept across a change to that vector.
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
    // An account id that matches nobody gives null; the player id is not tried as a second chance.
    return accountId.empty() ? ByPlayer(playerId) : ByAccount(accountId);
}

// Not a pure query: a scripted result is removed as it is returned, so ask once per invitation.
std::optional<std::int32_t> FakeSocialState::ContactRefusal(std::uint32_t code, const std::vector<std::string>& named)
{
    const auto rules = Common->ContactInvites.find(code);
    if (rules == Common->ContactInvites.end())
        return std::nullopt;
    // Scripted results are looked for across all the contacts before the limit counts. If a has
    // none due and b has 3 and 1, the call returns 3 and leaves 1 for the next invitation naming
    // b.
    for (const auto& contact : named)
    {
        auto scripted = rules->second.Scripted.find(contact);
        if (scripted == rules->second.Scripted.end() || scripted->second.empty())
            continue;
        const std::int32_t result = scripted->second.front();
        scripted->second.erase(scripted->second.begin());
        return result;
    }
    // Without this return a limit of 0 would refuse each contact that has a tally, since any count
    // is >= 0.
    if (rules->second.Limit == 0)
        return std::nullopt;
    for (const auto& contact : named)
    {
        const auto accepted = rules->second.Accepted.find(contact);
        // With a limit of 2, a contact with two accepted invitations is refused on the third. A
        // contact never counted has no entry and passes.
        if (accepted != rules->second.Accepted.end() && accepted->second >= rules->second.Limit)
            return rules->second.LimitResult;
    }
    return std::nullopt;
}

void FakeSocialState::CountAccepted(std::uint32_t code, const std::vector<std::string>& named)
{
    // Creates the rules of a code that has none yet, with limit 0, so the tally is already there
    // if a limit is set later. A contact named twice counts twice.
    auto& accepted = Common->ContactInvites[code].Accepted;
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
    // Takes out the first match only; a repeated id would still be held afterwards.
    ids.erase(found);
    return true;
}

bool FakeSocialState::IsFriend(const FakeSocialAccount& account) const
{
    return Holds(Friends, account.Summary->CvxAccountId);
}

// Adds the id without looking for an existing one and leaves Incoming and Outgoing as they are;
// both are up to the caller.
void FakeSocialState::MakeFriend(const FakeSocialAccount& account)
{
    Friends.push_back(account.Summary->CvxAccountId);
    FriendsSinceMs[account.Summary->CvxAccountId] = Now();
}

std::string FakeSocialState::ProfileName(const FakeSocialAccount& account)
{
    // A chosen game with an empty code name is passed over, so the account's own code name is
    // shown instead of a blank.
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
    // A friend with no recorded date, such as one put into Friends without MakeFriend, gets 0.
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
    // Taken from the friend record so that both replies give the same date, with the same 0 for an
    // unknown one.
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
    // One value goes into both the address and the signature; reading the clock twice could make
    // them differ. At 1,000,000 ms the address expires at 1,900,000.
    const std::int64_t expires = Now() + kAddressLifetimeMs;
    return Common->WebBase + "photos/upload/" + photoId + "?expires=" + std::to_string(expires) +
           "&signature=" + Common->PhotoStore->Signature(FakePhotoStore::Use::Upload, photoId, expires);
}

std::string FakeSocialState::TransientUrl(const std::string& photoId) const
{
    const std::int64_t expires = Now() + kAddressLifetimeMs;
    // With no photo store the address is still built, but its token is empty.
    const std::string token = Common->PhotoStore != nullptr
                                  ? Common->PhotoStore->Signature(FakePhotoStore::Use::Read, photoId, expires)
                                  : std::string();
    return Common->WebBase + "photos/" + photoId + "?expires=" + std::to_string(expires) + "&token=" + token;
}

bool FakeSocialState::Uploaded(const std::string& photoId) const
{
    return Common->PhotoStore != nullptr && Common->PhotoStore->Has(photoId);
}

} // namespace Ruvadi::Plugin::FakeGame

/*
 * Answers social requests from memory. An operation packs its work into a builder lambda and
 * passes it to RunFuncWithMockSettings; the builder takes the configured result code, reads or
 * edits the shared MockSocialData and returns the reply. The Facebook calls and GetPlayerSettings
 * fill their reply up front instead, and their builder only hands it back. Stored data is edited
 * only when IsSuccess accepts the configured code, so a configured failure leaves it as it was.
 * CvxAccountId links the lists: sending adds an outgoing invite, accepting moves a player from the
 * incoming invites to the friends, and cancelling, declining or removing erases by that id.
 */
#include "social/client/MockSocialService.h"

#include "engine/EngineLog.h"
#include "protocol/runtime/EnumNames.h"
#include "social/client/MockAnswer.h"
#include "social/client/SocialClientApiLog.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Corvane::Platform::SocialClientApis
{
namespace
{
namespace Protos = Platform::Internal::Protos;
using ConsentStatus = Protos::SocialSettings::Types::ConsentStatus;
using Internal::IsSuccess;
using Internal::WithResult;

// Removes every invite whose player has the account id.
template <typename TInvites> void RemoveInvitesOf(TInvites& invites, const std::string& accountId)
{
    // Erases all matches, not just the first: if the same player was invited twice, one cancel
    // takes both entries out. An id with no match leaves the list unchanged and is not reported.
    std::erase_if(invites, [&](const auto& invite) { return invite.Invite.Get().CvxAccountId == accountId; });
}
} // namespace

// Either pointer may be null; a fresh default object then takes its place, so the methods
// dereference both members without a check. A caller that wants to edit the settings or inspect
// the data later has to pass in its own objects and keep a pointer to them. Each parameter is
// tested before it is moved from, as the condition of ?: is evaluated first.
MockSocialService::MockSocialService(std::shared_ptr<MockSocialServiceSettings> mockSettings,
                                     std::shared_ptr<MockSocialData> data)
    : _mockSettings(mockSettings ? std::move(mockSettings) : std::make_shared<MockSocialServiceSettings>()),
      m_data(data ? std::move(data) : std::make_shared<MockSocialData>())
{
}

// Callers spell out T, because it cannot be deduced from a lambda that still has to convert to
// std::function<T()>. The body stands in this source file and not in the header, so the compiler
// can instantiate it only for calls made here.
template <typename T> auto MockSocialService::RunFuncWithMockSettings(std::function<T()> build) -> Future<T>
{
    // The builder must bring along whatever it uses. That is why the lambdas below capture the
    // shared pointers and copies of their arguments, and not this or a reference to a caller's
    // string.
    return Internal::RunFuncWithMockSettings<T>(*_mockSettings, std::move(build));
}

// Ignores the flag that asks for a new code: the same fixed code is returned on each call, also
// when GetFriendCodeResult is set to a failure.
auto MockSocialService::CreateInviteCode(bool) -> Future<Protos::GetFriendCodeOutProto>
{
    return RunFuncWithMockSettings<Protos::GetFriendCodeOutProto>(
        [settings = _mockSettings]
        {
            auto reply = WithResult<Protos::GetFriendCodeOutProto>(settings->GetFriendCodeResult);
            reply.FriendCode = "124212141214";
            return reply;
        });
}

// Looks the player up before the configured result counts. An unknown friend code answers
// ERROR_PLAYER_NOT_FOUND even if SearchPlayerResult is SUCCESS; for a known one the configured
// code is used, and the player is filled in whatever that code is.
auto MockSocialService::SearchPlayer(const std::string& friendCode) -> Future<Protos::SearchPlayerOutProto>
{
    return RunFuncWithMockSettings<Protos::SearchPlayerOutProto>(
        [settings = _mockSettings, data = m_data, friendCode]
        {
            const auto* player = data->FindByFriendCode(friendCode);
            // This test has to come before the player is read, since a code without a match gives
            // a null pointer.
            if (player == nullptr)
                return WithResult<Protos::SearchPlayerOutProto>(
                    Protos::SearchPlayerOutProto::Types::Result::ERROR_PLAYER_NOT_FOUND);
            auto reply = WithResult<Protos::SearchPlayerOutProto>(settings->SearchPlayerResult);
            reply.Player = player->PlayerSummary;
            return reply;
        });
}

// Adds a pending entry to MockOutgoingInvites, which ListOutgoingFriendInvites then returns. The
// invitee is found by friend code alone; the first argument is ignored. Nothing looks for an
// earlier invite, so two sends to one player leave two entries. With a configured failure the
// friend code is not even looked up, and an unknown one goes unnoticed.
auto MockSocialService::SendFriendInvite(const std::string&, const std::string& friendCode)
    -> Future<Protos::SendFriendInviteOutProto>
{
    return RunFuncWithMockSettings<Protos::SendFriendInviteOutProto>(
        [settings = _mockSettings, data = m_data, friendCode]
        {
            const auto result = settings->SendFriendInviteResult;
            if (IsSuccess<Protos::SendFriendInviteOutProto>(result))
            {
                const auto* player = data->FindByFriendCode(friendCode);
                if (player == nullptr)
                {
                    // No invite can be built without the invitee's account id.
                    Internal::SocialClientApiLog::Error("Missing player for friend code in mocks {0}", friendCode);
                    // Leaves the builder before anything is pushed, so the outgoing list is
                    // unchanged and no reply is made.
                    throw std::runtime_error("Missing player for friend code in mocks " + friendCode);
                }
                Protos::OutgoingFriendInviteDisplayProto display;
                // Has to be a reference: with plain auto the lines below would fill a copy and the
                // display would be stored without its invite data.
                auto& invite = display.Invite.Mutable();
                invite.InvitationType = Protos::InvitationType::INVITATION_TYPE_CODE;
                invite.Status = Protos::OutgoingFriendInviteProto::Types::Status::PENDING;
                // A fixed value and not the clock, so the invites made here cannot be told apart
                // or sorted by creation time.
                invite.CreatedMs = 0;
                // The key for later calls: CancelFriendInvite finds the entry by this account id,
                // not by the friend code it was sent with.
                invite.CvxAccountId = player->PlayerSummary.CvxAccountId;
                display.Player = player->PlayerSummary;
                data->MockOutgoingInvites.push_back(std::move(display));
            }
            return WithResult<Protos::SendFriendInviteOutProto>(result);
        });
}

// Both arguments are ignored and no invite is stored. The result code is read here, at the call,
// so a change to the settings made before the builder runs no longer affects this answer.
auto MockSocialService::SendFacebookFriendInvite(const std::string&, const std::string&)
    -> Future<Protos::InviteFacebookFriendOutProto>
{
    auto reply = WithResult<Protos::InviteFacebookFriendOutProto>(_mockSettings->InviteFacebookFriendResult);
    return RunFuncWithMockSettings<Protos::InviteFacebookFriendOutProto>([reply] { return reply; });
}

// Takes the invitee's account id. Success is reported as configured even if no outgoing invite had
// that id.
auto MockSocialService::CancelFriendInvite(const std::string& id) -> Future<Protos::CancelFriendInviteOutProto>
{
    return RunFuncWithMockSettings<Protos::CancelFriendInviteOutProto>(
        [settings = _mockSettings, data = m_data, id]
        {
            const auto result = settings->CancelFriendInviteResult;
            if (IsSuccess<Protos::CancelFriendInviteOutProto>(result))
                RemoveInvitesOf(data->MockOutgoingInvites, id);
            return WithResult<Protos::CancelFriendInviteOutProto>(result);
        });
}

// Moves one player from the incoming invites to the friends. Unlike cancel and decline, it handles
// only the first invite with the id; a second one from the same player would stay in the list.
auto MockSocialService::AcceptFriendInvite(const std::string& id) -> Future<Protos::AcceptFriendInviteOutProto>
{
    return RunFuncWithMockSettings<Protos::AcceptFriendInviteOutProto>(
        [settings = _mockSettings, data = m_data, id]
        {
            const auto result = settings->AcceptFriendInviteResult;
            auto reply = WithResult<Protos::AcceptFriendInviteOutProto>(result);
            if (!IsSuccess<Protos::AcceptFriendInviteOutProto>(result))
                return reply;
            auto& invites = data->MockIncomingInvites;
            const auto found = std::find_if(invites.begin(), invites.end(),
                                            [&](const auto& invite) { return invite.Invite.Get().CvxAccountId == id; });
            if (found == invites.end())
            {
                Internal::SocialClientApiLog::Error("Missing incoming invite from cvx account id {0} in Mock Invite "
                                                    "service",
                                                    id);
                // No friend was added, so the reply goes back with the configured result code and
                // without a Friend.
                return reply;
            }
            // The copy must be made before the erase, which invalidates found and destroys the
            // invite that holds the player. The copy then serves both the friends list and the
            // reply.
            const auto player = found->Player.Get();
            invites.erase(found);
            data->MockCrossGameFriendsList.push_back(MockSocialData::PlayerToCallingGameFriendSummary(player));
            reply.Friend = player;
            return reply;
        });
}

// Drops the incoming invites of this account id and leaves the friends list alone; that is the
// difference from accepting.
auto MockSocialService::DeclineFriendInvite(const std::string& id) -> Future<Protos::DeclineFriendInviteOutProto>
{
    return RunFuncWithMockSettings<Protos::DeclineFriendInviteOutProto>(
        [settings = _mockSettings, data = m_data, id]
        {
            const auto result = settings->DeclineFriendInviteResult;
            if (IsSuccess<Protos::DeclineFriendInviteOutProto>(result))
                RemoveInvitesOf(data->MockIncomingInvites, id);
            return WithResult<Protos::DeclineFriendInviteOutProto>(result);
        });
}

// Looks in MockCrossGameFriendsList, the list AcceptFriendInvite adds to and RemoveFriend erases
// from. IsFriend is worked out whatever result code is configured, so a reply can carry a failure
// code and a true answer together.
auto MockSocialService::IsMyFriend(const std::string& id) -> Future<Protos::IsMyFriendOutProto>
{
    return RunFuncWithMockSettings<Protos::IsMyFriendOutProto>(
        [settings = _mockSettings, data = m_data, id]
        {
            auto reply = WithResult<Protos::IsMyFriendOutProto>(settings->IsMyFriendResult);
            const auto& friends = data->MockCrossGameFriendsList;
            reply.IsFriend = std::any_of(friends.begin(), friends.end(),
                                         [&](const auto& summary) { return summary.CvxAccountId == id; });
            return reply;
        });
}

// Erases each entry with the account id, so a friend who was added twice is gone after one call.
// Invites are not touched.
auto MockSocialService::RemoveFriend(const std::string& id) -> Future<Protos::RemoveFriendOutProto>
{
    return RunFuncWithMockSettings<Protos::RemoveFriendOutProto>(
        [settings = _mockSettings, data = m_data, id]
        {
            const auto result = settings->RemoveFriendResult;
            if (IsSuccess<Protos::RemoveFriendOutProto>(result))
                std::erase_if(data->MockCrossGameFriendsList,
                              [&](const auto& summary) { return summary.CvxAccountId == id; });
            return WithResult<Protos::RemoveFriendOutProto>(result);
        });
}

auto MockSocialService::UpdateFacebookStatus(const std::string&, bool) -> Future<Protos::UpdateFacebookStatusOutProto>
{
    auto reply = WithResult<Protos::UpdateFacebookStatusOutProto>(_mockSettings->UpdateFacebookStatusResult);
    return RunFuncWithMockSettings<Protos::UpdateFacebookStatusOutProto>([reply] { return reply; });
}

// The reply gets its own copy of the list as it stands when the builder runs; later sends and
// cancels do not change a reply already built.
auto MockSocialService::ListOutgoingFriendInvites() -> Future<Protos::GetOutgoingFriendInvitesOutProto>
{
    return RunFuncWithMockSettings<Protos::GetOutgoingFriendInvitesOutProto>(
        [settings = _mockSettings, data = m_data]
        {
            auto reply = WithResult<Protos::GetOutgoingFriendInvitesOutProto>(settings->GetOutgoingFriendInvitesResult);
            reply.Invites = data->MockOutgoingInvites;
            return reply;
        });
}

auto MockSocialService::ListIncomingFriendInvites() -> Future<Protos::GetIncomingFriendInvitesOutProto>
{
    return RunFuncWithMockSettings<Protos::GetIncomingFriendInvitesOutProto>(
        [settings = _mockSettings, data = m_data]
        {
            auto reply = WithResult<Protos::GetIncomingFriendInvitesOutProto>(settings->GetIncomingFriendInvitesResult);
            reply.Invites = data->MockIncomingInvites;
            return reply;
        });
}

auto MockSocialService::GetCurrentGameFriendsList() -> Future<Protos::GetFriendsListOutProto>
{
    return RunFuncWithMockSettings<Protos::GetFriendsListOutProto>(
        [settings = _mockSettings, data = m_data]
        {
            auto reply = WithResult<Protos::GetFriendsListOutProto>(settings->GetCurrentGameFriendListResult);
            reply.Friend = data->MockCurrentGameFriendsList();
            return reply;
        });
}

auto MockSocialService::GetFacebookFriendList(const std::string&, std::int32_t, const std::string&)
    -> Future<Protos::GetFacebookFriendListOutProto>
{
    auto reply = WithResult<Protos::GetFacebookFriendListOutProto>(_mockSettings->GetFacebookFriendListResult);
    return RunFuncWithMockSettings<Protos::GetFacebookFriendListOutProto>([reply] { return reply; });
}

// The ids are ignored: the details come for the mock's whole current game list, not for the
// friends asked about. Only includeOnlineStatus shapes the answer.
auto MockSocialService::GetCurrentGameFriendDetails(std::span<const std::string>, bool includeOnlineStatus)
    -> Future<Protos::GetFriendDetailsOutProto>
{
    return RunFuncWithMockSettings<Protos::GetFriendDetailsOutProto>(
        [settings = _mockSettings, data = m_data, includeOnlineStatus]
        {
            auto reply = WithResult<Protos::GetFriendDetailsOutProto>(settings->GetCurrentGameFriendDetailsResult);
            reply.Friend = data->GetMockCurrentGameFriendDetails(includeOnlineStatus);
            return reply;
        });
}

// Reads back what SetAccountSettings stored. The names differ in one place: ContactListConsent of
// the message is kept as AbiVisibleConsentStatus, and both methods must keep that pairing.
auto MockSocialService::GetAccountSettings() -> Future<Protos::GetAccountSettingsOutProto>
{
    return RunFuncWithMockSettings<Protos::GetAccountSettingsOutProto>(
        [settings = _mockSettings, data = m_data]
        {
            auto reply = WithResult<Protos::GetAccountSettingsOutProto>(settings->GetAccountSettingResult);
            auto& account = reply.Settings.Mutable();
            account.OnlineStatusConsent = data->OnlineStatusConsentStatus;
            account.LastPlayedDateConsent = data->LastPlayedConsentStatus;
            account.CodenameConsent = data->CodeNameConsentStatus;
            account.ContactListConsent = data->AbiVisibleConsentStatus;
            account.FullName = data->FullName;
            return reply;
        });
}

// Merges the given settings into the stored ones field by field. With ONLINE consent stored and
// only a full name given, the name changes and a consent left at UNKNOWN stays. An absent argument
// becomes a default message and goes through the same rules.
auto MockSocialService::SetAccountSettings(std::optional<Protos::AccountSettingsProto> accountSettings)
    -> Future<Protos::SetAccountSettingsOutProto>
{
    return RunFuncWithMockSettings<Protos::SetAccountSettingsOutProto>(
        [settings = _mockSettings, data = m_data, given = accountSettings.value_or(Protos::AccountSettingsProto{})]
        {
            const auto result = settings->SetAccountSettingResult;
            if (IsSuccess<Protos::SetAccountSettingsOutProto>(result))
            {
                // UNKNOWN is no change.
                const auto take = [](ConsentStatus& stored, ConsentStatus given)
                {
                    if (given != ConsentStatus::UNKNOWN)
                        stored = given;
                };
                take(data->OnlineStatusConsentStatus, given.OnlineStatusConsent);
                take(data->LastPlayedConsentStatus, given.LastPlayedDateConsent);
                take(data->CodeNameConsentStatus, given.CodenameConsent);
                take(data->AbiVisibleConsentStatus, given.ContactListConsent);
                // An empty name means no change, as UNKNOWN does for the consents, so a stored
                // name can be replaced here but not cleared.
                if (!given.FullName.empty())
                    data->FullName = given.FullName;
                using Ruvadi::Protocol::EnumNameOrNumber;
                // Logs the stored values after the merge, not the ones given. For the full name it
                // writes just whether one is set, which keeps the name itself out of the log.
                Internal::SocialClientApiLog::Verbose(
                    "New Settings: Last Played Consent: {0}, Code Name Consent: {1}, Online Status Consent: {2}, "
                    "ABI Consent: {3}, Full Name: {4}",
                    EnumNameOrNumber(data->LastPlayedConsentStatus), EnumNameOrNumber(data->CodeNameConsentStatus),
                    EnumNameOrNumber(data->OnlineStatusConsentStatus), EnumNameOrNumber(data->AbiVisibleConsentStatus),
                    data->FullName.empty() ? std::string() : std::string("(set)"));
            }
            return WithResult<Protos::SetAccountSettingsOutProto>(result);
        });
}

auto MockSocialService::GetPlayerSettings() -> Future<Protos::GetPlayerSettingsOutProto>
{
    // Built when the call is made.
    auto reply = WithResult<Protos::GetPlayerSettingsOutProto>(_mockSettings->GetPlayerSettingsResult);
    // This snapshot is taken at the call. If a SetPlayerSettings builder runs between this call
    // and its answer, the reply still shows the earlier list.
    reply.Settings.Mutable().CompletedTutorials = m_data->TutorialsCompleted;
    return RunFuncWithMockSettings<Protos::GetPlayerSettingsOutProto>([reply] { return reply; });
}

auto MockSocialService::SetPlayerSettings(std::optional<Protos::PlayerSettingsProto> playerSettings)
    -> Future<Protos::SavePlayerSettingsOutProto>
{
    return RunFuncWithMockSettings<Protos::SavePlayerSettingsOutProto>(
        [settings = _mockSettings, data = m_data, given = playerSettings.value_or(Protos::PlayerSettingsProto{})]
        {
            const auto result = settings->SetPlayerSettingResult;
            if (IsSuccess<Protos::SavePlayerSettingsOutProto>(result))
            {
                // Replaces the list and does not merge: with tutorials A and B stored, saving only
                // C leaves C alone. An absent argument turns into a default message, whose empty
                // list clears what was stored.
                data->TutorialsCompleted = given.CompletedTutorials;
                for (const auto tutorial : given.CompletedTutorials)
                    Ruvadi::Engine::EngineLog::Write(Ruvadi::Engine::LogType::Log,
                                                     "Completed " + Ruvadi::Protocol::EnumNameOrNumber(tutorial) +
                                                         " tutorial type");
            }
            return WithResult<Protos::SavePlayerSettingsOutProto>(result);
        });
}

// Echoes the photo id with a fixed placeholder text as URL. The metadata is ignored and nothing is
// stored, so a submitted photo does not turn up in GetPhotos.
auto MockSocialService::SubmitImage(const std::string& photoId, const Metadata&) -> Future<Protos::SubmitImageOutProto>
{
    return RunFuncWithMockSettings<Protos::SubmitImageOutProto>(
        [settings = _mockSettings, photoId]
        {
            auto reply = WithResult<Protos::SubmitImageOutProto>(settings->SubmitImageResult);
            reply.TransientPhotoUrl = "Photo Signed Url";
            reply.PhotoId = photoId;
            return reply;
        });
}

auto MockSocialService::GetSignedUrl() -> Future<Protos::GetSignedUrlOutProto>
{
    return RunFuncWithMockSettings<Protos::GetSignedUrlOutProto>(
        [settings = _mockSettings]
        {
            auto reply = WithResult<Protos::GetSignedUrlOutProto>(settings->GetSignedUrlResult);
            reply.SignedUrl = "Photo Signed Url";
            reply.PhotoId = "Photo ID";
            return reply;
        });
}

// Ignores the ids and specs and returns one made-up record, even when no ids are given.
auto MockSocialService::GetPhotos(std::span<const std::string>, std::span<const PhotoSpec>)
    -> Future<Protos::GetPhotosOutProto>
{
    return RunFuncWithMockSettings<Protos::GetPhotosOutProto>(
        [settings = _mockSettings]
        {
            auto reply = WithResult<Protos::GetPhotosOutProto>(settings->GetPhotoResult);
            Protos::PhotoRecord photo;
            // The record's own status, separate from the reply's result: it stays SUCCESS when
            // GetPhotoResult names a failure.
            photo.Status = Protos::PhotoRecord::Types::Status::SUCCESS;
            photo.PhotoId = "Photo ID ";
            photo.TransientPhotoUrl = "Photo Signed Url";
            photo.CreationTimeMs = 1;
            reply.Photos.push_back(std::move(photo));
            return reply;
        });
}

} // namespace Corvane::Platform::SocialClientApis

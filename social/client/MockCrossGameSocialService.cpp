#include "social/client/MockCrossGameSocialService.h"

#include "platform/debugging/Log.h"
#include "social/client/MockAnswer.h"
#include "social/client/SocialClientApiLog.h"

#include <algorithm>
#include <utility>

namespace Corvane::Platform::SocialClientApis
{
namespace
{
namespace Protos = Platform::Internal::Protos;
using ConsentStatus = Protos::SocialSettings::Types::ConsentStatus;
using Internal::IsSuccess;
using Internal::WithResult;

// The made-up names of the canned profiles.
constexpr const char* kFriendProfileName = "Ysolde Marrow";
constexpr const char* kMyProfileName = "Kestrel Vane";
constexpr const char* kMySecondCodename = "Quill Ashgrove";

Protos::GetProfileResponse::Types::PlayerProfileDetailsProto GameRecord(const char* appKey, std::string codename,
                                                                        std::int32_t level, double walkKm,
                                                                        std::int64_t signedUpMs,
                                                                        std::int64_t lastPlayedMs)
{
    Protos::GetProfileResponse::Types::PlayerProfileDetailsProto record;
    record.AppKey = appKey;
    record.Codename = std::move(codename);
    record.Level = level;
    record.PlayerTotalWalkKm = walkKm;
    record.SignedUpTimestampMs = signedUpMs;
    record.LastPlayedTimestampMs = lastPlayedMs;
    return record;
}
} // namespace

MockCrossGameSocialService::MockCrossGameSocialService(std::shared_ptr<MockCrossGameSocialServiceSettings> mockSettings,
                                                       std::shared_ptr<MockSocialData> data)
    : _mockSettings(mockSettings ? std::move(mockSettings) : std::make_shared<MockCrossGameSocialServiceSettings>()),
      m_data(data ? std::move(data) : std::make_shared<MockSocialData>())
{
}

template <typename T> auto MockCrossGameSocialService::RunFuncWithMockSettings(std::function<T()> build) -> Future<T>
{
    return Internal::RunFuncWithMockSettings<T>(*_mockSettings, std::move(build));
}

auto MockCrossGameSocialService::GetCrossGameFriendsList() -> Future<Protos::ListFriendsResponse>
{
    return RunFuncWithMockSettings<Protos::ListFriendsResponse>(
        [settings = _mockSettings, data = m_data]
        {
            auto reply = WithResult<Protos::ListFriendsResponse>(settings->GetFriendListResponse);
            reply.FriendSummary = data->MockCrossGameFriendsList;
            return reply;
        });
}

auto MockCrossGameSocialService::GetCrossGameFriendDetails(std::span<const std::string>)
    -> Future<Protos::GetFriendDetailsResponse>
{
    return RunFuncWithMockSettings<Protos::GetFriendDetailsResponse>(
        [settings = _mockSettings, data = m_data]
        {
            auto reply = WithResult<Protos::GetFriendDetailsResponse>(settings->GetFriendDetailsResponse);
            reply.FriendDetails = data->GetMockCrossGameFriendDetails();
            return reply;
        });
}

auto MockCrossGameSocialService::UpdateProfile(std::optional<ProfileProto> profile)
    -> Future<Protos::UpdateProfileResponse>
{
    return RunFuncWithMockSettings<Protos::UpdateProfileResponse>(
        [settings = _mockSettings, appKey = profile ? profile->ProfileNameAppKey : std::string()]
        {
            const auto result = settings->UpdateProfileResult;
            if (result == ResultOf<Protos::UpdateProfileResponse>::SUCCESS)
                Internal::SocialClientApiLog::Info("Updated game key for username: {0}", appKey);
            return WithResult<Protos::UpdateProfileResponse>(result);
        });
}

auto MockCrossGameSocialService::GetFriendProfile(const std::string&) -> Future<Protos::GetProfileResponse>
{
    // The consents are read when the call is made.
    const bool showsCodename = _mockSettings->friendCodeNameConsentStatus != ConsentStatus::OPT_OUT;
    const bool showsLastPlayed = _mockSettings->FriendLastPlayedConsentStatus != ConsentStatus::OPT_OUT;
    return RunFuncWithMockSettings<Protos::GetProfileResponse>(
        [settings = _mockSettings, own = m_own, showsCodename, showsLastPlayed]
        {
            auto reply = WithResult<Protos::GetProfileResponse>(settings->GetProfileResult);
            auto& details = reply.ProfileDetails.Mutable();
            details.ProfileNameAppKey = "wexo";
            details.Nickname = own->Nickname;
            details.ProfileName = kFriendProfileName;
            reply.PlayerProfileDetails.push_back(GameRecord("wexo", showsCodename ? kFriendProfileName : "", 12, 11451,
                                                            0, showsLastPlayed ? 1589845099846 : 0));
            return reply;
        });
}

auto MockCrossGameSocialService::GetMyProfile() -> Future<Protos::GetProfileResponse>
{
    return RunFuncWithMockSettings<Protos::GetProfileResponse>(
        [settings = _mockSettings]
        {
            auto reply = WithResult<Protos::GetProfileResponse>(settings->GetProfileResult);
            auto& details = reply.ProfileDetails.Mutable();
            details.ProfileNameAppKey = "vurdak";
            details.ProfileName = kMyProfileName;
            reply.PlayerProfileDetails.push_back(
                GameRecord("vurdak", kMyProfileName, 4, 14000, 1496905200000, 1586472868528));
            reply.PlayerProfileDetails.push_back(GameRecord("skellan", kMySecondCodename, 10, 1000, 0, 1586472868528));
            return reply;
        });
}

auto MockCrossGameSocialService::GetFeatureFlags(const std::string&) -> Future<Protos::GetClientFeatureFlagsResponse>
{
    return RunFuncWithMockSettings<Protos::GetClientFeatureFlagsResponse>(
        [settings = _mockSettings]
        {
            Protos::GetClientFeatureFlagsResponse reply;
            auto& flags = reply.FeatureFlags.Mutable().CrossGameSocialSettings.Mutable();
            flags.AppLink = settings->AppLinkType;
            flags.DisabledFeatures = settings->DisabledFeatures;
            // Max friends and concurrent requests stay unset: the converter gives its defaults.
            auto& global = reply.GlobalSettings.Mutable().CrossGameSocialSettings.Mutable();
            global.CorvaneProfileCodenameOptOutEnabled = settings->CodeNameSettingEnabled;
            global.DisabledOutgoingGameInviteAppKey = settings->DisableSendInviteAppKeys;
            global.UnreleasedAppKey = settings->UnreleasedAppKeys;
            global.ContactListSyncPageSize = settings->SyncPageSize;
            global.ContactListSyncIntervalMs = settings->SyncIntervalMs;
            return reply;
        });
}

auto MockCrossGameSocialService::SetFriendNickname(const std::string&, const std::string& nickname)
    -> Future<Protos::UpdateFriendshipResponse>
{
    return RunFuncWithMockSettings<Protos::UpdateFriendshipResponse>(
        [settings = _mockSettings, own = m_own, nickname]
        {
            const auto result = settings->UpdateFriendshipResult;
            if (result == ResultOf<Protos::UpdateFriendshipResponse>::SUCCESS)
            {
                Internal::SocialClientApiLog::Info("New nickname: {0}", nickname);
                own->Nickname = nickname;
            }
            return WithResult<Protos::UpdateFriendshipResponse>(result);
        });
}

auto MockCrossGameSocialService::GetIncomingGameInvites() -> Future<Protos::GetIncomingGameInvitesResponse>
{
    return RunFuncWithMockSettings<Protos::GetIncomingGameInvitesResponse>(
        [settings = _mockSettings, data = m_data]
        {
            auto reply = WithResult<Protos::GetIncomingGameInvitesResponse>(settings->IncomingGameInviteResponse);
            reply.Invites = data->MockIncomingGameInvites;
            return reply;
        });
}

auto MockCrossGameSocialService::UpdateIncomingGameInvite(const std::string& appKey, NewStatus status)
    -> Future<Protos::UpdateIncomingGameInviteResponse>
{
    return RunFuncWithMockSettings<Protos::UpdateIncomingGameInviteResponse>(
        [settings = _mockSettings, data = m_data, appKey, status]
        {
            using Reply = Protos::UpdateIncomingGameInviteResponse;
            const auto result = settings->UpdateGameInviteResponse;
            auto& invites = data->MockIncomingGameInvites;
            const auto found = std::find_if(invites.begin(), invites.end(),
                                            [&](const auto& invite) { return invite.AppKey == appKey; });
            if (result != ResultOf<Reply>::SUCCESS || found == invites.end())
                return WithResult<Reply>(result);
            if (status == NewStatus::READ)
                invites.erase(found);
            else if (status == NewStatus::SEEN)
                found->Status = MockSocialData::IncomingGameInvite::Types::Status::SEEN;
            return WithResult<Reply>(ResultOf<Reply>::SUCCESS);
        });
}

auto MockCrossGameSocialService::SendGameInvite(const std::string& appKey, const std::string& id, const std::string&,
                                                const std::string&) -> Future<Protos::InviteGameResponse>
{
    return RunFuncWithMockSettings<Protos::InviteGameResponse>(
        [settings = _mockSettings, data = m_data, appKey, id]
        {
            Protos::InviteGameResponse reply;
            reply.Status = settings->SendInviteResponse;
            if (reply.Status == Protos::InviteGameResponse::Types::Status::SUCCESS)
            {
                MockSocialData::OutgoingGameInviteStatus invite;
                invite.AppKey = appKey;
                invite.InvitationStatus = Protos::SocialV2Enum::Types::InvitationStatus::INVITED;
                data->MockOutgoingGameInvites[id].push_back(std::move(invite));
            }
            return reply;
        });
}

auto MockCrossGameSocialService::DismissSendInvites(std::span<const std::string> inviteAppKeys, const std::string&)
    -> Future<Protos::DismissOutgoingGameInvitesResponse>
{
    return RunFuncWithMockSettings<Protos::DismissOutgoingGameInvitesResponse>(
        [settings = _mockSettings, data = m_data,
         keys = std::vector<std::string>(inviteAppKeys.begin(), inviteAppKeys.end())]
        {
            const auto result = settings->DismissSendInviteResponse;
            if (result == ResultOf<Protos::DismissOutgoingGameInvitesResponse>::SUCCESS)
            {
                data->MockDismissedInvites.insert(data->MockDismissedInvites.end(), keys.begin(), keys.end());
                Internal::SocialClientApiLog::Info("Dismissed {0} invites.", keys.size());
            }
            return WithResult<Protos::DismissOutgoingGameInvitesResponse>(result);
        });
}

auto MockCrossGameSocialService::SyncContactList(std::span<const ContactProto> contactInfos, const std::string&)
    -> Future<Protos::SyncContactListResponse>
{
    return RunFuncWithMockSettings<Protos::SyncContactListResponse>(
        [settings = _mockSettings, own = m_own,
         contacts = std::vector<ContactProto>(contactInfos.begin(), contactInfos.end())]
        {
            using Finding = Protos::SyncContactListResponse::Types::ContactPlayerProto;
            const auto player = [](bool callingGame, bool newlySignedUp)
            {
                Finding::Types::PlayerProto found;
                found.IsCallingGamePlayer = callingGame;
                found.IsNewlySignedUpPlayer = newlySignedUp;
                return found;
            };
            auto reply = WithResult<Protos::SyncContactListResponse>(settings->SyncContactsResponse);
            for (std::size_t i = 0; i < contacts.size(); ++i)
            {
                Finding finding;
                finding.ContactId = contacts[i].ContactId;
                finding.Status = settings->contactInviteStatus;
                switch (i % 4)
                {
                case 0:
                    finding.Player.push_back(player(false, false));
                    finding.Player.push_back(player(true, !own->DismissedNewContacts));
                    break;
                case 1:
                    finding.Player.push_back(player(false, false));
                    break;
                case 3:
                    finding.Player.push_back(player(true, false));
                    break;
                default:
                    break;
                }
                reply.ContactPlayer.push_back(std::move(finding));
            }
            return reply;
        });
}

auto MockCrossGameSocialService::DismissNewPlayerContacts() -> Future<Protos::DismissContactListUpdateResponse>
{
    return RunFuncWithMockSettings<Protos::DismissContactListUpdateResponse>(
        [settings = _mockSettings, own = m_own]
        {
            const auto result = settings->DismissContactListUpdateResult;
            if (result == ResultOf<Protos::DismissContactListUpdateResponse>::SUCCESS)
            {
                Debugging::Log::Info("Removed new player status on contacts");
                own->DismissedNewContacts = true;
            }
            return WithResult<Protos::DismissContactListUpdateResponse>(result);
        });
}

auto MockCrossGameSocialService::InviteContact(ContactMethod, const std::string&, const std::string&,
                                               const std::string&, const std::string&, const std::string&,
                                               const std::string&, const std::string&, const std::string&)
    -> Future<Protos::ReferContactListFriendResponse>
{
    return RunFuncWithMockSettings<Protos::ReferContactListFriendResponse>(
        [settings = _mockSettings]
        { return WithResult<Protos::ReferContactListFriendResponse>(settings->ReferContactResult); });
}

auto MockCrossGameSocialService::SendContactFriendInvite(std::span<const std::string>, std::span<const std::string>,
                                                         const std::string&)
    -> Future<Protos::SendContactListFriendInviteResponse>
{
    return RunFuncWithMockSettings<Protos::SendContactListFriendInviteResponse>(
        [settings = _mockSettings]
        { return WithResult<Protos::SendContactListFriendInviteResponse>(settings->SendContactInviteResult); });
}

auto MockCrossGameSocialService::NotifyContactListFriends(std::int64_t)
    -> Future<Protos::NotifyContactListFriendsResponse>
{
    return RunFuncWithMockSettings<Protos::NotifyContactListFriendsResponse>(
        [settings = _mockSettings]
        {
            Internal::SocialClientApiLog::Verbose("Notifying contacts");
            return WithResult<Protos::NotifyContactListFriendsResponse>(settings->NotifyContactResult);
        });
}

auto MockCrossGameSocialService::HasContactsWithNewAccounts() -> Future<bool>
{
    return RunFuncWithMockSettings<bool>([settings = _mockSettings] { return settings->hasNewContacts; });
}

} // namespace Corvane::Platform::SocialClientApis

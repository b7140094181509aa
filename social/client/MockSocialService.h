/*
 * Declares a social service that needs no network, for code that works through ISocialService. It
 * keeps two shared objects, one that says how to answer and one that holds the invites, friends
 * and settings. Because both are shared with whoever created them, a test can change them between
 * calls and look at the effect afterwards. The operations have no direct return value; their
 * replies arrive through the Future.
 */
#pragma once
// The offline twin of the social service: every operation answers after the settings' delay from the shared
// MockSocialData, with the result code the settings name for it, and changes that data as a server would (an
// accepted invite adds a friend, a removed friend goes, saved settings are read back). Main thread only.

#include "social/api/ISocialService.h"
#include "social/client/MockSocialData.h"
#include "social/client/MockSocialServiceSettings.h"

#include <memory>

namespace Corvane::Platform::SocialClientApis
{

class MockSocialService final : public ISocialService
{
public:
    // Both arguments may be null, in which case the service makes its own default object. Services
    // given the same data object see each other's invites and friends.
    MockSocialService(std::shared_ptr<MockSocialServiceSettings> mockSettings, std::shared_ptr<MockSocialData> data);

    Future<Platform::Internal::Protos::GetFriendCodeOutProto> CreateInviteCode(bool forceGenerateCode) override;
    Future<Platform::Internal::Protos::SearchPlayerOutProto> SearchPlayer(const std::string& friendCode) override;
    // Here id plays no part, and friendCode alone selects the player. In the cancel, accept,
    // decline, friend check and remove calls below, id is the other player's account id.
    Future<Platform::Internal::Protos::SendFriendInviteOutProto>
    SendFriendInvite(const std::string& id, const std::string& friendCode) override;
    Future<Platform::Internal::Protos::InviteFacebookFriendOutProto>
    SendFacebookFriendInvite(const std::string& facebookAccessToken, const std::string& friendFacebookUserId) override;
    Future<Platform::Internal::Protos::CancelFriendInviteOutProto> CancelFriendInvite(const std::string& id) override;
    Future<Platform::Internal::Protos::AcceptFriendInviteOutProto> AcceptFriendInvite(const std::string& id) override;
    Future<Platform::Internal::Protos::DeclineFriendInviteOutProto> DeclineFriendInvite(const std::string& id) override;
    Future<Platform::Internal::Protos::IsMyFriendOutProto> IsMyFriend(const std::string& id) override;
    Future<Platform::Internal::Protos::RemoveFriendOutProto> RemoveFriend(const std::string& id) override;
    Future<Platform::Internal::Protos::UpdateFacebookStatusOutProto>
    UpdateFacebookStatus(const std::string& facebookAccessToken, bool forceUpdate) override;
    Future<Platform::Internal::Protos::GetOutgoingFriendInvitesOutProto> ListOutgoingFriendInvites() override;
    Future<Platform::Internal::Protos::GetIncomingFriendInvitesOutProto> ListIncomingFriendInvites() override;
    Future<Platform::Internal::Protos::GetFriendsListOutProto> GetCurrentGameFriendsList() override;
    Future<Platform::Internal::Protos::GetFacebookFriendListOutProto>
    GetFacebookFriendList(const std::string& facebookAccessToken, std::int32_t limit,
                          const std::string& cursor) override;
    // Neither ids here nor the photo ids and specs of GetPhotos narrow the answer, so a test
    // cannot use this class to check that the right ones were passed.
    Future<Platform::Internal::Protos::GetFriendDetailsOutProto>
    GetCurrentGameFriendDetails(std::span<const std::string> ids, bool includeOnlineStatus) override;
    Future<Platform::Internal::Protos::GetAccountSettingsOutProto> GetAccountSettings() override;
    // Fields at UNKNOWN, or an empty name, keep the stored value. SetPlayerSettings works the
    // other way: its list replaces the stored one completely.
    Future<Platform::Internal::Protos::SetAccountSettingsOutProto>
    SetAccountSettings(std::optional<Platform::Internal::Protos::AccountSettingsProto> accountSettings) override;
    Future<Platform::Internal::Protos::GetPlayerSettingsOutProto> GetPlayerSettings() override;
    Future<Platform::Internal::Protos::SavePlayerSettingsOutProto>
    SetPlayerSettings(std::optional<Platform::Internal::Protos::PlayerSettingsProto> playerSettings) override;
    Future<Platform::Internal::Protos::SubmitImageOutProto> SubmitImage(const std::string& photoId,
                                                                        const Metadata& metadata) override;
    Future<Platform::Internal::Protos::GetSignedUrlOutProto> GetSignedUrl() override;
    Future<Platform::Internal::Protos::GetPhotosOutProto> GetPhotos(std::span<const std::string> photoIds,
                                                                    std::span<const PhotoSpec> photoSpecs) override;

    // Nothing sets it: the offline service is never banned.
    [[nodiscard]] bool HasReceivedAccessDeniedError() const override { return false; }

    // The common way out for all operations: build makes the reply, and the settings decide how it
    // is delivered. It is a template whose body is in the source file.
    template <typename T> Future<T> RunFuncWithMockSettings(std::function<T()> build);

private:
    // Never null after construction. Builders hold copies of these two pointers, so the objects
    // stay alive while a builder still exists, even if the service is gone.
    std::shared_ptr<MockSocialServiceSettings> _mockSettings;
    std::shared_ptr<MockSocialData> m_data;
};

} // namespace Corvane::Platform::SocialClientApis

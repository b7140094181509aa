/*
 * Puts the whole cross-game social interface behind one object that needs no server. Three shared
 * objects hold its state: the settings and the world come in through the constructor and may be
 * held by other mocks too, while the third is made with the object and stays private to it.
 * Operations return a Future instead of a value, so callers handle the delay and the failures
 * through the same interface as for any other implementation.
 */
#pragma once
// The offline twin of the cross-game social service: every operation answers after the settings' delay from the
// shared MockSocialData and the settings, with the result code the settings name for it; the nickname and the
// newly-signed-up notice belong to each object. Main thread only.

#include "social/api/ICrossGameSocialService.h"
#include "social/client/MockCrossGameSocialServiceSettings.h"
#include "social/client/MockSocialData.h"

#include <functional>
#include <memory>

namespace Corvane::Platform::SocialClientApis
{

class MockCrossGameSocialService final : public ICrossGameSocialService
{
public:
    // Both pointers share ownership, so the caller can keep its copies and go on editing the
    // settings or the world. Two services given the same data see each other's changes.
    MockCrossGameSocialService(std::shared_ptr<MockCrossGameSocialServiceSettings> mockSettings,
                               std::shared_ptr<MockSocialData> data);

    Future<Platform::Internal::Protos::ListFriendsResponse> GetCrossGameFriendsList() override;
    // A span does not own its strings, so an answer given after this call returns must work from a
    // copy of the ids.
    Future<Platform::Internal::Protos::GetFriendDetailsResponse>
    GetCrossGameFriendDetails(std::span<const std::string> ids) override;
    Future<Platform::Internal::Protos::UpdateProfileResponse>
    UpdateProfile(std::optional<ProfileProto> profile) override;
    Future<Platform::Internal::Protos::GetProfileResponse> GetFriendProfile(const std::string& id) override;
    Future<Platform::Internal::Protos::GetProfileResponse> GetMyProfile() override;
    Future<Platform::Internal::Protos::GetClientFeatureFlagsResponse>
    GetFeatureFlags(const std::string& countryCode) override;
    Future<Platform::Internal::Protos::UpdateFriendshipResponse>
    SetFriendNickname(const std::string& id, const std::string& nickname) override;
    Future<Platform::Internal::Protos::GetIncomingGameInvitesResponse> GetIncomingGameInvites() override;
    Future<Platform::Internal::Protos::UpdateIncomingGameInviteResponse>
    UpdateIncomingGameInvite(const std::string& appKey, NewStatus status) override;
    Future<Platform::Internal::Protos::InviteGameResponse> SendGameInvite(const std::string& appKey,
                                                                          const std::string& id,
                                                                          const std::string& referralCode,
                                                                          const std::string& referralLink) override;
    Future<Platform::Internal::Protos::DismissOutgoingGameInvitesResponse>
    DismissSendInvites(std::span<const std::string> inviteAppKeys, const std::string& id) override;
    Future<Platform::Internal::Protos::SyncContactListResponse>
    SyncContactList(std::span<const ContactProto> contactInfos, const std::string& countryCode) override;
    Future<Platform::Internal::Protos::DismissContactListUpdateResponse> DismissNewPlayerContacts() override;
    Future<Platform::Internal::Protos::ReferContactListFriendResponse>
    InviteContact(ContactMethod contactMethod, const std::string& contactId, const std::string& contactInfo,
                  const std::string& senderName, const std::string& receiverName, const std::string& appStoreLink,
                  const std::string& countryCode, const std::string& referralLink,
                  const std::string& referralCode) override;
    Future<Platform::Internal::Protos::SendContactListFriendInviteResponse>
    SendContactFriendInvite(std::span<const std::string> emails, std::span<const std::string> phoneNumbers,
                            const std::string& countryCode) override;
    Future<Platform::Internal::Protos::NotifyContactListFriendsResponse>
    NotifyContactListFriends(std::int64_t notifyTimestampMs) override;
    // Yields a bare bool and not a response message, so there is no result code in it to carry a
    // failure.
    Future<bool> HasContactsWithNewAccounts() override;

    // Nothing sets it: the offline service is never banned.
    [[nodiscard]] bool HasReceivedAccessDeniedError() const override { return false; }

    // T cannot be deduced from a lambda, so callers name it explicitly. The build function takes
    // no arguments, so it must capture what it needs, and by value if it may run after the
    // operation has returned.
    template <typename T> Future<T> RunFuncWithMockSettings(std::function<T()> build);

private:
    // The nickname (one for all friends) and whether the newly-signed-up notice was dismissed, shared with the
    // answers in flight.
    struct OwnState
    {
        // No friend id is kept beside it, so a nickname stored for a second friend replaces the
        // one stored for the first.
        std::string Nickname;
        // Starts false in each new object, so a second service over the same data begins with the
        // notice undismissed.
        bool DismissedNewContacts = false;
    };

    std::shared_ptr<MockCrossGameSocialServiceSettings> _mockSettings;
    std::shared_ptr<MockSocialData> m_data;
    // A pending answer can hold its own copy of this pointer, which keeps the state alive even if
    // the service is destroyed first.
    std::shared_ptr<OwnState> m_own = std::make_shared<OwnState>();
};

} // namespace Corvane::Platform::SocialClientApis

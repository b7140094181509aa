#pragma once
// Test doubles of the contact import's neighbours: a cross-game social service whose contact pages wait until the
// caller answers them (in any order) or are answered at once, client settings and phone requests answered as the
// caller sets them. For tests and benchmarks.

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/INativeRequestService.h"
#include "contacts/import/LocaleService.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"
#include "social/api/ICrossGameSocialService.h"
#include "social/client/IClientSettingsService.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Testing
{

namespace P = Platform::Internal::Protos;
using Promises::ExceptionPtr;
using Promises::Future;
using Promises::Promise;
using Promises::PromiseUtil;

template <typename T> Future<T> NotHere()
{
    return PromiseUtil::GetFailedFuture<T>(Promises::MakeException<std::runtime_error>("not used by these tests"));
}

// Every page waits for AnswerPage or FailPage.
class PagedSocialService final : public SocialClientApis::ICrossGameSocialService
{
public:
    struct SentPage
    {
        std::vector<ContactProto> Contacts;
        std::string CountryCode;
        Promise<P::SyncContactListResponse> Reply;
        bool Answered = false;
    };

    Future<P::SyncContactListResponse> SyncContactList(std::span<const ContactProto> contactInfos,
                                                       const std::string& countryCode) override
    {
        Future<P::SyncContactListResponse> future;
        auto promise = Promise<P::SyncContactListResponse>::Create(future);
        Pages.push_back({std::vector<ContactProto>(contactInfos.begin(), contactInfos.end()), countryCode, promise});
        if (AnswerAtOnce)
            AnswerPage(Pages.size() - 1);
        return future;
    }
    // Answers the page: each contact found with the players the finder gives (none: no players).
    void
    AnswerPage(std::size_t index,
               P::SyncContactListResponse::Types::Result result = P::SyncContactListResponse::Types::Result::SUCCESS)
    {
        P::SyncContactListResponse reply;
        reply.Result = result;
        for (const auto& contact : Pages.at(index).Contacts)
        {
            auto& found = reply.ContactPlayer.emplace_back();
            found.ContactId = contact.ContactId;
            if (Finder)
                Finder(contact, found);
        }
        Pages.at(index).Answered = true;
        Pages.at(index).Reply.CompleteSucceeded(std::move(reply));
    }
    void FailPage(std::size_t index)
    {
        Pages.at(index).Answered = true;
        Pages.at(index).Reply.CompleteFailed(Promises::MakeException<std::runtime_error>("page lost"));
    }
    void AnswerAll()
    {
        for (std::size_t i = 0; i < Pages.size(); ++i)
            if (!Pages[i].Answered)
                AnswerPage(i);
    }

    std::vector<SentPage> Pages;
    bool AnswerAtOnce = false;
    std::function<void(const ContactProto&, P::SyncContactListResponse::Types::ContactPlayerProto&)> Finder;
    P::NotifyContactListFriendsResponse::Types::Result NotifyResult =
        P::NotifyContactListFriendsResponse::Types::Result::SUCCESS;
    int NotifyCalls = 0;
    std::int64_t NotifyTimestamp = -1;

    Future<P::NotifyContactListFriendsResponse> NotifyContactListFriends(std::int64_t notifyTimestampMs) override
    {
        ++NotifyCalls;
        NotifyTimestamp = notifyTimestampMs;
        P::NotifyContactListFriendsResponse reply;
        reply.Result = NotifyResult;
        return PromiseUtil::GetSucceededFuture(reply);
    }

    Future<P::ListFriendsResponse> GetCrossGameFriendsList() override { return NotHere<P::ListFriendsResponse>(); }
    Future<P::GetFriendDetailsResponse> GetCrossGameFriendDetails(std::span<const std::string>) override
    {
        return NotHere<P::GetFriendDetailsResponse>();
    }
    Future<P::UpdateProfileResponse> UpdateProfile(std::optional<ProfileProto>) override
    {
        return NotHere<P::UpdateProfileResponse>();
    }
    Future<P::GetProfileResponse> GetFriendProfile(const std::string&) override
    {
        return NotHere<P::GetProfileResponse>();
    }
    Future<P::GetProfileResponse> GetMyProfile() override { return NotHere<P::GetProfileResponse>(); }
    Future<P::GetClientFeatureFlagsResponse> GetFeatureFlags(const std::string&) override
    {
        return NotHere<P::GetClientFeatureFlagsResponse>();
    }
    Future<P::UpdateFriendshipResponse> SetFriendNickname(const std::string&, const std::string&) override
    {
        return NotHere<P::UpdateFriendshipResponse>();
    }
    Future<P::GetIncomingGameInvitesResponse> GetIncomingGameInvites() override
    {
        return NotHere<P::GetIncomingGameInvitesResponse>();
    }
    Future<P::UpdateIncomingGameInviteResponse> UpdateIncomingGameInvite(const std::string&, NewStatus) override
    {
        return NotHere<P::UpdateIncomingGameInviteResponse>();
    }
    Future<P::InviteGameResponse> SendGameInvite(const std::string&, const std::string&, const std::string&,
                                                 const std::string&) override
    {
        return NotHere<P::InviteGameResponse>();
    }
    Future<P::DismissOutgoingGameInvitesResponse> DismissSendInvites(std::span<const std::string>,
                                                                     const std::string&) override
    {
        return NotHere<P::DismissOutgoingGameInvitesResponse>();
    }
    Future<P::DismissContactListUpdateResponse> DismissNewPlayerContacts() override
    {
        ++DismissCalls;
        return PromiseUtil::GetSucceededFuture(P::DismissContactListUpdateResponse{});
    }
    // The invitations: each call is recorded and answered by the test's handler (none: the call fails).
    struct InviteContactCall
    {
        ContactMethod Method{};
        std::string ContactId, ContactInfo, SenderName, ReceiverName, AppStoreLink, CountryCode, ReferralLink,
            ReferralCode;
    };
    struct FriendInviteCall
    {
        std::vector<std::string> Emails, PhoneNumbers;
        std::string CountryCode;
    };
    std::vector<InviteContactCall> InviteContactCalls;
    std::vector<FriendInviteCall> FriendInviteCalls;
    std::function<Future<P::ReferContactListFriendResponse>(const InviteContactCall&)> OnInviteContact;
    std::function<Future<P::SendContactListFriendInviteResponse>(const FriendInviteCall&)> OnSendContactFriendInvite;
    int DismissCalls = 0;

    Future<P::ReferContactListFriendResponse>
    InviteContact(ContactMethod method, const std::string& contactId, const std::string& contactInfo,
                  const std::string& senderName, const std::string& receiverName, const std::string& appStoreLink,
                  const std::string& countryCode, const std::string& referralLink,
                  const std::string& referralCode) override
    {
        InviteContactCalls.push_back({method, contactId, contactInfo, senderName, receiverName, appStoreLink,
                                      countryCode, referralLink, referralCode});
        return OnInviteContact ? OnInviteContact(InviteContactCalls.back())
                               : NotHere<P::ReferContactListFriendResponse>();
    }
    Future<P::SendContactListFriendInviteResponse> SendContactFriendInvite(std::span<const std::string> emails,
                                                                           std::span<const std::string> phoneNumbers,
                                                                           const std::string& countryCode) override
    {
        FriendInviteCalls.push_back({std::vector<std::string>(emails.begin(), emails.end()),
                                     std::vector<std::string>(phoneNumbers.begin(), phoneNumbers.end()), countryCode});
        return OnSendContactFriendInvite ? OnSendContactFriendInvite(FriendInviteCalls.back())
                                         : NotHere<P::SendContactListFriendInviteResponse>();
    }
    Future<bool> HasContactsWithNewAccounts() override { return NotHere<bool>(); }
    [[nodiscard]] bool HasReceivedAccessDeniedError() const override { return false; }
};

class FixedClientSettings final : public SocialClientApis::IClientSettingsService
{
public:
    void Initialize(SocialClientApis::ICrossGameSocialService&, std::string) override {}
    [[nodiscard]] const std::optional<SocialClientApis::ClientSettings>& CachedClientSettings() const override
    {
        return m_cached;
    }
    Future<SocialClientApis::ClientSettings> GetClientSettings() override
    {
        ++Requests;
        if (Fails)
            return PromiseUtil::GetFailedFuture<SocialClientApis::ClientSettings>(
                Promises::MakeException<std::runtime_error>("settings lost"));
        m_cached = Settings;
        return PromiseUtil::GetSucceededFuture(Settings);
    }
    Future<bool> AreFeaturesEnabled(std::span<const SocialClientApis::FeatureType>, bool) override
    {
        return NotHere<bool>();
    }

    SocialClientApis::ClientSettings Settings{.AppLink = {},
                                              .IsCodeNameSettingEnabled = false,
                                              .DisabledFeatures = {},
                                              .ExcludedOutgoingInviteAppKeys = {},
                                              .UnreleasedAppKeys = {},
                                              .ContactListSyncPageSize = 20,
                                              .MaxConcurrentRpcs = 10,
                                              .ContactListSyncInterval = 1728000000,
                                              .MaxFriends = 200};
    bool Fails = false;
    int Requests = 0;

private:
    std::optional<SocialClientApis::ClientSettings> m_cached;
};

// Answers from its fields; the contact list waits when HoldContacts is set, until ReleaseContacts.
class FixedNativeRequests final : public INativeRequestService
{
public:
    void Update() override { ++Updates; }
    Future<bool> HasReadContactPermission() override { return PromiseUtil::GetSucceededFuture(HasPermission); }
    Future<bool> RequestReadContactPermission() override
    {
        ++PermissionRequests;
        return PromiseUtil::GetSucceededFuture(Grants);
    }
    void OpenAppSettings() override { ++SettingsOpened; }
    Future<std::string> GetNativeVersion() override { return PromiseUtil::GetSucceededFuture(std::string("30")); }
    Future<std::vector<ContactInfo>> GetContactList() override
    {
        if (!HoldContacts)
            return PromiseUtil::GetSucceededFuture(Contacts);
        Future<std::vector<ContactInfo>> future;
        m_held = Promise<std::vector<ContactInfo>>::Create(future);
        return future;
    }
    void ReleaseContacts() { m_held.CompleteSucceeded(Contacts); }
    bool SendSms(const std::string& address, const std::string& body) override
    {
        SentSms.emplace_back(address, body);
        return true;
    }
    std::vector<std::pair<std::string, std::string>> SentSms; // number, text

    std::vector<ContactInfo> Contacts;
    bool HasPermission = true;
    bool Grants = true;
    bool HoldContacts = false;
    int Updates = 0;
    int PermissionRequests = 0;
    int SettingsOpened = 0;

private:
    Promise<std::vector<ContactInfo>> m_held;
};

// n contacts named "Contact i" with one address each: e-mail for even i, phone for odd i.
inline std::vector<ContactInfo> NumberedContacts(int n)
{
    std::vector<ContactInfo> contacts;
    for (int i = 0; i < n; ++i)
    {
        if (i % 2 == 0)
            contacts.emplace_back("Contact " + std::to_string(i),
                                  std::vector<std::string>{"c" + std::to_string(i) + "@example.com"},
                                  std::vector<std::string>{});
        else
            contacts.emplace_back("Contact " + std::to_string(i), std::vector<std::string>{},
                                  std::vector<std::string>{"+1555" + std::to_string(1000000 + i)});
    }
    return contacts;
}

} // namespace Corvane::Platform::AddressBookImport::Testing

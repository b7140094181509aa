/*
 * The fakes here let a test drive notification code by hand: state is set through public fields,
 * and answers arrive when the test gives them. A token call made on the service fake is stored
 * with its promise, and the caller gets a future that stays pending until the test completes that
 * entry by index. The history and login fakes answer at once from their fields, so set those
 * before the code under test reads them. Methods that return an empty value or do nothing are
 * there to satisfy the interfaces, and record nothing.
 */
#pragma once
// Stand-ins for what the notification systems talk to: the game RPC client that keeps each request for the test to
// answer, an inventory holding the notification history, a login system with a set provider and login state, and a
// notification service that keeps each registry call for the test to complete. Test-only.

#include "boot/IAuthManager.h"
#include "boot/tests/BootTestFakes.h"
#include "platform/network/tests/DeferredGameRpc.h"
#include "platform/promises/Promise.h"
#include "protocol/inventory/PlayerLocalNotificationHistory.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "social/api/INotificationService.h"
#include "state/api/IInventoryManager.h"
#include "state/api/tests/ReadOnlyInventory.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Social::Notifications::Testing
{

using KeptRpc = Platform::Network::Testing::DeferredGameRpc;

// The player's notification history under its singleton key "true", when set.
class HistoryInventory final : public State::Testing::ReadOnlyInventory
{
public:
    // Unset means the player has no history record at all, which differs from a record that is set
    // but has no entries.
    std::optional<Protos::Inventory::PlayerLocalNotificationHistoryProto> History;

    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t kind, std::string_view key) const override
    {
        // Both the kind and the key must match. Any other lookup gives nullopt, the same answer as
        // an unset history, so a wrong key in the calling code looks like a player without
        // history.
        if (!History || key != "true" ||
            kind != Protos::Inventory::Type2Enum<Protos::Inventory::PlayerLocalNotificationHistoryProto>())
            return std::nullopt;
        return Protocol::RefTo(*History);
    }
};

// A login system that is logged in (or not) with a set provider; every login call is ignored.
class LoggedInAuth final : public Boot::IAuthManager
{
public:
    void DoLoginGoogle() override {}
    void DoLoginDevToken() override {}
    void DoLoginFacebook() override {}
    void DoLoginApple() override {}
    void DoLoginSuperAwesome(const std::string&, const std::string&) override {}
    void DoLoginGuest() override {}
    Corvane::Platform::Promises::Future<Boot::SharedLoginResult> DoLoginSharedLoginToken() override { return {}; }
    bool IsLoggedIn() const override { return LoggedIn; }
    // Does not clear LoggedIn; a test that needs the logged-out state sets the field itself.
    void Logout() override {}
    bool HasCachedCreds() const override { return false; }
    void DoLoginCached() override {}
    bool FirstTimeAuthCompleted() const override { return true; }
    void CancelPendingLogin() override {}
    // Every listener gets id 0 and none is stored, so no external login event ever reaches the
    // code under test.
    ListenerId AddExternalAuthListener(ExternalAuthListener) override { return 0; }
    void RemoveExternalAuthListener(ListenerId) override {}
    void SetSharedLoginConsumerManager(std::shared_ptr<Boot::ISharedLoginConsumerManager>) override {}
    Corvane::Platform::Auth::IAuthService* GetAuthService() const override { return &Service; }
    void UpgradeGuestToGoogle(UpgradeSuccess, UpgradeFailure) override {}
    void UpgradeGuestToFacebook(UpgradeSuccess, UpgradeFailure) override {}
    void UpgradeGuestToApple(UpgradeSuccess, UpgradeFailure) override {}
    // Depends on the provider alone: with "guest_login_token" set it stays true even when LoggedIn
    // is false.
    bool IsLoggedInUsingGuestLogin() const override { return Service.ActiveProvider == "guest_login_token"; }

    bool LoggedIn = true;
    // Mutable because GetAuthService is const yet hands out a non-const pointer to this member.
    // The pointer is valid only as long as this object lives.
    mutable Boot::Testing::FakeAuthService Service;
};

// Keeps each registry call; the test completes them.
class KeptNotificationService final : public Corvane::Platform::SocialClientApis::INotificationService
{
public:
    using GcmToken = Corvane::Platform::Internal::Protos::GcmToken;
    using ApnToken = Corvane::Platform::Internal::Protos::ApnToken;
    struct Call
    {
        std::string Kind; // "register" or "unregister"
        // Empty both when no token was passed and when the token's registration id was empty.
        std::string Token;
        Corvane::Platform::Promises::Promise<RegistryReply> Promise;
    };
    // In call order, and completing a call does not remove it, so indices stay stable: a register
    // followed by an unregister gives entries 0 and 1, whichever is answered first.
    std::vector<Call> Calls;

    // The promise succeeds whatever the result value is, so a reply that carries a refusal also
    // goes through here. An index with no call behind it throws std::out_of_range.
    void Succeed(std::size_t index,
                 Corvane::Platform::Internal::Protos::PushNotificationRegistryOutProto::Types::Result result)
    {
        RegistryReply reply;
        reply.Result = result;
        Calls.at(index).Promise.CompleteSucceeded(reply);
    }
    // Completes the future with an exception and no reply, the path for a call that got no answer,
    // as opposed to an answer with a bad result.
    void Fail(std::size_t index)
    {
        Calls.at(index).Promise.CompleteFailed(std::make_shared<std::runtime_error>("proxy refused"));
    }

    Future<RegistryReply> RegisterPushNotificationGcmToken(std::optional<GcmToken> token) override
    {
        return Keep("register", token);
    }
    // The Apn calls are not kept: they add nothing to Calls and cannot be completed by index.
    Future<RegistryReply> RegisterPushNotificationApnToken(std::optional<ApnToken>) override { return {}; }
    Future<RegistryReply> UnregisterPushNotificationGcmToken(std::optional<GcmToken> token) override
    {
        return Keep("unregister", token);
    }
    Future<RegistryReply> UnregisterPushNotificationApnToken(std::optional<ApnToken>) override { return {}; }
    Future<Corvane::Platform::Internal::Protos::UpdateNotificationOutProto>
    UpdateNotification(std::span<const std::string>, std::span<const std::int64_t>,
                       Corvane::Platform::Internal::Protos::NotificationState) override
    {
        return {};
    }
    Future<> OptOutPushNotificationCategories(std::span<const std::string>) override { return {}; }
    Future<Corvane::Platform::Internal::Protos::GetNotificationInboxOutProto> GetInbox(bool, bool,
                                                                                       std::int64_t) override
    {
        return {};
    }
    [[nodiscard]] bool HasReceivedAccessDeniedError() const override { return false; }

private:
    Future<RegistryReply> Keep(std::string kind, const std::optional<GcmToken>& token)
    {
        Future<RegistryReply> future;
        // Create ties the promise to the local future, so it has to run before the promise is
        // moved into the record; the future then goes back to the caller.
        auto promise = Corvane::Platform::Promises::Promise<RegistryReply>::Create(future);
        Calls.push_back({std::move(kind), token ? token->RegistrationId : std::string(), std::move(promise)});
        return future;
    }
};

} // namespace Ruvadi::Social::Notifications::Testing

#pragma once
// Stand-ins for what the notification systems talk to: a game RPC client that keeps each request for the test to
// answer, an inventory holding the notification history, a login system with a set provider and login state, and a
// notification service that keeps each registry call for the test to complete. Test-only.

#include "boot/IAuthManager.h"
#include "boot/tests/BootTestFakes.h"
#include "platform/network/IGameRpc.h"
#include "platform/promises/Promise.h"
#include "protocol/inventory/PlayerLocalNotificationHistory.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "social/api/INotificationService.h"
#include "state/api/IInventoryManager.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Social::Notifications::Testing
{

// Keeps every request with its reader and error callback; the test answers them in any order.
class KeptRpc final : public Network::IGameRpc
{
public:
    struct Pending
    {
        std::string Type;
        std::string Bytes;
        Network::ReplyReader Reader;
        Network::ErrorCallback OnError;
    };
    std::vector<Pending> Requests;
    bool RefuseToSend = false;

    template <class TRequest> [[nodiscard]] std::vector<TRequest> All() const
    {
        std::vector<TRequest> all;
        for (const auto& pending : Requests)
            if (pending.Type == TRequest::kMessageInfo.FullName)
                if (auto parsed = TRequest::ParseFrom(pending.Bytes))
                    all.push_back(std::move(*parsed));
        return all;
    }
    template <class TResponse> void Reply(std::size_t index, const TResponse& reply)
    {
        if (Requests.at(index).Reader)
            (void)Requests.at(index).Reader(reply.ToByteArray());
    }
    void Fail(std::size_t index, const std::string& message)
    {
        if (Requests.at(index).OnError)
            Requests.at(index).OnError(
                Network::RpcException(1, Corvane::Platform::Mirrin::Rpc::RpcStatus::ServerError, message));
    }

    void SetInventoryUpdate(InventoryUpdateFn) override {}
    void SetInventoryUpdateTime(InventoryUpdateTimeFn) override {}
    [[nodiscard]] bool HasInventoryUpdate() const override { return true; }
    [[nodiscard]] bool HasInventoryUpdateTime() const override { return true; }
    [[nodiscard]] Core::Result<void> ApplyInventoryDelta(const Network::InventoryDeltaProto&) override
    {
        return Core::Result<void>::Ok();
    }
    [[nodiscard]] Core::Result<std::int32_t> SendRequest(const Protocol::MessageInfo& type, std::string bytes,
                                                         Network::ReplyReader reader, Network::ErrorCallback onError,
                                                         Network::CancelTokenPtr) override
    {
        if (RefuseToSend)
            return Core::Result<std::int32_t>::Fail(Core::ErrorCode::InvalidInput, "refused");
        Requests.push_back({std::string(type.FullName), std::move(bytes), std::move(reader), std::move(onError)});
        return static_cast<std::int32_t>(Requests.size());
    }
    [[nodiscard]] Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    BuildActionRequest(std::string, std::int32_t, bool, std::string_view, Network::ReplyReader, Network::ErrorCallback,
                       Network::CancelTokenPtr) override
    {
        return nullptr;
    }
};

// The player's notification history under its singleton key "true", when set.
class HistoryInventory final : public State::IInventoryManager
{
public:
    std::optional<Protos::Inventory::PlayerLocalNotificationHistoryProto> History;

    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t kind, std::string_view key) const override
    {
        if (!History || key != "true" ||
            kind != Protos::Inventory::Type2Enum<Protos::Inventory::PlayerLocalNotificationHistoryProto>())
            return std::nullopt;
        return Protocol::RefTo(*History);
    }
    [[nodiscard]] std::unique_ptr<State::IRecordCursor> EnumerateKind(std::int32_t) const override { return nullptr; }
    [[nodiscard]] Core::Result<std::unique_ptr<State::IInventoryLocalChanges>>
    LocalChangeRecords(std::vector<Protos::Inventory::RuvadiInventoryItemProto>) override
    {
        return Core::Result<std::unique_ptr<State::IInventoryLocalChanges>>::Fail(Core::ErrorCode::InvalidInput,
                                                                                  "read only");
    }
    [[nodiscard]] std::int64_t LastTimestamp() const override { return 0; }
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
    void Logout() override {}
    bool HasCachedCreds() const override { return false; }
    void DoLoginCached() override {}
    bool FirstTimeAuthCompleted() const override { return true; }
    void CancelPendingLogin() override {}
    ListenerId AddExternalAuthListener(ExternalAuthListener) override { return 0; }
    void RemoveExternalAuthListener(ListenerId) override {}
    void SetSharedLoginConsumerManager(std::shared_ptr<Boot::ISharedLoginConsumerManager>) override {}
    Corvane::Platform::Auth::IAuthService* GetAuthService() const override { return &Service; }
    void UpgradeGuestToGoogle(UpgradeSuccess, UpgradeFailure) override {}
    void UpgradeGuestToFacebook(UpgradeSuccess, UpgradeFailure) override {}
    void UpgradeGuestToApple(UpgradeSuccess, UpgradeFailure) override {}
    bool IsLoggedInUsingGuestLogin() const override { return Service.ActiveProvider == "guest_login_token"; }

    bool LoggedIn = true;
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
        std::string Token;
        Corvane::Platform::Promises::Promise<RegistryReply> Promise;
    };
    std::vector<Call> Calls;

    void Succeed(std::size_t index,
                 Corvane::Platform::Internal::Protos::PushNotificationRegistryOutProto::Types::Result result)
    {
        RegistryReply reply;
        reply.Result = result;
        Calls.at(index).Promise.CompleteSucceeded(reply);
    }
    void Fail(std::size_t index)
    {
        Calls.at(index).Promise.CompleteFailed(std::make_shared<std::runtime_error>("proxy refused"));
    }

    Future<RegistryReply> RegisterPushNotificationGcmToken(std::optional<GcmToken> token) override
    {
        return Keep("register", token);
    }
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
        auto promise = Corvane::Platform::Promises::Promise<RegistryReply>::Create(future);
        Calls.push_back({std::move(kind), token ? token->RegistrationId : std::string(), std::move(promise)});
        return future;
    }
};

} // namespace Ruvadi::Social::Notifications::Testing

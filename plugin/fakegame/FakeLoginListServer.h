#pragma once
// The fake servers' answer to the login list (platform action 600002): the provider logins of the account that the
// last session signed into, each with its e-mail address (none for a guest or developer account). The next answers
// can be scripted: a failure status of the RPC (DispatchError 5, CancelledRequest 10, or any other), or a reply that
// does not parse. A late answer comes from the stand-in's SetRpcFault (time-outs, answered on the retry) or, in
// manual delivery, from holding DeliverPending. The stand-in calls it on the thread that sends the RPC; the script
// is locked.
//
//     FakeLoginListServer logins(control, login);   // login: the FakeLoginServer that answers the session
//     logins.Install();                             // uninstalled when the object goes
//     logins.Script({FakeLoginListServer::kDispatchError});

#include "platform/mirrin/tests/KestroFakeControl.h"
#include "protocol/platform/AccountRpcClient.msg.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeAccountStore;
class FakeLoginServer;

class FakeLoginListServer
{
public:
    static constexpr std::int32_t kListLoginAction = 600002;
    // Scripted answers: an RPC status (fails the call), or a reply no message parses from.
    static constexpr std::int32_t kDispatchError = 5;
    static constexpr std::int32_t kCancelledRequest = 10;
    static constexpr std::int32_t kServerError = 6;
    static constexpr std::int32_t kUnparsable = -1;

    FakeLoginListServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control, FakeLoginServer& login);
    ~FakeLoginListServer();
    FakeLoginListServer(const FakeLoginListServer&) = delete;
    FakeLoginListServer& operator=(const FakeLoginListServer&) = delete;

    void Install();
    // The next answers, in order; once used, it answers normally again.
    void Script(std::vector<std::int32_t> answers);

    // The serialized ListLoginActionOutProto of the session's account.
    [[nodiscard]] std::string AnswerList();
    // The account's provider logins as the login replies carry them, in the store's order, with the identity
    // provider numbers the server gives them.
    [[nodiscard]] static std::vector<Corvane::Platform::Internal::Protos::LoginDetail>
    LoginDetailsOf(const FakeAccountStore& accounts, std::string_view accountId);

private:
    static std::int32_t OnList(void* user, std::int32_t method, const std::uint8_t* body, std::int32_t size,
                               Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write, void* writeContext);
    [[nodiscard]] std::optional<std::int32_t> NextScripted();

    Corvane::Platform::Mirrin::Native::KestroFakeControl m_control;
    FakeLoginServer& m_login;
    std::mutex m_mutex;
    std::deque<std::int32_t> m_script;
    bool m_installed = false;
};

} // namespace Ruvadi::Plugin::FakeGame

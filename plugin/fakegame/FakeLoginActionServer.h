#pragma once
// The fake servers' answers to the platform's login actions on the account that the session signed into: add a
// provider login (5008, from a provider token the login providers' fakes produce, as the account store reads it),
// remove a provider's logins (5009) and list them (5010). Each reply carries every login of the account after the
// action. The next answers of an action can be scripted: a failing RPC status (the call fails on the client's side),
// or a refusal (Success false with the reply's status number: LOGIN_TAKEN, LOGIN_NOT_REMOVABLE, ...). The stand-in
// calls it on the thread that sends the RPC; the script is locked, the store locks itself.
//
//     FakeLoginActionServer actions(control, login);   // login: the FakeLoginServer that answers the session
//     actions.Install();                               // uninstalled when the object goes
//     actions.Script(FakeLoginActionServer::kAddLoginAction, {FakeLoginActionAnswer::Refused(2)});   // LOGIN_TAKEN

#include "platform/mirrin/tests/KestroFakeControl.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeLoginServer;

// One scripted answer of a login action.
struct FakeLoginActionAnswer
{
    // A failing RPC status (DispatchError 5, ServerError 6, CancelledRequest 10, ...); 1 answers a reply.
    std::int32_t RpcStatus = 1;
    // With a reply: Success false and this status (the list reply has no status and answers Success false).
    std::int32_t RefusalStatus = 0;

    [[nodiscard]] static FakeLoginActionAnswer RpcFailure(std::int32_t rpcStatus)
    {
        return FakeLoginActionAnswer{.RpcStatus = rpcStatus, .RefusalStatus = 0};
    }
    [[nodiscard]] static FakeLoginActionAnswer Refused(std::int32_t status)
    {
        return FakeLoginActionAnswer{.RpcStatus = 1, .RefusalStatus = status};
    }
};

class FakeLoginActionServer
{
public:
    static constexpr std::int32_t kAddLoginAction = 5008;
    static constexpr std::int32_t kRemoveLoginAction = 5009;
    static constexpr std::int32_t kListLoginAction = 5010;

    FakeLoginActionServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control, FakeLoginServer& login);
    ~FakeLoginActionServer();
    FakeLoginActionServer(const FakeLoginActionServer&) = delete;
    FakeLoginActionServer& operator=(const FakeLoginActionServer&) = delete;

    void Install();
    // The next answers of the action, in order; once used, it answers from the account store again.
    void Script(std::int32_t action, std::vector<FakeLoginActionAnswer> answers);

    // The serialized reply of one action to the request's bytes (for the session's account), changing the store;
    // none for an action this server does not answer.
    [[nodiscard]] std::optional<std::string> Answer(std::int32_t action, std::string_view request);

private:
    static std::int32_t OnAction(void* user, std::int32_t method, const std::uint8_t* body, std::int32_t size,
                                 Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write, void* writeContext);
    [[nodiscard]] std::optional<FakeLoginActionAnswer> NextScripted(std::int32_t action);
    [[nodiscard]] std::string Refusal(std::int32_t action, std::int32_t status) const;
    [[nodiscard]] std::string Add(std::string_view request);
    [[nodiscard]] std::string Remove(std::string_view request);
    [[nodiscard]] std::string List();

    Corvane::Platform::Mirrin::Native::KestroFakeControl m_control;
    FakeLoginServer& m_login;
    std::mutex m_mutex;
    std::map<std::int32_t, std::deque<FakeLoginActionAnswer>> m_script;
    bool m_installed = false;
};

} // namespace Ruvadi::Plugin::FakeGame

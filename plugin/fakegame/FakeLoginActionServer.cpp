#include "plugin/fakegame/FakeLoginActionServer.h"

#include "core/LogGroup.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/FakeLoginListServer.h"
#include "plugin/fakegame/FakeLoginServer.h"
#include "protocol/platform/AccountRpcClient.msg.h"

#include <exception>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using Corvane::Platform::Internal::Protos::AddLoginActionOutProto;
using Corvane::Platform::Internal::Protos::AddLoginActionProto;
using Corvane::Platform::Internal::Protos::ListLoginActionOutProto;
using Corvane::Platform::Internal::Protos::RemoveLoginActionOutProto;
using Corvane::Platform::Internal::Protos::RemoveLoginActionProto;
namespace Native = Corvane::Platform::Mirrin::Native;
using AddStatus = AddLoginActionOutProto::Types::Status;
using RemoveStatus = RemoveLoginActionOutProto::Types::Status;

constexpr std::int32_t kRpcSuccess = 1;
constexpr std::int32_t kRpcActionError = 4;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("fakegame.login_actions", Core::LogLevel::Warning);
    return s_log;
}

// Builds a reply with Success false and the given status; the login list is left unset. The status
// type is deduced, so the caller must pass the Status enum that belongs to Reply.
template <typename Reply> std::string Refuse(auto status)
{
    Reply reply;
    reply.Success = false;
    reply.Status = status;
    return reply.ToByteArray();
}

} // namespace

FakeLoginActionServer::FakeLoginActionServer(const Native::KestroFakeControl& control, FakeLoginServer& login)
    : m_control(control), m_login(login)
{
}

FakeLoginActionServer::~FakeLoginActionServer()
{
    // The stand-in must not call into a server that is gone.
    if (m_installed)
        for (const auto action : {kAddLoginAction, kRemoveLoginAction, kListLoginAction})
            m_control.SetRpcHandler(action, nullptr, nullptr);
}

// Registers this object's address as the handlers' user pointer, so it must stay in place until
// the destructor has cleared them.
void FakeLoginActionServer::Install()
{
    for (const auto action : {kAddLoginAction, kRemoveLoginAction, kListLoginAction})
        m_control.SetRpcHandler(action, &FakeLoginActionServer::OnAction, this);
    m_installed = true;
}

void FakeLoginActionServer::Script(std::int32_t action, std::vector<FakeLoginActionAnswer> answers)
{
    std::lock_guard lock(m_mutex);
    // Each action has its own queue, made on first use. New answers go behind those still waiting:
    // scripting A, then B and C, answers A, B, C.
    auto& script = m_script[action];
    script.insert(script.end(), answers.begin(), answers.end());
}

std::optional<FakeLoginActionAnswer> FakeLoginActionServer::NextScripted(std::int32_t action)
{
    std::lock_guard lock(m_mutex);
    auto script = m_script.find(action);
    // A used-up queue stays in the map, so both a missing and an empty one mean that nothing is
    // scripted.
    if (script == m_script.end() || script->second.empty())
        return std::nullopt;
    const auto next = script->second.front();
    script->second.pop_front();
    return next;
}

std::optional<std::string> FakeLoginActionServer::Answer(std::int32_t action, std::string_view request)
{
    switch (action)
    {
    case kAddLoginAction:
        return Add(request);
    case kRemoveLoginAction:
        return Remove(request);
    case kListLoginAction:
        return List();
    default:
        return std::nullopt;
    }
}

// Refused(2) for kAddLoginAction becomes an add reply with Success false and Status 2. An action
// other than add or remove gets the list reply, which drops the status.
std::string FakeLoginActionServer::Refusal(std::int32_t action, std::int32_t status) const
{
    if (action == kAddLoginAction)
        return Refuse<AddLoginActionOutProto>(static_cast<AddStatus>(status));
    if (action == kRemoveLoginAction)
        return Refuse<RemoveLoginActionOutProto>(static_cast<RemoveStatus>(status));
    ListLoginActionOutProto list;
    list.Success = false;
    return list.ToByteArray();
}

std::string FakeLoginActionServer::Add(std::string_view request)
{
    const auto add = AddLoginActionProto::ParseFrom(request);
    const std::string account = m_login.SessionAccount();
    if (!add || account.empty())
        return Refuse<AddLoginActionOutProto>(AddStatus::ERROR_UNKNOWN);
    switch (m_login.Accounts().LinkLogin(account, add->AuthProviderId, add->InnerMessage))
    {
    // Linking a login the account already has counts as success, so repeating an add gives the
    // same kind of reply.
    case FakeLinkOutcome::Linked:
    case FakeLinkOutcome::AlreadyLinked:
        break;
    case FakeLinkOutcome::Taken:
        return Refuse<AddLoginActionOutProto>(AddStatus::LOGIN_TAKEN);
    case FakeLinkOutcome::Refused:
        return Refuse<AddLoginActionOutProto>(AddStatus::AUTH_FAILURE);
    }
    AddLoginActionOutProto reply;
    reply.Success = true;
    reply.LoginDetail = FakeLoginListServer::LoginDetailsOf(m_login.Accounts(), account);
    return reply.ToByteArray();
}

std::string FakeLoginActionServer::Remove(std::string_view request)
{
    const auto remove = RemoveLoginActionProto::ParseFrom(request);
    const std::string account = m_login.SessionAccount();
    if (!remove || account.empty())
        return Refuse<RemoveLoginActionOutProto>(RemoveStatus::ERROR_UNKNOWN);
    switch (m_login.Accounts().UnlinkLogins(account, remove->AuthProviderId))
    {
    case FakeUnlinkOutcome::Unlinked:
        break;
    case FakeUnlinkOutcome::NotRemovable:
        return Refuse<RemoveLoginActionOutProto>(RemoveStatus::LOGIN_NOT_REMOVABLE);
    // The client sees the same status here as for an unparsable request or a missing session.
    case FakeUnlinkOutcome::NotLinked:
        return Refuse<RemoveLoginActionOutProto>(RemoveStatus::ERROR_UNKNOWN);
    }
    RemoveLoginActionOutProto reply;
    reply.Success = true;
    reply.LoginDetail = FakeLoginListServer::LoginDetailsOf(m_login.Accounts(), account);
    return reply.ToByteArray();
}

std::string FakeLoginActionServer::List()
{
    const std::string account = m_login.SessionAccount();
    ListLoginActionOutProto reply;
    // Without a session the reply has Success false and no logins; an account without provider
    // logins still gets Success true with an empty list.
    reply.Success = !account.empty();
    if (reply.Success)
        reply.LoginDetail = FakeLoginListServer::LoginDetailsOf(m_login.Accounts(), account);
    return reply.ToByteArray();
}

std::int32_t FakeLoginActionServer::OnAction(void* user, std::int32_t method, const std::uint8_t* body,
                                             std::int32_t size, Native::KestroFakeWriteFn write, void* writeContext)
{
    // A C boundary: nothing thrown crosses it.
    try
    {
        auto& self = *static_cast<FakeLoginActionServer*>(user);
        std::optional<std::string> reply;
        // The script is consulted before the request is read, so a scripted answer is used up even
        // by a request that would not parse.
        if (const auto scripted = self.NextScripted(method))
        {
            // A failing status goes back without a call to write, so RpcFailure(6) gives the
            // caller 6 and no body.
            if (scripted->RpcStatus != kRpcSuccess)
                return scripted->RpcStatus;
            reply = self.Refusal(method, scripted->RefusalStatus);
        }
        else
            reply = self.Answer(method, std::string_view(reinterpret_cast<const char*>(body),
                                                         size > 0 ? static_cast<std::size_t>(size) : 0));
        // Answer gives nothing for an action number it does not know; that fails the RPC instead
        // of sending an empty reply.
        if (!reply)
            return kRpcActionError;
        write(writeContext, reinterpret_cast<const std::uint8_t*>(reply->data()),
              static_cast<std::int32_t>(reply->size()));
        return kRpcSuccess;
    }
    catch (const std::exception& e)
    {
        Log().Error("the login action {0} failed: {1}", method, e.what());
    }
    catch (...)
    {
        Log().Error("the login action {0} failed: unknown exception", method);
    }
    return kRpcActionError;
}

} // namespace Ruvadi::Plugin::FakeGame

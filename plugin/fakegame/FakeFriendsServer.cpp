#include "plugin/fakegame/FakeFriendsServer.h"

#include "platform/mirrin/RpcStatus.h"
#include "plugin/fakegame/RpcBoundary.h"
#include "protocol/gamerpc/FriendsRpc.msg.h"

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using Corvane::Platform::Mirrin::Rpc::RpcStatus;
namespace Native = Corvane::Platform::Mirrin::Native;
constexpr std::int32_t kRpcSuccess = static_cast<std::int32_t>(RpcStatus::Success);
constexpr std::int32_t kRpcActionError = static_cast<std::int32_t>(RpcStatus::ActionError);
} // namespace

FakeFriendsServer::FakeFriendsServer(const Native::KestroFakeControl& control) : m_control(control) {}

FakeFriendsServer::~FakeFriendsServer()
{
    // The stand-in must not call into a server that is gone.
    if (m_installed)
        m_control.SetRpcHandler(kValidateAcceptFriendInvite, nullptr, nullptr);
}

void FakeFriendsServer::Install()
{
    m_control.SetRpcHandler(kValidateAcceptFriendInvite, &FakeFriendsServer::OnAction, this);
    m_installed = true;
}

void FakeFriendsServer::ScriptFullFlags(std::vector<FullFlags> answers)
{
    std::lock_guard lock(m_lock);
    // Appended, not replaced: a call with one entry and then a call with two script the next three
    // checks.
    m_script.insert(m_script.end(), answers.begin(), answers.end());
}

std::vector<std::string> FakeFriendsServer::CheckedSenders() const
{
    std::lock_guard lock(m_lock);
    return m_checked;
}

std::int32_t FakeFriendsServer::Answer(std::string_view request, std::string& reply)
{
    const auto asked = Protos::Rpc::ValidateAcceptFriendInviteRequestProto::ParseFrom(request);
    // Left before the lock: a request that does not parse uses up no scripted answer and records
    // no sender.
    if (!asked)
        return kRpcActionError;
    std::lock_guard lock(m_lock);
    m_checked.push_back(asked->SenderCvxAccountId);
    FullFlags flags;
    if (!m_script.empty())
    {
        flags = m_script.front();
        m_script.pop_front();
    }
    Protos::Rpc::ValidateAcceptFriendInviteResponseProto answer;
    answer.HostFriendListFull = flags.Host;
    answer.SenderFriendListFull = flags.Sender;
    reply = answer.ToByteArray();
    return kRpcSuccess;
}

std::int32_t FakeFriendsServer::OnAction(void* user, std::int32_t, const std::uint8_t* body, std::int32_t size,
                                         Native::KestroFakeWriteFn write, void* writeContext)
{
    auto& self = *static_cast<FakeFriendsServer*>(user);
    return AnswerAtBoundary(body, size, write, writeContext,
                            [&](std::string_view request, std::string& reply) { return self.Answer(request, reply); });
}

} // namespace Ruvadi::Plugin::FakeGame

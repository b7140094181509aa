#include "plugin/fakegame/FakeLoginListServer.h"

#include "core/LogGroup.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/FakeLoginServer.h"
#include "protocol/platform/AccountRpcClient.msg.h"

#include <exception>
#include <string_view>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using Corvane::Platform::Internal::Protos::ListLoginActionOutProto;
using Corvane::Platform::Internal::Protos::LoginDetail;
namespace Native = Corvane::Platform::Mirrin::Native;

constexpr std::int32_t kRpcSuccess = 1;
constexpr std::int32_t kRpcActionError = 4;
// Field 2, length-delimited, five bytes announced and one given: no message parses from it.
constexpr std::string_view kUnparsableReply = "\x12\x05x";

// The identity provider numbers the server gives its logins.
struct ProviderNumber
{
    std::string_view ProviderId;
    std::int32_t Number;
};
constexpr ProviderNumber kProviderNumbers[] = {{"google", 1}, {"facebook", 3}, {"super_awesome", 7}};

// Exact, case-sensitive match: "facebook" gives 3, while an id not in the table, such as
// "Facebook", gives 0.
std::int32_t IdentityProviderOf(std::string_view providerId)
{
    for (const auto& row : kProviderNumbers)
        if (row.ProviderId == providerId)
            return row.Number;
    return 0;
}

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("fakegame.login_list", Core::LogLevel::Warning);
    return s_log;
}

} // namespace

FakeLoginListServer::FakeLoginListServer(const Native::KestroFakeControl& control, FakeLoginServer& login)
    : m_control(control), m_login(login)
{
}

FakeLoginListServer::~FakeLoginListServer()
{
    // The stand-in must not call into a server that is gone.
    if (m_installed)
        m_control.SetRpcHandler(kListLoginAction, nullptr, nullptr);
}

void FakeLoginListServer::Install()
{
    m_control.SetRpcHandler(kListLoginAction, &FakeLoginListServer::OnList, this);
    m_installed = true;
}

void FakeLoginListServer::Script(std::vector<std::int32_t> answers)
{
    std::lock_guard lock(m_mutex);
    // Appends, so answers from an earlier call that are still waiting go out first.
    m_script.insert(m_script.end(), answers.begin(), answers.end());
}

std::optional<std::int32_t> FakeLoginListServer::NextScripted()
{
    // Reading the front and popping it share one lock, so two calls on different threads cannot
    // use the same answer.
    std::lock_guard lock(m_mutex);
    if (m_script.empty())
        return std::nullopt;
    const auto next = m_script.front();
    m_script.pop_front();
    return next;
}

std::string FakeLoginListServer::AnswerList()
{
    ListLoginActionOutProto answer;
    const std::string account = m_login.SessionAccount();
    // No session account gives Success false and an empty list instead of a failed RPC.
    answer.Success = !account.empty();
    if (answer.Success)
        answer.LoginDetail = LoginDetailsOf(m_login.Accounts(), account);
    return answer.ToByteArray();
}

std::vector<LoginDetail> FakeLoginListServer::LoginDetailsOf(const FakeAccountStore& accounts,
                                                             std::string_view accountId)
{
    std::vector<LoginDetail> details;
    for (const auto& login : accounts.ProviderLogins(accountId))
    {
        LoginDetail detail;
        detail.IdentityProvider = IdentityProviderOf(login.ProviderId);
        detail.Email = login.Email;
        detail.AuthProviderId = login.ProviderId;
        details.push_back(std::move(detail));
    }
    return details;
}

std::int32_t FakeLoginListServer::OnList(void* user, std::int32_t, const std::uint8_t*, std::int32_t,
                                         Native::KestroFakeWriteFn write, void* writeContext)
{
    // A C boundary: nothing thrown crosses it.
    try
    {
        auto& self = *static_cast<FakeLoginListServer*>(user);
        const auto scripted = self.NextScripted();
        std::string reply;
        // kUnparsable is tested first because it is a marker, not an RPC status: it sends a broken
        // body with kRpcSuccess, so the call itself succeeds and parsing the reply fails. An empty
        // optional equals no number, so an unscripted call falls through to AnswerList.
        if (scripted == kUnparsable)
            reply = std::string(kUnparsableReply);
        else if (scripted)
            return *scripted;
        else
            reply = self.AnswerList();
        write(writeContext, reinterpret_cast<const std::uint8_t*>(reply.data()),
              static_cast<std::int32_t>(reply.size()));
        return kRpcSuccess;
    }
    catch (const std::exception& e)
    {
        Log().Error("the login list answer failed: {0}", e.what());
    }
    catch (...)
    {
        Log().Error("the login list answer failed: unknown exception");
    }
    // Reached after a caught exception; the other paths have returned.
    return kRpcActionError;
}

} // namespace Ruvadi::Plugin::FakeGame

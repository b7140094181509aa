/*
 * Answers the inner CRM calls from three things: the account of the login server's session, the
 * fields of the request, and the state set by the test. The proxy calls back into AnswerMethod,
 * which takes the lock once, takes any scripted status first and otherwise runs its checks in a
 * fixed order. The two deletion methods share one set of scheduled accounts, so a deletion through
 * either makes a later one through the other a duplicate.
 */
#include "plugin/fakegame/FakeCrmServer.h"

#include "plugin/fakegame/FakeLoginServer.h"
#include "protocol/platform/CrmClientActions.msg.h"

#include <algorithm>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

namespace Protos = Corvane::Platform::Internal::Protos;
using Method = Protos::CrmClientActionMethod;
using EnvelopeStatus = Protos::CrmProxyResponseProto::Types::Status;
constexpr const char* kScriptedError = "scripted by the fake";

} // namespace

// The callback keeps this, so the object must outlive every call the proxy can still make.
FakeCrmServer::FakeCrmServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control,
                             FakeLoginServer& login)
    : m_login(login),
      m_proxy(control, kCrmProxyAction, EnvelopeStatus::OK, EnvelopeStatus::ERROR_UNKNOWN,
              [this](std::uint32_t method, std::string_view request) { return AnswerMethod(method, request); })
{
}

void FakeCrmServer::SetAddressOnFile(std::string address)
{
    std::lock_guard lock(m_mutex);
    m_addressOnFile = std::move(address);
}

// Appends to what is still queued: {1, 2} followed by {3} plays as 1, 2, 3. The numbers stay raw
// and are cast only when answered, so a value outside the enum passes through.
void FakeCrmServer::ScriptStatuses(std::uint32_t method, std::vector<std::int32_t> statuses)
{
    std::lock_guard lock(m_mutex);
    auto& script = m_script[method];
    script.insert(script.end(), statuses.begin(), statuses.end());
}

std::set<std::string> FakeCrmServer::ScheduledDeletions()
{
    std::lock_guard lock(m_mutex);
    return m_scheduled;
}

// The caller must hold m_mutex, which is not recursive, so locking again here would deadlock.
// Asking for a method never scripted leaves an empty queue behind, which reads as nothing
// scripted.
std::optional<std::int32_t> FakeCrmServer::NextScripted(std::uint32_t method)
{
    auto& script = m_script[method];
    if (script.empty())
        return std::nullopt;
    const auto next = script.front();
    script.pop_front();
    return next;
}

bool FakeCrmServer::HasAppleLogin(const std::string& accountId) const
{
    const auto logins = m_login.Accounts().ProviderLogins(accountId);
    return std::any_of(logins.begin(), logins.end(), [](const auto& login) { return login.ProviderId == "apple"; });
}

std::optional<std::string> FakeCrmServer::AnswerMethod(std::uint32_t method, std::string_view request)
{
    // Read once, so all checks below judge the same account even if another login happens
    // meanwhile.
    const std::string accountId = m_login.SessionAccount();
    std::lock_guard lock(m_mutex);
    // Taken before the switch, so a status scripted for an unknown method is used up too, although
    // that call gets no reply.
    const auto scripted = NextScripted(method);
    switch (static_cast<Method>(method))
    {
    case Method::DELETE_ACCOUNT_EMAIL_ON_FILE:
    {
        using Status = Protos::DeleteAccountEmailOnFileResponse::Types::Status;
        Protos::DeleteAccountEmailOnFileResponse response;
        const auto onFile = ParseInner<Protos::DeleteAccountEmailOnFileRequest>(request);
        // A scripted status wins over an unreadable request or a missing login and leaves
        // m_scheduled alone: after a scripted SUCCESS, the next unscripted request can still be
        // the account's first.
        if (scripted)
        {
            response.Status = static_cast<Status>(*scripted);
            response.ErrorMessage = kScriptedError;
            response.ConfirmationEmail = m_addressOnFile;
        }
        else if (!onFile || accountId.empty())
            response.Status = Status::ERROR_INVALID_PLAYER;
        else if (onFile->LanguageShortCode.empty())
            response.Status = Status::ERROR_INVALID_LANGUAGE;
        else if (m_addressOnFile.empty())
            response.Status = Status::ERROR_EMAIL_NOT_ON_FILE;
        else
        {
            // insert reports whether the account was new, so the check and the scheduling are one
            // step: the first request gets SUCCESS, the second ERROR_DUPLICATE_REQUEST. The
            // address and the provider flag are filled in for both.
            response.Status = m_scheduled.insert(accountId).second ? Status::SUCCESS : Status::ERROR_DUPLICATE_REQUEST;
            response.ConfirmationEmail = m_addressOnFile;
            response.HasAppleProvider = HasAppleLogin(accountId);
        }
        return response.ToByteArray();
    }
    // A dry run looks the account up without adding it. Two dry runs and then a real request all
    // answer SUCCESS; after that, dry and real requests alike are duplicates.
    case Method::DELETE_ACCOUNT:
    {
        using Status = Protos::DeleteAccountResponse::Types::Status;
        Protos::DeleteAccountResponse response;
        const auto deletion = ParseInner<Protos::DeleteAccountRequest>(request);
        if (scripted)
        {
            response.Status = static_cast<Status>(*scripted);
            response.ErrorMessage = kScriptedError;
        }
        else if (!deletion || accountId.empty())
            response.Status = Status::ERROR_INVALID_PLAYER;
        else if (deletion->LanguageShortCode.empty())
            response.Status = Status::ERROR_INVALIDLANGUAGE;
        else if (deletion->IsDryRun)
            response.Status = m_scheduled.contains(accountId) ? Status::ERROR_DUPLICATE_REQUEST : Status::SUCCESS;
        else
            response.Status = m_scheduled.insert(accountId).second ? Status::SUCCESS : Status::ERROR_DUPLICATE_REQUEST;
        return response.ToByteArray();
    }
    // Here the login is checked last, so a bad address or an empty language is reported even
    // without a session. Nothing is recorded, so repeated requests get the same answer.
    case Method::DATA_ACCESS:
    {
        using Status = Protos::DataAccessResponse::Types::Status;
        Protos::DataAccessResponse response;
        const auto access = ParseInner<Protos::DataAccessRequest>(request);
        if (scripted)
        {
            response.Status = static_cast<Status>(*scripted);
            response.ErrorMessage = kScriptedError;
        }
        else if (!access || access->Email.find('@') == std::string::npos)
            response.Status = Status::ERROR_INVALIDEMAIL;
        else if (access->LanguageShortCode.empty())
            response.Status = Status::ERROR_INVALIDLANGUAGE;
        else
            response.Status = accountId.empty() ? Status::ERROR_UNKNOWN : Status::SUCCESS;
        return response.ToByteArray();
    }
    default:
        // No value is different from an empty string, which is what a reply holding only default
        // fields serializes to.
        return std::nullopt;
    }
}

} // namespace Ruvadi::Plugin::FakeGame

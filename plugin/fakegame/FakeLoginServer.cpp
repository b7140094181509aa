#include "plugin/fakegame/FakeLoginServer.h"

#include "core/LogGroup.h"
#include "platform/mirrin/AuthEvent.h"
#include "protocol/platform/GameAccountRegistryActions.msg.h"
#include "protocol/platform/GameAuthenticationActions.msg.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using Corvane::Platform::Internal::Protos::LinkToAccountLoginRequestProto;
using Corvane::Platform::Internal::Protos::LinkToAccountLoginResponseProto;
using Corvane::Platform::Internal::Protos::RotateGuestLoginSecretTokenRequestProto;
using Corvane::Platform::Internal::Protos::RotateGuestLoginSecretTokenResponseProto;
using Corvane::Platform::Mirrin::NativeChannelAuthEvent;
using RotationStatus = RotateGuestLoginSecretTokenResponseProto::Types::Status;
using LinkStatus = LinkToAccountLoginResponseProto::Types::Status;
namespace Native = Corvane::Platform::Mirrin::Native;

constexpr std::int32_t kRpcSuccess = 1;
constexpr std::int32_t kRpcActionError = 4;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("fakegame.login", Core::LogLevel::Warning);
    return s_log;
}

std::uint32_t Event(NativeChannelAuthEvent event)
{
    return static_cast<std::uint32_t>(event);
}

// The stand-in's callbacks are a C boundary: nothing thrown crosses it. A failed answer is logged and gives fallback.
template <typename Answer> std::int32_t Guarded(const char* what, std::int32_t fallback, Answer&& answer)
{
    try
    {
        return answer();
    }
    catch (const std::exception& e)
    {
        Log().Error("the {0} answer failed: {1}", what, e.what());
    }
    catch (...)
    {
        Log().Error("the {0} answer failed: unknown exception", what);
    }
    // Both handlers fall through to here; the fallback is 0 events for a login and kRpcActionError
    // for an RPC.
    return fallback;
}

// One RPC answer at the C boundary: the request's bytes in, the reply written out; no reply fails the RPC.
template <typename Answer>
std::int32_t AnswerRpc(const char* what, const std::uint8_t* body, std::int32_t size, Native::KestroFakeWriteFn write,
                       void* writeContext, Answer&& answer)
{
    return Guarded(what, kRpcActionError,
                   [&]
                   {
                       // The view borrows the caller's bytes, so an answer must copy what it
                       // keeps. A null body or a size of 0 or less becomes an empty view; the
                       // check also keeps a negative size from turning into a huge std::size_t.
                       const std::optional<std::string> reply =
                           answer(std::string_view(reinterpret_cast<const char*>(body),
                                                   body != nullptr && size > 0 ? static_cast<std::size_t>(size) : 0));
                       if (!reply)
                           return kRpcActionError;
                       // write runs while reply is still alive, and inside the guard, so an
                       // exception from it also ends as kRpcActionError.
                       write(writeContext, reinterpret_cast<const std::uint8_t*>(reply->data()),
                             static_cast<std::int32_t>(reply->size()));
                       return kRpcSuccess;
                   });
}

} // namespace

FakeLoginServer::FakeLoginServer(const Native::KestroFakeControl& control, std::shared_ptr<FakeAccountStore> accounts)
    : m_control(control), m_accounts(std::move(accounts))
{
}

FakeLoginServer::~FakeLoginServer()
{
    // The stand-in must not call into a server that is gone.
    if (m_installed)
    {
        m_control.SetLoginHandler(nullptr, nullptr);
        m_control.SetRpcHandler(kRotateAction, nullptr, nullptr);
        m_control.SetRpcHandler(kLinkAction, nullptr, nullptr);
    }
}

void FakeLoginServer::Install()
{
    m_control.SetLoginHandler(&FakeLoginServer::OnToken, this);
    m_control.SetRpcHandler(kRotateAction, &FakeLoginServer::OnRotation, this);
    m_control.SetRpcHandler(kLinkAction, &FakeLoginServer::OnLink, this);
    m_installed = true;
}

// Returns a copy made under the lock, since a login on another thread may replace the account.
// Callers treat an empty id as no session.
std::string FakeLoginServer::SessionAccount()
{
    std::lock_guard lock(m_mutex);
    return m_sessionAccount;
}

void FakeLoginServer::ScriptRotation(std::vector<std::int32_t> statuses)
{
    std::lock_guard lock(m_mutex);
    m_rotationScript.insert(m_rotationScript.end(), statuses.begin(), statuses.end());
}

void FakeLoginServer::ScriptLink(std::vector<std::int32_t> statuses)
{
    std::lock_guard lock(m_mutex);
    // kLinkRpcFailure may be queued among the statuses; AnswerLink turns it into a failed RPC
    // instead of a reply.
    m_linkScript.insert(m_linkScript.end(), statuses.begin(), statuses.end());
}

std::vector<std::uint32_t> FakeLoginServer::AnswerToken(std::string_view providerId, std::string_view credential,
                                                        bool preventAccountCreation)
{
    // The store is asked without holding m_mutex, which is taken below just to record the account.
    const auto answer = m_accounts->Login(providerId, credential, preventAccountCreation);
    switch (answer.Outcome)
    {
    case FakeLoginOutcome::Authorized:
        Log().Info("login {0}: {1} {2}", providerId, answer.Created ? "created" : "found", answer.AccountId);
        {
            std::lock_guard lock(m_mutex);
            // The last authorized login wins. A refused login or an unknown user does not reach
            // this line, so the earlier session account stays in place.
            m_sessionAccount = answer.AccountId;
        }
        return {Event(NativeChannelAuthEvent::GotAuthToken)};
    case FakeLoginOutcome::UserNotFound:
        Log().Info("login {0}: no account, and creation prevented", providerId);
        return {Event(NativeChannelAuthEvent::UserNotFound)};
    case FakeLoginOutcome::Refused:
        break;
    }
    Log().Info("login {0} refused: {1}", providerId, answer.Reason);
    return {Event(NativeChannelAuthEvent::AuthTokenRequestFailed)};
}

std::string FakeLoginServer::AnswerRotation(std::string_view request)
{
    RotateGuestLoginSecretTokenResponseProto response;
    std::optional<std::int32_t> scripted;
    {
        std::lock_guard lock(m_mutex);
        // The script is taken before the request is parsed, so a scripted status answers even a
        // malformed request and leaves the stored secret unchanged.
        if (!m_rotationScript.empty())
        {
            scripted = m_rotationScript.front();
            m_rotationScript.pop_front();
        }
    }
    if (scripted)
        response.Status = static_cast<RotationStatus>(*scripted);
    else if (const auto parsed = RotateGuestLoginSecretTokenRequestProto::ParseFrom(request); !parsed)
        response.Status = RotationStatus::INVALID_AUTH_TOKEN;
    else
    {
        auto rotation = m_accounts->RotateGuestSecret(parsed->Secret, parsed->ApiKey, parsed->DeviceId);
        // The store's status is cast by number, so its values must match the protocol enum's.
        response.Status = static_cast<RotationStatus>(rotation.Status);
        // Sent whatever the status is; the store decides what NewSecret holds after a failed
        // rotation.
        response.NewSecret = std::move(rotation.NewSecret);
    }
    return response.ToByteArray();
}

std::optional<std::string> FakeLoginServer::AnswerLink(std::string_view request)
{
    std::optional<std::int32_t> scripted;
    std::string accountId;
    {
        std::lock_guard lock(m_mutex);
        // Account and script are read under one lock, then the lock is released; a login that
        // arrives during the link does not change which account is linked.
        accountId = m_sessionAccount;
        if (!m_linkScript.empty())
        {
            scripted = m_linkScript.front();
            m_linkScript.pop_front();
        }
    }
    // Tested before a reply is built: kLinkRpcFailure is a marker, not a link status. Returning
    // nothing makes AnswerRpc give kRpcActionError without writing a body.
    if (scripted == kLinkRpcFailure)
        return std::nullopt;
    LinkToAccountLoginResponseProto response;
    if (scripted)
        response.Status = static_cast<LinkStatus>(*scripted);
    else if (const auto parsed = LinkToAccountLoginRequestProto::ParseFrom(request); !parsed || accountId.empty())
        response.Status = LinkStatus::AUTH_FAILURE;
    else
    {
        const auto outcome = m_accounts->LinkLogin(accountId, parsed->NewAuthProviderId, parsed->NewAuthToken);
        switch (outcome)
        {
        case FakeLinkOutcome::Linked:
            // Success is set for a new link alone; AlreadyLinked is told through
            // SUCCESS_ALREADY_LINKED, with Success left at its default.
            response.Success = true;
            break;
        case FakeLinkOutcome::AlreadyLinked:
            response.Status = LinkStatus::SUCCESS_ALREADY_LINKED;
            break;
        case FakeLinkOutcome::Taken:
            response.Status = LinkStatus::LOGIN_TAKEN;
            break;
        case FakeLinkOutcome::Refused:
            response.Status = LinkStatus::AUTH_FAILURE;
            break;
        }
        Log().Info("link {0} to {1}: {2}", parsed->NewAuthProviderId, accountId,
                   response.Success ? "linked" : "refused");
    }
    return response.ToByteArray();
}

std::int32_t FakeLoginServer::OnToken(void* user, const char* providerId, const std::uint8_t* credential,
                                      std::int32_t size, std::int32_t preventAccountCreation, std::uint32_t* events,
                                      std::int32_t capacity)
{
    return Guarded("login", 0,
                   [&]
                   {
                       // Null pointers become empty strings, since building a string_view from a
                       // null const char* is undefined.
                       const auto answer = static_cast<FakeLoginServer*>(user)->AnswerToken(
                           providerId != nullptr ? providerId : "",
                           std::string_view(reinterpret_cast<const char*>(credential),
                                            credential != nullptr && size > 0 ? static_cast<std::size_t>(size) : 0),
                           preventAccountCreation != 0);
                       // The count is capped at the caller's array: one event with capacity 4
                       // gives 1, with capacity 0 or -3 gives 0. max runs before the cast because
                       // a negative number would become a huge size.
                       const auto count =
                           std::min<std::size_t>(answer.size(), static_cast<std::size_t>(std::max(0, capacity)));
                       std::copy_n(answer.begin(), count, events);
                       return static_cast<std::int32_t>(count);
                   });
}

std::int32_t FakeLoginServer::OnRotation(void* user, std::int32_t, const std::uint8_t* body, std::int32_t size,
                                         Native::KestroFakeWriteFn write, void* writeContext)
{
    // AnswerRotation has a reply for each request, so the optional is there to fit AnswerRpc and
    // is never empty.
    return AnswerRpc("rotation", body, size, write, writeContext,
                     [user](std::string_view request)
                     { return std::optional(static_cast<FakeLoginServer*>(user)->AnswerRotation(request)); });
}

std::int32_t FakeLoginServer::OnLink(void* user, std::int32_t, const std::uint8_t* body, std::int32_t size,
                                     Native::KestroFakeWriteFn write, void* writeContext)
{
    return AnswerRpc("link", body, size, write, writeContext,
                     [user](std::string_view request)
                     { return static_cast<FakeLoginServer*>(user)->AnswerLink(request); });
}

} // namespace Ruvadi::Plugin::FakeGame

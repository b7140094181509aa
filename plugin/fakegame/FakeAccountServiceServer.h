#pragma once
// The fake account service (Pelvo) behind the platform action 600005, for the account of the session's last
// login: the account's name, contact-import consent and phone numbers (kept in memory), SMS codes (every code is
// kVerificationCode), a short country list and shared login tokens, which it issues into the account store for the
// session's account and the request's device id (so the store's login handler accepts them) unless a scripted
// status answers instead. The envelope's faults are scripted through ProxyServer(). The stand-in calls it on the thread
// that sends the RPC; the accounts are locked.
//
//     FakeAccountServiceServer pelvo(control, login);
//     pelvo.Install();
//     pelvo.ProxyServer().Script({{ProxyFault::Kind::Status, 14}});   // ERROR_UNAVAILABLE once

#include "plugin/fakegame/FakeProxyServer.h"
#include "protocol/platform/AccountRpcClient.msg.h"

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeLoginServer;

class FakeAccountServiceServer
{
public:
    static constexpr std::int32_t kPelvoProxyAction = 600005;
    static constexpr const char* kVerificationCode = "123456";
    // How long a shared login token stands.
    static constexpr std::int64_t kSharedLoginTokenLifetimeMs = 24LL * 60 * 60 * 1000;
    using Proxy = FakeProxyServer<Corvane::Platform::Internal::Protos::PelvoProxyRequestProto,
                                  Corvane::Platform::Internal::Protos::PelvoProxyResponseProto>;

    FakeAccountServiceServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control,
                             FakeLoginServer& login);

    void Install() { m_proxy.Install(); }
    [[nodiscard]] Proxy& ProxyServer() { return m_proxy; }

    // The next CreateSharedLoginToken calls answer these statuses (ERROR_UNKNOWN 2, or any number), issuing nothing.
    void ScriptSharedLoginToken(std::vector<std::int32_t> statuses);
    // The next SMS-code sends, and the next number updates, answer these statuses (any number) and change nothing.
    void ScriptSendSmsVerificationCode(std::vector<std::int32_t> statuses);
    void ScriptUpdatePhoneNumber(std::vector<std::int32_t> statuses);

    // The serialized inner reply of one method; none for a method the service does not know.
    [[nodiscard]] std::optional<std::string> AnswerMethod(std::uint32_t method, std::string_view request);

private:
    struct Contact
    {
        std::string ContactId;
        std::string Masked;
    };
    struct Account
    {
        std::string FullName;
        std::int32_t Consent = 0;
        std::vector<Contact> Contacts;
        std::int32_t NextContact = 0;
    };

    [[nodiscard]] std::string GetMyAccount(const std::string& accountId);
    [[nodiscard]] std::string SetAccountContactSettings(const std::string& accountId, std::string_view request);
    [[nodiscard]] std::string UpdatePhoneNumber(const std::string& accountId, std::string_view request);
    [[nodiscard]] std::string CreateSharedLoginToken(const std::string& accountId, std::string_view request);

    FakeLoginServer& m_login;
    Proxy m_proxy;
    std::mutex m_mutex;
    std::map<std::string, Account> m_accounts;
    std::deque<std::int32_t> m_sharedTokenScript;
    std::deque<std::int32_t> m_sendSmsScript;
    std::deque<std::int32_t> m_updatePhoneNumberScript;
};

} // namespace Ruvadi::Plugin::FakeGame

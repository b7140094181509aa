#pragma once
// The fake CRM service (Quorrin) behind the platform action 680000, for the account of the session's last login:
// the deletion with the address on file (none until SetAddressOnFile; the confirmation goes to it), the deletion
// after a device-lock check or a typed code name, and the data access request. A second deletion request of an
// account answers the duplicate-request status. Each method's next inner statuses can be scripted (any number, also
// one the status names no value for) and the envelope's faults through ProxyServer(). The stand-in calls it on the
// thread that sends the RPC; the state is locked.
//
//     FakeCrmServer crm(control, login);
//     crm.Install();
//     crm.SetAddressOnFile("on.file@example.com");

#include "plugin/fakegame/FakeProxyServer.h"
#include "protocol/platform/CrmRpcClient.msg.h"

#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace Ruvadi::Plugin::FakeGame
{

class FakeLoginServer;

class FakeCrmServer
{
public:
    static constexpr std::int32_t kCrmProxyAction = 680000;
    using Proxy = FakeProxyServer<Corvane::Platform::Internal::Protos::CrmProxyRequestProto,
                                  Corvane::Platform::Internal::Protos::CrmProxyResponseProto>;

    FakeCrmServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control, FakeLoginServer& login);

    void Install() { m_proxy.Install(); }
    [[nodiscard]] Proxy& ProxyServer() { return m_proxy; }

    // The address on file of every account; empty: none.
    void SetAddressOnFile(std::string address);
    // The next replies of the method (a CrmClientActionMethod number) carry these statuses, with an error text.
    void ScriptStatuses(std::uint32_t method, std::vector<std::int32_t> statuses);
    // The accounts with a deletion scheduled.
    [[nodiscard]] std::set<std::string> ScheduledDeletions();

    // The serialized inner reply of one method; none for a method the service does not know.
    [[nodiscard]] std::optional<std::string> AnswerMethod(std::uint32_t method, std::string_view request);

private:
    [[nodiscard]] std::optional<std::int32_t> NextScripted(std::uint32_t method);
    [[nodiscard]] bool HasAppleLogin(const std::string& accountId) const;

    FakeLoginServer& m_login;
    Proxy m_proxy;
    std::mutex m_mutex;
    std::string m_addressOnFile;
    std::map<std::uint32_t, std::deque<std::int32_t>> m_script;
    std::set<std::string> m_scheduled;
};

} // namespace Ruvadi::Plugin::FakeGame

#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"
#include "engine/loopback/LoopbackCertificate.h"
#include "engine/tests/LoopbackListener.h"

#include <gtest/gtest.h>
#include <openssl/obj_mac.h>
#include <openssl/ssl.h>

#include <memory>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Ruvadi::Engine
{
namespace
{

struct ContextDeleter
{
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};

// A TLS listener on the loopback that takes one connection with only the key exchange groups it is given, answers
// its request 200 and keeps the group the handshake agreed on. Test-only.
class GroupServer
{
public:
    GroupServer(const Loopback::LoopbackCertificate& certificate, const char* groups)
    {
        m_context.reset(SSL_CTX_new(TLS_server_method()));
        if (!m_context ||
            SSL_CTX_use_certificate_file(m_context.get(), certificate.CertFile().c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_use_PrivateKey_file(m_context.get(), certificate.KeyFile().c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_set1_groups_list(m_context.get(), groups) != 1)
            return;
        m_socket = Testing::ListenOnLoopback(m_port);
        if (m_socket < 0)
            return;
        m_thread = std::thread([this] { Serve(); });
    }
    ~GroupServer()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_socket >= 0)
            ::close(m_socket);
    }
    GroupServer(const GroupServer&) = delete;
    GroupServer& operator=(const GroupServer&) = delete;

    [[nodiscard]] int Port() const { return m_port; }
    // The agreed group's NID once the connection has been served; empty when no handshake ended.
    [[nodiscard]] std::optional<int> TakeGroup()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_group;
    }

private:
    void Serve()
    {
        const int client = ::accept(m_socket, nullptr, nullptr);
        if (client < 0)
            return;
        SSL* tls = SSL_new(m_context.get());
        if (tls != nullptr && SSL_set_fd(tls, client) == 1 && SSL_accept(tls) == 1)
        {
            m_group = SSL_get_negotiated_group(tls);
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos)
            {
                const int got = SSL_read(tls, buffer, sizeof(buffer));
                if (got <= 0)
                    break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            (void)SSL_write(tls, answer.data(), static_cast<int>(answer.size()));
            (void)SSL_shutdown(tls);
        }
        SSL_free(tls);
        ::close(client);
    }

    std::unique_ptr<SSL_CTX, ContextDeleter> m_context;
    int m_socket = -1;
    int m_port = 0;
    std::optional<int> m_group;
    std::thread m_thread;
};

struct KeyExchangeCase
{
    const char* Name;
    const char* ServerGroups; // the only groups the server takes, in its order of preference
    int Agreed;               // the group's NID
};

class WebRequestKeyExchange : public testing::TestWithParam<KeyExchangeCase>
{
protected:
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    Runtime m_runtime{m_clock, AppInfo{}, DeviceInfo{}};
};

// The client leads with X25519 whatever the machine's TLS defaults prefer (a server that ranks P-384 first still
// takes the share it was sent), and reaches a server of one older group too.
TEST_P(WebRequestKeyExchange, LeadsWithX25519AndStillReachesAServerOfAnotherGroup)
{
    const Loopback::LoopbackCertificate certificate("web_request_groups");
    GroupServer server(certificate, GetParam().ServerGroups);
    ASSERT_NE(server.Port(), 0);
    auto request = WebRequest::Create("GET", "https://127.0.0.1:" + std::to_string(server.Port()) + "/groups");
    request->SetCaCertificateFile(certificate.CertFile());
    std::optional<WebResponse> result;
    request->Send(m_runtime, [&](const WebResponse& response) { result = response; });
    request->Wait();
    m_runtime.Tick();
    ASSERT_TRUE(result && result->Succeeded) << (result ? result->Error : "no completion");
    EXPECT_EQ(result->Body, "ok");
    EXPECT_EQ(server.TakeGroup(), GetParam().Agreed);
}

INSTANTIATE_TEST_SUITE_P(WebRequestTest, WebRequestKeyExchange,
                         testing::Values(KeyExchangeCase{"ServerRankingP384First", "P-384:P-521:P-256:X25519",
                                                         NID_X25519},
                                         KeyExchangeCase{"ServerOfP256Only", "P-256", NID_X9_62_prime256v1},
                                         KeyExchangeCase{"ServerOfP384Only", "P-384", NID_secp384r1}),
                         [](const testing::TestParamInfo<KeyExchangeCase>& info)
                         { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Engine

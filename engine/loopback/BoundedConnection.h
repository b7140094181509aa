#pragma once
// One accepted connection of a LoopbackServer, served on its connection thread: the TLS handshake when the server
// has one, then its requests, each handed to cpp-httplib's request processing over this stream. The stream reads
// the socket itself, so the server's bounds hold before cpp-httplib reads a whole line: a request line or a header
// line past its bound, or a head past its bound, is answered 414 or 431 as soon as the byte past it arrives, and a
// request that is still arriving at its deadline (a slow sender) is answered 408; each then closes the connection,
// with the rest of the request unread. Not shared between threads.
//
//     BoundedConnection::Serve(socket, tlsContext, options, listening, process);

// The Debian build of cpp-httplib has TLS support; its header declares the TLS types only with this define.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Ruvadi::Engine::Loopback
{

struct LoopbackOptions;

class BoundedConnection final : public httplib::Stream
{
public:
    // cpp-httplib's processing of one request over a stream (Server::process_request).
    using ProcessRequest = std::function<bool(httplib::Stream& stream, bool closeConnection, bool& connectionClosed,
                                              const std::function<void(httplib::Request&)>& setupRequest)>;

    // Serves the connection until it ends, then closes the socket: at most the options' kept-alive requests, each
    // once its first bytes arrive within the kept-alive time-out, while the server still listens. tls is null for a
    // plain server.
    static void Serve(socket_t socket, SSL_CTX* tls, const LoopbackOptions& options,
                      const std::atomic<socket_t>& listening, const ProcessRequest& process);

    BoundedConnection(const BoundedConnection&) = delete;
    BoundedConnection& operator=(const BoundedConnection&) = delete;
    ~BoundedConnection() override;

    // httplib::Stream. Reads wait at most the read time-out, and never past the request's deadline.
    [[nodiscard]] bool is_readable() const override;
    [[nodiscard]] bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    using httplib::Stream::write;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    [[nodiscard]] socket_t socket() const override { return m_socket; }

private:
    // Where the next byte of a request falls: its head is metered line by line, its body is not.
    enum class Part
    {
        RequestLine,
        Headers,
        Body,
    };
    // Why the connection answers a request itself (0: it does not).
    enum class Refusal
    {
        None = 0,
        Timeout = 408,
        UriTooLong = 414,
        HeaderTooLarge = 431,
    };

    BoundedConnection(socket_t socket, SSL_CTX* tls, const LoopbackOptions& options);

    [[nodiscard]] bool Accept();
    [[nodiscard]] bool WaitForRequest(const std::atomic<socket_t>& listening);
    void BeginRequest();
    enum class Filled
    {
        Bytes,
        End,    // the sender closed its side
        Failed, // an error, the read time-out or the deadline (then the refusal is set)
    };
    // Reads what the socket holds into the empty buffer, waiting for it as a read may.
    [[nodiscard]] Filled Fill();
    // Meters the head bytes about to be handed over; returns how many may go, setting the refusal at a bound.
    [[nodiscard]] std::size_t Meter(std::size_t available);
    // Waits for the socket (POLLIN or POLLOUT) at most timeout, and never past the deadline when one applies.
    enum class Wait
    {
        Ready,
        TimedOut,
        PastDeadline,
        Failed,
    };
    [[nodiscard]] Wait WaitFor(short events, std::chrono::milliseconds timeout, bool deadline) const;
    [[nodiscard]] ssize_t Send(const char* ptr, std::size_t size);
    void SendRefusal();
    void Close();

    socket_t m_socket;
    const LoopbackOptions& m_options;
    SSL_CTX* m_tlsContext;
    SSL* m_tls = nullptr;
    std::vector<char> m_buffer;
    std::size_t m_offset = 0;
    std::size_t m_filled = 0;
    Part m_part = Part::RequestLine;
    std::size_t m_lineBytes = 0;
    std::size_t m_headBytes = 0;
    char m_previous = '\0';
    std::chrono::steady_clock::time_point m_deadline;
    Refusal m_refusal = Refusal::None;
};

} // namespace Ruvadi::Engine::Loopback

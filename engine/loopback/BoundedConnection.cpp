/*
 * Serves one accepted socket, plain or TLS, as the stream that cpp-httplib reads requests from and
 * writes answers to, while holding bounds on the head's size and on time. Serve drives it:
 * handshake, then for each request a wait for its first bytes, a reset of the counters and the
 * deadline, and the callback that reads and writes through this object. Reads go through one
 * shared buffer, which may already hold the start of the next request. A broken bound is kept in
 * m_refusal, which stops further reads, swallows the library's own answer and makes Serve send a
 * 408, 414 or 431 before the connection ends. The socket is non-blocking, so waiting happens in
 * poll, in WaitFor.
 */
#include "engine/loopback/BoundedConnection.h"

#include "engine/loopback/LoopbackServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Ruvadi::Engine::Loopback
{
namespace
{

// What one read of the socket takes at most: the head arrives a byte at a time (cpp-httplib reads lines so), a body
// in pieces of this size.
constexpr std::size_t kBufferBytes = 16 * 1024;
// After a refusal the rest of the request is read and dropped, up to this much for this long, before the socket
// closes: closing on unread bytes resets the connection, and the reset could destroy the answer before the sender
// reads it.
constexpr std::size_t kMaxDrainBytes = 256 * 1024;
constexpr std::chrono::milliseconds kMaxDrainTime{500};

// Turns an IPv4 or IPv6 socket address into text and a host-order port. For another family ip
// becomes empty and port keeps its value.
void Address(const sockaddr_storage& address, std::string& ip, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
    {
        // Copied out instead of cast, so that the storage is not read through an unrelated type.
        sockaddr_in in{};
        std::memcpy(&in, &address, sizeof in);
        (void)::inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        port = ntohs(in.sin_port);
    }
    else if (address.ss_family == AF_INET6)
    {
        sockaddr_in6 in6{};
        std::memcpy(&in6, &address, sizeof in6);
        (void)::inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        port = ntohs(in6.sin6_port);
    }
    ip = text;
}

} // namespace

// Takes over the socket: the local connection's destructor closes it on every way out, so the
// caller must not close it as well.
void BoundedConnection::Serve(socket_t socket, SSL_CTX* tls, const LoopbackOptions& options,
                              const std::atomic<socket_t>& listening, const ProcessRequest& process)
{
    BoundedConnection connection(socket, tls, options);
    connection.BeginRequest(); // the handshake has the deadline of a request
    if (!connection.Accept())
        return;
    // The request only borrows the session, which Close frees, so the pointer must not outlive the
    // connection.
    const std::function<void(httplib::Request&)> setup = [&connection](httplib::Request& request)
    {
        request.ssl = connection.m_tls;
    };
    // Counts down so that the callback is told, by left == 1, when it handles the last request
    // this connection may carry.
    for (std::size_t left = LoopbackOptions::kKeepAliveMaxRequests; left > 0; --left)
    {
        if (!connection.WaitForRequest(listening))
            return;
        // Comes after the idle wait, so that time spent between requests is not charged to the
        // next request's deadline.
        connection.BeginRequest();
        bool closed = false;
        const bool served = process(connection, left == 1, closed, connection.m_tls != nullptr ? setup : nullptr);
        // Looked at before the callback's result: a refused request was cut in the middle, so its
        // unread rest could not be told from a next request.
        if (connection.m_refusal != Refusal::None)
        {
            connection.SendRefusal();
            return;
        }
        if (!served || closed)
            return;
    }
}

BoundedConnection::BoundedConnection(socket_t socket, SSL_CTX* tls, const LoopbackOptions& options)
    : m_socket(socket), m_options(options), m_tlsContext(tls), m_buffer(kBufferBytes)
{
    // Every wait is a poll with its own time-out, so no call may block on its own.
    const int flags = ::fcntl(m_socket, F_GETFL, 0);
    if (flags >= 0)
        (void)::fcntl(m_socket, F_SETFL, flags | O_NONBLOCK);
}

BoundedConnection::~BoundedConnection()
{
    Close();
}

// Repeats SSL_accept until the handshake ends, polling for whichever direction TLS asks for. A
// session left by a failed handshake is freed by Close.
bool BoundedConnection::Accept()
{
    if (m_tlsContext == nullptr)
        return true;
    m_tls = SSL_new(m_tlsContext);
    if (m_tls == nullptr || SSL_set_fd(m_tls, m_socket) != 1)
        return false;
    for (;;)
    {
        const int accepted = SSL_accept(m_tls);
        if (accepted == 1)
            return true;
        const int error = SSL_get_error(m_tls, accepted);
        // Zero marks an error that waiting cannot mend, and ends the handshake.
        const short events = error == SSL_ERROR_WANT_READ ? POLLIN : error == SSL_ERROR_WANT_WRITE ? POLLOUT : 0;
        if (events == 0 || WaitFor(events, m_options.ReadTimeout, true) != Wait::Ready)
            return false;
    }
}

// Waits for the first bytes of a request, and gives up when the keep-alive time runs out or the
// listening socket becomes invalid.
bool BoundedConnection::WaitForRequest(const std::atomic<socket_t>& listening)
{
    // Bytes already in the buffer or decrypted inside the TLS session do not show in poll. Without
    // this check, a request sent right behind the previous one could sit here until the time-out.
    if (m_offset < m_filled || (m_tls != nullptr && SSL_pending(m_tls) > 0))
        return true;
    // In slices, so that a server that stops does not wait out its connections' time-outs.
    constexpr std::chrono::milliseconds kSlice{100};
    const auto end = std::chrono::steady_clock::now() + m_options.KeepAliveTimeout;
    while (listening != INVALID_SOCKET)
    {
        // Rounded up, so that a remainder of 0.4 ms is still waited for as 1 ms. With 250 ms of
        // keep-alive the waits are about 100, 100 and 50 ms.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        // Leaves the deadline out, since m_deadline still belongs to the previous request or the
        // handshake and may have passed.
        switch (WaitFor(POLLIN, std::min(left, kSlice), false))
        {
        case Wait::Ready:
            return true;
        case Wait::TimedOut:
            continue;
        case Wait::PastDeadline:
        case Wait::Failed:
            return false;
        }
    }
    return false;
}

// Starts the metering of a new head. The buffer's offsets are left alone, because unread bytes
// there belong to this request.
void BoundedConnection::BeginRequest()
{
    m_part = Part::RequestLine;
    m_lineBytes = 0;
    m_headBytes = 0;
    m_previous = '\0';
    m_deadline = std::chrono::steady_clock::now() + m_options.RequestDeadline;
    m_refusal = Refusal::None;
}

// May block for up to the read time-out, or less when the request's deadline comes first.
bool BoundedConnection::is_readable() const
{
    return m_offset < m_filled || (m_tls != nullptr && SSL_pending(m_tls) > 0) ||
           WaitFor(POLLIN, m_options.ReadTimeout, true) == Wait::Ready;
}

bool BoundedConnection::is_writable() const
{
    return WaitFor(POLLOUT, m_options.WriteTimeout, false) == Wait::Ready;
}

// Gives 0 when the peer has ended its side and -1 on a failure or a refusal. A call can return
// fewer bytes than asked for, as it refills at most once and only when the buffer is empty.
ssize_t BoundedConnection::read(char* ptr, size_t size)
{
    if (m_refusal != Refusal::None)
        return -1;
    if (size == 0)
        return 0;
    if (m_offset == m_filled)
    {
        // Emptied before Fill, which writes from the buffer's start, so a failed fill leaves no
        // old bytes to be read again.
        m_offset = 0;
        m_filled = 0;
        switch (Fill())
        {
        case Filled::Bytes:
            break;
        case Filled::End:
            return 0;
        case Filled::Failed:
            return -1;
        }
    }
    std::size_t count = std::min(size, m_filled - m_offset);
    // Meters just the bytes about to be handed over, so each head byte is counted once however
    // small the reads are.
    if (m_part != Part::Body)
        count = Meter(count);
    if (count == 0)
        return -1; // the byte past a bound: cpp-httplib stops reading, and the connection answers
    std::memcpy(ptr, m_buffer.data() + m_offset, count);
    m_offset += count;
    return static_cast<ssize_t>(count);
}

// Reads once from the socket or the TLS session into the empty buffer, waiting as often as needed.
BoundedConnection::Filled BoundedConnection::Fill()
{
    for (;;)
    {
        short events = POLLIN;
        if (m_tls != nullptr)
        {
            const int got = SSL_read(m_tls, m_buffer.data(), static_cast<int>(m_buffer.size()));
            if (got > 0)
            {
                m_filled = static_cast<std::size_t>(got);
                return Filled::Bytes;
            }
            const int error = SSL_get_error(m_tls, got);
            if (error == SSL_ERROR_ZERO_RETURN)
                return Filled::End;
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                return Filled::Failed;
            // A TLS read can need the socket to be writable first, so the poll follows what the
            // session asked for.
            events = error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
        }
        else
        {
            const ssize_t got = ::recv(m_socket, m_buffer.data(), m_buffer.size(), 0);
            if (got > 0)
            {
                m_filled = static_cast<std::size_t>(got);
                return Filled::Bytes;
            }
            if (got == 0)
                return Filled::End;
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return Filled::Failed;
        }
        switch (WaitFor(events, m_options.ReadTimeout, true))
        {
        case Wait::Ready:
            continue;
        case Wait::PastDeadline:
            // Only a passed request deadline earns a 408; a peer silent for the read time-out is
            // dropped without an answer.
            m_refusal = Refusal::Timeout;
            return Filled::Failed;
        case Wait::TimedOut:
        case Wait::Failed:
            return Filled::Failed;
        }
    }
}

// Returns how many of the next bytes may be handed over. With a request line bound of 10, ten
// bytes pass, and the eleventh sets the refusal and is held back; line ends count too.
std::size_t BoundedConnection::Meter(std::size_t available)
{
    for (std::size_t i = 0; i < available; ++i)
    {
        const char byte = m_buffer[m_offset + i];
        ++m_lineBytes;
        ++m_headBytes;
        // Tested ahead of the head's total, so a byte that breaks both bounds is answered 414.
        if (m_part == Part::RequestLine && m_lineBytes > m_options.MaxRequestLineBytes)
        {
            m_refusal = Refusal::UriTooLong;
            return i;
        }
        if ((m_part == Part::Headers && m_lineBytes > m_options.MaxHeaderLineBytes) ||
            m_headBytes > m_options.MaxHeadBytes)
        {
            m_refusal = Refusal::HeaderTooLarge;
            return i;
        }
        if (byte == '\n')
        {
            // cpp-httplib ends the head at the first line that is "\r\n" alone; a bare "\n" is a header line it
            // skips, so it is metered as one.
            const bool headEnds = m_part == Part::Headers && m_lineBytes == 2 && m_previous == '\r';
            // After "GET / HTTP/1.1\r\n" the part is Headers and the line count 0; a following
            // "\r\n" then counts 2 with '\r' before it, and the head ends. m_headBytes is not
            // reset, as it spans all the lines.
            m_part = m_part == Part::RequestLine ? Part::Headers : m_part;
            m_lineBytes = 0;
            if (headEnds)
            {
                m_part = Part::Body;
                return available; // what follows is body, which the payload bound and the deadline hold
            }
        }
        m_previous = byte;
    }
    return available;
}

ssize_t BoundedConnection::write(const char* ptr, size_t size)
{
    // Once the connection answers a request itself, what cpp-httplib answers for the cut request is dropped.
    if (m_refusal != Refusal::None)
        return static_cast<ssize_t>(size);
    return Send(ptr, size);
}

// Sends all the bytes or gives -1. It does not look at m_refusal, which lets SendRefusal use it
// while write drops its input.
ssize_t BoundedConnection::Send(const char* ptr, std::size_t size)
{
    std::size_t sent = 0;
    while (sent < size)
    {
        short events = POLLOUT;
        if (m_tls != nullptr)
        {
            // A write that has to wait is repeated with the same bytes, as TLS asks.
            const int chunk = static_cast<int>(std::min<std::size_t>(size - sent, INT_MAX));
            const int put = SSL_write(m_tls, ptr + sent, chunk);
            if (put > 0)
            {
                sent += static_cast<std::size_t>(put);
                continue;
            }
            const int error = SSL_get_error(m_tls, put);
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                return -1;
            events = error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
        }
        else
        {
            // MSG_NOSIGNAL makes a peer that has gone an error here instead of a SIGPIPE, which
            // would by default end the process.
            const ssize_t put = ::send(m_socket, ptr + sent, size - sent, MSG_NOSIGNAL);
            if (put > 0)
            {
                sent += static_cast<std::size_t>(put);
                continue;
            }
            if (put < 0 && errno == EINTR)
                continue;
            if (put == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                return -1;
        }
        // The request's deadline does not bind an answer; the write time-out starts anew at each
        // wait.
        if (WaitFor(events, m_options.WriteTimeout, false) != Wait::Ready)
            return -1;
    }
    return static_cast<ssize_t>(size);
}

// Polls until the earlier of the time-out and, if asked, the deadline, and tells which one ran
// out. With a time-out of 5 s and 2 s left to the deadline, it gives PastDeadline after 2 s.
BoundedConnection::Wait BoundedConnection::WaitFor(short events, std::chrono::milliseconds timeout, bool deadline) const
{
    auto limit = std::chrono::steady_clock::now() + timeout;
    const bool byDeadline = deadline && m_deadline < limit;
    if (byDeadline)
        limit = m_deadline;
    for (;;)
    {
        // Worked out again each round, so an interrupted poll does not lengthen the wait.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return byDeadline ? Wait::PastDeadline : Wait::TimedOut;
        pollfd wait{m_socket, events, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(std::min<std::int64_t>(left.count(), INT_MAX)));
        // Also true for a hang-up or a socket error, which the caller's next read or write then
        // reports.
        if (ready > 0)
            return Wait::Ready;
        if (ready < 0 && errno != EINTR)
            return Wait::Failed;
    }
}

void BoundedConnection::SendRefusal()
{
    const auto answer = [](int status, const char* reason, const std::string& text)
    {
        return "HTTP/1.1 " + std::to_string(status) + " " + reason +
               "\r\nConnection: close\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(text.size()) +
               "\r\n\r\n" + text;
    };
    std::string response;
    switch (m_refusal)
    {
    case Refusal::Timeout:
        response =
            answer(408, "Request Timeout",
                   "the request did not arrive within " + std::to_string(m_options.RequestDeadline.count()) + " ms");
        break;
    case Refusal::UriTooLong:
        response =
            answer(414, "URI Too Long",
                   "the request line is longer than " + std::to_string(m_options.MaxRequestLineBytes) + " bytes");
        break;
    case Refusal::HeaderTooLarge:
        response = answer(431, "Request Header Fields Too Large",
                          "a header line is longer than " + std::to_string(m_options.MaxHeaderLineBytes) +
                              " bytes, or the head than " + std::to_string(m_options.MaxHeadBytes));
        break;
    case Refusal::None:
        return;
    }
    if (Send(response.data(), response.size()) < 0)
        return;
    // Sends the TLS closing notice without waiting for the peer's. Only the sending side is shut
    // next, as the drain still has to read.
    if (m_tls != nullptr)
        (void)SSL_shutdown(m_tls);
    (void)::shutdown(m_socket, SHUT_WR);
    // The rest of the request, read and dropped (bounded), so that the close does not reset the answer away.
    std::size_t drained = 0;
    const auto end = std::chrono::steady_clock::now() + kMaxDrainTime;
    // Bounds the whole drain; the time-out alone would start again with each piece that arrives.
    m_deadline = end;
    while (drained < kMaxDrainBytes && WaitFor(POLLIN, kMaxDrainTime, true) == Wait::Ready)
    {
        // Read straight from the socket even under TLS, since the bytes are thrown away and need
        // no decrypting.
        const ssize_t got = ::recv(m_socket, m_buffer.data(), m_buffer.size(), 0);
        if (got <= 0 && !(got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)))
            break;
        drained += got > 0 ? static_cast<std::size_t>(got) : 0;
    }
}

// Can be called twice, as both handles are cleared once released.
void BoundedConnection::Close()
{
    if (m_tls != nullptr)
    {
        // A closing notice is only valid after a finished handshake, and after a refusal
        // SendRefusal sees to it.
        if (SSL_is_init_finished(m_tls) && m_refusal == Refusal::None)
            (void)SSL_shutdown(m_tls);
        // SSL_set_fd does not pass on ownership of the socket, so it is closed separately below.
        SSL_free(m_tls);
        m_tls = nullptr;
    }
    if (m_socket != INVALID_SOCKET)
    {
        (void)::shutdown(m_socket, SHUT_RDWR);
        (void)::close(m_socket);
        m_socket = INVALID_SOCKET;
    }
}

// If the peer's address cannot be had, ip and port keep the caller's values.
void BoundedConnection::get_remote_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        Address(address, ip, port);
}

void BoundedConnection::get_local_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        Address(address, ip, port);
}

} // namespace Ruvadi::Engine::Loopback

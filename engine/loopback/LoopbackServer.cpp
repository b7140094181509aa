#include "engine/loopback/LoopbackServer.h"

#include "engine/loopback/BoundedConnection.h"

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <pthread.h>
#include <string_view>
#include <sys/socket.h>
#include <system_error>
#include <type_traits>
#include <utility>

namespace Ruvadi::Engine::Loopback
{

// The bytes that large bodies being read may hold at once. A connection's thread takes its body's share before the
// body is read and gives it back once the request is answered, when its next request comes, or when its connection
// ends, whichever is first (a body whose reading fails never reaches the answer).
class BodyBudget
{
public:
    explicit BodyBudget(std::size_t bytes) : m_bytes(bytes) {}
    BodyBudget(const BodyBudget&) = delete;
    BodyBudget& operator=(const BodyBudget&) = delete;

    // On a connection thread: gives back what the thread held, then takes bytes; false when they do not fit.
    [[nodiscard]] bool Take(std::size_t bytes)
    {
        Release();
        std::lock_guard lock(m_mutex);
        if (bytes > m_bytes - m_held)
            return false;
        m_held += bytes;
        s_share = Share{this, bytes};
        return true;
    }

    // On a connection thread: gives back what it holds, if anything.
    static void Release()
    {
        if (s_share.Budget == nullptr)
            return;
        {
            std::lock_guard lock(s_share.Budget->m_mutex);
            s_share.Budget->m_held -= s_share.Bytes;
        }
        s_share = Share{};
    }

    [[nodiscard]] std::size_t Held() const
    {
        std::lock_guard lock(m_mutex);
        return m_held;
    }

private:
    struct Share
    {
        BodyBudget* Budget = nullptr;
        std::size_t Bytes = 0;
    };
    static thread_local Share s_share;

    const std::size_t m_bytes;
    mutable std::mutex m_mutex;
    std::size_t m_held = 0;
};

thread_local BodyBudget::Share BodyBudget::s_share;

// A TLS write to a peer that has gone raises SIGPIPE (the TLS library writes the socket without MSG_NOSIGNAL), which
// would end the process: a thread that serves connections keeps it blocked, so the write fails with EPIPE instead.
namespace
{
void BlockBrokenPipe()
{
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    (void)pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}
} // namespace

// The server's connection threads: one per open connection, started when a connection finds none idle and kept
// until the server stops, so at most the limit run at once. At the limit, admission waits (the accept loop stops)
// until a connection ends, so a crowd of idle connections holds at most the limit's threads and sockets, and the
// time-outs free those.
class ConnectionPool
{
public:
    explicit ConnectionPool(std::size_t maxConnections) : m_maxConnections(std::max<std::size_t>(maxConnections, 1)) {}
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;
    ~ConnectionPool() { Shutdown(); }

    // On the accept loop's thread: waits for a free place unless the server is stopping.
    void Enqueue(std::function<void()> connection)
    {
        std::unique_lock lock(m_mutex);
        m_placeFree.wait(lock, [this] { return m_open < m_maxConnections || m_stopping; });
        ++m_open;
        m_connections.push_back(std::move(connection));
        if (m_threads.size() < m_open)
        {
            try
            {
                m_threads.emplace_back([this] { Work(); });
            }
            catch (const std::system_error&)
            {
                // No thread to spare: a running one takes the connection when it is free.
                if (m_threads.empty())
                    return RunHere(lock);
            }
        }
        lock.unlock();
        m_connectionReady.notify_one();
    }

    // The server is stopping: admission no longer waits.
    void Stopping()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_placeFree.notify_all();
    }

    // Serves what was admitted, then joins the threads.
    void Shutdown()
    {
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_shutdown = true;
            threads.swap(m_threads);
        }
        m_placeFree.notify_all();
        m_connectionReady.notify_all();
        for (auto& thread : threads)
            thread.join();
    }

    [[nodiscard]] std::size_t Open() const
    {
        std::lock_guard lock(m_mutex);
        return m_open;
    }

private:
    void Work()
    {
        std::unique_lock lock(m_mutex);
        for (;;)
        {
            m_connectionReady.wait(lock, [this] { return !m_connections.empty() || m_shutdown; });
            if (m_connections.empty())
                return;
            RunHere(lock);
            lock.lock();
        }
    }

    // Takes the oldest admitted connection and serves it; returns unlocked.
    void RunHere(std::unique_lock<std::mutex>& lock)
    {
        auto connection = std::move(m_connections.front());
        m_connections.pop_front();
        lock.unlock();
        BlockBrokenPipe();
        connection(); // cpp-httplib serves the connection and closes it; it catches what a handler throws
        BodyBudget::Release();
        lock.lock();
        --m_open;
        lock.unlock();
        m_placeFree.notify_one();
    }

    const std::size_t m_maxConnections;
    mutable std::mutex m_mutex;
    std::condition_variable m_placeFree;
    std::condition_variable m_connectionReady;
    std::deque<std::function<void()>> m_connections;
    std::vector<std::thread> m_threads;
    std::size_t m_open = 0;
    bool m_stopping = false;
    bool m_shutdown = false;
};

namespace
{

// The accept loop's task queue, which cpp-httplib makes for each loop and deletes when it ends: it hands every
// connection to the server's pool.
class PoolQueue final : public httplib::TaskQueue
{
public:
    explicit PoolQueue(std::shared_ptr<ConnectionPool> pool) : m_pool(std::move(pool)) {}
    void enqueue(std::function<void()> fn) override { m_pool->Enqueue(std::move(fn)); }
    void shutdown() override { m_pool->Shutdown(); }

private:
    std::shared_ptr<ConnectionPool> m_pool;
};

// A cpp-httplib server (plain or TLS) whose listening socket can be reached, to widen its backlog.
class IListeningSocket
{
public:
    virtual ~IListeningSocket() = default;
    [[nodiscard]] virtual socket_t ListeningSocket() const = 0;
};

// Each accepted connection is served by a BoundedConnection over cpp-httplib's request processing, in place of the
// library's own reading of the socket, which takes a line whole however long it grows.
template <typename Base> class ListeningServer final : public Base, public IListeningSocket
{
public:
    template <typename... Args>
    explicit ListeningServer(const LoopbackOptions& options, Args&&... args)
        : Base(std::forward<Args>(args)...), m_options(options)
    {
    }
    [[nodiscard]] socket_t ListeningSocket() const override { return this->svr_sock_; }

private:
    bool process_and_close_socket(socket_t socket) override
    {
        SSL_CTX* tls = nullptr;
        if constexpr (std::is_same_v<Base, httplib::SSLServer>)
            tls = this->ssl_context();
        BoundedConnection::Serve(
            socket, tls, m_options, this->svr_sock_,
            [this](httplib::Stream& stream, bool closeConnection, bool& connectionClosed,
                   const std::function<void(httplib::Request&)>& setupRequest)
            { return this->process_request(stream, closeConnection, connectionClosed, setupRequest); });
        return true;
    }

    const LoopbackOptions m_options;
};

// Methods that cpp-httplib routes to a handler once it has read the body.
bool IsRoutedMethod(std::string_view method)
{
    for (const std::string_view routed : {"GET", "HEAD", "POST", "PUT", "PATCH", "DELETE", "OPTIONS"})
        if (method == routed)
            return true;
    return false;
}

} // namespace

LoopbackServer::LoopbackServer(Respond respond, Options options)
    : LoopbackServer(std::make_unique<ListeningServer<httplib::Server>>(options), std::move(respond), options)
{
}

LoopbackServer::LoopbackServer(const std::string& certFile, const std::string& keyFile, Respond respond,
                               Options options)
    : LoopbackServer(std::make_unique<ListeningServer<httplib::SSLServer>>(options, certFile.c_str(), keyFile.c_str()),
                     std::move(respond), options)
{
}

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> server, Respond respond, Options options)
    : m_respond(std::move(respond)), m_options(options), m_server(std::move(server)),
      m_bodies(std::make_shared<BodyBudget>(options.MaxBufferedBodyBytes)),
      m_pool(std::make_shared<ConnectionPool>(options.MaxConnections))
{
    auto handler = [this](const httplib::Request& request, httplib::Response& response)
    {
        Record(request);
        if (m_respond)
            m_respond(request, response);
        else
            response.set_content("ok", "text/plain");
        BodyBudget::Release(); // the body has been used
    };
    m_server->Get(".*", handler);
    m_server->Post(".*", handler);
    m_server->Put(".*", handler);
    m_server->Patch(".*", handler);
    m_server->Delete(".*", handler);
    m_server->Options(".*", handler);
    m_server->set_pre_routing_handler(
        [handler, bodies = m_bodies, options](const httplib::Request& request, httplib::Response& response)
        {
            BodyBudget::Release(); // a request before this one on the connection is done with
            const auto refuse = [&](int status, const char* text)
            {
                response.status = status;
                response.set_header("Connection", "close"); // the body, if any, is left unread
                response.set_content(text, "text/plain");
                return httplib::Server::HandlerResponse::Handled;
            };
            // cpp-httplib bounds a body with a length, not a chunked one, which it would read whole: the callers
            // of these servers always send the length.
            if (request.has_header("Transfer-Encoding"))
                return refuse(411, "a request body needs its Content-Length");
            // A length above the bound is refused by cpp-httplib (413), which reads the body only to drop it.
            const std::uint64_t length = request.get_header_value<std::uint64_t>("Content-Length");
            if (length > Options::kSmallBodyBytes && length <= options.MaxRequestBytes &&
                !bodies->Take(static_cast<std::size_t>(length)))
            {
                response.set_header("Retry-After", "1");
                return refuse(503, "too many large request bodies at once");
            }
            if (IsRoutedMethod(request.method))
                return httplib::Server::HandlerResponse::Unhandled;
            // Another method (TRACE, CONNECT) has no route of its own in cpp-httplib, which would answer 400: it
            // goes to respond too, before any body is read, and the connection then closes.
            handler(request, response);
            response.set_header("Connection", "close");
            return httplib::Server::HandlerResponse::Handled;
        });
    // Bodies from clients are read whole: a bound keeps a runaway one from growing without end. The time-outs and
    // the kept-alive requests are the connections' own (BoundedConnection).
    m_server->set_payload_max_length(options.MaxRequestBytes);
    // cpp-httplib owns the queue it is given and deletes it when the accept loop ends.
    m_server->new_task_queue = [pool = m_pool]() -> httplib::TaskQueue*
    {
        return new PoolQueue(pool);
    };
    if (!m_server->is_valid())
        return; // a TLS server whose certificate did not load: no thread, IsValid() is false
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        return;
    // cpp-httplib listens with a backlog of 5: a burst of connections beyond it has its handshakes dropped and
    // retried a second or more later, a real caller's among them. Listening again widens the backlog.
    if (const auto* listening = dynamic_cast<const IListeningSocket*>(m_server.get()))
        ::listen(listening->ListeningSocket(), SOMAXCONN);
    // The socket already listens after the bind: connections made before the loop runs wait in its backlog.
    m_thread = std::thread(
        [this]
        {
            m_server->listen_after_bind();
            m_listenEnded = true;
        });
    // stop() only ends a loop that has started; wait for it so a short-lived server can always be stopped (a loop
    // that could not start ends at once, and is not waited for).
    while (!m_server->is_running() && !m_listenEnded)
        std::this_thread::yield();
}

LoopbackServer::~LoopbackServer()
{
    if (m_thread.joinable())
    {
        m_pool->Stopping();
        m_server->stop();
        m_thread.join();
    }
    m_pool->Shutdown();
}

void LoopbackServer::Record(const httplib::Request& request)
{
    if (m_options.RecordedRequests == 0)
        return;
    std::lock_guard lock(m_mutex);
    m_requests.push_back({request.method, request.path, request.body.size()});
    while (m_requests.size() > m_options.RecordedRequests)
        m_requests.pop_front();
}

std::vector<RecordedRequest> LoopbackServer::Requests() const
{
    std::lock_guard lock(m_mutex);
    return {m_requests.begin(), m_requests.end()};
}

std::size_t LoopbackServer::OpenConnections() const
{
    return m_pool->Open();
}

std::size_t LoopbackServer::BufferedBodyBytes() const
{
    return m_bodies->Held();
}

} // namespace Ruvadi::Engine::Loopback

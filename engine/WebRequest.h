#pragma once
// An HTTP request as the engine offers it: method, URL, request headers and a raw upload body, sent on a worker
// thread by libcurl; the completion runs on the main thread (through the Runtime's post queue) in every outcome.
// Only http and https URLs are fetched; redirects are not followed. Abort, or destroying the request, ends the
// transfer within one progress poll of libcurl and drops the completion. A body beyond the cap ends the transfer
// with an error. Main thread only, except where noted.
//
//     auto request = WebRequest::Create("POST", url);
//     request->SetRequestHeader("API-SIGNATURE", signature);
//     request->SetUploadBody(body);
//     request->Send(runtime, [](const WebResponse& response) { ... });
//
//     auto form = WebRequest::PostForm(url, {{"grant_type", "authorization_code"}, {"code", code}});
//     auto query = WebRequest::Get(url, {{"client_id", id}, {"redirect_uri", redirect}});

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{

class Runtime;

struct WebResponse
{
    bool Succeeded = false; // a response arrived (any status)
    long StatusCode = 0;    // 0 when no response arrived
    std::string Body;
    std::string Error; // the transfer's error text when nothing arrived

    // Set when the request broke a rule of ours (a scheme we do not fetch, a body over its cap): sending it again
    // cannot help.
    bool Refused = false;
    // Whether the failure is worth another attempt: errors of the connection and time-outs, and 5xx answers;
    // never a 4xx answer, a refusal or a success.
    [[nodiscard]] bool IsRetryable() const { return Succeeded ? StatusCode >= 500 : !Refused; }
};

class CertificateHandler;

class WebRequest
{
public:
    // Counts work that is about to make transfers (handed to a worker, waiting for its turn) among the runtime's
    // transfers in flight, from its making until it goes, so a frame that waits for web requests waits for that
    // work from the moment it was handed over, not only once its transfer began. Null counts nothing. Any thread.
    class InFlightMark
    {
    public:
        explicit InFlightMark(Runtime* runtime);
        ~InFlightMark();
        InFlightMark(const InFlightMark&) = delete;
        InFlightMark& operator=(const InFlightMark&) = delete;

    private:
        Runtime* m_runtime;
    };

    using Completion = std::function<void(const WebResponse&)>;
    // Named text fields of a form or a query, in order; a key may repeat.
    using Fields = std::vector<std::pair<std::string, std::string>>;

    [[nodiscard]] static std::unique_ptr<WebRequest> Create(std::string method, std::string url);
    // A POST of the fields as an application/x-www-form-urlencoded body, every key and value percent-encoded.
    [[nodiscard]] static std::unique_ptr<WebRequest> PostForm(std::string url, const Fields& fields);
    // A GET with the fields as the URL's query, every key and value percent-encoded; joined to a query the URL has
    // already with "&", and placed before a fragment.
    [[nodiscard]] static std::unique_ptr<WebRequest> Get(std::string url, const Fields& query);
    // A host name that every request reaches at a fixed address instead of asking the system's resolver, on any
    // port (the URL's); TLS still checks the certificate against the host name. Set by the app for its in-process
    // fakes, which answer at a name of their own on 127.0.0.1.
    struct HostAddress
    {
        std::string Host;    // letters, digits, '-' and '.'
        std::string Address; // an IPv4 address or a host name, without a port
    };
    // Replaces the process-wide resolve list; an empty list resolves every name as the system does. False (and the
    // list unchanged) when an entry holds an empty field or a character outside its form. Any thread: a transfer
    // takes the list as it is when the transfer starts.
    static bool SetResolveList(std::vector<HostAddress> list);
    [[nodiscard]] static std::vector<HostAddress> ResolveList();
    // Percent-encodes every byte but the unreserved ones (letters, digits, "-", ".", "_", "~"), upper-case hex.
    [[nodiscard]] static std::string EscapeUrl(std::string_view text);
    // "k1=v1&k2=v2", both sides of each field escaped.
    [[nodiscard]] static std::string EncodeFields(const Fields& fields);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    // A header with an empty value is not sent (libcurl's rule); SetEmptyRequestHeader sends one present and empty,
    // as an upload signed for an empty content type needs.
    void SetRequestHeader(std::string name, std::string value);
    void SetEmptyRequestHeader(std::string name);
    // The raw body, sent as application/octet-stream unless a Content-Type header is set.
    void SetUploadBody(std::string body);
    void SetTimeoutSeconds(long seconds) { m_timeoutSeconds = seconds; }
    // Millisecond limits, for callers that must not hold a worker for seconds: the connection (TCP and TLS
    // handshake) and the whole transfer. A positive value takes the place of the seconds limit; 0 keeps it.
    void SetConnectTimeoutMs(long ms) { m_connectTimeoutMs = ms; }
    void SetTotalTimeoutMs(long ms) { m_totalTimeoutMs = ms; }
    // The most body bytes taken in; a larger body fails the transfer with an error naming the cap.
    void SetMaxResponseBytes(std::size_t bytes) { m_maxResponseBytes = bytes; }
    // Trust only the certificates in this PEM file for https (certificate pinning); the system's roots when empty.
    void SetCaCertificateFile(std::string path) { m_caFile = std::move(path); }

    [[nodiscard]] const std::string& Method() const { return m_method; }
    [[nodiscard]] const std::string& Url() const { return m_url; }
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Headers() const { return m_headers; }

    // Starts the transfer once; the completion is posted to the runtime's main thread. The runtime must outlive the
    // request.
    void Send(Runtime& runtime, Completion onComplete);
    // Runs the transfer on the calling thread (a worker of the caller's own) and returns its response there: no
    // main-thread completion. While it runs it counts among the runtime's transfers in flight when one is given,
    // so a frame that waits for web requests waits for it too. Its time-outs end it, and so does a stop requested
    // on cancel (from any thread, within one progress poll; the response then says "the transfer was aborted");
    // Abort does not reach a transfer on another thread's stack. Once per request, like Send.
    [[nodiscard]] WebResponse Perform(Runtime* countedOn = nullptr, std::stop_token cancel = {});
    // Blocks until the transfer has ended and its completion is posted (it still runs on the next frame).
    void Wait();
    [[nodiscard]] bool IsSent() const { return m_sent; }
    // Ends a transfer in flight; its completion never runs. Nothing happens before Send or after the completion.
    void Abort();
    // The response once the completion has run (any outcome), else null.
    [[nodiscard]] const WebResponse* Response() const;

    // For content fetches. Redirects followed at most (0 follows none, as every request did before; each goes to
    // https only).
    void SetRedirectLimit(int limit) { m_redirectLimit = limit; }
    // Whom to trust for https instead of the CA file; shared, never owned by the request (null: the request's own).
    void SetCertificateHandler(std::shared_ptr<const CertificateHandler> handler)
    {
        m_certificateHandler = std::move(handler);
    }
    [[nodiscard]] const CertificateHandler* GetCertificateHandler() const { return m_certificateHandler.get(); }
    // Body bytes received so far (0 before Send); read on the main thread while the worker writes.
    [[nodiscard]] std::uint64_t BytesReceived() const;
    // For a caller that must have the answer at once: blocks, a millisecond at a time, until the transfer has ended
    // or the bound has passed. On the end the response is given now (Response() holds it too) and the posted
    // completion does not run; none when the bound passed first (the transfer goes on).
    [[nodiscard]] std::optional<WebResponse> WaitForResponse(std::chrono::milliseconds bound);

private:
    struct Shared;
    WebRequest(std::string method, std::string url);

    std::string m_method;
    std::string m_url;
    std::vector<std::pair<std::string, std::string>> m_headers;
    std::vector<std::string> m_emptyHeaders;
    std::string m_body;
    long m_timeoutSeconds = 30;
    long m_connectTimeoutMs = 0;
    long m_totalTimeoutMs = 0;
    std::size_t m_maxResponseBytes = 16 * 1024 * 1024;
    std::string m_caFile;
    int m_redirectLimit = 0;
    std::shared_ptr<const CertificateHandler> m_certificateHandler;
    bool m_sent = false;
    std::shared_ptr<Shared> m_shared; // what the worker and the posted completion share with the request
    std::thread m_worker;
};

} // namespace Ruvadi::Engine

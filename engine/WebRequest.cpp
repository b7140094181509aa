#include "engine/WebRequest.h"

#include "engine/CertificateHandler.h"
#include "engine/Runtime.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{

namespace
{
std::once_flag s_curlInit; // libcurl's process-wide set-up, run before the first transfer

// The key exchange groups a TLS transfer offers, in order; the hello carries a key share for the first. The client
// names its own, as a browser does, rather than taking the TLS library's defaults from the machine's configuration:
// one that leads with P-384 spends a generic-curve key generation and derivation on each connection, some six
// sevenths of the handshake's work, where X25519's cost next to nothing. A server that takes no X25519 gets P-256 or
// P-384 after one more round trip.
constexpr const char* kKeyExchangeGroups = "X25519:P-256:P-384";

// The body as it arrives, up to its cap; a body beyond the cap ends the transfer with a write error.
struct BodySink
{
    std::string* Body = nullptr;
    std::size_t MaxBytes = 0;
    bool Exceeded = false;
    std::atomic<std::uint64_t>* Received = nullptr; // the bytes so far, for the main thread's progress reads
};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t bytes = size * count;
    if (bytes > sink->MaxBytes - std::min(sink->MaxBytes, sink->Body->size()))
    {
        sink->Exceeded = true;
        return 0;
    }
    sink->Body->append(data, bytes);
    if (sink->Received != nullptr)
        sink->Received->store(sink->Body->size());
    return bytes;
}

// Polled by libcurl about once a second and whenever data moves; a non-zero answer ends the transfer.
int AbortWhenCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

std::mutex s_resolveMutex;
std::vector<WebRequest::HostAddress> s_resolveList; // guarded by s_resolveMutex

bool IsNameOrAddress(std::string_view text)
{
    return !text.empty() && std::ranges::all_of(text,
                                                [](char c) {
                                                    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                                           (c >= '0' && c <= '9') || c == '-' || c == '.';
                                                });
}

// libcurl's "HOST::ADDRESS:" rows of the resolve list: the host on any port connects to the address on the same port.
curl_slist* ConnectToRows()
{
    std::lock_guard lock(s_resolveMutex);
    curl_slist* rows = nullptr;
    for (const auto& entry : s_resolveList)
    {
        std::string row = entry.Host;
        row.append("::").append(entry.Address).append(":");
        rows = curl_slist_append(rows, row.c_str());
    }
    return rows;
}

bool IsFetchable(std::string_view url)
{
    return url.starts_with("http://") || url.starts_with("https://");
}

// The limits of one transfer: the seconds limit, unless a millisecond one is given.
struct Limits
{
    long TimeoutSeconds = 30;
    long ConnectTimeoutMs = 0;
    long TotalTimeoutMs = 0;
    std::size_t MaxResponseBytes = 0;
};

// What content fetches add to a transfer: redirects, and the received bytes for progress; and the headers sent
// present with an empty value.
struct TransferExtras
{
    long RedirectLimit = 0;
    std::atomic<std::uint64_t>* Received = nullptr;
    const std::vector<std::string>* EmptyHeaders = nullptr;
};

WebResponse Transfer(const std::string& method, const std::string& url,
                     const std::vector<std::pair<std::string, std::string>>& headers, const std::string& body,
                     const Limits& limits, const std::string& caFile, const std::atomic<bool>& cancelled,
                     const TransferExtras& extras)
{
    const long timeoutSeconds = limits.TimeoutSeconds;
    const std::size_t maxResponseBytes = limits.MaxResponseBytes;
    WebResponse response;
    if (!IsFetchable(url))
    {
        response.Error = "unsupported URL scheme";
        response.Refused = true;
        return response;
    }
    std::call_once(s_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (curl == nullptr)
    {
        response.Error = "cannot create a transfer";
        return response;
    }
    curl_slist* list = nullptr;
    bool hasContentType = false;
    for (const auto& [name, value] : headers)
    {
        if (curl_strnequal(name.c_str(), "Content-Type", 13) && name.size() == 12)
            hasContentType = true;
        list = curl_slist_append(list, (name + ": " + value).c_str());
    }
    if (extras.EmptyHeaders != nullptr)
    {
        for (const auto& name : *extras.EmptyHeaders)
        {
            if (curl_strnequal(name.c_str(), "Content-Type", 13) && name.size() == 12)
                hasContentType = true;
            // libcurl drops a header written "Name:"; "Name;" is its form of a header present and empty.
            list = curl_slist_append(list, (name + ";").c_str());
        }
    }
    if (!hasContentType && !body.empty())
        list = curl_slist_append(list, "Content-Type: application/octet-stream");
    list = curl_slist_append(list, "Expect:"); // no 100-continue round trip for larger bodies

    curl_slist* connectTo = ConnectToRows();
    if (connectTo != nullptr)
        curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connectTo);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_EC_CURVES, kKeyExchangeGroups);
    if (!caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    if (limits.TotalTimeoutMs > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.TotalTimeoutMs);
    else
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    if (limits.ConnectTimeoutMs > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.ConnectTimeoutMs);
    else
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds < 10 ? timeoutSeconds : 10L);
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    if (!body.empty() || method == "POST" || method == "PUT")
    {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
    BodySink sink{&response.Body, maxResponseBytes, false};
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    sink.Received = extras.Received;
    if (extras.RedirectLimit > 0)
    {
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, extras.RedirectLimit);
    }
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &AbortWhenCancelled);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancelled));

    const CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OK)
    {
        response.Succeeded = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.StatusCode);
    }
    else if (sink.Exceeded)
    {
        response.Body.clear();
        response.Error = "the response body is larger than " + std::to_string(maxResponseBytes) + " bytes";
        response.Refused = true;
    }
    else if (result == CURLE_ABORTED_BY_CALLBACK)
        response.Error = "the transfer was aborted";
    else if (result == CURLE_OPERATION_TIMEDOUT)
        response.Error = std::string("timed out: ") + curl_easy_strerror(result);
    else
        response.Error = curl_easy_strerror(result);
    curl_easy_cleanup(curl);
    curl_slist_free_all(list);
    curl_slist_free_all(connectTo);
    return response;
}
} // namespace

struct WebRequest::Shared
{
    std::atomic<bool> Cancelled = false;
    std::atomic<std::uint64_t> Received = 0;
    // The response once the transfer has ended, for a caller that waits for it (WaitForResponse).
    std::mutex EndedMutex;
    std::optional<WebResponse> Ended;
    Completion OnComplete;
    // Main thread only: set when the completion runs.
    std::optional<WebResponse> Response;
};

bool WebRequest::SetResolveList(std::vector<HostAddress> list)
{
    if (!std::ranges::all_of(list, [](const HostAddress& entry)
                             { return IsNameOrAddress(entry.Host) && IsNameOrAddress(entry.Address); }))
        return false;
    std::lock_guard lock(s_resolveMutex);
    s_resolveList = std::move(list);
    return true;
}

std::vector<WebRequest::HostAddress> WebRequest::ResolveList()
{
    std::lock_guard lock(s_resolveMutex);
    return s_resolveList;
}

std::unique_ptr<WebRequest> WebRequest::Create(std::string method, std::string url)
{
    return std::unique_ptr<WebRequest>(new WebRequest(std::move(method), std::move(url)));
}

std::unique_ptr<WebRequest> WebRequest::PostForm(std::string url, const Fields& fields)
{
    auto request = Create("POST", std::move(url));
    request->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    request->SetUploadBody(EncodeFields(fields));
    return request;
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url, const Fields& query)
{
    if (!query.empty())
    {
        const auto fragment = url.find('#');
        const auto beforeFragment = fragment == std::string::npos ? url.size() : fragment;
        const auto mark = url.find('?');
        const bool hasQuery = mark != std::string::npos && mark < beforeFragment;
        const bool emptyQuery = hasQuery && mark + 1 == beforeFragment;
        // Built piece by piece: g++ 12 at -O3 reads an insert of a temporary here as an overlapping copy.
        std::string joined = url.substr(0, beforeFragment);
        joined += hasQuery ? (emptyQuery ? "" : "&") : "?";
        joined += EncodeFields(query);
        joined += url.substr(beforeFragment);
        url = std::move(joined);
    }
    return Create("GET", std::move(url));
}

std::string WebRequest::EscapeUrl(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved)
        {
            escaped += c;
            continue;
        }
        escaped += '%';
        escaped += kHex[byte >> 4];
        escaped += kHex[byte & 0x0f];
    }
    return escaped;
}

std::string WebRequest::EncodeFields(const Fields& fields)
{
    std::string encoded;
    for (const auto& [key, value] : fields)
    {
        if (!encoded.empty())
            encoded += '&';
        encoded += EscapeUrl(key);
        encoded += '=';
        encoded += EscapeUrl(value);
    }
    return encoded;
}

WebRequest::WebRequest(std::string method, std::string url) : m_method(std::move(method)), m_url(std::move(url)) {}

WebRequest::~WebRequest()
{
    if (m_shared)
        m_shared->Cancelled = true;
    Wait();
}

void WebRequest::SetEmptyRequestHeader(std::string name)
{
    m_emptyHeaders.push_back(std::move(name));
}

void WebRequest::SetRequestHeader(std::string name, std::string value)
{
    m_headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetUploadBody(std::string body)
{
    m_body = std::move(body);
}

void WebRequest::Send(Runtime& runtime, Completion onComplete)
{
    if (m_sent)
        return;
    m_sent = true;
    m_shared = std::make_shared<Shared>();
    m_shared->OnComplete = std::move(onComplete);
    runtime.BeginWebRequest();
    // The worker works on copies, so the request may change or go while the transfer runs.
    m_worker = std::thread(
        [shared = m_shared, &runtime, method = m_method, url = m_url, headers = m_headers,
         emptyHeaders = m_emptyHeaders, body = m_body,
         limits = Limits{m_timeoutSeconds, m_connectTimeoutMs, m_totalTimeoutMs, m_maxResponseBytes},
         caFile = m_certificateHandler ? m_certificateHandler->CaFile() : m_caFile, redirects = m_redirectLimit]
        {
            const TransferExtras extras{redirects, &shared->Received, &emptyHeaders};
            WebResponse response = Transfer(method, url, headers, body, limits, caFile, shared->Cancelled, extras);
            {
                std::lock_guard lock(shared->EndedMutex);
                shared->Ended = response;
            }
            runtime.Post(
                [shared, response = std::move(response)]
                {
                    if (shared->Cancelled || !shared->OnComplete)
                        return;
                    shared->Response = response;
                    // Taken out first: the completion may destroy the request that owns this state.
                    auto complete = std::move(shared->OnComplete);
                    complete(response);
                });
            // After the post: a frame that waited for this transfer finds its completion queued.
            runtime.EndWebRequest();
        });
}

WebRequest::InFlightMark::InFlightMark(Runtime* runtime) : m_runtime(runtime)
{
    if (m_runtime != nullptr)
        m_runtime->BeginWebRequest();
}

WebRequest::InFlightMark::~InFlightMark()
{
    if (m_runtime != nullptr)
        m_runtime->EndWebRequest();
}

WebResponse WebRequest::Perform(Runtime* countedOn, std::stop_token cancel)
{
    if (m_sent)
    {
        WebResponse refused;
        refused.Error = "the request was sent already";
        return refused;
    }
    m_sent = true;
    m_shared = std::make_shared<Shared>();
    // Registered on this thread after the state exists, so the stop may come from any thread.
    const std::stop_callback onStop(std::move(cancel), [shared = m_shared] { shared->Cancelled = true; });
    if (countedOn != nullptr)
        countedOn->BeginWebRequest();
    const TransferExtras extras{m_redirectLimit, &m_shared->Received, &m_emptyHeaders};
    WebResponse response =
        Transfer(m_method, m_url, m_headers, m_body,
                 Limits{m_timeoutSeconds, m_connectTimeoutMs, m_totalTimeoutMs, m_maxResponseBytes},
                 m_certificateHandler ? m_certificateHandler->CaFile() : m_caFile, m_shared->Cancelled, extras);
    if (countedOn != nullptr)
        countedOn->EndWebRequest();
    return response;
}

void WebRequest::Abort()
{
    if (m_shared)
        m_shared->Cancelled = true;
}

std::optional<WebResponse> WebRequest::WaitForResponse(std::chrono::milliseconds bound)
{
    if (!m_shared)
        return std::nullopt;
    if (m_shared->Response)
        return m_shared->Response;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (true)
    {
        {
            std::lock_guard lock(m_shared->EndedMutex);
            if (m_shared->Ended)
            {
                // The posted completion sees the flag and does nothing.
                m_shared->Cancelled = true;
                m_shared->Response = m_shared->Ended;
                return m_shared->Ended;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::uint64_t WebRequest::BytesReceived() const
{
    return m_shared ? m_shared->Received.load() : 0;
}

const WebResponse* WebRequest::Response() const
{
    return m_shared && m_shared->Response ? &*m_shared->Response : nullptr;
}

void WebRequest::Wait()
{
    if (m_worker.joinable() && m_worker.get_id() != std::this_thread::get_id())
        m_worker.join();
}

} // namespace Ruvadi::Engine

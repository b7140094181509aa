#include "plugin/spatik/GcsTransport.h"

#include <curl/curl.h>

#include <mutex>

namespace Spatik::Chaffwind::Fake
{
namespace
{

std::once_flag s_curlInit;
// The store's answers are short texts; anything beyond is cut.
constexpr std::size_t kMaxAnswerBytes = 4096;

std::size_t KeepAnswer(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* answer = static_cast<std::string*>(user);
    const std::size_t bytes = size * count;
    if (answer->size() < kMaxAnswerBytes)
        answer->append(data, std::min(bytes, kMaxAnswerBytes - answer->size()));
    return bytes;
}

// An object name as one path of the URL: every byte outside the unreserved set and '/' is percent-encoded.
std::string EncodePath(std::string_view object)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : object)
    {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~' || c == '/')
            encoded.push_back(c);
        else
        {
            encoded.push_back('%');
            encoded.push_back(kHex[byte >> 4]);
            encoded.push_back(kHex[byte & 0x0F]);
        }
    }
    return encoded;
}

std::string EscapeXml(std::string_view text)
{
    std::string escaped;
    for (const char c : text)
    {
        switch (c)
        {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        default:
            escaped.push_back(c);
        }
    }
    return escaped;
}

} // namespace

std::string GcsTransport::UrlOf(std::string_view bucket, std::string_view object) const
{
    std::string url = m_endpoint.Address;
    url += '/';
    url += EncodePath(bucket);
    url += '/';
    url += EncodePath(object);
    return url;
}

std::string GcsTransport::ComposeBody(const std::vector<std::string>& components)
{
    std::string body = "<ComposeRequest>";
    for (const auto& component : components)
    {
        body += "<Component><Name>";
        body += EscapeXml(component);
        body += "</Name></Component>";
    }
    body += "</ComposeRequest>";
    return body;
}

StorageResult GcsTransport::Write(std::string_view bucket, std::string_view object, const SignedHeaders& auth,
                                  std::span<const std::uint8_t> bytes) const
{
    return Transfer("PUT", UrlOf(bucket, object), auth,
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

StorageResult GcsTransport::Compose(std::string_view bucket, std::string_view target,
                                    const std::vector<std::string>& components, const SignedHeaders& auth) const
{
    return Transfer("PUT", UrlOf(bucket, target) + "?compose", auth, ComposeBody(components));
}

StorageResult GcsTransport::Delete(std::string_view bucket, std::string_view object, const SignedHeaders& auth) const
{
    return Transfer("DELETE", UrlOf(bucket, object), auth, {});
}

StorageResult GcsTransport::Transfer(const char* method, const std::string& url, const SignedHeaders& auth,
                                     std::string_view body) const
{
    StorageResult result;
    if (m_endpoint.Address.empty())
    {
        result.Message = "no storage address is set";
        return result;
    }
    if (m_endpoint.Address == kMemoryStorage)
    {
        // Benchmarks of the bindings: every transfer is accepted at once, nothing is kept.
        result.HttpStatus = 200;
        return result;
    }
    std::call_once(s_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (curl == nullptr)
    {
        result.Message = "cannot create a transfer";
        return result;
    }
    const std::string authorization = "Authorization: " + auth.Authorization;
    const std::string date = "Date: " + auth.Date;
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, authorization.c_str());
    headers = curl_slist_append(headers, date.c_str());
    // The signed request covers an empty content type; libcurl's "Name;" form sends the header present and empty.
    headers = curl_slist_append(headers, "Content-Type;");
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!m_endpoint.CaFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, m_endpoint.CaFile.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_endpoint.TimeoutMs);
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
    if (std::string_view(method) == "PUT")
    {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &KeepAnswer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.Message);
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.HttpStatus);
    else
    {
        result.HttpStatus = 0;
        result.Message = std::string("transfer failed: ") + curl_easy_strerror(code);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

} // namespace Spatik::Chaffwind::Fake

#include "login/providers/WebFormRequest.h"

#include "core/HexDigits.h"
#include "engine/WebRequest.h"

namespace Corvane::Platform::Auth
{
namespace
{

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

} // namespace

std::string WebFormRequest::PercentEncode(std::string_view text)
{
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte))
        {
            encoded += c;
            continue;
        }
        encoded += '%';
        encoded += Ruvadi::Core::kUpperHexDigits[byte >> 4];
        encoded += Ruvadi::Core::kUpperHexDigits[byte & 0x0F];
    }
    return encoded;
}

std::string WebFormRequest::EncodeFields(const Fields& fields)
{
    std::string text;
    for (const auto& [key, value] : fields)
    {
        if (!text.empty())
        {
            text += '&';
        }
        text += PercentEncode(key);
        text += '=';
        text += PercentEncode(value);
    }
    return text;
}

std::shared_ptr<Ruvadi::Engine::WebRequest> WebFormRequest::Create(std::string_view method, std::string url,
                                                                   const Fields& fields, const std::string& caFile)
{
    const bool isGet = method == "GET";
    if (isGet && !fields.empty())
    {
        url += url.find('?') == std::string::npos ? '?' : '&';
        url += EncodeFields(fields);
    }
    std::shared_ptr<Ruvadi::Engine::WebRequest> request =
        Ruvadi::Engine::WebRequest::Create(std::string(method), std::move(url));
    if (!isGet)
    {
        request->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
        request->SetUploadBody(EncodeFields(fields));
    }
    if (!caFile.empty())
    {
        request->SetCaCertificateFile(caFile);
    }
    return request;
}

} // namespace Corvane::Platform::Auth

/*
 * Wraps a WebRequest so that its response ends as one result, an error text and perhaps a decoded
 * texture. Limits and the certificate file are handed straight to the web request, and Send gives
 * it a callback into Finish, which classifies the response, stores the outcome and then calls the
 * requester.
 */
#include "engine/TextureRequest.h"

#include "engine/EngineLog.h"
#include "engine/WebRequest.h"

#include <exception>
#include <utility>

namespace Ruvadi::Engine
{

namespace
{
constexpr std::size_t kDefaultMaxBytes = 8u * 1024u * 1024u;
} // namespace

std::unique_ptr<TextureRequest> TextureRequest::Get(std::string url)
{
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<TextureRequest>(new TextureRequest(std::move(url)));
}

// m_request is built from m_url, which is already set because it is declared first.
TextureRequest::TextureRequest(std::string url) : m_url(std::move(url)), m_request(WebRequest::Create("GET", m_url))
{
    m_request->SetMaxResponseBytes(kDefaultMaxBytes);
}

// The web request goes first: its destruction ends the transfer and drops the completion that points here.
TextureRequest::~TextureRequest()
{
    m_request.reset();
}

void TextureRequest::SetMaxResponseBytes(std::size_t bytes)
{
    m_request->SetMaxResponseBytes(bytes);
}

void TextureRequest::SetTimeoutSeconds(long seconds)
{
    m_request->SetTimeoutSeconds(seconds);
}

void TextureRequest::SetTotalTimeoutMs(long ms)
{
    m_request->SetTotalTimeoutMs(ms);
}

void TextureRequest::SetCaCertificateFile(std::string path)
{
    m_request->SetCaCertificateFile(std::move(path));
}

void TextureRequest::Send(Runtime& runtime, Completion onComplete)
{
    // A repeated Send is ignored whole: its completion is dropped and the first one stays.
    if (m_request->IsSent())
        return;
    m_onComplete = std::move(onComplete);
    m_request->Send(runtime, [this](const WebResponse& response) { Finish(response); });
}

void TextureRequest::Wait()
{
    m_request->Wait();
}

void TextureRequest::Finish(const WebResponse& response)
{
    // Kept before the outcome is chosen, so a failed transfer also leaves the status its response
    // carried.
    m_responseCode = response.StatusCode;
    if (!response.Succeeded)
    {
        m_result = TextureRequestResult::ConnectionError;
        m_error = response.Error.empty() ? "Cannot connect to destination host" : response.Error;
    }
    else if (response.StatusCode < 200 || response.StatusCode > 299)
    {
        // A 404 gives the error "HTTP/1.1 404"; its body is not decoded.
        m_result = TextureRequestResult::ProtocolError;
        m_error = "HTTP/1.1 " + std::to_string(response.StatusCode);
    }
    else
    {
        // Decoded into a local texture, so m_texture stays null when the body is not an image.
        auto texture = std::make_shared<Texture2D>();
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.Body.data());
        if (texture->LoadImage({bytes, response.Body.size()}))
        {
            m_result = TextureRequestResult::Success;
            m_texture = std::move(texture);
        }
        else
        {
            m_result = TextureRequestResult::DataProcessingError;
            m_error = "the body of " + std::to_string(response.Body.size()) + " bytes is not an image";
        }
    }
    if (!m_onComplete)
        return;
    // Moved out first: the completion may destroy this request.
    const Completion done = std::move(m_onComplete);
    try
    {
        // No member may be touched after this call, as this object may be gone.
        done(*this);
    }
    catch (const std::exception& e)
    {
        EngineLog::Write(LogType::Error, std::string("texture request completion failed: ") + e.what());
    }
    catch (...)
    {
        EngineLog::Write(LogType::Error, "texture request completion failed");
    }
}

} // namespace Ruvadi::Engine

#pragma once
// A texture download: a GET through WebRequest whose body is decoded (PNG or JPEG) into a texture when it completes
// on the main thread. The outcome is success, a connection error (nothing arrived, or the body went over the cap), a
// protocol error (a status outside 200 to 299, kept in ResponseCode) or a data-processing error (a body that is not
// an image). Destroying the request ends the transfer and drops the completion, so a requester that goes first is
// never called back. Main thread only.
//
//     auto request = TextureRequest::Get(url);
//     request->Send(runtime, [](TextureRequest& done) { if (done.Result() == TextureRequestResult::Success) ... });

#include "engine/Texture2D.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{

class Runtime;
class WebRequest;
struct WebResponse;

enum class TextureRequestResult
{
    InProgress,
    Success,
    ConnectionError,
    ProtocolError,
    DataProcessingError,
};

class TextureRequest
{
public:
    using Completion = std::function<void(TextureRequest&)>;

    [[nodiscard]] static std::unique_ptr<TextureRequest> Get(std::string url);
    TextureRequest(const TextureRequest&) = delete;
    TextureRequest& operator=(const TextureRequest&) = delete;
    ~TextureRequest();

    // The most body bytes taken in (8 MiB unless set); a larger body is a connection error naming the cap.
    void SetMaxResponseBytes(std::size_t bytes);
    void SetTimeoutSeconds(long seconds);
    // A millisecond limit on the whole transfer, in place of the seconds one when positive.
    void SetTotalTimeoutMs(long ms);
    // The PEM file of the certificates to trust for the download; the system's roots while none is set.
    void SetCaCertificateFile(std::string path);
    // Starts the download once; the completion runs on a later frame in every outcome.
    void Send(Runtime& runtime, Completion onComplete);
    // Blocks until the transfer has ended (its completion still runs on a frame); for tests and tools.
    void Wait();

    [[nodiscard]] const std::string& Url() const { return m_url; }
    [[nodiscard]] TextureRequestResult Result() const { return m_result; }
    [[nodiscard]] bool IsDone() const { return m_result != TextureRequestResult::InProgress; }
    [[nodiscard]] long ResponseCode() const { return m_responseCode; }
    [[nodiscard]] const std::string& Error() const { return m_error; }
    // The decoded texture on success; null otherwise.
    [[nodiscard]] const std::shared_ptr<Texture2D>& Texture() const { return m_texture; }

private:
    explicit TextureRequest(std::string url);
    void Finish(const WebResponse& response);

    std::string m_url;
    std::unique_ptr<WebRequest> m_request;
    TextureRequestResult m_result = TextureRequestResult::InProgress;
    long m_responseCode = 0;
    std::string m_error;
    std::shared_ptr<Texture2D> m_texture;
    Completion m_onComplete;
};

} // namespace Ruvadi::Engine

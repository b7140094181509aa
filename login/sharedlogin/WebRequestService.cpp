#include "login/sharedlogin/WebRequestService.h"

#include "core/Format.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"
#include "login/auth/ILoginWebSettings.h"
#include "login/sharedlogin/CoroutineUtil.h"
#include "platform/promises/Promise.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace Corvane::Platform::SharedLogin
{
namespace
{

Promises::ExceptionPtr Failure(std::string message)
{
    return Promises::MakeException<std::runtime_error>(std::move(message));
}

// One download in flight: the request until it is handled, and whether its transfer has ended.
struct Download
{
    std::shared_ptr<Ruvadi::Engine::WebRequest> Request;
    bool Done = false;
};

} // namespace

Promises::Future<std::string> WebRequestService::SendWebRequest(const std::string& uri)
{
    Promises::Future<std::string> future;
    auto promise = Promises::Promise<std::string>::Create(future);
    auto& runtime = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require();

    auto download = std::make_shared<Download>();
    download->Request = Ruvadi::Engine::WebRequest::Create("GET", uri);
    if (const auto* settings = Ruvadi::Core::Singleton<Auth::ILoginWebSettings>::Get()) // Get: none, system roots
    {
        if (auto caFile = settings->TrustedCaFile(); !caFile.empty())
        {
            download->Request->SetCaCertificateFile(std::move(caFile));
        }
    }
    // The request holds its completion until it runs (never, once aborted): a weak reference keeps the two apart.
    download->Request->Send(runtime,
                            [weak = std::weak_ptr<Download>(download)](const Ruvadi::Engine::WebResponse&)
                            {
                                if (const auto alive = weak.lock())
                                {
                                    alive->Done = true;
                                }
                            });
    const double deadline = runtime.Clock().MonotonicSeconds() + static_cast<double>(kTimeoutMillis) / 1000.0;

    // On the library's own runner, which outlives scene loads: a scene change does not end the download.
    CoroutineUtil::RunCoroutine(
        [download, uri, promise, &runtime, deadline]() mutable
        {
            if (!download->Done && runtime.Clock().MonotonicSeconds() <= deadline)
            {
                return Ruvadi::Engine::RoutineWait::NextFrame();
            }
            // Released when handling ends, also when it throws; a transfer still in flight is aborted with it.
            const std::shared_ptr<Ruvadi::Engine::WebRequest> request = std::move(download->Request);
            const Ruvadi::Engine::WebResponse* response = download->Done ? request->Response() : nullptr;
            if (response == nullptr)
            {
                request->Abort();
            }
            HandleWebRequestResponse(uri, response, promise);
            return Ruvadi::Engine::RoutineWait::Finish();
        },
        [download, uri, promise]() mutable
        {
            // The runner was destroyed: nothing will answer the caller any more, so tell it now.
            if (download->Request)
            {
                download->Request->Abort();
                download->Request.reset();
            }
            promise.CompleteFailed(Failure("Web request stopped: its runner was destroyed. URL: " + uri));
        });
    return future;
}

void WebRequestService::HandleWebRequestResponse(const std::string& uri, const Ruvadi::Engine::WebResponse* response,
                                                 Promises::Promise<std::string>& promise)
{
    if (response == nullptr)
    {
        promise.CompleteFailed(Failure("Web request timed out. URL: " + uri));
        return;
    }
    if (!response->Succeeded)
    {
        promise.CompleteFailed(
            Failure("Web request failed with network error. URL: " + uri + " error: " + response->Error));
        return;
    }
    if (response->StatusCode == HttpUnauthorized)
    {
        promise.CompleteFailed(Failure("Web request with unauthorized status. URL: " + uri));
        return;
    }
    if (response->StatusCode == HttpSuccess)
    {
        promise.CompleteSucceeded(response->Body);
        return;
    }
    promise.CompleteFailed(
        Failure(Ruvadi::Core::Format("Web request returned unrecognized response code: URL: {0}, error: {1}, "
                                     "responseCode: {2}",
                                     uri, response->Error, response->StatusCode)));
}

} // namespace Corvane::Platform::SharedLogin

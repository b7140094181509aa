#include "login/sharedlogin/WebRequestService.h"

#include "core/Format.h"
#include "engine/WebRequest.h"
#include "login/auth/WebUtil.h"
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

} // namespace

Promises::Future<std::string> WebRequestService::SendWebRequest(const std::string& uri)
{
    Promises::Future<std::string> future;
    auto promise = Promises::Promise<std::string>::Create(future);
    std::shared_ptr<Ruvadi::Engine::WebRequest> request = Ruvadi::Engine::WebRequest::Create("GET", uri);
    Auth::WebUtil::AwaitRequest(std::move(request), kTimeoutMillis,
                                [uri, promise](const Ruvadi::Engine::WebResponse* response) mutable
                                { HandleWebRequestResponse(uri, response, promise); });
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

#include "login/auth/WebUtil.h"

#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"
#include "login/auth/AuthLog.h"
#include "login/auth/CoroutineUtil.h"
#include "login/auth/ILoginWebSettings.h"
#include "platform/promises/Promise.h"

#include <string>
#include <utility>

namespace Corvane::Platform::Auth
{
namespace
{

// An HTTP status from 400 on is a protocol error: the server answered, but not with what was asked for.
constexpr long kFirstErrorStatus = 400;

struct PendingRequest
{
    std::shared_ptr<Ruvadi::Engine::WebRequest> Request;
    Promises::Promise<WebUtil::SendRequestResult> Promise;
    bool Done = false;
    bool Decided = false;

    void Complete(WebUtil::SendRequestResult result)
    {
        if (Decided)
        {
            return;
        }
        Decided = true;
        if (result != WebUtil::SendRequestResult::Success && !Done)
        {
            Request->Abort();
        }
        Promise.CompleteSucceeded(result);
    }
};

} // namespace

Promises::Future<WebUtil::SendRequestResult> WebUtil::SendRequest(std::shared_ptr<Ruvadi::Engine::WebRequest> request,
                                                                  std::int64_t webRequestTimeoutMillis)
{
    auto& runtime = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require();
    // Get: a run that installs no settings trusts the system's roots.
    if (const auto* settings = Ruvadi::Core::Singleton<ILoginWebSettings>::Get())
    {
        if (auto caFile = settings->TrustedCaFile(); !caFile.empty())
        {
            request->SetCaCertificateFile(std::move(caFile));
        }
    }
    Promises::Future<SendRequestResult> future;
    auto pending = std::make_shared<PendingRequest>();
    pending->Request = std::move(request);
    pending->Promise = Promises::Promise<SendRequestResult>::Create(future);

    // The request holds its completion until it runs (never, once aborted): a weak reference keeps the two apart.
    pending->Request->Send(runtime,
                           [weak = std::weak_ptr<PendingRequest>(pending)](const Ruvadi::Engine::WebResponse&)
                           {
                               if (const auto alive = weak.lock())
                               {
                                   alive->Done = true;
                               }
                           });
    const double deadline = runtime.Clock().MonotonicSeconds() + static_cast<double>(webRequestTimeoutMillis) / 1000.0;

    CoroutineUtil::WaitUntil(
        [pending, &runtime, deadline] { return pending->Done || runtime.Clock().MonotonicSeconds() > deadline; },
        [pending]
        {
            const Ruvadi::Engine::WebResponse* response = pending->Request->Response();
            if (pending->Done && response != nullptr)
            {
                if (!response->Succeeded)
                {
                    AuthLog::Error("Web Request Failed with Error: {0}", response->Error);
                    pending->Complete(SendRequestResult::NetworkError);
                }
                else if (response->StatusCode >= kFirstErrorStatus)
                {
                    AuthLog::Error("Web Request Failed with Error: HTTP/1.1 {0}", response->StatusCode);
                    pending->Complete(SendRequestResult::NetworkError);
                }
                else
                {
                    pending->Complete(SendRequestResult::Success);
                }
                return;
            }
            AuthLog::Error("Request timed out.");
            pending->Complete(SendRequestResult::TimedOutError);
        },
        [pending]
        {
            AuthLog::Error("Request timed out.");
            pending->Complete(SendRequestResult::TimedOutError);
        });
    return future;
}

} // namespace Corvane::Platform::Auth

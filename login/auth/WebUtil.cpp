/*
 * Sends a web request and waits for it until it completes, its time limit passes or the routine
 * host goes away. AwaitRequest sends the request and starts the wait; a PendingRequest shared by
 * the callbacks records the completion and reports the ending through End. SendRequest builds on
 * this and turns the ending into a value of its future.
 */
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
    WebUtil::EndedCallback OnEnded;
    // Set by the completion callback; End reads it to tell a finished transfer from one to abort.
    bool Done = false;
    // Makes a second End do nothing, since the wait is given End in two callbacks.
    bool Decided = false;

    // A transfer still in flight is aborted, so its late answer changes nothing.
    void End()
    {
        if (Decided)
        {
            return;
        }
        // Set before the callback runs, so a call to End from inside it returns at once.
        Decided = true;
        // Done wins over the deadline: a transfer that finished just before the wait noticed the
        // passed limit is still reported with its response.
        const Ruvadi::Engine::WebResponse* response = Done ? Request->Response() : nullptr;
        if (response == nullptr)
        {
            Request->Abort();
        }
        // Moved to a local, so whatever the callback captured is released when End returns, even
        // if the PendingRequest lives on.
        auto onEnded = std::move(OnEnded);
        onEnded(response);
    }
};

} // namespace

void WebUtil::AwaitRequest(std::shared_ptr<Ruvadi::Engine::WebRequest> request, std::int64_t webRequestTimeoutMillis,
                           EndedCallback onEnded)
{
    auto& runtime = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require();
    if (const auto* settings = Ruvadi::Core::Singleton<ILoginWebSettings>::Get()) // Get: none, system roots
    {
        // Done before Send, so the file is in place when the transfer starts; an empty path leaves
        // the request as the caller built it.
        if (auto caFile = settings->TrustedCaFile(); !caFile.empty())
        {
            request->SetCaCertificateFile(std::move(caFile));
        }
    }
    auto pending = std::make_shared<PendingRequest>();
    pending->Request = std::move(request);
    pending->OnEnded = std::move(onEnded);

    // The request holds its completion until it runs (never, once aborted): a weak reference keeps the two apart.
    pending->Request->Send(runtime,
                           [weak = std::weak_ptr<PendingRequest>(pending)](const Ruvadi::Engine::WebResponse&)
                           {
                               if (const auto alive = weak.lock())
                               {
                                   alive->Done = true;
                               }
                           });
    // The monotonic clock keeps a change of the system time from moving the limit. Dividing by
    // 1000.0 keeps fractions: 1500 ms ends the wait after 1.5 s.
    const double deadline = runtime.Clock().MonotonicSeconds() + static_cast<double>(webRequestTimeoutMillis) / 1000.0;

    // These lambdas hold the strong references to the PendingRequest once this method returns, so
    // they keep the request alive during the wait. The deadline is tested only when the predicate
    // runs, so the wait can end slightly late.
    CoroutineUtil::WaitUntil([pending, &runtime, deadline]
                             { return pending->Done || runtime.Clock().MonotonicSeconds() > deadline; },
                             [pending] { pending->End(); }, [pending] { pending->End(); });
}

Promises::Future<WebUtil::SendRequestResult> WebUtil::SendRequest(std::shared_ptr<Ruvadi::Engine::WebRequest> request,
                                                                  std::int64_t webRequestTimeoutMillis)
{
    Promises::Future<SendRequestResult> future;
    auto promise = Promises::Promise<SendRequestResult>::Create(future);
    AwaitRequest(std::move(request), webRequestTimeoutMillis,
                 [promise](const Ruvadi::Engine::WebResponse* response) mutable
                 {
                     // Null stands for the passed limit and for the lost routine host alike, so
                     // both log and report a timeout.
                     if (response == nullptr)
                     {
                         AuthLog::Error("Request timed out.");
                         // Errors complete the future as succeeded with an error value, so a
                         // caller must look at the result and not only at the completion.
                         promise.CompleteSucceeded(SendRequestResult::TimedOutError);
                     }
                     else if (!response->Succeeded)
                     {
                         AuthLog::Error("Web Request Failed with Error: {0}", response->Error);
                         promise.CompleteSucceeded(SendRequestResult::NetworkError);
                     }
                     else if (response->StatusCode >= kFirstErrorStatus)
                     {
                         // Reached only when the transfer itself succeeded, so the status decides:
                         // 404 is an error here, while 304 counts as Success.
                         AuthLog::Error("Web Request Failed with Error: HTTP/1.1 {0}", response->StatusCode);
                         promise.CompleteSucceeded(SendRequestResult::NetworkError);
                     }
                     else
                     {
                         promise.CompleteSucceeded(SendRequestResult::Success);
                     }
                 });
    return future;
}

} // namespace Corvane::Platform::Auth

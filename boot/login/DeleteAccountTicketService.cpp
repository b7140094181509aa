/*
 * Sends one ticket per call and reports its outcome through a single handler. CreateTicket checks
 * the endpoint and the runtime, sends the request, and starts a routine that looks for the
 * response once a frame. The routine's step and its end callback share one PendingTicket, and each
 * outcome passes through its Answer, which releases the request and calls the handler at most
 * once. Early refusals call the handler before CreateTicket returns, so callers must be ready for
 * that.
 */
#include "boot/login/DeleteAccountTicketService.h"

#include "boot/login/HelpshiftSettings.h"
#include "boot/login/RoutineUtil.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"

#include <exception>
#include <memory>
#include <utility>

namespace Corvane::Crm::Helpshift
{
namespace
{
using Ruvadi::Engine::RoutineWait;
using Ruvadi::Engine::WebRequest;

const Ruvadi::Core::LogGroup& Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("crm.helpshift", Ruvadi::Core::LogLevel::Warning);
    return s_log;
}

constexpr std::int32_t kCreated = 201;

// One ticket in flight: the request until its answer or its end, and the handler, told once.
struct PendingTicket
{
    std::unique_ptr<WebRequest> Request;
    DeleteAccountTicketService::TicketHandler Handler;
    bool Answered = false;

    void Answer(bool success, const std::string& text, long httpStatus = 0)
    {
        Request.reset(); // released in every outcome; a transfer still running is aborted
        if (Answered)
            return;
        // Set before the handler runs, so an Answer reached from inside the handler cannot call it
        // a second time.
        Answered = true;
        if (!Handler)
            return;
        // The handler is the caller's code inside a routine step: its failure is logged here and goes no further.
        try
        {
            Handler(success, text, httpStatus);
        }
        catch (const std::exception& e)
        {
            Log().Error("the delete-account ticket's handler failed: {0}", e.what());
        }
        catch (...)
        {
            Log().Error("the delete-account ticket's handler failed: unknown exception");
        }
    }
};

bool IsHttps(std::string_view uri)
{
    return uri.starts_with("https://") && uri.size() > std::string_view("https://").size();
}

} // namespace

DeleteAccountTicketSettings DeleteAccountTicketSettings::FromBuild()
{
    using namespace Ruvadi::Boot::Login;
    DeleteAccountTicketSettings settings;
    settings.ReleaseUri = HelpshiftSettings::kDeleteTicketUri;
    settings.DevelopmentUri = HelpshiftSettings::kDeleteTicketUriDev;
    settings.AuthToken = HelpshiftSettings::kDeleteTicketAuthToken;
    return settings;
}

void DeleteAccountTicketService::CreateTicket(DeleteAccountRequest request,
                                              DeleteAccountResponseHandler responseHandler) const
{
    // An empty responseHandler leaves this empty, so Answer skips it. Wrapping it regardless would
    // make the call throw std::bad_function_call, which Answer would log as a handler failure.
    TicketHandler handler;
    if (responseHandler)
        handler = [responseHandler = std::move(responseHandler)](bool success, const std::string& text, long)
        {
            responseHandler(success, text);
        };
    // The TicketHandler type selects the three-argument overload, which does the actual work.
    CreateTicket(std::move(request), std::move(handler));
}

void DeleteAccountTicketService::CreateTicket(DeleteAccountRequest request, TicketHandler handler) const
{
    // Shared by both routine lambdas, which keeps the request and handler alive after CreateTicket
    // returns.
    auto pending = std::make_shared<PendingTicket>();
    pending->Handler = std::move(handler);
    request.authToken = m_settings.AuthToken;
    const std::string uri = request.isDevAccount ? m_settings.DevelopmentUri : m_settings.ReleaseUri;
    // The body names the player and carries the app's token: it never goes out in the clear.
    if (!IsHttps(uri))
    {
        Log().Error("delete-account ticket not sent: the {0} endpoint is not an https address",
                    request.isDevAccount ? "development" : "release");
        pending->Answer(false, "");
        return;
    }
    auto* runtime = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Get(); // Get: absence is logged
    if (runtime == nullptr)
    {
        Log().Error("delete-account ticket not sent: no engine runtime");
        pending->Answer(false, "");
        return;
    }
    pending->Request = WebRequest::Create("PUT", uri);
    pending->Request->SetRequestHeader("Accept", "application/json");
    pending->Request->SetRequestHeader("Content-Type", "application/json");
    pending->Request->SetUploadBody(request.ToJson());
    pending->Request->SetCaCertificateFile(m_settings.CaFile);
    pending->Request->SetTimeoutSeconds(m_settings.TimeoutSeconds);
    // The completion callback is empty because the routine below reads Response() itself.
    pending->Request->Send(*runtime, [](const Ruvadi::Engine::WebResponse&) {});
    RoutineUtil::Run(
        [pending]
        {
            const auto* response = pending->Request ? pending->Request->Response() : nullptr;
            // A live request without a response is still in transfer, so look again next frame.
            if (pending->Request && response == nullptr)
                return RoutineWait::NextFrame();
            // Reached with no response when the request has been released, or with one whose
            // transfer failed. Both report an empty text and status 0.
            if (response == nullptr || !response->Succeeded)
            {
                Log().Warning("delete-account ticket failed: {0}", response != nullptr ? response->Error : "");
                pending->Answer(false, "");
            }
            else
            {
                // Only 201 counts as success: a 200 reports false, yet the handler still receives
                // its body and status.
                const bool created = response->StatusCode == kCreated;
                if (!created)
                    Log().Warning("delete-account ticket refused with HTTP status {0}", response->StatusCode);
                // Copied first: the answer releases the request that owns the response.
                const std::string body = response->Body;
                pending->Answer(created, body, response->StatusCode);
            }
            return RoutineWait::Finish();
        },
        [pending]
        {
            Log().Warning("delete-account ticket ended before its answer: its routine host went away");
            pending->Answer(false, "");
        });
}

} // namespace Corvane::Crm::Helpshift

/*
 * Turns two allowance requests into RPC calls and sorts every reply into success or failure. Each
 * public method builds a request, wraps the caller's callbacks with Outcome and passes both to
 * Send. Outcome judges the status inside a reply that arrived, while Send deals with calls that
 * bring no reply, so the two write different error texts. Nothing is kept in the manager between
 * calls: callbacks and texts travel inside the function objects.
 */
#include "economy/AllowanceManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "platform/network/IGameRpc.h"
#include "protocol/runtime/EnumNames.h"

#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Economy
{
namespace
{

namespace Rpc = Protos::Rpc;
using Protos::StatusCode;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.allowance", Core::LogLevel::Error);
    return s_log;
}

// Sends request; a call that fails on the way, or cannot be sent at all, writes failedText and the reason and
// runs no callback.
template <class TResponse, class TRequest>
void Send(const TRequest& request, std::function<void(const TResponse&)> onReply, std::string_view failedText)
{
    // Looked up on each send, so a client installed or replaced later is picked up.
    auto* rpc = Core::Singleton<Network::IGameRpc>::Get();
    if (rpc == nullptr)
    {
        Log().Error("{0}{1}", failedText, "the game server cannot be reached");
        return;
    }
    // The error handler copies only the view, not the characters, and may run long after Send
    // returns. The text must therefore outlive the call; both callers pass string literals.
    const auto sent = rpc->Send<TResponse>(request, std::move(onReply),
                                           [failedText](const Network::RpcException& error)
                                           { Log().Error("{0}{1}", failedText, error.what()); });
    if (!sent)
        Log().Error("{0}{1}", failedText, sent.Error().Message);
}

// A reply's outcome: when succeeded holds for its status, onSuccess and the trace successTrace; otherwise onFailure
// and the error errorText followed by the status's name.
template <class TResponse>
std::function<void(const TResponse&)>
Outcome(bool (*succeeded)(StatusCode), std::function<void(const TResponse&)> onSuccess, std::function<void()> onFailure,
        std::string successTrace, std::string_view errorText)
{
    // The success trace is an owned string because it is assembled per call, whereas errorText
    // stays a view and needs storage that lasts until the reply. The test is a plain function
    // pointer, so only lambdas without captures fit.
    return [succeeded, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure),
            successTrace = std::move(successTrace), errorText](const TResponse& reply)
    {
        if (succeeded(reply.Result))
        {
            // Callers may pass empty callbacks; calling an empty std::function would throw
            // std::bad_function_call.
            if (onSuccess)
                onSuccess(reply);
            Log().Trace("{0}", successTrace);
            return;
        }
        if (onFailure)
            onFailure();
        Log().Error("{0}{1}", errorText, Protocol::EnumNameOrNumber(reply.Result));
    };
}

} // namespace

AllowanceManager::AllowanceManager()
{
    Core::SystemHelper::Register(*this, "allowance_manager");
    Core::SystemHelper::AddDependency(*this, "gmt_manager");
    Core::SystemHelper::AddDependency(*this, "inventory_manager");
}

// Constructing the manager also registers it as a system, so this one call does both.
void AllowanceManager::Create()
{
    Log().Trace("Allowance Manager Created");
    Core::Singleton<IAllowanceManager>::Set(std::make_shared<AllowanceManager>());
}

Core::RepeatCall AllowanceManager::Startup(float /*deltaTime*/)
{
    return Core::RepeatCall::Done;
}

Core::RepeatCall AllowanceManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    Log().Trace("Allowance Manager shutdown");
    return Core::RepeatCall::Done;
}

void AllowanceManager::UpdateAllowanceTrackerById(std::string_view configId, UpdateSuccess onSuccess, Failure onFailure)
{
    Rpc::UpdateAllowanceTrackerByIdRequestProto request;
    // Copies the id, so the caller's view need only last until this method returns; the success
    // trace is built from the copy.
    request.TrackerId = std::string(configId);
    Send<Rpc::UpdateAllowanceTrackerByIdResponseProto>(
        request,
        Outcome<Rpc::UpdateAllowanceTrackerByIdResponseProto>(
            [](StatusCode result) { return result == StatusCode::SUCCESS; }, std::move(onSuccess), std::move(onFailure),
            "Allowance tracker with ID " + request.TrackerId + " successfully updated",
            "Error Updating allowance tracker: "),
        "UpdateAllowanceTrackerById failed ");
}

// A partial collection counts as success, so onSuccess runs for both statuses and a caller that
// cares must look at Result in the reply. Any other status runs onFailure and logs the error with
// the status's name.
void AllowanceManager::CollectAllowanceById(std::string_view trackerId, CollectSuccess onSuccess, Failure onFailure)
{
    Rpc::CollectAllowanceByIdRequestProto request;
    request.TrackerId = std::string(trackerId);
    Send<Rpc::CollectAllowanceByIdResponseProto>(
        request,
        Outcome<Rpc::CollectAllowanceByIdResponseProto>(
            [](StatusCode result)
            { return result == StatusCode::SUCCESS || result == StatusCode::SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED; },
            std::move(onSuccess), std::move(onFailure),
            "Available allowance with ID " + request.TrackerId + " successfully collected (full or partial)",
            "Error when CollectAllowanceById : "),
        "CollectAllowanceById failed ");
}

} // namespace Ruvadi::Economy

/*
 * Turns four allowance requests into game server calls and brings each result back through the
 * caller's callbacks. A public method fills in the request and chooses which statuses count as
 * success and which texts are logged. Call then joins two halves: Outcome judges a reply that
 * arrived, and Send handles a call that got none. The methods keep nothing between calls, so
 * requests do not affect one another here.
 */
#include "economy/rewards/AllowanceManager.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "platform/network/IGameRpc.h"
#include "protocol/runtime/EnumNames.h"

#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Economy::Rewards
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

// Sends request. A call that fails on the way, or cannot be sent at all, writes failedText and the reason, then runs
// onFailure: a caller waiting for an answer (the key panel's in-flight guard) must hear one on every path.
template <class TResponse, class TRequest>
void Send(const TRequest& request, std::function<void(const TResponse&)> onReply,
          const std::function<void()>& onFailure, std::string_view failedText)
{
    // Captures by value because it may run long after Send has returned. failedText stays a view,
    // so it must point to text that lives that long; the callers below pass string literals, whose
    // trailing space separates them from the reason.
    const auto failed = [onFailure, failedText](std::string_view reason)
    {
        Log().Error("{0}{1}", failedText, reason);
        if (onFailure)
            onFailure();
    };
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // absent before the plug-in client is up
    // On this path, as when sending is refused below, onFailure runs before Send returns. A caller
    // must have its own state ready before it makes the request.
    if (rpc == nullptr)
    {
        failed("the game server cannot be reached");
        return;
    }
    // The error handler gets a copy of failed, because the original is still needed if the request
    // could not be sent.
    const auto sent = rpc->Send<TResponse>(
        request, std::move(onReply), [failed](const Platform::Network::RpcException& error) { failed(error.what()); });
    if (!sent)
        failed(sent.Error().Message);
}

// A reply's outcome: when succeeded holds for its status, onSuccess and the trace successTrace; otherwise onFailure
// and the error errorText followed by the status's name.
template <class TResponse>
std::function<void(const TResponse&)>
Outcome(bool (*succeeded)(StatusCode), std::function<void(const TResponse&)> onSuccess, std::function<void()> onFailure,
        std::string successTrace, std::string_view errorText)
{
    // The reply comes later, so the callbacks and the success text are owned by the lambda; that
    // text may have been formatted from an id. errorText is only a view and needs a literal.
    return [succeeded, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure),
            successTrace = std::move(successTrace), errorText](const TResponse& reply)
    {
        if (succeeded(reply.Result))
        {
            // Both callbacks are optional: an empty std::function would throw if it were called.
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

bool OnlySuccess(StatusCode result)
{
    return result == StatusCode::SUCCESS;
}

// Used for collecting, where a partial grant still gave the player something. onSuccess receives
// the reply, so a caller can tell partial from full by its Result.
bool SuccessOrPartial(StatusCode result)
{
    return result == StatusCode::SUCCESS || result == StatusCode::SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED;
}

// One call: the request, how its reply's status reads, the texts of its lines.
template <class TResponse, class TRequest>
void Call(const TRequest& request, bool (*succeeded)(StatusCode), std::function<void(const TResponse&)> onSuccess,
          const std::function<void()>& onFailure, std::string successTrace, std::string_view errorText,
          std::string_view failedText)
{
    // onFailure is copied into both halves, since either a bad status or a failed call may need
    // it. onSuccess has a single user and is moved.
    Send<TResponse>(request,
                    Outcome<TResponse>(succeeded, std::move(onSuccess), onFailure, std::move(successTrace), errorText),
                    onFailure, failedText);
}

} // namespace

// Registers under its own name first, then declares the two systems it depends on.
AllowanceManager::AllowanceManager()
{
    Core::SystemHelper::Register(*this, "allowance_manager");
    Core::SystemHelper::AddDependency(*this, "gmt_manager");
    Core::SystemHelper::AddDependency(*this, "inventory_manager");
}

void AllowanceManager::Create()
{
    Log().Trace("Allowance Manager Created");
    // The constructor registers with the system helper, so that has already happened when the
    // singleton is set.
    Core::Singleton<IAllowanceManager>::Set(std::make_shared<AllowanceManager>());
}

// There is nothing to wait for, so the first call already reports Done.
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
    // Copied into the request as an owned string, so the caller's view need not outlive this call.
    request.TrackerId = std::string(configId);
    Call<Rpc::UpdateAllowanceTrackerByIdResponseProto>(
        request, OnlySuccess, std::move(onSuccess), onFailure,
        Core::Format("Allowance tracker with ID {0} successfully updated", request.TrackerId),
        "Error Updating allowance tracker: ", "UpdateAllowanceTrackerById failed ");
}

void AllowanceManager::UpdateAllAllowanceTrackers(UpdateAllSuccess onSuccess, Failure onFailure)
{
    Call<Rpc::UpdateAllAllowanceTrackersResponseProto>(
        Rpc::UpdateAllAllowanceTrackersRequestProto{}, OnlySuccess, std::move(onSuccess), onFailure,
        "All allowance trackers successfully updated",
        "Error Updating all allowance trackers: ", "UpdateAllAllowancesTracker failed ");
}

void AllowanceManager::CollectAllowanceById(std::string_view trackerId, CollectSuccess onSuccess, Failure onFailure)
{
    Rpc::CollectAllowanceByIdRequestProto request;
    request.TrackerId = std::string(trackerId);
    Call<Rpc::CollectAllowanceByIdResponseProto>(
        request, SuccessOrPartial, std::move(onSuccess), onFailure,
        Core::Format("Available allowance with ID {0} successfully collected (full or partial)", request.TrackerId),
        "Error when CollectAllowanceById : ", "CollectAllowanceById failed ");
}

void AllowanceManager::CollectAllAllowances(CollectAllSuccess onSuccess, Failure onFailure)
{
    // The request carries no id; what was collected is known only from the reply passed to
    // onSuccess.
    Call<Rpc::CollectAllAllowancesResponseProto>(Rpc::CollectAllAllowancesRequestProto{}, SuccessOrPartial,
                                                 std::move(onSuccess), onFailure,
                                                 "All available allowance successfully collected (full or partial)",
                                                 "Error when CollectAllAllowances : ", "CollectAllAllowances failed ");
}

} // namespace Ruvadi::Economy::Rewards

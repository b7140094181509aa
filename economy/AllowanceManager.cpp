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
    auto* rpc = Core::Singleton<Network::IGameRpc>::Get();
    if (rpc == nullptr)
    {
        Log().Error("{0}{1}", failedText, "the game server cannot be reached");
        return;
    }
    const auto sent = rpc->Send<TResponse>(request, std::move(onReply),
                                           [failedText](const Network::RpcException& error)
                                           { Log().Error("{0}{1}", failedText, error.what()); });
    if (!sent)
        Log().Error("{0}{1}", failedText, sent.Error().Message);
}

} // namespace

AllowanceManager::AllowanceManager()
{
    Core::SystemHelper::Register(*this, "allowance_manager");
    Core::SystemHelper::AddDependency(*this, "gmt_manager");
    Core::SystemHelper::AddDependency(*this, "inventory_manager");
}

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
    request.TrackerId = std::string(configId);
    Send<Rpc::UpdateAllowanceTrackerByIdResponseProto>(
        request,
        [id = request.TrackerId, onSuccess = std::move(onSuccess),
         onFailure = std::move(onFailure)](const Rpc::UpdateAllowanceTrackerByIdResponseProto& reply)
        {
            if (reply.Result == StatusCode::SUCCESS)
            {
                if (onSuccess)
                    onSuccess(reply);
                Log().Trace("{0}", std::string("Allowance tracker with ID ") + id + " successfully updated");
                return;
            }
            if (onFailure)
                onFailure();
            Log().Error("Error Updating allowance tracker: {0}", Protocol::EnumNameOrNumber(reply.Result));
        },
        "UpdateAllowanceTrackerById failed ");
}

void AllowanceManager::CollectAllowanceById(std::string_view trackerId, CollectSuccess onSuccess, Failure onFailure)
{
    Rpc::CollectAllowanceByIdRequestProto request;
    request.TrackerId = std::string(trackerId);
    Send<Rpc::CollectAllowanceByIdResponseProto>(
        request,
        [id = request.TrackerId, onSuccess = std::move(onSuccess),
         onFailure = std::move(onFailure)](const Rpc::CollectAllowanceByIdResponseProto& reply)
        {
            if (reply.Result == StatusCode::SUCCESS ||
                reply.Result == StatusCode::SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED)
            {
                if (onSuccess)
                    onSuccess(reply);
                Log().Trace("{0}", std::string("Available allowance with ID ") + id +
                                       " successfully collected (full or partial)");
                return;
            }
            if (onFailure)
                onFailure();
            Log().Error("Error when CollectAllowanceById : {0}", Protocol::EnumNameOrNumber(reply.Result));
        },
        "CollectAllowanceById failed ");
}

} // namespace Ruvadi::Economy

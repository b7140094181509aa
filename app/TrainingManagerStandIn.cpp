/*
 * Sends a request to complete one training tier to the game server and reports the result through
 * the caller's callbacks. Create installs the object as the ITrainingManager of the locator.
 * CompleteTier has four ways to fail: no server connection object, a request not sent, an error
 * instead of a reply, and a reply with another status than SUCCESS; each is logged and then passed
 * to the failure callback.
 */
#include "app/TrainingManagerStandIn.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gamerpc/TrainingRpc.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <memory>
#include <utility>

namespace Ruvadi::App
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("progression.training_manager", Core::LogLevel::Error);
    return s_log;
}

} // namespace

void TrainingManagerStandIn::Create()
{
    Core::Singleton<Progression::ITrainingManager>::Set(std::make_shared<TrainingManagerStandIn>());
}

void TrainingManagerStandIn::CompleteTier(const std::string& heroId, const std::string& nodeId, int tierIndex,
                                          std::function<void()> onSuccess, TierFailure onFailure)
{
    // Holds its own copy of onFailure, because the reply handlers copy this lambda and may run
    // after CompleteTier has returned. An empty callback is skipped.
    auto fail = [onFailure](const std::string& error)
    {
        if (onFailure)
            onFailure(error);
    };
    auto* rpc = Core::Singleton<Network::IGameRpc>::Get(); // absent before the plug-in starts: not sent, said below
    if (rpc == nullptr)
    {
        Log().Error("Completing tier {0} of {1}/{2} failed: no game server", tierIndex, heroId, nodeId);
        fail("no game server");
        return;
    }
    Protos::Rpc::CompleteTrainingTierRequestProto request;
    request.CharacterId = heroId;
    request.NodeId = nodeId;
    request.TierIndex = tierIndex;
    const auto sent = rpc->Send<Protos::Rpc::CompleteTrainingTierResponseProto>(
        request,
        [onSuccess, fail, heroId, nodeId, tierIndex](const Protos::Rpc::CompleteTrainingTierResponseProto& reply)
        {
            if (reply.Status == Protos::StatusCode::SUCCESS)
            {
                // The success callback is optional too; calling an empty std::function would
                // throw.
                if (onSuccess)
                    onSuccess();
                return;
            }
            Log().Error("Completing tier {0} of {1}/{2} refused: {3}", tierIndex, heroId, nodeId,
                        Protocol::EnumNameOrNumber(reply.Status));
            // A refusal passes an empty text, while the other failures pass a reason; the status
            // itself appears only in the log.
            fail(std::string());
        },
        [fail, heroId, nodeId, tierIndex](const Network::RpcException& error)
        {
            Log().Error("Completing tier {0} of {1}/{2} failed: {3}", tierIndex, heroId, nodeId, error.what());
            fail(error.what());
        });
    // Covers a request that Send could not hand over, reported from its result before CompleteTier
    // returns.
    if (!sent)
    {
        Log().Error("Completing tier {0} of {1}/{2} not sent: {3}", tierIndex, heroId, nodeId, sent.Error().Message);
        fail(sent.Error().Message);
    }
}

} // namespace Ruvadi::App

/*
 * Receives batches of server pushes under the single code SAS_UPDATE and turns them into inventory
 * changes and typed messages on static channels. A table maps each push kind to a function that
 * parses and publishes it, and Startup registers the listener with the plug-in's action manager.
 * OnSasUpdateReceived walks a batch and passes each push to Handle, which applies the inventory
 * delta first and then looks the kind up in the table. Failures end in the log, one push at a
 * time.
 */
#include "platform/network/SasUpdateListener.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "platform/mirrin/IActionManager.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/network/IGameRpc.h"
#include "platform/network/MessageExt.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/gamerpc/PoiSystemRpc.msg.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"
#include "protocol/platform/Inventory.msg.h"

namespace Ruvadi::Platform::Network
{
namespace
{
using namespace Ruvadi::Protos;

constexpr std::int32_t kSasUpdate = static_cast<std::int32_t>(Method::SAS_UPDATE);

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("network.sas_update_listener", Core::LogLevel::Error);
    return s_log;
}

// One instance per message type; the table stores its address, so Handle needs no knowledge of the
// type. Subscribers get nothing if the bytes do not parse, and false lets the caller report it.
template <typename T> bool ParseAndPublish(std::string_view bytes)
{
    auto message = ParserHelper<T>::Parse(bytes);
    if (!message)
        return false;
    Core::StaticCh<T>::Send(*message);
    return true;
}

// T is named once per row, so the recorded type and the parse function cannot disagree.
template <typename T> std::pair<const std::int32_t, SasUpdateListener::Action> Row(Method kind)
{
    return {static_cast<std::int32_t>(kind), SasUpdateListener::Action{typeid(T), &ParseAndPublish<T>}};
}

std::string KindName(Method kind)
{
    return MessageExt::CodeName(static_cast<std::int32_t>(kind));
}
} // namespace

void SasUpdateListener::Create()
{
    Core::Singleton<ISasUpdateListener>::Set(std::make_shared<SasUpdateListener>());
}

SasUpdateListener::SasUpdateListener()
{
    Core::SystemHelper::Register(*this, "sas_update_listener");
    Core::SystemHelper::AddDependency(*this, "gmt_manager");
    FillPushTable();
}

void SasUpdateListener::FillPushTable()
{
    m_codeToAction = {
        Row<Websocket::POIUpdateMessageProto>(Method::POI_UPDATE_MESSAGE),
        Row<Websocket::POIConstructionSiteUpdateMessageProto>(Method::POI_CONSTRUCTION_UPDATE_MESSAGE),
        Row<Rpc::SubscribedPoiObjectSASUpdateMessageProto>(Method::POI_SUBSCRIBE_POI_OBJECT_UPDATE),
        Row<Rpc::TeamMateUpdateBroadcastProto>(Method::TEAM_UP_BROADCAST_MEMBER_UPDATE),
        Row<Rpc::JoinTeamUpBroadcastProto>(Method::TEAM_UP_BROADCAST_JOIN),
        Row<Rpc::LeaveTeamUpBroadcastProto>(Method::TEAM_UP_BROADCAST_LEAVE),
        Row<Rpc::DisbandTeamUpBroadcastProto>(Method::TEAM_UP_BROADCAST_DISBAND),
        Row<Rpc::TeamMateLocationBroadcastProto>(Method::TEAM_UP_BROADCAST_LOCATION),
        Row<Websocket::EnemyPOIRoomDefeatUpdateMessage>(Method::SAS_UPDATE_ROOM_DEFEAT),
    };
}

Core::RepeatCall SasUpdateListener::Startup(float /*deltaTime*/)
{
    // The constructor has filled the table for the first start; this refills it after a Shutdown,
    // which clears it. m_listenerSetup stays set across both, so a restart does not register a
    // second listener.
    if (m_codeToAction.empty())
        FillPushTable();
    if (!m_listenerSetup)
    {
        // Started before the plug-in (a boot without one): says so and receives nothing.
        if (auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get()) // Get: absence is logged
        {
            (void)plugin->ActionManager().ListenTo<MutatingSasUpdate>(kSasUpdate, [this](const PushBatch& actions)
                                                                      { OnSasUpdateReceived(actions); });
            m_listenerSetup = true;
        }
        else
        {
            Log().Error("no plug-in to listen to pushes on: pushes are not received");
        }
    }
    return Core::RepeatCall::Done;
}

Core::RepeatCall SasUpdateListener::Shutdown(float /*deltaTime*/)
{
    // With the table empty, a push of any kind counts as unknown and Handle publishes no message
    // for it.
    m_codeToAction.clear();
    return Core::RepeatCall::Done;
}

void SasUpdateListener::OnSasUpdateReceived(const PushBatch& actions)
{
    for (const auto& action : actions)
    {
        if (!action)
        {
            Log().Error("action is null");
            continue;
        }
        // One bad push must not cost the pushes after it in the same batch.
        try
        {
            // Handle reports the failures it detects as a Result, while code it calls may throw;
            // both ways end in the same form of log line and the loop goes on.
            if (const auto handled = Handle(action->Action); !handled)
                Log().Error("push {0} of kind {1} failed: {2}", action->Id, KindName(action->Action.RpcMethod),
                            handled.Error().Message);
        }
        catch (const std::exception& e)
        {
            Log().Error("push {0} of kind {1} failed: {2}", action->Id, KindName(action->Action.RpcMethod), e.what());
        }
        catch (...)
        {
            Log().Error("push {0} of kind {1} failed: unknown exception", action->Id,
                        KindName(action->Action.RpcMethod));
        }
    }
}

// Because the delta is applied before the message is published, a delta that fails also holds back
// the message: a push with a broken delta and a good POI_UPDATE_MESSAGE publishes nothing. In the
// reverse case, a good delta with a broken message, the inventory change stays.
Core::Result<void> SasUpdateListener::Handle(const MutatingSasUpdate& update)
{
    using Core::ErrorCode;
    using Core::Result;
    const auto kind = KindName(update.RpcMethod);
    Log().Trace("Received {0} from SAS", kind);
    if (!update.InventoryDelta.empty())
    {
        auto delta = InventoryDeltaProto::ParseFrom(update.InventoryDelta);
        if (!delta)
            return Result<void>::Fail(ErrorCode::Corrupt, Core::Format("the inventory delta does not parse: {0}",
                                                                       Protocol::DescribeParseError(delta.Error())));
        // Without the game RPC client nobody holds the inventory hook: the same outcome as an empty hook.
        auto* rpc = Core::Singleton<IGameRpc>::Get(); // Get: none, as an empty hook
        if (rpc == nullptr)
            return Result<void>::Fail(ErrorCode::Internal, "an inventory delta arrived but no inventory update is set");
        if (auto applied = rpc->ApplyInventoryDelta(*delta); !applied)
            return applied;
    }
    // A kind without a row counts as success, so it writes no error to the log; a delta that came
    // with it has been applied by then.
    const auto found = m_codeToAction.find(static_cast<std::int32_t>(update.RpcMethod));
    if (found == m_codeToAction.end())
        return Result<void>::Ok();
    Log().Trace("Invoking Static send for sas update for rpc method {0}", kind);
    if (!found->second.ParseAndPublish(update.Message))
        return Result<void>::Fail(ErrorCode::Corrupt, "the push message does not parse");
    return Result<void>::Ok();
}

} // namespace Ruvadi::Platform::Network

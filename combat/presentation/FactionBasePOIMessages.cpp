/*
 * Builds the faction-base attack messages for a POI and sends them over the game's RPC client.
 * Each public method starts from Message(), adds the fields its operation needs, and hands the
 * result to Send() with a handler that logs the reply. Nothing is returned to the caller: a
 * missing client, a failed send and a refused operation end up in the log only, and no message is
 * repeated here.
 */
#include "combat/presentation/FactionBasePOIMessages.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "platform/network/IGameRpc.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <functional>
#include <string>
#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Protos::Websocket::EnemyPOIAttackResponse;
using Protos::Websocket::EnemyPOIAttackResponseProto;
using Protos::Websocket::POIFactionBaseAttackMessageProto;
using Protos::Websocket::POIFactionBaseAttackOperation;

using ReplyHandler = std::function<void(const EnemyPOIAttackResponseProto&)>;

// Fills what all operations share: the POI, the operation, the room and the side. Enemy and damage
// fields are left alone, so a method that needs them must set them afterwards.
POIFactionBaseAttackMessageProto Message(const FactionBasePOIData& data, POIFactionBaseAttackOperation operation,
                                         bool isAttacking)
{
    POIFactionBaseAttackMessageProto message;
    message.Id = data.CurrPoiID;
    message.Operation = operation;
    auto& attack = message.AttackData.Mutable();
    attack.RoomId = data.RoomID;
    attack.Attacking = isAttacking;
    return message;
}

// Used for the error logs, where a reply value without a known name still appears as its number.
std::string ResponseName(const EnemyPOIAttackResponseProto& reply)
{
    return Protocol::EnumNameOrNumber(reply.Response);
}

// Exactly one response value counts as success; every other one is logged as an error by the
// handlers.
bool Succeeded(const EnemyPOIAttackResponseProto& reply)
{
    return reply.Response == EnemyPOIAttackResponse::POI_ATTACK_SUCCESS;
}

// The handler is passed on only when there is a client. Without one the message is logged and
// dropped, and the handler never runs, so callers must not rely on it being called.
void Send(const POIFactionBaseAttackMessageProto& message, ReplyHandler onReply)
{
    auto* rpc =
        Ruvadi::Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: none in a boot without the game's client
    if (rpc == nullptr)
    {
        FactionBasePOIMessages::Log().Error("[Faction Base] No RPC client: {0} for {1} not sent",
                                            Protocol::EnumNameOrNumber(message.Operation), message.Id);
        return;
    }
    const auto sent = rpc->Send<EnemyPOIAttackResponseProto>(message, std::move(onReply));
    // This reports a failure to send, not the server's verdict, which reaches the reply handler
    // instead. The message was passed without a move, so its operation and id can still be logged
    // here.
    if (!sent)
        FactionBasePOIMessages::Log().Error("[Faction Base] {0} for {1} not sent: {2}",
                                            Protocol::EnumNameOrNumber(message.Operation), message.Id,
                                            sent.Error().Message);
}

} // namespace

const Ruvadi::Core::LogGroup& FactionBasePOIMessages::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.faction_base", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

void FactionBasePOIMessages::SendBeginAttackRoom(const FactionBasePOIData& data, bool isAttacking)
{
    // The room id is copied so that the handler does not hold a reference to data, which belongs
    // to the caller and may be gone when the reply comes.
    const std::int32_t room = data.RoomID;
    Send(Message(data, POIFactionBaseAttackOperation::POI_FB_JOIN, isAttacking),
         [room](const EnemyPOIAttackResponseProto& reply)
         {
             if (Succeeded(reply))
                 Log().Trace("[Faction Base] Join message successful.");
             else
                 Log().Error("[Faction Base] Error joining faction base attack for room {0}: {1}", room,
                             ResponseName(reply));
         });
}

// The health and shield damage share one type and sit side by side, so their order matters at the
// call. Zero for both is a valid update: it is what the game mode sends when an enemy appears.
void FactionBasePOIMessages::SendAttackResultUpdate(const FactionBasePOIData& data, std::int32_t enemyID,
                                                    std::int32_t healthDam, std::int32_t shieldDam, bool isAttacking)
{
    auto message = Message(data, POIFactionBaseAttackOperation::POI_FB_ATTACK, isAttacking);
    // Adds to the attack data in which Message() has already put the room and the side.
    auto& attack = message.AttackData.Mutable();
    attack.EnemyId = enemyID;
    attack.HealthDamage = healthDam;
    attack.ShieldDamage = shieldDam;
    // Only the enemy id is captured, by value, because it is all the log lines need once the reply
    // arrives.
    Send(message,
         [enemyID](const EnemyPOIAttackResponseProto& reply)
         {
             if (Succeeded(reply))
                 Log().Trace("[Faction Base] Attack on {0} was successful", enemyID);
             else
                 Log().Error("[Faction Base] Error attacking faction base enemy {0}: {1}", enemyID,
                             ResponseName(reply));
         });
}

// Names just the room; the message says neither which wave fell nor which enemies were in it.
void FactionBasePOIMessages::SendWaveDefeated(const FactionBasePOIData& data, bool isAttacking)
{
    const std::int32_t room = data.RoomID;
    Send(Message(data, POIFactionBaseAttackOperation::POI_FB_ROOM_WAVE_DEFEATED, isAttacking),
         [room](const EnemyPOIAttackResponseProto& reply)
         {
             if (Succeeded(reply))
                 Log().Trace("[Faction Base] Wave defeated message was successful.");
             else
                 Log().Error("[Faction Base] Could not defeat wave in room {0}: {1}", room, ResponseName(reply));
         });
}

void FactionBasePOIMessages::SendRoomDefeated(const FactionBasePOIData& data, std::int32_t damageValue,
                                              bool isAttacking)
{
    auto message = Message(data, POIFactionBaseAttackOperation::POI_FB_ROOM_DEFEATED, isAttacking);
    // The room's value travels in the health damage field. Enemy id and shield damage stay unset,
    // since this message concerns the room as a whole.
    message.AttackData.Mutable().HealthDamage = damageValue;
    const std::int32_t room = data.RoomID;
    Send(message,
         [room](const EnemyPOIAttackResponseProto& reply)
         {
             if (Succeeded(reply))
                 Log().Trace("[Faction Base] Room with ID {0} was successfully defeated", room);
             else
                 Log().Error("[Faction Base] Error attempting to defeat a room: {0}", ResponseName(reply));
         });
}

void FactionBasePOIMessages::DisconnectOnLoss(const FactionBasePOIData& data, bool isAttacking)
{
    // Sent in place of a room-defeated message when the fight is lost, so it carries no damage.
    // The handler captures nothing, as its log lines name no room.
    Send(Message(data, POIFactionBaseAttackOperation::POI_FB_DISCONNECT, isAttacking),
         [](const EnemyPOIAttackResponseProto& reply)
         {
             if (Succeeded(reply))
                 Log().Trace("[Faction Base] Disconnected the user on loss.");
             else
                 Log().Error("[Faction Base] Error attempting to disconnect: {0}", ResponseName(reply));
         });
}

} // namespace Ruvadi::Combat::Presentation

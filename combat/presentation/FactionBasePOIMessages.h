#pragma once
// The reports of a faction-base room fight to the server: joining the room, a hit on an enemy, a defeated enemy
// wave, the room's defeat and the player's loss. Each is one POIFactionBaseAttackMessageProto (method
// FACTION_BASE_ATTACK, inventory-changing) naming the POI and room of the data and whether the player attacks; the
// reply is only logged (group "combat.faction_base"), success being POI_ATTACK_SUCCESS. Sent through the RPC
// client of the service locator; without one nothing is sent (logged). No retry. Main thread only.
//
//     FactionBasePOIMessages::SendBeginAttackRoom(poiData, true);
//     FactionBasePOIMessages::SendAttackResultUpdate(poiData, enemyId, 12, 3, true);

#include "combat/presentation/api/FactionBasePOIData.h"

#include <cstdint>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Combat::Presentation
{

class FactionBasePOIMessages
{
public:
    FactionBasePOIMessages() = delete;

    static void SendBeginAttackRoom(const FactionBasePOIData& data, bool isAttacking);
    static void SendAttackResultUpdate(const FactionBasePOIData& data, std::int32_t enemyID, std::int32_t healthDam,
                                       std::int32_t shieldDam, bool isAttacking);
    static void SendWaveDefeated(const FactionBasePOIData& data, bool isAttacking);
    static void SendRoomDefeated(const FactionBasePOIData& data, std::int32_t damageValue, bool isAttacking);
    static void DisconnectOnLoss(const FactionBasePOIData& data, bool isAttacking);

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();
};

} // namespace Ruvadi::Combat::Presentation

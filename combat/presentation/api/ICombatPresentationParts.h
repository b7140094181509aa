#pragma once
// The pieces of the combat presentation that screens of the folders built before it put into their own controllers:
// the game mode of a faction-base room fight and the enemy card of a fight preview. The combat presentation installs
// one at boot as Singleton<ICombatPresentationParts>; a screen without it (a boot without the combat presentation)
// starts room fights as plain fights and shows no enemy cards. Main thread only.
//
//     auto* parts = Core::Singleton<ICombatPresentationParts>::Get();
//     auto mode = parts->MakeFactionBaseGameMode(room.EncounterId, room.RngSeedHash, playerLevel, poiData, room, true);
//     auto card = parts->MakeEnemyCard("fbr_list_rooms.fbr_sub_0.list_enemies.fbr_sub_enemy_0",
//                                      "Faction_Base_Attacking_Room_Controller", character, 0, 12, 0);

#include "combat/presentation/api/FactionBasePOIData.h"
#include "combat/presentation/api/IVisualsGameMode.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/inventory/MapPoiObject.msg.h"
#include "ui/framework/api/ISubController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Combat::Presentation
{

class ICombatPresentationParts
{
public:
    virtual ~ICombatPresentationParts() = default;

    // The game mode of a fight in the room: its enemies drawn from the encounter's pools with the room's seed, its
    // progress reported for the POI and room (nothing is reported without poiData). The template store, the
    // value-curve manager and the RPC client come from the service locator.
    [[nodiscard]] virtual std::shared_ptr<IVisualsGameMode>
    MakeFactionBaseGameMode(std::string encounterId, std::int32_t randomSeedHash, int playerLevel,
                            std::optional<FactionBasePOIData> poiData, Protos::FactionBaseRoom room,
                            bool isAttacking) const = 0;
    // One enemy card of a fight preview (CombatEnemySubController) under the id, an element of the parent
    // controller: the character, the shield and health damage already done to it, and the wave it fights in.
    [[nodiscard]] virtual std::shared_ptr<UI::Framework::ISubController>
    MakeEnemyCard(std::string id, std::string parentControllerId,
                  const Protos::Gmt::Combat::CharacterProtoWrapper& character, std::int32_t shieldDamage,
                  std::int32_t healthDamage, std::int32_t waveIndex) const = 0;
};

} // namespace Ruvadi::Combat::Presentation

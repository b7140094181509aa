#pragma once
// The combat presentation's pieces handed to the screens of the folders built before it: the faction-base room
// fight's game mode and the enemy card, made here so that those screens never link this library. The boot row
// "Ruvadi.Combat.PresentationParts" installs one as Singleton<ICombatPresentationParts> for the run. Main thread
// only.

#include "combat/presentation/api/ICombatPresentationParts.h"

namespace Ruvadi::Combat::Presentation
{

class CombatPresentationPartsFactory final : public ICombatPresentationParts
{
public:
    // Installs a new factory as ICombatPresentationParts (the boot row).
    static void Create();

    // A FactionBaseGameMode over the template store and value curves of the service locator at this call.
    [[nodiscard]] std::shared_ptr<IVisualsGameMode>
    MakeFactionBaseGameMode(std::string encounterId, std::int32_t randomSeedHash, int playerLevel,
                            std::optional<FactionBasePOIData> poiData, Protos::FactionBaseRoom room,
                            bool isAttacking) const override;
    // A CombatEnemySubController filled for the character.
    [[nodiscard]] std::shared_ptr<UI::Framework::ISubController>
    MakeEnemyCard(std::string id, std::string parentControllerId,
                  const Protos::Gmt::Combat::CharacterProtoWrapper& character, std::int32_t shieldDamage,
                  std::int32_t healthDamage, std::int32_t waveIndex) const override;
};

} // namespace Ruvadi::Combat::Presentation

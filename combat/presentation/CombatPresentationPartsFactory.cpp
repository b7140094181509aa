#include "combat/presentation/CombatPresentationPartsFactory.h"

#include "combat/presentation/CombatEnemySubController.h"
#include "combat/presentation/FactionBaseGameMode.h"
#include "core/Singleton.h"
#include "state/api/IGmtManager.h"
#include "state/rules/IValueCurveManager.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{

void CombatPresentationPartsFactory::Create()
{
    Ruvadi::Core::Singleton<ICombatPresentationParts>::Set(std::make_shared<CombatPresentationPartsFactory>());
}

std::shared_ptr<IVisualsGameMode>
CombatPresentationPartsFactory::MakeFactionBaseGameMode(std::string encounterId, std::int32_t randomSeedHash,
                                                        int playerLevel, std::optional<FactionBasePOIData> poiData,
                                                        Protos::FactionBaseRoom room, bool isAttacking) const
{
    // Get: shared, as the mode keeps the templates for its fight; without them it logs why and leaves the room
    auto templates = Ruvadi::Core::Singleton<State::IGmtManager>::GetShared();
    // Get: shared and kept as the templates are; without the curves the mode leaves the room as well
    auto curves = Ruvadi::Core::Singleton<State::Rules::IValueCurveManager>::GetShared();
    return std::make_shared<FactionBaseGameMode>(std::move(templates), std::move(encounterId), randomSeedHash,
                                                 playerLevel, std::move(curves), std::move(poiData), std::move(room),
                                                 isAttacking);
}

std::shared_ptr<UI::Framework::ISubController> CombatPresentationPartsFactory::MakeEnemyCard(
    std::string id, std::string parentControllerId, const Protos::Gmt::Combat::CharacterProtoWrapper& character,
    std::int32_t shieldDamage, std::int32_t healthDamage, std::int32_t waveIndex) const
{
    return std::make_shared<CombatEnemySubController>(std::move(id), parentControllerId, character, shieldDamage,
                                                      healthDamage, waveIndex);
}

} // namespace Ruvadi::Combat::Presentation

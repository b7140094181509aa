#pragma once
// The fight being prepared or played: the combat visuals manager assembles a fight's record from the templates, the
// encounter's challenge level, an optional game mode and the player's line-up, hands it to the start-combat request
// and to a new combat runner, and on the runner's finish reports the outcome and closes the combat screens. It also
// keeps what every fight shares (the prop-to-animation-kit map, the crime-type cinematics, the avatar's fighting
// styles, the characters' animation speed). Installed under Core::Singleton<ICombatVisualsManager> by the combat
// presentation's boot; without one no combat runs. Main thread only.
//
//     visuals->SetActiveCombatData("CCOD_Street", gameMode, nullptr, &wrapper);   // prepared
//     visuals->SetSelectedCharacters(CharacterDataHelper::GetAllCharacterData(true));
//     request.CombatInstance = visuals->GetActiveCombatInstance();
//     ...  // the server accepted the fight
//     visuals->StartCombat(std::nullopt, reporter, false);                       // running
//
//     if (visuals && visuals->HasRunner())
//         return; // a fight is on: its updates wait

#include "combat/presentation/api/ICombatRPCMetaData.h"
#include "combat/presentation/api/ICombatRunner.h"
#include "combat/presentation/api/IVisualsGameMode.h"
#include "core/constants/FightingStyleType.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "protocol/core/EncounterCommon.msg.h"
#include "protocol/gamerpc/CombatSystemRpc.msg.h"
#include "state/api/EncounterSourceWrapper.h"
#include "state/rules/ICharacterData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Core
{
class BotData;
}

namespace Ruvadi::Animation::Events
{
class PropCategoryToAnimKitMap;
}

namespace Ruvadi::Combat::Presentation
{

class CrimeTypeToCinematicsMap;

class ICombatVisualsManager
{
public:
    using CharacterList = ICombatRPCMetaData::CharacterList;
    using FightingStyleType = Ruvadi::Core::Constants::FightingStyleType;

    virtual ~ICombatVisualsManager() = default;

    // The fight's assembled record; null when none is prepared. Shared with the runner while it runs.
    [[nodiscard]] virtual std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> ActiveCombatData() const = 0;
    virtual void SetActiveCombatDataRecord(std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> data) = 0;
    [[nodiscard]] virtual const std::string& ActiveCombatProtoId() const = 0;
    virtual void SetActiveCombatProtoId(std::string id) = 0;
    // The constants of the fight's record; null when none is prepared.
    [[nodiscard]] virtual const Protos::Gmt::Combat::CombatConstantsProto* ActiveCombatConstantsProto() const = 0;
    [[nodiscard]] virtual const CharacterList& ActiveCombatChosenCharacters() const = 0;
    // The running fight; null outside combat.
    [[nodiscard]] virtual ICombatRunner* Runner() const = 0;
    [[nodiscard]] bool HasRunner() const { return Runner() != nullptr; }
    // The consumables still available in the running fight (empty outside combat).
    [[nodiscard]] virtual ICombatRunner::ConsumableList ConsumablesAvailable() const = 0;
    // The fight's variant; null for an ordinary fight.
    [[nodiscard]] virtual std::shared_ptr<IVisualsGameMode> GameMode() const = 0;
    // Null until the shared assets have loaded.
    [[nodiscard]] virtual const Animation::Events::PropCategoryToAnimKitMap* CombatAnimKitMap() const = 0;
    [[nodiscard]] virtual const CrimeTypeToCinematicsMap* CrimeCinematicsMap() const = 0;
    [[nodiscard]] virtual FightingStyleType AvatarFightingStyle() const = 0;
    virtual void SetAvatarFightingStyle(FightingStyleType style) = 0;
    [[nodiscard]] virtual FightingStyleType AvatarSecondaryFightingStyle() const = 0;
    virtual void SetAvatarSecondaryFightingStyle(FightingStyleType style) = 0;
    // Where the current fight came from; null when its wrapper carried none.
    [[nodiscard]] virtual const Protos::Common::EncounterSource* EncounterSource() const = 0;
    [[nodiscard]] virtual bool HasActiveCombat() const = 0;

    // Prepares the fight of the combat template: a copy of it with the game mode's changes, the bot's values,
    // the enemies and their levels (raised by the wrapper's challenge level, never below 1), references, constants,
    // procs and consumables. gameMode, botData and wrapper may be null.
    virtual void SetActiveCombatData(const std::string& combatCoreProtoId, std::shared_ptr<IVisualsGameMode> gameMode,
                                     const Core::BotData* botData,
                                     const State::EncounterSourceWrapper* encounterSourceWrapper) = 0;
    // Developer fights: the debug template's first wave holds exactly these enemies, in the environment.
    virtual void CustomDebugCombat(const std::vector<std::string>& enemies, const std::string& environmentName) = 0;
    // The player's line-up (avatar first, null for an empty ally slot) fills team A with the stored damage.
    virtual void SetSelectedCharacters(CharacterList chosenCharacters) = 0;
    [[nodiscard]] virtual bool IsReady() const = 0;
    // Runs the prepared fight: a new runner through the factory. combatProtoId replaces the template id when set;
    // rpcMetaData (may be null: a fight the server never hears of) reports the outcome.
    virtual void StartCombat(std::optional<std::string> combatProtoId, std::shared_ptr<ICombatRPCMetaData> rpcMetaData,
                             bool isPlayerExperienceQueue) = 0;
    // The runner has shown the result: the outcome is reported, the fight dropped and the combat screens closed.
    virtual void FinishCombat(bool playerWin) = 0;
    // The player left character selection: the prepared fight is dropped and the cancel announced.
    virtual void ExitCharacterSelect() = 0;
    // The prepared record with the ids of the chosen characters and an empty token, for the start request.
    [[nodiscard]] virtual Protos::Rpc::CombatInstanceProto GetActiveCombatInstance() const = 0;
    // The crime type of a map spawn's fight; none for any other source.
    [[nodiscard]] virtual std::optional<std::string> GetCrimeType() const = 0;
    // The abilities chosen for the avatar ("PlayerAvatar") of the line-up; none without one.
    [[nodiscard]] virtual std::optional<std::string> GetAbility01Selected() const = 0;
    [[nodiscard]] virtual std::optional<std::string> GetAbility02Selected() const = 0;
    virtual void ToggleSlowMo(bool enableSlowMo) = 0;
    virtual void SetCharacterAnimationSpeed(float speed) = 0;
    [[nodiscard]] virtual float CharacterAnimationSpeed() const = 0;
};

} // namespace Ruvadi::Combat::Presentation

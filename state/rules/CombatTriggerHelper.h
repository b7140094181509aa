#pragma once
// Combat triggers: whether a fired one is the one awaited, and which cinematics of a fight template a fired one
// starts. Each lookup walks the fight's cinematic triggers in order and returns a new list of the entries of its
// combat kind whose key matches, whose condition is empty or holds, and whose source is unset or the given one.
// Stateless; main thread only (conditions read the player's state).

#include "protocol/combat/Combatcore.msg.h"
#include "protocol/core/Trigger.msg.h"

#include <vector>

namespace Ruvadi::State::Rules
{

class CombatTriggerHelper
{
public:
    using TriggerDataList = std::vector<Protos::Gmt::Combat::CombatCinematicTriggerData>;
    using CoreData = Protos::Gmt::Combat::CombatCoreDataProto;
    using SourceType = Protos::Common::TriggerSourceType;

    CombatTriggerHelper() = delete;

    // Both must be combat triggers of one combat kind, the awaited source unset or the fired one, and the kind's
    // own fields equal (a turn switch: team and turn, not positions). The condition is not evaluated here.
    [[nodiscard]] static bool CheckCombatConditions(const Protos::Common::TriggerProto& tutorialTriggerProto,
                                                    const Protos::Common::TriggerProto& triggerProto);

    [[nodiscard]] static TriggerDataList
    GetTriggerDataForBasicTrigger(const CoreData& coreDataProto, Protos::Common::BasicCombatTrigger basicCombatTrigger,
                                  SourceType triggerSource);
    [[nodiscard]] static TriggerDataList GetTriggerDataForActorDefeated(const CoreData& coreDataProto,
                                                                        int actorLivingID, SourceType triggerSource);
    [[nodiscard]] static TriggerDataList GetTriggerForAbility01Charged(const CoreData& coreDataProto,
                                                                       Protos::Gmt::Combat::AbilityType abilityType,
                                                                       SourceType triggerSource);
    // The wave lookups evaluate an entry's condition before they compare its wave number.
    [[nodiscard]] static TriggerDataList GetTriggerDataForWaveBegin(const CoreData& coreDataProto, int waveNumber,
                                                                    SourceType triggerSource);
    [[nodiscard]] static TriggerDataList GetTriggerDataForWaveEnd(const CoreData& coreDataProto, int waveNumber,
                                                                  SourceType triggerSource);
    // Team and turn equal, and the player at the entry's position when it names one.
    [[nodiscard]] static TriggerDataList
    GetTriggerForTeamTurnSwitch(const CoreData& coreDataProto, const Protos::Common::OnTeamTurnSwitch& onTeamTurnSwitch,
                                SourceType triggerSourceType);

    // True when the template names no position; otherwise when both x and both y are exactly equal.
    [[nodiscard]] static bool IsPlayerAtPosition(const Protos::Common::PlayerPositionalData& inGamePositionalData,
                                                 const Protos::Common::PlayerPositionalData& gmtPositionalData);

    [[nodiscard]] static bool IsTriggerSourceAccurate(SourceType sourceA, SourceType sourceB);
};

} // namespace Ruvadi::State::Rules

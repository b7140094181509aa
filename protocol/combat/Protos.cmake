list(APPEND RUVADI_PROTO_FILES
    combat/Combatcore.proto
    combat/CombatcoreBots.proto
    combat/CombatcoreCharacter.proto
    combat/CombatcoreConstants.proto
    combat/CombatcoreEnumandstats.proto
    combat/CombatcoreEquipables.proto
    combat/CombatcoreFilter.proto
    combat/CombatcoreObjectives.proto
    combat/CombatcoreStatusEffects.proto
    combat/CombatcoreTarget.proto
    combat/CombatcoreTraits.proto
    combat/CombatcoreUpgrades.proto
    combat/PlayerRegenConfig.proto
)

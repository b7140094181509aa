#pragma once
// Builds the small fights the state-layer tests need: constants, a record, character wrappers with given stats,
// and a runner whose trace is recorded.

#include "combat/core/Actor.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/Result.h"
#include "combat/core/SessionRunner.h"
#include "combat/core/TraceRecorder.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Core::Testing
{

using Stat = Gmt::CCOCharacterStats;

// One character of a test actor; the With... setters chain: CharacterSetup{}.WithName("a").WithLevel(3).
struct CharacterSetup
{
    std::string Name = "hero";
    std::vector<std::pair<Stat, int>> Stats;
    std::vector<float> Boosts = {0, 0, 1, 1, 0, 0, 1};
    int Level = 1;
    int VersionIndex = 0;
    bool WithTemplate = true;
    // The auras of the character's version.
    std::vector<Gmt::GlobalStatModifier> GlobalStats;

    CharacterSetup WithName(std::string name) const
    {
        auto copy = *this;
        copy.Name = std::move(name);
        return copy;
    }
    CharacterSetup WithStats(std::vector<std::pair<Stat, int>> stats) const
    {
        auto copy = *this;
        copy.Stats = std::move(stats);
        return copy;
    }
    CharacterSetup WithBoosts(std::vector<float> boosts) const
    {
        auto copy = *this;
        copy.Boosts = std::move(boosts);
        return copy;
    }
    CharacterSetup WithLevel(int level) const
    {
        auto copy = *this;
        copy.Level = level;
        return copy;
    }
    CharacterSetup WithVersionIndex(int index) const
    {
        auto copy = *this;
        copy.VersionIndex = index;
        return copy;
    }
    CharacterSetup WithGlobalStats(std::vector<Gmt::GlobalStatModifier> auras) const
    {
        auto copy = *this;
        copy.GlobalStats = std::move(auras);
        return copy;
    }
    CharacterSetup WithTemplateData(bool withTemplate) const
    {
        auto copy = *this;
        copy.WithTemplate = withTemplate;
        return copy;
    }
};

inline Gmt::CharacterProtoWrapper MakeCharacter(const CharacterSetup& setup)
{
    Gmt::CharacterProtoWrapper wrapper;
    Gmt::NonAvatarCharacterProto reference;
    reference.RefCcocCharacterId = setup.Name;
    wrapper.SetCharacter(reference);
    Gmt::CharacterLevelProto level;
    level.SetCharacterLevel(setup.Level);
    wrapper.CharacterLevel = level;
    if (!setup.WithTemplate)
        return wrapper;
    Gmt::CharacterProto character;
    character.Name = setup.Name;
    character.CharacterStat.assign(26, 0);
    for (const auto& [stat, value] : setup.Stats)
        character.CharacterStat[static_cast<std::size_t>(stat)] = value;
    character.UpgradeBoost = setup.Boosts;
    Gmt::CombatCoreCharacterVersion version;
    version.Name = setup.Name + "_npc";
    Gmt::NPCVersion npc;
    npc.GlobalStats = setup.GlobalStats;
    version.SetNpc(npc);
    Gmt::VersioningWrapper versionWrapper;
    versionWrapper.SetCharVersion(version);
    character.Version.push_back(versionWrapper);
    character.CurrentVersionInt = setup.VersionIndex;
    wrapper.CharacterGmt = character;
    return wrapper;
}

inline Gmt::CombatConstantsProto MakeConstants()
{
    Gmt::CombatConstantsProto constants;
    constants.AtkDefPerLevel = 10.0f;
    constants.BaseAttkDefExponent = 1.0f;
    constants.BaseStatPctTeamA = 1.0f;
    constants.BaseStatPctTeamB = 1.0f;
    return constants;
}

// A runner over an empty record with the given seed, tracing into Trace.
struct Fight
{
    explicit Fight(std::uint32_t seed = 25, Gmt::CombatConstantsProto constants = MakeConstants())
    {
        Gmt::CombatCoreDataProto record;
        record.RandomSeed = seed;
        record.CurrentPlayer = Gmt::CombatTeam::CCO_T_TEAMA;
        Gmt::ProcProto dodge;
        dodge.Name = "dodge";
        dodge.Type = Gmt::CCOProcType::CCO_PT_DODGE_ONCE;
        record.ProcDatabase.push_back(dodge);
        Runner = std::make_unique<SessionRunner>(std::move(constants), std::move(record), Trace.Callback());
    }

    // The same runner over a record that edit has changed first (status-effect databases, procs, ...).
    Fight(std::uint32_t seed, Gmt::CombatConstantsProto constants,
          const std::function<void(Gmt::CombatCoreDataProto&)>& edit)
    {
        Gmt::CombatCoreDataProto record;
        record.RandomSeed = seed;
        record.CurrentPlayer = Gmt::CombatTeam::CCO_T_TEAMA;
        if (edit)
            edit(record);
        Runner = std::make_unique<SessionRunner>(std::move(constants), std::move(record), Trace.Callback());
    }

    Actor& Add(std::vector<CharacterSetup> characters, Gmt::CombatTeam team = Gmt::CombatTeam::CCO_T_TEAMA,
               Position position = {}, int actionPoints = 1)
    {
        std::vector<Gmt::CharacterProtoWrapper> wrappers;
        for (const auto& setup : characters)
            wrappers.push_back(MakeCharacter(setup));
        return Runner->CreateActor(actionPoints, wrappers, position, team, {});
    }

    // Drains the queue and returns the texts of the events taken.
    std::vector<std::string> Drain()
    {
        std::vector<std::string> texts;
        while (auto e = Runner->GetNextEvent())
            texts.push_back(e->ToString());
        return texts;
    }

    TraceRecorder Trace;
    std::unique_ptr<SessionRunner> Runner;
};

} // namespace Ruvadi::Combat::Core::Testing

#pragma once
// Builds the small fights the state-layer tests need: constants, a record, character wrappers with given stats,
// and a runner whose trace is recorded.

#include "combat/core/Actions/ActionContent.h"
#include "combat/core/Actor.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/FightDriver.h"
#include "combat/core/Result.h"
#include "combat/core/Session.h"
#include "combat/core/SessionRunner.h"
#include "combat/core/TraceRecorder.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <pthread.h>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Core::Testing
{

using Stat = Gmt::CCOCharacterStats;

// An Android worker's stack, four times that under AddressSanitizer, whose frames are several times larger.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kStackScale = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::size_t kStackScale = 4;
#else
constexpr std::size_t kStackScale = 1;
#endif
#else
constexpr std::size_t kStackScale = 1;
#endif
constexpr std::size_t kWorkerStackBytes = kStackScale * 1024 * 1024;

// Runs body to its end on a thread of its own with a worker's stack; false when the thread could not be started.
inline bool RunOnWorkerStack(const std::function<void()>& body)
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kWorkerStackBytes);
    const auto entry = [](void* arg) -> void*
    {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    pthread_t thread;
    const bool started = pthread_create(&thread, &attr, entry, const_cast<std::function<void()>*>(&body)) == 0;
    if (started)
        pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    return started;
}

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
    // The passive stat changes of the character's version.
    std::vector<Gmt::SimpleStatModifier> PassiveStats;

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
    CharacterSetup WithPassiveStats(std::vector<Gmt::SimpleStatModifier> stats) const
    {
        auto copy = *this;
        copy.PassiveStats = std::move(stats);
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
    npc.PassiveStats = setup.PassiveStats;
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

// Whole-session helpers: a fixture of combat/core/fixtures, level tables, inline selectors, abilities and filters.
inline FightFixture LoadFixture(const std::string& name)
{
    auto f = FightDriver::LoadFixture(name, RUVADI_COMBAT_FIXTURE_DIR);
    return f ? std::move(*f) : FightFixture{};
}

// The same, failing the calling test (with the reason) when the fixture cannot be read.
inline FightFixture LoadCheckedFixture(const std::string& name)
{
    auto f = FightDriver::LoadFixture(name, RUVADI_COMBAT_FIXTURE_DIR);
    EXPECT_TRUE(f.HasValue()) << (f ? "" : f.Error().Message);
    return f ? std::move(*f) : FightFixture{};
}

// A test-mode session of the fixture that does not run by itself, with the first waves of both sides laid out.
inline std::unique_ptr<Session> LayOut(const FightFixture& f)
{
    auto session = std::make_unique<Session>(f.Record, f.Constants, SessionRunner::OnLog{}, true);
    session->GetWaveHandler(Gmt::CombatTeam::CCO_T_TEAMA).StartNextWave();
    session->GetWaveHandler(Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB).StartNextWave();
    return session;
}

// The first enemy in play of a laid-out session.
inline Actor* FirstEnemy(Session& session)
{
    return session.GetWaveHandler(Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB).ActorsInPlay().front();
}

// The content of the player's tap attack (combo 1) performing action.
inline Actions::ActionContent TapContent(Actor* player, SessionRunner& runner, const Gmt::Action& action)
{
    Actions::ActionContent content;
    content.owner = player;
    content.primary = player;
    content.session = &runner;
    content.taskType = Gmt::CCOTaskType::CCO_TASK_ATTACK;
    content.combo = 1;
    content.data = &action;
    return content;
}

// What a test-mode fight under a move cap ended with.
struct CappedFight
{
    Gmt::CombatTeam Winner{};
    int Moves = 0;
    int DeepestNesting = 0;
    std::vector<std::string> Lines;
};

// Plays the fixture in test mode under a cap of maxMoves; before may change the session first (debug toggles).
inline CappedFight PlayCapped(const FightFixture& f, int maxMoves, const std::function<void(Session&)>& before = {})
{
    TraceRecorder trace;
    SessionSettings settings;
    settings.MaxMoves = maxMoves;
    Session session(f.Record, f.Constants, trace.Callback(), true, settings);
    if (before)
        before(session);
    session.StartNextThing(true);
    return {session.Runner().Winner(), session.Moves(), session.DeepestNesting(), trace.Lines()};
}

// Takes every event queued by the session, oldest first.
inline std::vector<std::shared_ptr<Event>> TakeEvents(Session& session)
{
    std::vector<std::shared_ptr<Event>> events;
    while (auto e = session.GetNextEvent())
        events.push_back(e);
    return events;
}

// A level table with one entry (every level) of one value.
inline Gmt::LevelNumber LevelValue(int value)
{
    Gmt::LevelNumber n;
    Gmt::LevelNumber::Types::PerLevelNumber entry;
    entry.ForLevel = 0;
    entry.PerCombo = {value};
    n.PerLevel.push_back(entry);
    return n;
}

inline Gmt::FilterWrapper Inline(const Gmt::Filter& filter)
{
    Gmt::FilterWrapper w;
    w.SetFilterValue(filter);
    return w;
}

inline Gmt::ActionTargetWrapper Inline(const Gmt::ActionTarget& target)
{
    Gmt::ActionTargetWrapper w;
    w.SetActionTarget(target);
    return w;
}

inline Gmt::ActionTaskWrapper Inline(const Gmt::ActionTask& task)
{
    Gmt::ActionTaskWrapper w;
    w.SetActionTask(task);
    return w;
}

// An attack action on the selector's targets at the given limit.
inline Gmt::Action AttackAction(const Gmt::ActionTarget& target, int limit = 1)
{
    Gmt::Action action;
    action.Limit = LevelValue(limit);
    action.Target = Inline(target);
    action.SetAttack(Gmt::ActionAttack{});
    return action;
}

inline Gmt::ActionTask MakeTask(Gmt::CCOTaskType type, std::vector<Gmt::Action> actions)
{
    Gmt::ActionTask task;
    task.Name = "task" + std::to_string(static_cast<int>(type));
    task.Type = type;
    task.Actions = std::move(actions);
    return task;
}

inline Gmt::ActionTarget PrimarySelector()
{
    Gmt::ActionTarget target;
    target.Relation = Gmt::CCORelationship::CCO_R_ANY;
    target.PrimaryTarget = true;
    return target;
}

inline Gmt::ActionTarget RelationSelector(Gmt::CCORelationship relation, bool repeatable = false)
{
    Gmt::ActionTarget target;
    target.Relation = relation;
    target.Repeatable = repeatable;
    return target;
}

// An inline ability task of the given type; by default one attack on the primary target.
inline Gmt::ActionTaskWrapper InlineAbility(Gmt::CCOTaskType type,
                                            std::vector<Gmt::Action> actions = {AttackAction(PrimarySelector())})
{
    return Inline(MakeTask(type, std::move(actions)));
}

// Wave objectives: every enemy of a kind killed, an ability used, all or any of a list.
inline Gmt::CombatObjective KillAll(Gmt::KillType type)
{
    Gmt::CombatObjective o;
    Gmt::CombatObjective::Types::ObjectiveKillAll k;
    k.KillType = type;
    o.SetKillAll(k);
    return o;
}

inline Gmt::CombatObjective UseAbility(Gmt::AbilityType type)
{
    Gmt::CombatObjective o;
    Gmt::CombatObjective::Types::ObjectiveUseAbility u;
    u.AbilityType = type;
    o.SetUseAbility(u);
    return o;
}

inline Gmt::CombatObjective AndOr(bool isAnd, std::vector<Gmt::CombatObjective> list)
{
    Gmt::CombatObjective o;
    Gmt::CombatObjective::Types::ObjectiveAndOr a;
    a.IsAnd = isAnd;
    a.Objectives = std::move(list);
    o.SetAndOr(a);
    return o;
}

// The version in force of a character of a fixture's record.
inline Gmt::CombatCoreCharacterVersion& VersionOf(Gmt::CharacterProtoWrapper& c)
{
    auto& gmt = c.CharacterGmt.Mutable();
    return gmt.Version[static_cast<std::size_t>(gmt.CurrentVersionInt)].MutableCharVersion();
}

inline void SetStat(Gmt::CharacterProtoWrapper& c, Stat stat, int value)
{
    auto& gmt = c.CharacterGmt.Mutable();
    if (gmt.CharacterStat.size() < 26)
        gmt.CharacterStat.resize(26, 0);
    gmt.CharacterStat[static_cast<std::size_t>(stat)] = value;
}

// Ability-1 (and, with obEnergy, ability-2) meters that start full.
inline void StartFull(Gmt::CharacterProtoWrapper& c, int caEnergy, int obEnergy = 0)
{
    SetStat(c, Stat::CCO_CS_CA_ENERGY_MAX, caEnergy);
    SetStat(c, Stat::CCO_CS_CA_ENERGY_START, caEnergy);
    SetStat(c, Stat::CCO_CS_OB_ENERGY_MAX, obEnergy);
    SetStat(c, Stat::CCO_CS_OB_ENERGY_START, obEnergy);
}

} // namespace Ruvadi::Combat::Core::Testing

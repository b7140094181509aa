#pragma once
// A session without waves for the proc and support-action tests: the engine's own rules are installed, actors are
// created straight on the runner, and the handlers are called with a hand-made action content.

#include "combat/core/Actions/ActionContent.h"
#include "combat/core/ProcInstance.h"
#include "combat/core/Session.h"
#include "combat/core/tests/CombatFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Core::Testing
{

using PT = Gmt::CCOProcType;
using Expiration = Gmt::ProcProto::Types::CCOProcExpiration;

// A proc template; the With... setters chain.
struct ProcSetup
{
    Gmt::ProcProto Proto;

    explicit ProcSetup(std::string name, PT type, Expiration expiration = Expiration::CCO_PE_END_OF_TURN)
    {
        Proto.Name = std::move(name);
        Proto.Type = type;
        Proto.Expiration = expiration;
    }
    ProcSetup WithCategory(Gmt::CCOProcCategory category) const
    {
        auto copy = *this;
        copy.Proto.Category = category;
        return copy;
    }
    ProcSetup WithOnUse(bool onUse = true) const
    {
        auto copy = *this;
        copy.Proto.OnUse = onUse;
        return copy;
    }
    ProcSetup WithStacking(bool stacking = true) const
    {
        auto copy = *this;
        copy.Proto.Stacking = stacking;
        return copy;
    }
    ProcSetup WithHotPct(int pct) const
    {
        auto copy = *this;
        Gmt::ProcHot hot;
        hot.Percentage = LevelValue(pct);
        copy.Proto.SetHot(hot);
        return copy;
    }
    ProcSetup WithDotPct(int pct) const
    {
        auto copy = *this;
        Gmt::ProcDot dot;
        dot.Percentage = LevelValue(pct);
        copy.Proto.SetDot(dot);
        return copy;
    }
    ProcSetup WithModifier(Stat stat, int delta) const
    {
        auto copy = *this;
        Gmt::SimpleStatModifier m;
        m.CharacterStat = stat;
        m.CharacterDelta = LevelValue(delta);
        copy.Proto.Modifier.push_back(m);
        return copy;
    }
};

// A unit-test session over a record holding only the given proc templates.
struct ProcBoard
{
    explicit ProcBoard(const std::vector<ProcSetup>& procs = {}, std::uint32_t seed = 25)
    {
        Gmt::CombatCoreDataProto record;
        record.RandomSeed = seed;
        record.CurrentPlayer = Gmt::CombatTeam::CCO_T_TEAMA;
        for (const auto& p : procs)
            record.ProcDatabase.push_back(p.Proto);
        session = std::make_unique<Session>(std::move(record), MakeConstants(), Trace.Callback(), true);
    }

    SessionRunner& Runner() { return session->Runner(); }
    std::uint64_t Draws() { return Runner().Rng().DrawCount(); }

    // One character with the given stats (maximum health 100 unless given).
    Actor& Add(std::vector<std::pair<Stat, int>> stats, Gmt::CombatTeam team = Gmt::CombatTeam::CCO_T_TEAMA,
               Position position = {})
    {
        bool hasHealth = false;
        for (const auto& [s, v] : stats)
            hasHealth = hasHealth || s == Stat::CCO_CS_MAX_HP;
        if (!hasHealth)
            stats.emplace_back(Stat::CCO_CS_MAX_HP, 100);
        std::vector<Gmt::CharacterProtoWrapper> wrappers{MakeCharacter(CharacterSetup{}.WithStats(stats))};
        return Runner().CreateActor(1, wrappers, position, team, {});
    }

    // The content of action number 0 of an ability of owner, tagged B, without a cut-scene list.
    Actions::ActionContent Content(Actor& owner, int abilityLevel = 1)
    {
        Actions::ActionContent c;
        c.owner = &owner;
        c.primary = &owner;
        c.session = &Runner();
        c.char_level = abilityLevel;
        c.ability_level = abilityLevel;
        c.taskType = Gmt::CCOTaskType::CCO_TASK_ABILITY_01;
        c.resultsTags = &Tags;
        return c;
    }

    // A proc of the fight's template of that kind, as an action would make it.
    std::shared_ptr<ProcInstance> Proc(Gmt::CCOProcType type, int turns, int level = 1)
    {
        return std::make_shared<ProcInstance>(Runner().GetProcData(type), level, turns);
    }

    // Takes every pending result and applies it to the main states, as advancing does.
    void Settle()
    {
        while (auto r = Runner().TakeOldestResult())
        {
            Runner().ClearTempStates();
            r->Apply(Runner(), ResultStates::Main);
            r->ExecResultEvents(Runner());
        }
        Runner().ClearTempStates();
    }

    // The events queued so far of one kind, removed from the queue with the others.
    template <typename E> std::vector<std::shared_ptr<E>> Take(EventKind kind)
    {
        std::vector<std::shared_ptr<E>> found;
        while (auto e = Runner().GetNextEvent())
            if (e->Kind() == kind)
                found.push_back(std::static_pointer_cast<E>(e));
        return found;
    }

    std::vector<Gmt::ActionResultsTag> Tags{Gmt::ActionResultsTag::CCO_RESULT_B};
    TraceRecorder Trace;
    std::unique_ptr<Session> session;
};

} // namespace Ruvadi::Combat::Core::Testing

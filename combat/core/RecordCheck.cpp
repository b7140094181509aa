/*
 * Decides whether a fight record and its constants are accepted, returning success or an
 * InvalidInput error with the first problem found. The walk goes through both teams from wave to
 * row, actor, character and task, then tests the current wave, the current player, the first
 * spawns and the default targets. One checker object carries the record, the optional warning list
 * and a single problem text; a failing step fills the text and returns false, and its callers stop
 * there. The order matters, since later steps index waves and versions whose bounds earlier steps
 * have proved. Warnings never refuse a record.
 */
#include "combat/core/RecordCheck.h"

#include "combat/core/CombatTypes.h"

#include <string>

namespace Ruvadi::Combat::Core
{

namespace
{

using Waves = Gmt::CombatCoreDataProto::Types::CombatWaves;
using Fail = Ruvadi::Core::Result<void>;
using Ruvadi::Core::ErrorCode;

// The most hits one attack may be split into.
constexpr int kMaxSplitHits = 100;

// True only for a present message of the ShouldSpawn kind whose value is true. An absent message
// or another kind of condition counts as not spawning.
bool SpawnFlag(const Protocol::MessageField<Gmt::SpawningConditional>& f)
{
    return f.HasValue() && f->TypeCase() == Gmt::SpawningConditional::TypeOneofCase::ShouldSpawn && f->ShouldSpawn();
}

// True when the wrapper is present and carries the target itself rather than some other kind of
// reference.
bool HasInlineTarget(const Protocol::MessageField<Gmt::ActionTargetWrapper>& w)
{
    return w.HasValue() && w->TargetTypeCase() == Gmt::ActionTargetWrapper::TargetTypeOneofCase::ActionTarget;
}

// Holds a reference to the record and a plain pointer to the warning list, so it must not outlive
// the Check call that creates it. After a false return, problem holds the reason.
struct Checker
{
    const Gmt::CombatCoreDataProto& record;
    std::vector<std::string>* warnings;
    std::string problem;

    void Warn(const std::string& text) const
    {
        // The caller may pass no list; warnings are then dropped and the verdict stays the same.
        if (warnings != nullptr)
            warnings->push_back(text);
    }
    // Returns false so that a check can store its reason and fail in one statement. A second call
    // would overwrite the first reason, which is why every caller returns at the first false.
    bool Refuse(std::string text)
    {
        problem = std::move(text);
        return false;
    }

    // Exact, case-sensitive search on StatusEffectName; an empty list finds nothing. It is a
    // template so that one body serves the differently typed status databases.
    template <typename List> static bool Named(const List& list, const std::string& name)
    {
        for (const auto& entry : list)
            if (entry.StatusEffectName == name)
                return true;
        return false;
    }

    bool Action(const Gmt::Action& a, const std::string& where)
    {
        // These three must be present before anything else is looked at; the target is read just
        // below.
        if (!a.Percentage.HasValue() || !a.Limit.HasValue() || !a.Target.HasValue())
            return Refuse(where + ": an action lacks its Percentage, Limit or Target");
        // Only a warning: the record is still accepted with such an action, whereas a default
        // target in the constants that is not inline refuses the whole record.
        if (!HasInlineTarget(a.Target))
            Warn(where + ": an action's target names a template; it selects nobody");
        using S = Gmt::Action::StatusTypeOneofCase;
        // Run at once, this yields whether the reference resolves and the name to quote if it does
        // not. Each kind of status is looked up in its own database, so a stun name listed only
        // among the weaken records is refused. An action without one of these references passes.
        const auto status = [&]() -> std::pair<bool, std::string>
        {
            switch (a.StatusTypeCase())
            {
            case S::RefSestunStun:
                return {Named(record.StunStatusDatabase, a.RefSestunStun()), a.RefSestunStun()};
            case S::RefSeweakenWeaken:
                return {Named(record.WeakenedStatusDatabase, a.RefSeweakenWeaken()), a.RefSeweakenWeaken()};
            case S::RefSeboundBound:
                return {Named(record.BoundStatusDatabase, a.RefSeboundBound()), a.RefSeboundBound()};
            case S::RefSeenhanceEnhance:
                return {Named(record.EnhancedStatusDatabase, a.RefSeenhanceEnhance()), a.RefSeenhanceEnhance()};
            case S::RefSemboostMegaboosted:
                return {Named(record.MboostedStatusDatabase, a.RefSemboostMegaboosted()), a.RefSemboostMegaboosted()};
            case S::RefSeprotectProtected:
                return {Named(record.ProtectedStatusDatabase, a.RefSeprotectProtected()), a.RefSeprotectProtected()};
            case S::RefSedodgingDodging:
                return {Named(record.DodgingStatusDatabase, a.RefSedodgingDodging()), a.RefSedodgingDodging()};
            case S::RefSeblockingBlocking:
                return {Named(record.BlockingStatusDatabase, a.RefSeblockingBlocking()), a.RefSeblockingBlocking()};
            default:
                return {true, ""};
            }
        }();
        if (!status.first)
            return Refuse(where + ": status effect \"" + status.second + "\" names no record of the fight");
        using A = Gmt::StatusAttribute::AttributeTypeOneofCase;
        for (const auto& attr : a.StatusAttribute)
        {
            // Starts true so that attribute kinds which refer to no database pass. The assignments
            // inside the calls below keep the looked-up name for the error text.
            bool found = true;
            std::string name;
            if (attr.AttributeTypeCase() == A::RefSepiercePiercing)
                found = Named(record.PiercingStatusDatabase, name = attr.RefSepiercePiercing());
            else if (attr.AttributeTypeCase() == A::RefSesplashSplash)
                found = Named(record.SplashStatusDatabase, name = attr.RefSesplashSplash());
            else if (attr.AttributeTypeCase() == A::RefSericochetRicochet)
                found = Named(record.RicochetStatusDatabase, name = attr.RefSericochetRicochet());
            if (!found)
                return Refuse(where + ": attribute \"" + name + "\" names no record of the fight");
        }
        // Every hit of a split attack is a result of its own: a count in the millions never ends.
        if (a.TypeCase() == Gmt::Action::TypeOneofCase::Attack && a.Attack().SplitDamageNumber > kMaxSplitHits)
            return Refuse(where + ": an attack split into " + std::to_string(a.Attack().SplitDamageNumber) +
                          " hits (at most " + std::to_string(kMaxSplitHits) + ")");
        if (a.TypeCase() == Gmt::Action::TypeOneofCase::ProcAdd)
            for (const auto& entry : a.ProcAdd().Entry)
            {
                // Starts false, the opposite of the attribute check: every entry must match a proc
                // in the record by type, so an empty proc database refuses any entry. An action
                // with no entries passes.
                bool found = false;
                for (const auto& proc : record.ProcDatabase)
                    found = found || proc.Type == entry.Type;
                if (!found)
                    return Refuse(where + ": a proc of type " + std::to_string(static_cast<int>(entry.Type)) +
                                  " names no record of the fight");
            }
        return true;
    }

    bool Task(const Gmt::ActionTaskWrapper& w, const std::string& where)
    {
        // Only a task held inline has actions to check here; a wrapper of another kind, or an
        // empty one, is accepted as it is.
        if (w.OneofTaskCase() != Gmt::ActionTaskWrapper::OneofTaskOneofCase::ActionTask)
            return true;
        for (const auto& a : w.ActionTask().Actions)
            if (!Action(a, where))
                return false;
        return true;
    }

    // The tasks of a version's passive abilities are checked like its other tasks.
    bool Passives(const std::vector<Gmt::PassiveAbilityWrapper>& passives, const std::string& where)
    {
        for (const auto& p : passives)
            if (p.TypeCase() == Gmt::PassiveAbilityWrapper::TypeOneofCase::PassiveAbl &&
                p.PassiveAbl().Abilities.HasValue() && !Task(p.PassiveAbl().Abilities.Get(), where + " passive"))
                return false;
        return true;
    }

    bool Character(const Gmt::CharacterProtoWrapper& c, const std::string& where)
    {
        // Must come before the Get below, which needs a template to read.
        if (!c.CharacterGmt.HasValue())
            return Refuse(where + ": a character has no template");
        const auto& gmt = c.CharacterGmt.Get();
        const int index = gmt.CurrentVersionInt;
        // The range is tested before the subscript, and short-circuiting keeps a bad index from
        // reaching the list. With two versions, 0 and 1 can pass, while -1 and 2 are refused; an
        // empty list refuses every index.
        if (index < 0 || index >= static_cast<int>(gmt.Version.size()) ||
            gmt.Version[static_cast<std::size_t>(index)].TypeCase() !=
                Gmt::VersioningWrapper::TypeOneofCase::CharVersion)
            return Refuse(where + ": character \"" + gmt.Name + "\" has no version in force");
        const auto& v = gmt.Version[static_cast<std::size_t>(index)].CharVersion();
        using V = Gmt::CombatCoreCharacterVersion::OneofVersionOneofCase;
        const std::string at = where + " " + gmt.Name;
        switch (v.OneofVersionCase())
        {
        case V::Npc:
            if (!v.Npc().EnergyRelatedStats.HasValue())
                return Refuse(at + ": version without its energy stats");
            // The chain stops at the first failing task, so the problem text names that one and is
            // not overwritten by a later failure.
            return Task(v.Npc().TapAttack.Get(), at + " tap") && Task(v.Npc().Ability01.Get(), at + " ability 1") &&
                   Passives(v.Npc().PassiveAbilities, at);
        case V::Avatar:
            if (!v.Avatar().EnergyRelatedStats.HasValue())
                return Refuse(at + ": version without its energy stats");
            return Task(v.Avatar().TapAttack.Get(), at + " tap") && Task(v.Avatar().SwipeAttack.Get(), at + " swipe") &&
                   Task(v.Avatar().Ability01.Get(), at + " ability 1") &&
                   Task(v.Avatar().Ability02.Get(), at + " ability 2") && Passives(v.Avatar().PassiveAbilities, at);
        case V::Collectible:
            if (!v.Collectible().EnergyStats.HasValue())
                return Refuse(at + ": version without its energy stats");
            // For this kind only the two abilities are walked; the tap, swipe and passive checks
            // of the other kinds have no counterpart here.
            return Task(v.Collectible().Ability01.Get(), at + " ability 1") &&
                   Task(v.Collectible().Ability02.Get(), at + " ability 2");
        default:
            return Refuse(at + ": version of no kind");
        }
    }

    bool Side(const std::vector<Waves>& waves, const std::string& team)
    {
        // Later code relies on this: the first-spawn check reads wave 0 of team A without testing
        // the size.
        if (waves.empty())
            return Refuse("team " + team + " has no wave");
        for (std::size_t w = 0; w < waves.size(); ++w)
        {
            const std::string where = "team " + team + " wave " + std::to_string(w);
            if (!waves[w].ShouldSpawn.HasValue())
                return Refuse(where + ": no ShouldSpawn message");
            for (std::size_t r = 0; r < waves[w].Rows.size(); ++r)
            {
                const auto& row = waves[w].Rows[r];
                // Nine actors pass and ten are refused. A row without actors passes here; whether
                // the first wave spawns anyone is decided later.
                if (row.Actor.size() > 9)
                    return Refuse(where + " row " + std::to_string(r) + ": more than 9 actors");
                for (std::size_t k = 0; k < row.Actor.size(); ++k)
                {
                    const auto& info = row.Actor[k];
                    const std::string at = where + " row " + std::to_string(r) + " actor " + std::to_string(k);
                    if (!info.ShouldSpawn.HasValue())
                        return Refuse(at + ": no ShouldSpawn message");
                    if (info.CharacterData.empty())
                        return Refuse(at + ": no character");
                    // The damage an actor took in an earlier part of the mission: never negative (that would be a
                    // heal past the maximum).
                    if (info.ActorHistoryData.HasValue() &&
                        (info.ActorHistoryData->HealthDamage < 0 || info.ActorHistoryData->ShieldDamage < 0))
                        return Refuse(at + ": negative history damage (health " +
                                      std::to_string(info.ActorHistoryData->HealthDamage) + ", shield " +
                                      std::to_string(info.ActorHistoryData->ShieldDamage) + ")");
                    // Every character must pass before the combo loop below, which reads the
                    // version in force without testing its index again.
                    for (const auto& c : info.CharacterData)
                        if (!Character(c, at))
                            return false;
                    for (const auto& c : info.CharacterData)
                        if (c.CharacterGmt.HasValue())
                        {
                            const auto& gmt = c.CharacterGmt.Get();
                            // This subscript is valid only because Character has already accepted
                            // the index and the kind of version.
                            const auto& v = gmt.Version[static_cast<std::size_t>(gmt.CurrentVersionInt)].CharVersion();
                            if (v.ComboMultipler.empty())
                                continue;
                            // The combo named is one more than the list's length: three
                            // multipliers give a warning that they end at combo 4. A version with
                            // an empty list gives no warning.
                            Warn(at + ": combo multipliers end at combo " +
                                 std::to_string(v.ComboMultipler.size() + 1) +
                                 "; a bot's longer combos keep the plain damage");
                        }
                }
            }
        }
        return true;
    }

    // Needs an index already known to lie inside waves. The wave's own flag must be set and at
    // least one actor in any of its rows must have its flag set; one such actor is enough.
    bool FirstSpawn(const std::vector<Waves>& waves, int first, const std::string& team)
    {
        const auto& w = waves[static_cast<std::size_t>(first)];
        if (!SpawnFlag(w.ShouldSpawn))
            return Refuse("team " + team + ": the first wave does not spawn");
        for (const auto& row : w.Rows)
            for (const auto& a : row.Actor)
                if (SpawnFlag(a.ShouldSpawn))
                    return true;
        return Refuse("team " + team + ": the first wave spawns nobody");
    }
};

} // namespace

Ruvadi::Core::Result<void> RecordCheck::Check(const Gmt::CombatCoreDataProto& record,
                                              const Gmt::CombatConstantsProto& constants,
                                              std::vector<std::string>* warnings)
{
    Checker c{record, warnings, {}};
    const auto failed = [&]()
    {
        return Fail::Fail(ErrorCode::InvalidInput, "fight record refused: " + c.problem);
    };
    // Runs first because it proves that both teams have waves, and team B is not examined once
    // team A has failed.
    if (!c.Side(record.TeamA, "A") || !c.Side(record.TeamB, "B"))
        return failed();
    // Bounds the index before FirstSpawn uses it as a subscript. With three waves, 0 to 2 are
    // accepted; a negative value must be caught here, as the cast to size_t would turn it into a
    // huge index.
    if (record.CurrentWaveTeamB < 0 || record.CurrentWaveTeamB >= static_cast<int>(record.TeamB.size()))
    {
        c.problem = "CurrentWaveTeamB " + std::to_string(record.CurrentWaveTeamB) + " is outside team B's " +
                    std::to_string(record.TeamB.size()) + " waves";
        return failed();
    }
    if (record.CurrentPlayer != Gmt::CombatTeam::CCO_T_TEAMA &&
        record.CurrentPlayer != Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB)
    {
        c.problem = "CurrentPlayer " + std::to_string(static_cast<int>(record.CurrentPlayer)) + " is neither team";
        return failed();
    }
    // Team A is tested at its wave 0, team B at its current wave, so a record may begin with team
    // B at a later wave.
    if (!c.FirstSpawn(record.TeamA, 0, "A") || !c.FirstSpawn(record.TeamB, record.CurrentWaveTeamB, "B"))
        return failed();
    // Tested last and independent of the record: both defaults must be inline, even if no action
    // in this fight has splash or ricochet.
    if (!HasInlineTarget(constants.DefaultSplashTarget) || !HasInlineTarget(constants.DefaultRicochetTarget))
    {
        c.problem = "the constants lack an inline default splash or ricochet target";
        return failed();
    }
    return Fail::Ok();
}

} // namespace Ruvadi::Combat::Core

// Target selection and the filters it applies, as tables: each relation and the main target, the row, lane, type
// and distance conditions, the dead, repeatable picks with their draws, the stat orders; and an action's self
// conditions, read on the performer (owner and main state of the task alike).

#include "combat/core/Actions/ActionTargetHelper.h"
#include "combat/core/Actions/FilterHelper.h"
#include "combat/core/Actor.h"
#include "combat/core/CombatRNG.h"
#include "combat/core/Result.h"
#include "combat/core/Session.h"
#include "combat/core/tests/CombatFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Core;
using namespace Ruvadi::Combat::Core::Testing;
using Team = Gmt::CombatTeam;
using R = Gmt::CCORelationship;
using Cond = Gmt::Filter::Types::NumberFilter::Types::CCOCondition;

// Player 0 at (0, 0); enemies 1, 2, 3 in row 0 (lanes 0, 1, -1) and 4 in row 1 (lane 0), laid out without playing.
struct Board
{
    // The edit runs on the finished record just before the layout, so a test can override anything
    // set up here, including the player's action points. An empty function is the default and is
    // tested first, since calling an empty std::function throws.
    explicit Board(std::function<void(Gmt::CombatCoreDataProto&)> edit = {})
    {
        FightFixture f = LoadFixture("first-fight");
        auto& wave = f.Record.TeamB[0];
        // A copy, not a reference: the next line replaces the very list this entry sits in.
        // Entities are numbered from it as 1, 2, 3 in row 0 and 4 in the row added below.
        const auto entry = wave.Rows[0].Actor[0];
        wave.Rows[0].Actor = {entry, entry, entry};
        // Adding a row may move the existing ones in memory, so the new row is reached through
        // back() and no reference to a row is held across this line.
        wave.Rows.emplace_back();
        wave.Rows.back().Actor = {entry};
        auto& player = f.Record.TeamA[0].Rows[0].Actor[0];
        player.ActionPoints = 2;
        if (edit)
            edit(f.Record);
        session = LayOut(f);
    }
    // The id must be one on the board, 0 to 4, because the pointer is dereferenced without a
    // check.
    Actor& A(int id) { return *session->Runner().GetActor(id); }
    std::unique_ptr<Session> session;
};

// Sets the relation and the main target flag and leaves the rest at its defaults, so a table row
// shows just what differs: a filter through WithFilter, a sort or a repeat through the lambdas of
// the table test.
Gmt::ActionTarget Selector(R relation, bool primary = false)
{
    Gmt::ActionTarget t;
    t.Relation = relation;
    t.PrimaryTarget = primary;
    return t;
}

// Takes the selector by value and returns the changed copy, which lets table rows nest the helpers
// in one expression.
Gmt::ActionTarget WithFilter(Gmt::ActionTarget t, const Gmt::Filter& f)
{
    t.TargetFilter = Inline(f);
    return t;
}

Gmt::Filter RowFilter(Gmt::CCORowSelect row)
{
    Gmt::Filter f;
    f.WhichRow = row;
    return f;
}

Gmt::Filter LaneFilter(Gmt::CCOLaneSelect lane)
{
    Gmt::Filter f;
    f.WhichLane = lane;
    return f;
}

Gmt::Filter TypeFilter(Gmt::CCOActorFilter type)
{
    Gmt::Filter f;
    f.FilterOutType = type;
    return f;
}

Gmt::Filter::Types::NumberFilter Number(Cond c, int value)
{
    Gmt::Filter::Types::NumberFilter n;
    n.Condition = c;
    n.CompareWith = value;
    return n;
}

// Turns the actor list into plain numbers that compare and print well, keeping order and
// duplicates. A null entry becomes -1, an id no table expects, so it shows up as a mismatch
// instead of a crash.
std::vector<int> Ids(const std::vector<Actor*>& list)
{
    std::vector<int> ids;
    for (const Actor* a : list)
        ids.push_back(a != nullptr ? a->Id() : -1);
    return ids;
}

// Calls the selection directly, without performing an action. A row passes when both the ids, in
// order, and the number of random draws match, so a selector that gives the right targets but
// consumes extra random numbers still fails.
TEST(TargetSelection, Table)
{
    using Row = Gmt::CCORowSelect;
    using Lane = Gmt::CCOLaneSelect;
    using Type = Gmt::CCOActorFilter;
    using Sort = Gmt::CCOStatsFilter;
    using Prep = std::function<void(Board&)>;
    // Seen from the player at (0, 0), enemies 2 and 3 are one lane away and enemy 4 is one row
    // away, so they match. Enemy 1 stands at (0, 0) on its own side, which is distance 0, and
    // drops out.
    Gmt::Filter distanceOne;
    distanceOne.Distance = Number(Cond::CCO_C_EQUAL, 1);
    const auto repeatable = [](Gmt::ActionTarget t)
    {
        t.Repeatable = true;
        return t;
    };
    const auto sorted = [](Gmt::ActionTarget t, Sort s)
    {
        t.StatsSort = s;
        return t;
    };
    // Enemies 1 and 4 keep equal, higher health, so they form the tie. Lowest first gives 2, 3, 1,
    // 4 and highest first gives 1, 4, 3, 2: enemy 1 stays ahead of 4 both ways, which simply
    // reversing one order into the other would not produce.
    const Prep healths = [](Board& b)
    {
        b.A(2).SetHealth(5);
        b.A(3).SetHealth(10);
    };
    const struct
    {
        const char* name;
        Gmt::ActionTarget selector;
        // Id of the performer. Relations are read from its side, so the ally selector yields 0 for
        // the player but 1, 2, 3, 4 for enemy 2.
        int acting;
        // Does not shorten the list: rows with limit 1 still expect four enemies. It matters to
        // the repeatable rows, where four targets get an extra pick at limit 4 and none at limit
        // 3.
        int limit;
        Prep prep;
        std::vector<int> expected;
        // Expected random draws during the call. Choosing the repeat among four targets costs one;
        // with a single candidate there is nothing to choose, so the target is repeated at no
        // cost.
        int draws;
    } rows[] = {
        {"any without the main target selects nobody", Selector(R::CCO_R_ANY), 0, 1, {}, {}, 0},
        {"any with the main target", Selector(R::CCO_R_ANY, true), 0, 1, {}, {1}, 0},
        {"enemies in entity order", Selector(R::CCO_R_ENEMY), 0, 1, {}, {1, 2, 3, 4}, 0},
        {"allies", Selector(R::CCO_R_ALLY), 0, 1, {}, {0}, 0},
        {"the main target is appended again", Selector(R::CCO_R_ENEMY, true), 0, 1, {}, {1, 2, 3, 4, 1}, 0},
        {"an enemy's allies", Selector(R::CCO_R_ALLY), 2, 1, {}, {1, 2, 3, 4}, 0},
        {"an enemy's main target is the player", Selector(R::CCO_R_ANY, true), 3, 1, {}, {0}, 0},
        {"front row",
         WithFilter(Selector(R::CCO_R_ENEMY), RowFilter(Row::CCO_ROW_SELECT_FRONT)),
         0,
         1,
         {},
         {1, 2, 3},
         0},
        {"back row", WithFilter(Selector(R::CCO_R_ENEMY), RowFilter(Row::CCO_ROW_SELECT_BACK)), 0, 1, {}, {4}, 0},
        {"boss row is the last row",
         WithFilter(Selector(R::CCO_R_ENEMY), RowFilter(Row::CCO_ROW_SELECT_BOSS_ROW)),
         0,
         1,
         {},
         {4},
         0},
        {"middle lane: the first of each row",
         WithFilter(Selector(R::CCO_R_ENEMY), LaneFilter(Lane::CCO_LANE_SELECT_MIDDLE_LANE)),
         0,
         1,
         {},
         {1, 4},
         0},
        {"the performer's lane",
         WithFilter(Selector(R::CCO_R_ENEMY), LaneFilter(Lane::CCO_LANE_SELECT_CURRENT_LANE)),
         0,
         1,
         [](Board& b) {
             // Moves the player off lane 0 so that its own lane and the middle lane give different
             // answers: lane 1 holds enemy 2 alone, while the middle lane would give 1 and 4.
             b.A(0).SetPosition(Position{1, 0});
         },
         {2},
         0},
        {"standard actors filtered out",
         WithFilter(Selector(R::CCO_R_ENEMY), TypeFilter(Type::CCO_AF_STANDARD)),
         0,
         1,
         {},
         {},
         0},
        {"bosses filtered out (none on the board)",
         WithFilter(Selector(R::CCO_R_ENEMY), TypeFilter(Type::CCO_AF_BOSS)),
         0,
         1,
         {},
         {1, 2, 3, 4},
         0},
        {"the performer filtered out",
         WithFilter(Selector(R::CCO_R_ALLY), TypeFilter(Type::CCO_AF_SELF)),
         2,
         1,
         {},
         {1, 3, 4},
         0},
        {"row conditions never exclude team A",
         WithFilter(Selector(R::CCO_R_ENEMY), RowFilter(Row::CCO_ROW_SELECT_BACK)),
         1,
         1,
         {},
         {0},
         0},
        {"lane conditions never exclude team A",
         WithFilter(Selector(R::CCO_R_ENEMY), LaneFilter(Lane::CCO_LANE_SELECT_CURRENT_LANE)),
         2,
         1,
         {},
         {0},
         0},
        {"type conditions never exclude team A",
         WithFilter(Selector(R::CCO_R_ENEMY), TypeFilter(Type::CCO_AF_STANDARD)),
         1,
         1,
         {},
         {0},
         0},
        {"distance 1 on either axis", WithFilter(Selector(R::CCO_R_ENEMY), distanceOne), 0, 1, {}, {2, 3, 4}, 0},
        {"the dead are left out", Selector(R::CCO_R_ENEMY), 0, 1, [](Board& b) { b.A(2).SetHealth(0); }, {1, 3, 4}, 0},
        {"repeatable with exactly limit targets adds one pick",
         repeatable(Selector(R::CCO_R_ENEMY)),
         0,
         4,
         {},
         {1, 2, 3, 4, -2},
         1},
        {"repeatable with more targets than the limit",
         repeatable(Selector(R::CCO_R_ENEMY)),
         0,
         3,
         {},
         {1, 2, 3, 4},
         0},
        {"repeatable of one of one draws nothing", repeatable(Selector(R::CCO_R_ALLY)), 0, 1, {}, {0, 0}, 0},
        {"lowest total health first",
         sorted(Selector(R::CCO_R_ENEMY), Sort::CCO_SF_LOWEST_TOTAL_HEALTH),
         0,
         1,
         healths,
         {2, 3, 1, 4},
         0},
        {"highest total health first, ties keep their order",
         sorted(Selector(R::CCO_R_ENEMY), Sort::CCO_SF_HIGHEST_TOTAL_HEALTH),
         0,
         1,
         healths,
         {1, 4, 3, 2},
         0},
    };
    for (const auto& row : rows)
    {
        // A fresh board for each row, because the preparations change health and position and a
        // selection may advance the random generator.
        Board b;
        if (row.prep)
            row.prep(b);
        SessionRunner& r = b.session->Runner();
        // The list is input and output at once. Enemy 1 goes in as the main target, which is why
        // the rows with the main target flag end in 1 when the player acts; for enemy 3 the same
        // input must still come out as the player, 0.
        std::vector<Actor*> list{&b.A(1)};
        // Read after the layout and the preparation, so that draws made there do not count against
        // the row.
        const auto before = r.Rng().DrawCount();
        Ruvadi::Combat::Core::Actions::ActionTargetHelper::GetTarget(row.selector, b.A(row.acting), r, list, row.limit,
                                                                     r.Rng());
        EXPECT_EQ(static_cast<int>(r.Rng().DrawCount() - before), row.draws) << row.name;
        auto ids = Ids(list);
        // -2 stands for "one of the others", the random repeat.
        if (!row.expected.empty() && row.expected.back() == -2 && ids.size() == row.expected.size())
        {
            // The random pick may be any of the earlier ids, so it is looked up among them rather
            // than compared with a fixed value. Writing the marker over it then lets the full
            // comparison below check the rest: 1, 2, 3, 4, 2 becomes 1, 2, 3, 4, -2. When the
            // sizes differ this step is skipped and that comparison reports the failure.
            const int pick = ids.back();
            EXPECT_NE(std::find(ids.begin(), ids.end() - 1, pick), ids.end() - 1) << row.name;
            ids.back() = -2;
        }
        EXPECT_EQ(ids, row.expected) << row.name;
    }
}

// Covers two separate reasons for leaving the incoming list alone. In the decided case the
// selector is an ordinary enemy selector that would otherwise return 1, 2, 3, 4; in the other the
// fight still runs and the selection type alone keeps the list.
TEST(TargetSelection, APreviousSelectorOrADecidedFightKeepsTheList)
{
    for (const bool decided : {false, true})
    {
        Board b;
        auto selector = Selector(R::CCO_R_ENEMY);
        if (decided)
            b.session->Quit(Team::CCO_T_ENEMIES_OR_TEAMB);
        else
            selector.Type = Gmt::ActionTarget::Types::CCOSelectionType::CCO_ST_PREVIOUS;
        // Deliberately out of entity order and incomplete, so a list that was rebuilt or sorted
        // could not pass for the original.
        std::vector<Actor*> list{&b.A(3), &b.A(2)};
        SessionRunner& r = b.session->Runner();
        Ruvadi::Combat::Core::Actions::ActionTargetHelper::GetTarget(selector, b.A(0), r, list, 1, r.Rng());
        EXPECT_EQ(Ids(list), (std::vector<int>{3, 2})) << (decided ? "decided" : "previous");
    }
}

// The player's tap attack with its action's self conditions and chance; one perform aimed at enemy 1.
struct SelfCheck
{
    const char* name;
    std::vector<Gmt::Filter> onlyIfSelf;
    int percentage; // 0: no chance table
    std::function<void(Board&)> prep;
    bool hits;
    // Tells apart the reasons for a missing hit. An action that runs takes 3 draws and a chance
    // table adds one, giving 4. A failed chance, or a failed condition after the chance was drawn,
    // leaves 1; a failed condition without a chance table leaves 0.
    int draws;
};

// Goes through a real perform instead of calling the filter, so it also fixes the order of the
// gates: chance first, then the self conditions, then the draws of the attack itself.
TEST(ActionSelfConditions, AreAskedOfThePerformerAgainstTheMainTarget)
{
    const auto relation = [](R r)
    {
        Gmt::Filter f;
        f.Relationship = r;
        return f;
    };
    // Builds a health condition on one side of the filter. The conditional expression yields a
    // reference to the chosen member, so the assignment writes into the filter itself.
    // PerformCheck has to be set, since without it the comparison is not made and the filter would
    // pass regardless of health.
    const auto health = [](bool ofOwner, int below)
    {
        Gmt::Filter f;
        Gmt::Filter::Types::ActorCheck check;
        check.PerformCheck = true;
        check.HealthPct = Number(Cond::CCO_C_LESS, below);
        (ofOwner ? f.Owner : f.Target) = check;
        return f;
    };
    // Health is set as an absolute value while the condition compares percentages, so 10 has to
    // stay below half of the enemy's maximum. The same holds for the player's 40 below.
    const auto woundEnemy = [](Board& b)
    {
        b.A(1).SetHealth(10);
    };
    const auto woundPlayer = [](Board& b)
    {
        b.A(0).SetHealth(40);
    };
    // The owner of a self condition is the performer, its target the enemy the perform is aimed at. Seed 25's
    // first Get(0, 10) is 1.
    const SelfCheck rows[] = {
        {"no condition", {}, 0, {}, true, 3},
        {"the main target is not the performer's ally", {relation(R::CCO_R_ALLY)}, 0, {}, false, 0},
        {"the main target is the performer's enemy", {relation(R::CCO_R_ENEMY)}, 0, {}, true, 3},
        {"a target check reads the main target: wounded enemy", {health(false, 50)}, 0, woundEnemy, true, 3},
        {"a target check reads the main target: only the performer wounded",
         {health(false, 50)},
         0,
         woundPlayer,
         false,
         0},
        {"an owner check reads the performer", {health(true, 50)}, 0, woundPlayer, true, 3},
        {"an owner check on a healthy performer", {health(true, 50)}, 0, woundEnemy, false, 0},
        {"every entry must pass", {relation(R::CCO_R_ENEMY), relation(R::CCO_R_ALLY)}, 0, {}, false, 0},
        {"chance 5 on draw 1 runs", {}, 5, {}, true, 4},
        {"chance 1 on draw 1 is skipped", {}, 1, {}, false, 1},
        {"chance 10 always runs and still draws", {}, 10, {}, true, 4},
        {"the chance is drawn before a failing self condition", {relation(R::CCO_R_ALLY)}, 10, {}, false, 1},
    };
    for (const auto& row : rows)
    {
        // The lambda may capture the row by reference because the constructor calls it before
        // returning and does not keep it.
        Board b(
            [&](Gmt::CombatCoreDataProto& record)
            {
                // Bound as a reference so that the conditions land in the record the session is
                // laid out from; with a copy the action would run ungated.
                auto& action = VersionOf(record.TeamA[0].Rows[0].Actor[0].CharacterData[0])
                                   .MutableNpc()
                                   .TapAttack.Mutable()
                                   .MutableActionTask()
                                   .Actions[0];
                for (const auto& f : row.onlyIfSelf)
                    action.OnlyIfSelf.push_back(Inline(f));
                // Zero leaves the chance table out altogether instead of meaning a chance of zero,
                // so those rows take no chance draw. With a draw of 1, chance 5 runs because 1 is
                // below 5, and chance 1 is skipped because 1 is not below 1.
                if (row.percentage > 0)
                    action.Percentage = LevelValue(row.percentage);
            });
        if (row.prep)
            row.prep(b);
        SessionRunner& r = b.session->Runner();
        // Perform is given a task and a target id but no performer, so the player has to be made
        // the current actor first.
        r.SetCurrent(&b.A(0));
        const auto before = r.Rng().DrawCount();
        b.session->Perform(Gmt::CCOTaskType::CCO_TASK_ATTACK, 1, false);
        int hits = 0;
        for (int i = 0; i < r.ResultCount(); ++i)
        {
            // Counts by ability and target, so other results of the same perform are not mistaken
            // for the attack landing on enemy 1. Whether there was a hit is what matters below,
            // not how many results it produced.
            const auto res = r.ParseResult(i);
            if (res->Ability() == Gmt::CCOTaskType::CCO_TASK_ATTACK && res->TargetID() == 1)
                ++hits;
        }
        EXPECT_EQ(hits > 0, row.hits) << row.name;
        EXPECT_EQ(static_cast<int>(r.Rng().DrawCount() - before), row.draws) << row.name;
    }
}

// Asks the filter directly, with no action or selector around it, so a failing row points at one
// condition. The last argument is null throughout, which means these conditions are decided from
// the two actors alone.
TEST(Filters, Table)
{
    using Trait = Gmt::CombatTraits;
    using Prep = std::function<void(Board&)>;
    const auto relation = [](R r)
    {
        Gmt::Filter f;
        f.Relationship = r;
        return f;
    };
    // Puts the entries in the or list for 0, the and list for 1 and the not list for other values.
    // The rows show that a not entry is not negated: the filter fails when the entry fails and
    // passes when it passes.
    const auto list = [](std::vector<Gmt::Filter> entries, int which)
    {
        Gmt::Filter f;
        for (const auto& e : entries)
            (which == 0 ? f.OrFilter : which == 1 ? f.AndFilter : f.NotFilter).push_back(Inline(e));
        return f;
    };
    const auto traits = [](Gmt::Filter::Types::TraitFilter t)
    {
        Gmt::Filter f;
        f.TargetTraits.push_back(std::move(t));
        return f;
    };
    // One match among the wanted traits is enough: healer or tank accepts a target that is a tank
    // but no healer. The not part is added just when it has traits, so the other rows exercise the
    // wanted traits on their own.
    const auto traitsOf = [](std::vector<Trait> any, std::vector<Trait> notAny)
    {
        Gmt::Filter::Types::TraitFilter t;
        t.Traits = std::move(any);
        if (!notAny.empty())
        {
            Gmt::Filter::Types::TraitFilter n;
            n.Traits = std::move(notAny);
            t.NotTrait.push_back(n);
        }
        return t;
    };
    const auto targetHealthBelow = [](int pct)
    {
        Gmt::Filter f;
        Gmt::Filter::Types::ActorCheck check;
        check.PerformCheck = true;
        check.HealthPct = Number(Cond::CCO_C_LESS, pct);
        f.Target = check;
        return f;
    };
    // Equality rather than a bound, because the row for 1 of 1000 must tell 1 percent from 0.
    // Plain integer division would give 0, so the row shows that a sliver of health is still
    // counted as one percent.
    const auto targetHealthIs = [](int pct)
    {
        Gmt::Filter f;
        Gmt::Filter::Types::ActorCheck check;
        check.PerformCheck = true;
        check.HealthPct = Number(Cond::CCO_C_EQUAL, pct);
        f.Target = check;
        return f;
    };
    // The value is captured by copy, as the returned function runs after this call has ended.
    const auto health = [](int value)
    {
        return Prep(
            [value](Board& b)
            {
                // The change is a difference, so subtracting the current maximum brings it to
                // exactly 1000 whatever the fixture holds. Health is written afterwards so that
                // the tested value is the last one set. With 499 the share is 49.9 percent, which
                // must be cut to 49; rounding to 50 would fail the below 50 check.
                b.A(1).Change(Stat::CCO_CS_MAX_HP, 1000 - b.A(1).MaxHealth(), false, -1);
                b.A(1).SetHealth(value);
            });
    };
    // A percentage below 0 cannot occur, so this check would fail if it were made. That the row
    // passes proves it was skipped because PerformCheck was left unset.
    Gmt::Filter unchecked;
    unchecked.Target = Gmt::Filter::Types::ActorCheck{};
    unchecked.Target.Mutable().HealthPct = Number(Cond::CCO_C_LESS, 0);
    // The target is enemy 1 (traits valiquor and tank), the owner the player.
    const struct
    {
        const char* name;
        Gmt::Filter filter;
        Prep prep;
        bool passes;
    } rows[] = {
        {"an empty filter", Gmt::Filter{}, {}, true},
        {"enemy relation", relation(R::CCO_R_ENEMY), {}, true},
        {"ally relation", relation(R::CCO_R_ALLY), {}, false},
        {"or: one passing entry", list({relation(R::CCO_R_ALLY), relation(R::CCO_R_ENEMY)}, 0), {}, true},
        {"or: no passing entry", list({relation(R::CCO_R_ALLY)}, 0), {}, false},
        {"and: a failing entry", list({relation(R::CCO_R_ENEMY), relation(R::CCO_R_ALLY)}, 1), {}, false},
        {"not: a failing entry fails the filter", list({relation(R::CCO_R_ALLY)}, 2), {}, false},
        {"not: a passing entry does not", list({relation(R::CCO_R_ENEMY)}, 2), {}, true},
        {"a trait the target has", traits(traitsOf({Trait::CCO_CT_HEALER, Trait::CCO_CT_TANK}, {})), {}, true},
        {"a trait the target lacks", traits(traitsOf({Trait::CCO_CT_HEALER}, {})), {}, false},
        {"a trait filter without traits", traits(traitsOf({}, {})), {}, false},
        {"a matching not-trait", traits(traitsOf({Trait::CCO_CT_TANK}, {Trait::CCO_CT_VALIQUOR})), {}, false},
        {"a not-trait the target lacks", traits(traitsOf({Trait::CCO_CT_TANK}, {Trait::CCO_CT_HEALER})), {}, true},
        {"health 499 of 1000 is 49 percent", targetHealthBelow(50), health(499), true},
        {"health 500 of 1000 is 50 percent", targetHealthBelow(50), health(500), false},
        {"health 1 of 1000 counts as 1 percent", targetHealthIs(1), health(1), true},
        {"a check without PerformCheck is not made", unchecked, {}, true},
    };
    for (const auto& row : rows)
    {
        Board b(
            [](Gmt::CombatCoreDataProto& record)
            {
                // The edit runs after the wave has been filled, so the first entry of row 0 is the
                // one that becomes enemy 1, the target of each row here.
                VersionOf(record.TeamB[0].Rows[0].Actor[0].CharacterData[0]).CharacterTraits = {Trait::CCO_CT_VALIQUOR,
                                                                                                Trait::CCO_CT_TANK};
            });
        if (row.prep)
            row.prep(b);
        EXPECT_EQ(Ruvadi::Combat::Core::Actions::FilterHelper::IsValid(&row.filter, b.A(0), b.A(1), nullptr),
                  row.passes)
            << row.name;
    }
}

// Performs the tap and reads the order of the targets from the results. Selection yields 1, 2, 3,
// 4, but processing goes through row 0 by rising lane, -1, 0, 1, and then row 1, which gives 3, 1,
// 2, 4.
TEST(ActionTargets, AreProcessedRowByRowByLaneAndTheLimitDoesNotCutThem)
{
    // Limit 1, a selector of every enemy: enemies 1 (0, 0), 2 (1, 0), 3 (-1, 0) and 4 (0, 1).
    Board b(
        [](Gmt::CombatCoreDataProto& record)
        {
            auto& action = VersionOf(record.TeamA[0].Rows[0].Actor[0].CharacterData[0])
                               .MutableNpc()
                               .TapAttack.Mutable()
                               .MutableActionTask()
                               .Actions[0];
            action.Target = Inline(Selector(R::CCO_R_ENEMY));
            // Set to 1 against four selected enemies, so a limit that cut the list would leave a
            // single id in the order.
            action.Limit = LevelValue(1);
        });
    SessionRunner& r = b.session->Runner();
    r.SetCurrent(&b.A(0));
    b.session->Perform(Gmt::CCOTaskType::CCO_TASK_ATTACK, 1, false);
    std::vector<int> order;
    for (int i = 0; i < r.ResultCount(); ++i)
    {
        const auto res = r.ParseResult(i);
        // Keeps the player's attack results on others and drops those aimed at the player itself.
        // An enemy hit twice would appear twice and fail the comparison.
        if (res->Ability() == Gmt::CCOTaskType::CCO_TASK_ATTACK && res->SourceID() == 0 && res->TargetID() != 0)
            order.push_back(res->TargetID());
    }
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 4}));
}

// Runs the same tap with and without an earlier ability. The critical result comes from a separate
// perform, so the gate must look at results still pending from before and not just at those of its
// own task.
TEST(ActionRequiredOutcomes, LookAtThePerformersPendingResultsAlsoOfAnEarlierTask)
{
    for (const bool earlierCritical : {false, true})
    {
        // The tap requires a critical hit among the player's results; ability 1 is a plain attack that always
        // lands one (critical chance 100).
        Board b(
            [](Gmt::CombatCoreDataProto& record)
            {
                auto& c = record.TeamA[0].Rows[0].Actor[0].CharacterData[0];
                // The tap would also land a critical hit at this chance, yet without the ability
                // it must do nothing: the outcome is looked up before the action runs, so its own
                // hit cannot satisfy it.
                SetStat(c, Stat::CCO_CS_CRIT_CHANCE_PCT, 100);
                StartFull(c, 10);
                auto& npc = VersionOf(c).MutableNpc();
                npc.Ability01 = InlineAbility(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
                npc.TapAttack.Mutable().MutableActionTask().Actions[0].HasOutcomes = {Gmt::CCOOutcome::CCO_O_CRITICAL};
            });
        SessionRunner& r = b.session->Runner();
        r.SetCurrent(&b.A(0));
        if (earlierCritical)
            b.session->Perform(Gmt::CCOTaskType::CCO_TASK_ABILITY_01, 1, false);
        // Taken after the ability, which is aimed at enemy 1 as well. Counting from 0 would credit
        // the tap with the ability's hit.
        const int first = r.ResultCount();
        const auto draws = r.Rng().DrawCount();
        b.session->Perform(Gmt::CCOTaskType::CCO_TASK_ATTACK, 1, false);
        int hits = 0;
        for (int i = first; i < r.ResultCount(); ++i)
            hits += r.ParseResult(i)->TargetID() == 1 ? 1 : 0;
        const char* name = earlierCritical ? "after a critical ability" : "no earlier result";
        EXPECT_EQ(hits > 0, earlierCritical) << name;
        // Draws are compared just for the blocked tap; one that passes the gate goes on to attack,
        // and its draws are not what this test is about.
        if (!earlierCritical)
        {
            EXPECT_EQ(r.Rng().DrawCount(), draws) << "the gate ends the action before any draw";
        }
    }
}

} // namespace

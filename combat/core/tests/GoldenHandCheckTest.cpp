// The golden traces checked by hand: the key numbers of each recorded fight are worked out here from the rules,
// with the arithmetic in the comments, and compared with the lines the engine wrote (results, health changes,
// energies, waves, the summary). A trace that was only frozen from the engine's own output proves nothing; these
// tests are what make the golden files worth keeping.
//
// Notation: R(x) rounds half to even, T(x) truncates toward zero; L is the attacker's character level.

#include "combat/core/Actor.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/FightDriver.h"
#include "combat/core/RecordCheck.h"
#include "combat/core/Result.h"
#include "combat/core/Session.h"
#include "combat/core/TraceRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Core;

// ---------------------------------------------------------------------------------------------------------------
// Reading a trace

// One "log CCO_TASK_..." line: the text form of a result.
struct TraceResult
{
    std::size_t Line = 0;
    std::string Task;
    int Source = -1;
    int Target = -1;
    int SourceChar = -1;
    std::vector<int> Affected;
    int Level = 0;
    int Combo = 0;
    int Damage = 0;
    int Shield = 0;
    int ActionPoints = 0;
    std::vector<std::string> Outcomes;
    int ObEnergy = 0;
    int CaEnergy = 0;
    std::string Tail; // status-effect texts, when any

    [[nodiscard]] bool Has(const std::string& outcome) const
    {
        return std::find(Outcomes.begin(), Outcomes.end(), outcome) != Outcomes.end();
    }
    // A result of an action on another actor (not the performer's own cost or bookkeeping).
    [[nodiscard]] bool OnOther() const { return Source != Target; }
};

// One "log health(ID_NAME OLD->NEW)" line.
struct HealthChange
{
    std::size_t Line = 0;
    int Id = -1;
    std::string Name;
    int Before = 0;
    int After = 0;
};

std::vector<int> SplitInts(const std::string& text)
{
    std::vector<int> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, '|');)
        if (!part.empty())
            out.push_back(std::stoi(part));
    return out;
}

std::vector<std::string> SplitWords(const std::string& text)
{
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, '|');)
        if (!part.empty())
            out.push_back(part);
    return out;
}

class Trace
{
public:
    explicit Trace(const std::string& file)
    {
        std::ifstream in(std::string(RUVADI_COMBAT_GOLDEN_DIR) + "/" + file);
        for (std::string line; std::getline(in, line);)
            m_lines.push_back(line);
        static const std::regex result(R"(^log (CCO_TASK_\w+) (-?\d+)->(-?\d+) char:(-?\d+)->\{([-\d|]*)\}? )"
                                       R"(l:(-?\d+) c:(-?\d+) dam:(-?\d+) sh:(-?\d+) ap:(-?\d+) )"
                                       R"(outcomes:\{([\w|]*)\} obe:(-?\d+) che:(-?\d+)(.*)$)");
        static const std::regex health(R"(^log health\((\d+)_(\w+) (-?\d+)->(-?\d+)\)$)");
        for (std::size_t i = 0; i < m_lines.size(); ++i)
        {
            std::smatch m;
            if (std::regex_match(m_lines[i], m, result))
            {
                TraceResult r;
                r.Line = i;
                r.Task = m[1];
                r.Source = std::stoi(m[2]);
                r.Target = std::stoi(m[3]);
                r.SourceChar = std::stoi(m[4]);
                r.Affected = SplitInts(m[5]);
                r.Level = std::stoi(m[6]);
                r.Combo = std::stoi(m[7]);
                r.Damage = std::stoi(m[8]);
                r.Shield = std::stoi(m[9]);
                r.ActionPoints = std::stoi(m[10]);
                r.Outcomes = SplitWords(m[11]);
                r.ObEnergy = std::stoi(m[12]);
                r.CaEnergy = std::stoi(m[13]);
                r.Tail = m[14];
                m_results.push_back(r);
            }
            else if (std::regex_match(m_lines[i], m, health))
                m_health.push_back({i, std::stoi(m[1]), m[2], std::stoi(m[3]), std::stoi(m[4])});
        }
    }

    [[nodiscard]] const std::vector<std::string>& Lines() const { return m_lines; }
    [[nodiscard]] const std::vector<TraceResult>& Results() const { return m_results; }
    [[nodiscard]] const std::vector<HealthChange>& Health() const { return m_health; }

    // The first result from line `from` on that passes `test`.
    [[nodiscard]] std::optional<TraceResult> First(const std::function<bool(const TraceResult&)>& test,
                                                   std::size_t from = 0) const
    {
        for (const auto& r : m_results)
            if (r.Line >= from && test(r))
                return r;
        return std::nullopt;
    }
    [[nodiscard]] std::vector<TraceResult> All(const std::function<bool(const TraceResult&)>& test) const
    {
        std::vector<TraceResult> out;
        for (const auto& r : m_results)
            if (test(r))
                out.push_back(r);
        return out;
    }
    // The first health change of actor `id` from line `from` on.
    [[nodiscard]] std::optional<HealthChange> HealthOf(int id, std::size_t from = 0) const
    {
        for (const auto& h : m_health)
            if (h.Line >= from && h.Id == id)
                return h;
        return std::nullopt;
    }
    // The index of the first line from `from` on that equals `text`, or npos.
    [[nodiscard]] std::size_t Find(const std::string& text, std::size_t from = 0) const
    {
        for (std::size_t i = from; i < m_lines.size(); ++i)
            if (m_lines[i] == text)
                return i;
        return std::string::npos;
    }
    [[nodiscard]] std::size_t Count(const std::string& text) const
    {
        return static_cast<std::size_t>(std::count(m_lines.begin(), m_lines.end(), text));
    }
    // The last line: "winner W events E results R draws D hash H".
    [[nodiscard]] int SummaryNumber(const std::string& key) const
    {
        std::stringstream in(m_lines.empty() ? std::string() : m_lines.back());
        for (std::string word; in >> word;)
            if (word == key)
            {
                int value = 0;
                in >> value;
                return value;
            }
        return -1;
    }

private:
    std::vector<std::string> m_lines;
    std::vector<TraceResult> m_results;
    std::vector<HealthChange> m_health;
};

bool IsHit(const TraceResult& r)
{
    return r.OnOther() && r.Has("CCO_O_HIT");
}

// ---------------------------------------------------------------------------------------------------------------
// three-heroes: the avatar with three heroes against three waves of grunt, brute (front row) and boss (behind).
//
// Fixture numbers used below. Constants: AtkDefPerLevel 10, BaseAttkDefExponent 1, AttkDefScoocher 0,
// DamageMultiplier 1, TargetRounds 5, TargetActionsPerRound 2, BaseMaxHP 100, MaxHPPerLevel 10,
// BaseMaxHPExponent 1, BaseStatPctTeamA 1, BaseStatPctTeamB 1, all four avatar attack bonuses 1.
// Every character: level 2, ATTACK_PCT 100, DEFENSE_PCT 100, RANGED_ATTACK_PCT 100, no crit, dodge or block chance,
// no shield, PCT_ENEMY_DAMAGE_HEALTH 100 and PCT_SELF_DAMAGE_HEALTH 100, energy generation rates 100.
// Team A: MAX_HP 400, CA_ENERGY_MAX 20, OB_ENERGY_MAX 0, ABILITY_DAMAGE_BONUS_PCT 0, boosts
// {Attack 0, Defense 0, SynergyAttack 1, SynergyDefense 1, ..., RangedAttack 1}; 2 action points.
// Team B: grunt and brute MAX_HP 40, boss MAX_HP 60 and CA_ENERGY_MAX 20; all boosts 0; 1 action point.

// Attack, ranged attack and defense of every character of this fight:
//   g = L ^ BaseAttkDefExponent = 2 ^ 1 = 2
//   q = STAT_PCT / 100 x BaseStatPct = 100 / 100 x 1 = 1
//   team A: ((g x AtkDefPerLevel + AttkDefScoocher) x q + boost[Attack or Defense]) x boost[Synergy... or Ranged]
//           = ((2 x 10 + 0) x 1 + 0) x 1 = 20
//   team B: the same without the team multiplier: (2 x 10 + 0) x 1 + 0 = 20
constexpr int kThreeHeroesAttack = ((2 * 10 + 0) * 1 + 0) * 1;
static_assert(kThreeHeroesAttack == 20);

// One hit of anybody on anybody:
//   HP = L ^ BaseMaxHPExponent x MaxHPPerLevel + BaseMaxHP = 2 x 10 + 100 = 120
//   P  = DamageMultiplier x A' + D' = 1 x 20 + 20 = 40
//   Q  = (DamageMultiplier x D' + A') x TargetRounds x TargetActionsPerRound = (20 + 20) x 5 x 2 = 400
//   base = R(HP x P / Q) = R(120 x 40 / 400) = R(12) = 12
// With DamageMultiplier 1, P / Q = (A' + D') / ((D' + A') x 10) = 1 / 10 whatever A' and D' are, so every hit of
// this fight is R(120 / 10) = 12. No task bonus applies (ABILITY_DAMAGE_BONUS_PCT 0; no combo multipliers), no
// faction bonus, crit and block never succeed (chance 0), there is no shield, and the avatar bonuses are 1:
//   K = 12; health damage = R(carry + health base x fH - perHit) with carry = perHit (no shield) and
//   fH = (SELF_DAMAGE_HEALTH / 100) x ENEMY_DAMAGE_HEALTH / 100 = 1, so R(12 x 1) = 12.
// The avatar's strike splits into N = 2 hits: perHit = K / N = 6, yet each hit deals R(6 + 12 x 1 - 6) = 12,
// because without a shield the health damage of a hit is the whole health base.
constexpr int kThreeHeroesHit = (120 * 40) / 400;
static_assert(120 * 40 == kThreeHeroesHit * 400, "the quotient is exact, so no rounding question arises");

TEST(GoldenHandCheck, ThreeHeroesEveryHitIsTwelveAndTheFirstOfEachKindLandsWhereTheRulesSay)
{
    const Trace t("three-heroes.test.trace");
    ASSERT_GT(t.Results().size(), 100u);

    struct Row
    {
        const char* name;
        std::function<bool(const TraceResult&)> test;
        int target;
        int healthBefore;
    };
    const auto hitBy = [](int source, const char* task, int sourceChar)
    {
        return [=](const TraceResult& r)
        {
            return IsHit(r) && r.Source == source && r.Task == task && r.SourceChar == sourceChar;
        };
    };
    const Row rows[] = {
        // The avatar taps the front liner of its lane (lane 0: the grunt, id 1, health 40).
        {"avatar tap", hitBy(0, "CCO_TASK_ATTACK", 0), 1, 40},
        // Every enemy taps team A's first actor, the avatar (id 0), whose health starts at MAX_HP 400.
        {"grunt tap", hitBy(1, "CCO_TASK_ATTACK", 0), 0, 400},
        {"brute tap", hitBy(2, "CCO_TASK_ATTACK", 0), 0, 400 - 12},
        {"boss tap", hitBy(3, "CCO_TASK_ATTACK", 0), 0, 400 - 2 * 12},
        // The avatar's strike at its second turn: the grunt is at 40 - 2 x 12 = 16.
        {"avatar strike", hitBy(0, "CCO_TASK_ABILITY_01", 0), 1, 16},
        // Hero 1's strike through the team-up, on the brute that has moved into lane 0.
        {"hero1 strike", hitBy(0, "CCO_TASK_ABILITY_01", 1), 2, 40},
        {"hero2 strike", hitBy(0, "CCO_TASK_ABILITY_01", 2), 2, 28},
        {"hero3 strike", hitBy(0, "CCO_TASK_ABILITY_01", 3), 2, 16},
        // The boss's slam at its third turn (two taps of 10 energy fill its meter of 20). The avatar has taken six
        // hits by then: grunt, brute, boss; brute, boss (the grunt is dead); brute.
        {"boss slam", hitBy(3, "CCO_TASK_ABILITY_01", 0), 0, 400 - 6 * 12},
    };
    for (const Row& row : rows)
    {
        const auto hit = t.First(row.test);
        ASSERT_TRUE(hit.has_value()) << row.name;
        EXPECT_EQ(hit->Target, row.target) << row.name;
        EXPECT_EQ(hit->Damage, kThreeHeroesHit) << row.name;
        EXPECT_EQ(hit->Shield, 0) << row.name;
        EXPECT_EQ(hit->Outcomes, std::vector<std::string>{"CCO_O_HIT"}) << row.name;
        // The target's affected characters are all of its characters: the avatar has four.
        EXPECT_EQ(hit->Affected.size(), row.target == 0 ? 4u : 1u) << row.name;
        const auto health = t.HealthOf(row.target, hit->Line);
        ASSERT_TRUE(health.has_value()) << row.name;
        EXPECT_EQ(health->Before, row.healthBefore) << row.name;
        EXPECT_EQ(health->After, row.healthBefore - kThreeHeroesHit) << row.name;
    }

    // The split strike gives two results of one calculation, each of 12, both read the same health.
    const auto strike = t.First(hitBy(0, "CCO_TASK_ABILITY_01", 0));
    ASSERT_TRUE(strike.has_value());
    const auto second = t.First(hitBy(0, "CCO_TASK_ABILITY_01", 0), strike->Line + 1);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->Line, strike->Line + 1);
    EXPECT_EQ(second->Damage, kThreeHeroesHit);

    // And every hit of the fight deals 12.
    for (const auto& r : t.All(IsHit))
        EXPECT_EQ(r.Damage, kThreeHeroesHit) << t.Lines()[r.Line];
}

TEST(GoldenHandCheck, ThreeHeroesDrawsThreeNumbersPerCalculation)
{
    // One attack calculation draws, in order: the dodge roll on the target, the critical roll on the attacker and
    // the block roll on the target; a shield-pierce roll only against a shield (none here). Each action has one
    // target (limit 1, not repeatable: no pick draw) and no chance table (no chance draw). The split strike is one
    // calculation with two results. Test mode builds no input display, so nothing else draws.
    const Trace t("three-heroes.test.trace");
    const auto hits = t.All(IsHit);
    std::size_t secondHitsOfSplits = 0;
    for (std::size_t i = 1; i < hits.size(); ++i)
        if (hits[i].Line == hits[i - 1].Line + 1 && hits[i].Task == "CCO_TASK_ABILITY_01" && hits[i].Source == 0 &&
            hits[i].SourceChar == 0 && hits[i - 1].SourceChar == 0 && hits[i].Target == hits[i - 1].Target)
            ++secondHitsOfSplits;
    const int calculations = static_cast<int>(hits.size() - secondHitsOfSplits);
    EXPECT_EQ(t.SummaryNumber("draws"), 3 * calculations);

    // The same number shows in the draw counter of a live fight: 3 after the first tap's result, 3 more for the
    // first (split) strike with its two results.
    const auto f = FightDriver::LoadFixture("three-heroes", RUVADI_COMBAT_FIXTURE_DIR);
    ASSERT_TRUE(f.HasValue());
    TraceRecorder trace;
    Session session(f->Record, f->Constants, trace.Callback(), true);
    std::vector<std::pair<int, std::vector<std::shared_ptr<Result>>>> performs;
    session.OnEventAdded = [&](const Event& e)
    {
        if (e.Kind() == EventKind::Result)
            performs.emplace_back(session.Runner().Rng().DrawCount(),
                                  static_cast<const EventResult&>(e).Result.ToVector());
    };
    session.StartNextThing(true);
    ASSERT_GE(performs.size(), 4u);
    // The first perform: the avatar's tap, its cost result and one hit.
    EXPECT_EQ(performs[0].first, 3);
    ASSERT_EQ(performs[0].second.size(), 2u);
    EXPECT_EQ(performs[0].second[1]->Damage(), 12);
    int before = 0;
    for (const auto& [draws, results] : performs)
    {
        const bool splitStrike = results.size() == 3 &&
                                 results[0]->Ability() == Gmt::CCOTaskType::CCO_TASK_ABILITY_01 &&
                                 results[0]->SourceChar() == 0 && results[0]->SourceID() == 0;
        if (splitStrike)
        {
            EXPECT_EQ(draws - before, 3) << "two hits, one calculation";
            break;
        }
        before = draws;
    }
    // The driver draws the same: building the input display selects the abilities' targets, and no selector of
    // this fight is repeatable, so no pick is drawn.
    EXPECT_EQ(Trace("three-heroes.driver.trace").SummaryNumber("draws"), 3 * calculations);
}

TEST(GoldenHandCheck, ThreeHeroesEnergiesFillTheMetersAndTheAbilitiesEmptyThem)
{
    const Trace t("three-heroes.test.trace");
    // The avatar's first tap (combo 1): CA delta = Ab01EnergyOnBasicAttack x AB01_ENERGY_GEN_RATE / 100
    // = 10 x 100 / 100 = 10 on every character; OB delta (several characters, avatar version) =
    // Ab02EnergyMultipler[combo - 1] x AB02_ENERGY_GEN_RATE / 100 = 5 x 100 / 100 = 5. The bot's second tap has
    // combo 2: OB delta = 10 x 100 / 100 = 10.
    const auto tap1 =
        t.First([](const TraceResult& r) { return r.Source == 0 && r.Target == 0 && r.Task == "CCO_TASK_ATTACK"; });
    ASSERT_TRUE(tap1.has_value());
    EXPECT_EQ(tap1->Combo, 1);
    EXPECT_EQ(tap1->CaEnergy, 10 * 100 / 100);
    EXPECT_EQ(tap1->ObEnergy, 5 * 100 / 100);
    EXPECT_EQ(tap1->ActionPoints, -1);
    EXPECT_EQ(tap1->Affected, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(tap1->Outcomes, (std::vector<std::string>{"CCO_O_AP_LOST", "CCO_O_ENERGY_GAINED"}));
    const auto tap2 =
        t.First([](const TraceResult& r) { return r.Source == 0 && r.Target == 0 && r.Task == "CCO_TASK_ATTACK"; },
                tap1->Line + 1);
    ASSERT_TRUE(tap2.has_value());
    EXPECT_EQ(tap2->Combo, 2);
    EXPECT_EQ(tap2->ObEnergy, 10 * 100 / 100);
    EXPECT_EQ(tap2->CaEnergy, 10);
    // Applied: OB first (step 6 of applying), clamped at OB_ENERGY_MAX 0; then CA 0 + 10 = 10 on each character,
    // then 10 + 10 = 20 = CA_ENERGY_MAX after the second tap.
    for (int k = 0; k < 4; ++k)
    {
        const std::string ob = "log OBEnergy(0_avatar CharId:" + std::to_string(k) + " Energy:0)";
        const std::size_t obLine = t.Find(ob, tap1->Line);
        const std::size_t ca10 =
            t.Find("log CAEnergy(0_avatar CharId:" + std::to_string(k) + " Energy:10)", tap1->Line);
        const std::size_t ca20 =
            t.Find("log CAEnergy(0_avatar CharId:" + std::to_string(k) + " Energy:20)", tap2->Line);
        EXPECT_LT(obLine, ca10) << k;
        EXPECT_LT(ca10, tap2->Line) << k;
        EXPECT_NE(ca20, std::string::npos) << k;
    }

    // Next avatar turn: every meter is full, so the bot uses ability 1 of character 0 first (combo 1, level = the
    // character's level 2): one action point, the meter emptied by -9999 (clamped at 0), only the user affected.
    const auto ab1 =
        t.First([](const TraceResult& r) { return r.Source == 0 && r.Target == 0 && r.Task == "CCO_TASK_ABILITY_01"; });
    ASSERT_TRUE(ab1.has_value());
    EXPECT_GT(ab1->Line, tap2->Line);
    EXPECT_EQ(ab1->SourceChar, 0);
    EXPECT_EQ(ab1->Level, 2);
    EXPECT_EQ(ab1->Combo, 1);
    EXPECT_EQ(ab1->ActionPoints, -1);
    EXPECT_EQ(ab1->CaEnergy, -9999);
    EXPECT_EQ(ab1->Affected, std::vector<int>{0});
    EXPECT_EQ(ab1->Outcomes, (std::vector<std::string>{"CCO_O_AP_LOST", "CCO_O_ENERGY_LOST"}));
    EXPECT_NE(t.Find("log CAEnergy(0_avatar CharId:0 Energy:0)", ab1->Line), std::string::npos);
    // With its second point the bot teams up with character 1: swap in (source char 1, affected {old 0, new 1}),
    // hero 1's ability, swap back (source char 0, affected {1, 0}).
    // The strike's results are settled first (the bot's next input consumes them).
    const std::size_t swapIn = t.Find(
        "log CCO_TASK_SWITCH_CHARACTER 0->0 char:1->{0|1} l:0 c:0 dam:0 sh:0 ap:0 outcomes:{} obe:0 che:0", ab1->Line);
    ASSERT_NE(swapIn, std::string::npos);
    EXPECT_GT(swapIn, t.Find("log event next input", ab1->Line));
    const auto hero1 =
        t.First([](const TraceResult& r) { return r.Source == 0 && r.Target == 0 && r.Task == "CCO_TASK_ABILITY_01"; },
                ab1->Line + 1);
    ASSERT_TRUE(hero1.has_value());
    EXPECT_EQ(hero1->Line, swapIn + 1);
    EXPECT_EQ(hero1->SourceChar, 1);
    EXPECT_EQ(hero1->Affected, std::vector<int>{1});
    EXPECT_EQ(t.Lines()[hero1->Line + 2],
              "log CCO_TASK_SWITCH_CHARACTER 0->0 char:0->{1|0} l:0 c:0 dam:0 sh:0 ap:0 outcomes:{} obe:0 che:0");

    // The boss (one character, NPC energy stats {10}): CA delta 10 x 100 / 100 = 10 per tap and no OB; two taps
    // fill its meter of 20, and its third turn is the slam.
    const auto bossTaps =
        t.All([](const TraceResult& r) { return r.Source == 3 && r.Target == 3 && r.Task == "CCO_TASK_ATTACK"; });
    ASSERT_GE(bossTaps.size(), 2u);
    EXPECT_EQ(bossTaps[0].CaEnergy, 10);
    EXPECT_EQ(bossTaps[0].ObEnergy, 0);
    const auto slam =
        t.First([](const TraceResult& r) { return r.Source == 3 && r.Target == 3 && r.Task == "CCO_TASK_ABILITY_01"; });
    ASSERT_TRUE(slam.has_value());
    EXPECT_GT(slam->Line, bossTaps[1].Line);
    EXPECT_NE(t.Find("log CAEnergy(3_w0boss CharId:0 Energy:20)", bossTaps[1].Line), std::string::npos);
    // The grunt's energy stats are empty: its taps gain nothing.
    const auto gruntTap = t.First([](const TraceResult& r) { return r.Source == 1 && r.Target == 1; });
    ASSERT_TRUE(gruntTap.has_value());
    EXPECT_EQ(gruntTap->CaEnergy, 0);
    EXPECT_EQ(gruntTap->ObEnergy, 0);
}

TEST(GoldenHandCheck, ThreeHeroesWaveChangeResetsTheAvatarAndLaysOutTheNextIds)
{
    const Trace t("three-heroes.test.trace");
    // Wave 0's boss dies to hero 2's strike (12 on 12 health). The hit was applied with source character 2, which
    // selected character 2 on the avatar; the wave change then resets the avatar: it selects character 0 again
    // (swap result, affected {2, 0}), and its action points are refilled: max 2 - 1 left = +1.
    const std::size_t destroyed = t.Find("log destroyed 3 w0boss");
    ASSERT_NE(destroyed, std::string::npos);
    const std::vector<std::string> expected = {
        "log CCO_TASK_SWITCH_CHARACTER 0->0 char:0->{2|0} l:0 c:0 dam:0 sh:0 ap:0 outcomes:{} obe:0 che:0",
        "log CCO_TASK_UNDEFINED 0->0 char:0->{0} l:0 c:0 dam:0 sh:0 ap:1 outcomes:{CCO_O_AP_LOST} obe:0 che:0",
        // Ids go on from the next-id counter: 0 was the avatar, 1 to 3 wave 0.
        "log spawn(4 w1grunt)",
        "log spawn(5 w1brute)",
        "log spawn(6 w1boss)",
        "log new wave(1 CCO_T_ENEMIES_OR_TEAMB 4,5,6 KillAll)",
    };
    ASSERT_LT(destroyed + expected.size(), t.Lines().size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(t.Lines()[destroyed + 1 + i], expected[i]);
    const auto killing = t.First([](const TraceResult& r) { return r.Target == 3 && r.Has("CCO_O_KILLED"); });
    ASSERT_TRUE(killing.has_value());
    EXPECT_EQ(killing->SourceChar, 2);
    // The refilled point is spent at once on the new wave's front liner of lane 0, the grunt 4.
    const auto next = t.First(IsHit, destroyed);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->Target, 4);
    EXPECT_EQ(next->SourceChar, 3);

    // The board and the entity table at that moment, from a live fight of the same record. Lanes by index in the
    // row: 0, 1, -1, ...; rows front first. Test mode removed wave 0's dead from the table at once, freeing slots 1
    // (grunt), 2 (brute), 3 (boss) in that order; new actors take the most recently freed slot first: 4 -> slot 3,
    // 5 -> slot 2, 6 -> slot 1, so the table walks 0, 6, 5, 4.
    const auto f = FightDriver::LoadFixture("three-heroes", RUVADI_COMBAT_FIXTURE_DIR);
    ASSERT_TRUE(f.HasValue());
    TraceRecorder trace;
    Session session(f->Record, f->Constants, trace.Callback(), true);
    std::vector<int> order;
    std::vector<Position> positions;
    session.OnEventAdded = [&](const Event& e)
    {
        if (e.Kind() != EventKind::NewWave)
            return;
        const auto& wave = static_cast<const EventNewWave&>(e);
        if (wave.WaveNumber != 1 || wave.WhichTeam != Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB)
            return;
        for (const Actor* a : session.Runner().Entities().Snapshot())
            order.push_back(a->Id());
        for (const Actor* a : *wave.ActorBoard)
            positions.push_back(a->GetPosition());
    };
    session.StartNextThing(true);
    EXPECT_EQ(order, (std::vector<int>{0, 6, 5, 4}));
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(positions[0].x, 0);
    EXPECT_EQ(positions[0].y, 0);
    EXPECT_EQ(positions[1].x, 1);
    EXPECT_EQ(positions[1].y, 0);
    EXPECT_EQ(positions[2].x, 0);
    EXPECT_EQ(positions[2].y, 1);
}

TEST(GoldenHandCheck, ThreeHeroesEndsWithTheAvatarAt76AndTeamAWinning)
{
    for (const char* file : {"three-heroes.test.trace", "three-heroes.driver.trace"})
    {
        const Trace t(file);
        // Every enemy hit is 12 and nothing heals, so the avatar ends at 400 - 12 x (hits on it).
        const auto onAvatar = t.All([](const TraceResult& r) { return IsHit(r) && r.Target == 0; });
        const int final = 400 - 12 * static_cast<int>(onAvatar.size());
        EXPECT_EQ(onAvatar.size(), 27u) << file;
        EXPECT_EQ(final, 76) << file;
        std::optional<HealthChange> last;
        for (const auto& h : t.Health())
            if (h.Id == 0)
                last = h;
        ASSERT_TRUE(last.has_value()) << file;
        EXPECT_EQ(last->After, final) << file;
        // Each enemy falls from its MAX_HP by 12 per hit: grunts and brutes need T((40 + 11) / 12) = 4 hits,
        // bosses T((60 + 11) / 12) = 5; the health lines of each enemy chain without a gap.
        for (int id = 1; id <= 9; ++id)
        {
            int expectBefore = (id % 3 == 0) ? 60 : 40;
            int hits = 0;
            for (const auto& h : t.Health())
                if (h.Id == id)
                {
                    EXPECT_EQ(h.Before, expectBefore) << file << " actor " << id;
                    EXPECT_EQ(h.After, h.Before - 12) << file << " actor " << id;
                    expectBefore = h.After;
                    ++hits;
                }
            EXPECT_LE(expectBefore, 0) << file << " actor " << id;
            EXPECT_GE(hits, (id % 3 == 0) ? 5 : 4) << file << " actor " << id;
        }
        // The last boss's death decides the fight for team A before its destroy event.
        const std::size_t winner = t.Find("log winner(CCO_T_TEAMA)");
        ASSERT_NE(winner, std::string::npos) << file;
        EXPECT_EQ(t.Lines()[winner + 1], "log destroyed 9 w2boss") << file;
        EXPECT_EQ(t.SummaryNumber("winner"), 1) << file;
    }
}

TEST(GoldenHandCheck, ThreeHeroesTurnOrderAndTheDriversFormationEvents)
{
    const Trace t("three-heroes.test.trace");
    // After the avatar's turn the enemies play in board order: grunt (0, 0), brute (1, 0; melee, but in the
    // front row), boss (0, 1; ranged, so a back row does not skip it).
    const std::size_t first = t.Find("log current turn actor(1_w0grunt)");
    ASSERT_NE(first, std::string::npos);
    const std::size_t brute = t.Find("log current turn actor(2_w0brute)", first);
    const std::size_t boss = t.Find("log current turn actor(3_w0boss)", brute);
    const std::size_t avatar = t.Find("log current turn actor(0_avatar)", first);
    EXPECT_LT(brute, boss);
    EXPECT_LT(boss, avatar);
    // The end-of-turn line names id and Name, and the Name itself starts with the id.
    EXPECT_NE(t.Find("log I: 1_1_w0grunt ending turn", first), std::string::npos);

    // Outside test mode the gap of the dead grunt (lane 0) is closed from the right: the brute moves from lane 1
    // to lane 0, with a position event.
    const Trace d("three-heroes.driver.trace");
    const std::size_t destroyed = d.Find("log destroyed 1 w0grunt");
    ASSERT_NE(destroyed, std::string::npos);
    EXPECT_EQ(d.Lines()[destroyed + 1], "log position change(2 w0brute-x:0 y:0) ");
    // The driver's team A always taps with combo 1, so each of its taps gains OB 5 x 100 / 100 = 5.
    for (const auto& r :
         d.All([](const TraceResult& r) { return r.Source == 0 && r.Target == 0 && r.Task == "CCO_TASK_ATTACK"; }))
    {
        EXPECT_EQ(r.Combo, 1);
        EXPECT_EQ(r.ObEnergy, 5);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// typical-fight: three-heroes with passives, an aura, procs, status effects, splash and ricochet.

TEST(GoldenHandCheck, TypicalFightIsAValidRecordThatCarriesEveryRuleItIsMeantToShow)
{
    const auto f = FightDriver::LoadFixture("typical-fight", RUVADI_COMBAT_FIXTURE_DIR);
    ASSERT_TRUE(f.HasValue()) << (f ? "" : f.Error().Message);
    std::vector<std::string> warnings;
    ASSERT_TRUE(RecordCheck::Check(f->Record, f->Constants, &warnings).HasValue());
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    const auto& avatar = f->Record.TeamA[0].Rows[0].Actor[0].CharacterData[0].CharacterGmt->Version[0].CharVersion();
    ASSERT_EQ(avatar.OneofVersionCase(), Gmt::CombatCoreCharacterVersion::OneofVersionOneofCase::Avatar);
    std::vector<Gmt::CCOPassiveExecType> execs;
    for (const auto& p : avatar.Avatar().PassiveAbilities)
        execs.push_back(p.PassiveAbl().Exec);
    EXPECT_EQ(execs, (std::vector<Gmt::CCOPassiveExecType>{Gmt::CCOPassiveExecType::CCO_PE_ON_START,
                                                           Gmt::CCOPassiveExecType::CCO_PE_ON_TURN,
                                                           Gmt::CCOPassiveExecType::CCO_PE_BELOW_HEALTH}));
    ASSERT_EQ(avatar.Avatar().GlobalStats.size(), 1u);
    EXPECT_FALSE(avatar.Avatar().GlobalStats[0].OnlySelf);
    for (const auto& wave : f->Record.TeamB)
    {
        const auto& brute = wave.Rows[0].Actor[1].CharacterData[0].CharacterGmt->Version[0].CharVersion().Npc();
        ASSERT_EQ(brute.PassiveAbilities.size(), 1u);
        EXPECT_EQ(brute.PassiveAbilities[0].PassiveAbl().Exec, Gmt::CCOPassiveExecType::CCO_PE_DEATH);
    }
    std::vector<Gmt::CCOProcType> procs;
    for (const auto& p : f->Record.ProcDatabase)
        procs.push_back(p.Type);
    EXPECT_EQ(procs, (std::vector<Gmt::CCOProcType>{Gmt::CCOProcType::CCO_PT_HOT, Gmt::CCOProcType::CCO_PT_DOT_BURN,
                                                    Gmt::CCOProcType::CCO_PT_DODGE_ONCE}));
    EXPECT_EQ(f->Record.StunStatusDatabase.size(), 1u);
    EXPECT_EQ(f->Record.WeakenedStatusDatabase.size(), 1u);
    EXPECT_EQ(f->Record.SplashStatusDatabase.size(), 1u);
    EXPECT_EQ(f->Record.RicochetStatusDatabase.size(), 1u);
}

// The fixture's numbers beyond three-heroes: DamageMultiplier 2, WeakenPercentage 0.5, SplashPercentage 0.5,
// RicochetDamagePercent 0.25 with one target. Attack, ranged attack and defense are 20 for everyone as before.
//   plain hit: P = 2 x 20 + 20 = 60, Q = (2 x 20 + 20) x 5 x 2 = 600, base = R(120 x 60 / 600) = 12.
// The avatar's aura lowers PCT_SELF_DAMAGE_HEALTH by 5 for every character of every ally that passes its filter
// (relationship ally), once per matching character: the avatar has four, so each of its characters falls to
// 100 + 4 x (-5) = 80, and a hit on the avatar deals R(K x fH) with fH = (80 / 100) x (100 / 100) = 0.8.
constexpr int kTypicalHit = (120 * 60) / 600;
static_assert(120 * 60 == kTypicalHit * 600);
constexpr int kAvatarSelfDamageHealth = 100 + 4 * -5;
// R(12 x 0.8) = R(9.6) = 10.
constexpr int kHitOnAvatar = 10;
static_assert(kTypicalHit * kAvatarSelfDamageHealth > (kHitOnAvatar * 100 - 50) &&
              kTypicalHit * kAvatarSelfDamageHealth < (kHitOnAvatar * 100 + 50));

const Trace& TypicalTest()
{
    static const Trace t("typical-fight.test.trace");
    return t;
}
const Trace& TypicalDriver()
{
    static const Trace t("typical-fight.driver.trace");
    return t;
}

bool IsPassive(const TraceResult& r)
{
    return r.Task == "CCO_TASK_PASSIVE_ABILITY";
}

TEST(GoldenHandCheck, TypicalFightPlainHitsAndTheAuraOnTheAvatar)
{
    const Trace& t = TypicalTest();
    ASSERT_GT(t.Results().size(), 100u);
    // The avatar's first tap on the full grunt: 12, health 40 -> 28.
    const auto tap = t.First([](const TraceResult& r) { return IsHit(r) && r.Source == 0 && r.Target == 1; });
    ASSERT_TRUE(tap.has_value());
    EXPECT_EQ(tap->Damage, kTypicalHit);
    // The grunt's first tap on the avatar: K = 12, then R(12 x 0.8) = 10: 400 -> 390.
    const auto grunt = t.First([](const TraceResult& r) { return IsHit(r) && r.Source == 1 && r.Target == 0; });
    ASSERT_TRUE(grunt.has_value());
    EXPECT_EQ(grunt->Task, "CCO_TASK_ATTACK");
    EXPECT_EQ(grunt->Damage, kHitOnAvatar);
    const auto health = t.HealthOf(0, grunt->Line);
    ASSERT_TRUE(health.has_value());
    EXPECT_EQ(health->Before, 400);
    EXPECT_EQ(health->After, 400 - kHitOnAvatar);

    // The aura in a live fight: every character of the avatar holds 80.
    const auto f = FightDriver::LoadFixture("typical-fight", RUVADI_COMBAT_FIXTURE_DIR);
    ASSERT_TRUE(f.HasValue());
    TraceRecorder trace;
    Session session(f->Record, f->Constants, trace.Callback(), true);
    std::vector<int> selfDamage;
    session.OnEventAdded = [&](const Event& e)
    {
        if (e.Kind() != EventKind::TurnSwitch || !selfDamage.empty())
            return;
        const Actor* avatar = session.Runner().GetActor(0);
        for (int k = 0; avatar != nullptr && k < avatar->GetNumberOfCharacters(); ++k)
            selfDamage.push_back(
                avatar->MainState().Get(Gmt::CCOCharacterStats::CCO_CS_PCT_SELF_DAMAGE_HEALTH, false, k));
    };
    session.StartNextThing(true);
    EXPECT_EQ(selfDamage, std::vector<int>(4, kAvatarSelfDamageHealth));
}

TEST(GoldenHandCheck, TypicalFightSplashAndRicochet)
{
    const Trace& t = TypicalTest();
    // Hero 2's strike splashes the boss row: s = 0.5 (its table's only entry, level 1, serves ability level 2),
    // K = 0.5 x 12 = 6, a hit of R(6) = 6 on the boss (id 3, the last row) with the outcome SPLASH, right after
    // the main hit of the same calculation on the front liner.
    const auto splash = t.First([](const TraceResult& r) { return r.Has("CCO_O_SPLASH"); });
    ASSERT_TRUE(splash.has_value());
    EXPECT_EQ(splash->SourceChar, 2);
    EXPECT_EQ(splash->Target, 3);
    EXPECT_EQ(splash->Damage, 6);
    EXPECT_EQ(splash->Outcomes, (std::vector<std::string>{"CCO_O_HIT", "CCO_O_SPLASH"}));
    const auto main = t.First([&](const TraceResult& r) { return IsHit(r) && r.Line == splash->Line - 1; });
    ASSERT_TRUE(main.has_value());
    EXPECT_EQ(main->Target, 2);
    EXPECT_EQ(main->Damage, kTypicalHit);
    // Hero 3's strike ricochets once: the table's entry for level = the action's limit value 1 gives
    // (0.25, 1 target). The only other enemy is the boss, which hero 2's second action has just weakened, so the
    // bounce meets D' = 20 - R(0.5 x 20) = 10: P = 2 x 20 + 10 = 50, Q = (2 x 10 + 20) x 10 = 400,
    // J = R(120 x 50 / 400) = 15, K = 0.25 x 15 = 3.75, health damage R(3.75) = 4.
    const auto bounce = t.First([](const TraceResult& r) { return r.Has("CCO_O_RICOCHET"); });
    ASSERT_TRUE(bounce.has_value());
    EXPECT_EQ(bounce->SourceChar, 3);
    EXPECT_EQ(bounce->Target, 3);
    EXPECT_EQ(bounce->Damage, 4);
    const auto hit = t.First([&](const TraceResult& r) { return IsHit(r) && r.Line == bounce->Line - 1; });
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->Target, 2);
    EXPECT_EQ(hit->Damage, kTypicalHit);
    // One bounce only: the next result of the perform is the burn, not another ricochet.
    const auto after = t.First([&](const TraceResult& r) { return r.Line == bounce->Line + 1; });
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->Outcomes, std::vector<std::string>{"CCO_O_PROC_ADD"});
}

TEST(GoldenHandCheck, TypicalFightBurnTicksAtTheTurnStart)
{
    const Trace& t = TypicalTest();
    // Hero 3's second action burns the brute (id 2) for 2 turns (select 100: always; its dodge chance 0: never).
    // The amount is fixed when added: MAX_HP x 10 / 100 = 40 x 10 / 100 = 4. The brute stands at
    // 40 - 12 (hero 1) - 12 (hero 2) - 12 (hero 3) = 4 when its turn starts, so the first tick kills it: a result
    // of the brute on itself, damage 4, outcome KILLED, and "hot(2_w0brute -4 4)".
    const std::size_t added = t.Find("log proc(2 + CCO_PT_DOT_BURN:2/2)");
    ASSERT_NE(added, std::string::npos);
    const auto tick =
        t.First([](const TraceResult& r)
                { return r.Task == "CCO_TASK_UNDEFINED" && r.Source == 2 && r.Target == 2 && r.Damage != 0; },
                added);
    ASSERT_TRUE(tick.has_value());
    EXPECT_EQ(tick->Damage, 40 * 10 / 100);
    EXPECT_EQ(tick->Outcomes, std::vector<std::string>{"CCO_O_KILLED"});
    EXPECT_NE(t.Find("log hot(2_w0brute -4 4)", tick->Line), std::string::npos);
    // The dead brute makes no move: its turn ends at once, its point unspent (refill max 1 - 1 left = 0), and as
    // it has left the board the side's turn passes to team A (the boss does not act this time).
    const std::size_t ending = t.Find("log I: 2_2_w0brute ending turn", tick->Line);
    ASSERT_NE(ending, std::string::npos);
    EXPECT_EQ(t.Lines()[ending + 1],
              "log CCO_TASK_UNDEFINED 2->2 char:0->{0} l:0 c:0 dam:0 sh:0 ap:0 outcomes:{CCO_O_AP_LOST} obe:0 che:0");
    EXPECT_EQ(t.Lines()[ending + 2], "log current turn actor(0_avatar)");
    // The bosses' slam burns the avatar: 400 x 10 / 100 = 40 at its next turn start, from 370 to 330.
    const auto onAvatar =
        t.First([](const TraceResult& r)
                { return r.Task == "CCO_TASK_UNDEFINED" && r.Source == 0 && r.Target == 0 && r.Damage > 0; });
    ASSERT_TRUE(onAvatar.has_value());
    EXPECT_EQ(onAvatar->Damage, 400 * 10 / 100);
    EXPECT_NE(t.Find("log hot(0_avatar -40 370)", onAvatar->Line), std::string::npos);
}

TEST(GoldenHandCheck, TypicalFightDodgeProcTakesTheNextAttackAndIsGone)
{
    const Trace& t = TypicalTest();
    // Hero 1's second action gives the avatar (its only ally) a dodge-once proc: no evasion roll on an ally.
    const std::size_t added = t.Find("log proc(0 + CCO_PT_DODGE_ONCE:1/1)");
    ASSERT_NE(added, std::string::npos);
    // The brute is stunned, so the next attack on the avatar is the boss's tap: its dodge roll is drawn and fails
    // (chance 0), then the proc counts: no damage, outcome DODGED; the evade trigger spends the proc's one turn and
    // records its removal on that result.
    const auto dodged = t.First([](const TraceResult& r) { return r.OnOther() && r.Target == 0; }, added);
    ASSERT_TRUE(dodged.has_value());
    EXPECT_EQ(dodged->Source, 3);
    EXPECT_EQ(dodged->Damage, 0);
    EXPECT_EQ(dodged->Outcomes, (std::vector<std::string>{"CCO_O_DODGED", "CCO_O_PROC_REMOVE"}));
    EXPECT_NE(t.Find("log proc(0 - CCO_PT_DODGE_ONCE:0/1)", dodged->Line), std::string::npos);
    // The attack after it lands again.
    const auto next = t.First([](const TraceResult& r) { return IsHit(r) && r.Target == 0; }, dodged->Line + 1);
    ASSERT_TRUE(next.has_value());
    EXPECT_GT(next->Damage, 0);

    // A dodged attack draws exactly one number, the dodge roll: the perform of that tap draws 1.
    const auto f = FightDriver::LoadFixture("typical-fight", RUVADI_COMBAT_FIXTURE_DIR);
    ASSERT_TRUE(f.HasValue());
    TraceRecorder trace;
    Session session(f->Record, f->Constants, trace.Callback(), true);
    int previous = 0;
    std::optional<int> dodgeDraws;
    session.OnEventAdded = [&](const Event& e)
    {
        if (e.Kind() != EventKind::Result)
            return;
        const int now = session.Runner().Rng().DrawCount();
        for (const auto& r : static_cast<const EventResult&>(e).Result)
            if (!dodgeDraws && r->IsOutcome(Gmt::CCOOutcome::CCO_O_DODGED))
                dodgeDraws = now - previous;
        previous = now;
    };
    session.StartNextThing(true);
    ASSERT_TRUE(dodgeDraws.has_value());
    EXPECT_EQ(*dodgeDraws, 1);
}

TEST(GoldenHandCheck, TypicalFightStunTakesTheNextActionPoint)
{
    const Trace& t = TypicalTest();
    // Hero 1's strike stuns the brute after its hit: one draw against StunPercent 100, which always lands.
    const auto stun = t.First([](const TraceResult& r) { return r.SourceChar == 1 && r.Has("CCO_O_STUN"); });
    ASSERT_TRUE(stun.has_value());
    EXPECT_EQ(stun->Target, 2);
    EXPECT_EQ(stun->Damage, 0);
    EXPECT_EQ(stun->Tail, " statuseffectadd: statuseffect(EffectStun)");
    // At the brute's next turn its only action point is lost to the stun (a result of its own, shown in no event
    // result), the stun of one action point is counted down and removed, and the brute makes no attack: its turn
    // ends with the refill of max 1 - 0 left = 1.
    const std::size_t turn = t.Find("log current turn actor(2_w0brute)", stun->Line);
    ASSERT_NE(turn, std::string::npos);
    const std::size_t ending = t.Find("log I: 2_2_w0brute ending turn", turn);
    ASSERT_NE(ending, std::string::npos);
    EXPECT_EQ(t.Lines()[ending - 1], "log statuseffect(EffectStun)");
    EXPECT_EQ(t.Lines()[ending + 1],
              "log CCO_TASK_UNDEFINED 2->2 char:0->{0} l:0 c:0 dam:0 sh:0 ap:1 outcomes:{CCO_O_AP_LOST} obe:0 che:0");
    EXPECT_FALSE(
        t.First([&](const TraceResult& r) { return r.Source == 2 && r.Line > turn && r.Line < ending; }).has_value());
}

TEST(GoldenHandCheck, TypicalFightWeakenCutsTheAttackersHitAndOpensTheDefender)
{
    const Trace& t = TypicalTest();
    // Hero 2's second action weakens the boss row (the boss, id 3): no chance draw, turn count 2, counted at the
    // end of the boss's turns.
    const auto weaken = t.First([](const TraceResult& r) { return r.Has("CCO_O_WEAKENED"); });
    ASSERT_TRUE(weaken.has_value());
    EXPECT_EQ(weaken->SourceChar, 2);
    EXPECT_EQ(weaken->Target, 3);
    EXPECT_EQ(weaken->Tail, " statuseffectadd: statuseffect(EffectWeakened)");
    // As attacker the weakened boss reads the constant: W = R(WeakenPercentage 0.5 x RangedAttack 20) = 10,
    // A' = 10; P = 2 x 10 + 20 = 40, Q = (2 x 20 + 10) x 10 = 500, J = R(120 x 40 / 500) = R(9.6) = 10; on the
    // avatar R(10 x 0.8) = 8. Its next attack is the slam.
    const auto cut =
        t.First([&](const TraceResult& r) { return IsHit(r) && r.Source == 3 && r.Target == 0; }, weaken->Line + 1);
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->Task, "CCO_TASK_ABILITY_01");
    EXPECT_EQ(cut->Damage, 8);
    // As defender (still active: one of its two counts left) it reads its WeakenPercent 0.5: D' = 10, and the
    // avatar's split strike lands R(120 x 50 / 400) = 15 with each of its two hits.
    const auto opened = t.First(
        [&](const TraceResult& r)
        { return IsHit(r) && r.Source == 0 && r.Target == 3 && r.Task == "CCO_TASK_ABILITY_01" && r.SourceChar == 0; },
        cut->Line);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->Damage, 15);
    const auto second = t.First([&](const TraceResult& r) { return r.Line == opened->Line + 1; });
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->Damage, 15);
}

TEST(GoldenHandCheck, TypicalFightPassivesFire)
{
    const Trace& t = TypicalTest();
    // Death: the burn that kills the brute raises the death passives from it; its own "last blow" (queued, run
    // after the next advance) strikes the avatar from the dead brute. A passive reads RangedAttack 20: J = 12,
    // R(12 x 0.8) = 10; the level 2 and, in the combo place, the level again.
    const auto blow = t.First([](const TraceResult& r) { return IsPassive(r) && r.Source == 2 && r.Target == 0; });
    ASSERT_TRUE(blow.has_value());
    EXPECT_GT(blow->Line, t.Find("log CCO_TASK_UNDEFINED 2->2 char:0->{0} l:0 c:0 dam:4 sh:0 ap:0 "
                                 "outcomes:{CCO_O_KILLED} obe:0 che:0"));
    EXPECT_EQ(blow->Level, 2);
    EXPECT_EQ(blow->Combo, 2);
    EXPECT_EQ(blow->Damage, kHitOnAvatar);
    EXPECT_NE(t.Find("log passive trigger 2 w0brute", blow->Line), std::string::npos);

    // On turn: at every turn start the avatar heals itself by MultiplyPctUp(HealAmt 2, HealPct 0 + 100) =
    // (2 x 100 + 99) / 100 = 2, cut to the missing health: 0 at the first turn, at full health.
    const auto regen = t.All([](const TraceResult& r)
                             { return IsPassive(r) && r.Source == 0 && r.Target == 0 && r.Has("CCO_O_HEAL"); });
    ASSERT_GT(regen.size(), 10u);
    EXPECT_EQ(regen.front().Damage, 0);
    EXPECT_EQ(regen[2].Damage, -2) << "the third turn start, after the grunt's tap (400 -> 390)";
    for (const auto& r : regen)
        EXPECT_TRUE(r.Damage == 0 || r.Damage == -2) << t.Lines()[r.Line];

    // Below health: the burn on the avatar ticks 370 -> 330: Old = 370 x 100 / 400 = 92 >= 90 and
    // New = 330 x 100 / 400 = 82 < 90, so "second wind" adds a heal over time of 2 turns. Its amount is
    // MAX_HP x 5 / 100 = 20: at the next turn start it meets the burn's second tick, net 40 - 20 = 20
    // (330 -> 310), and at the one after it heals 20 alone (298 -> 318) and runs out.
    const auto wind = t.First([](const TraceResult& r) { return IsPassive(r) && r.Has("CCO_O_PROC_ADD"); });
    ASSERT_TRUE(wind.has_value());
    EXPECT_EQ(wind->Target, 0);
    EXPECT_GT(wind->Line, t.Find("log CCO_TASK_UNDEFINED 0->0 char:0->{0|1|2|3} l:0 c:0 dam:40 sh:0 ap:0 "
                                 "outcomes:{CCO_O_HIT} obe:0 che:0"));
    const std::size_t hot = t.Find("log proc(0 + CCO_PT_HOT:2/2)", wind->Line);
    ASSERT_NE(hot, std::string::npos);
    EXPECT_NE(t.Find("log hot(0_avatar -20 330)", hot), std::string::npos);
    const std::size_t heal = t.Find("log hot(0_avatar 20 298)", hot);
    ASSERT_NE(heal, std::string::npos);
    EXPECT_EQ(t.Lines()[heal - 1], "log health(0_avatar 298->318)");
    EXPECT_EQ(t.Lines()[heal + 1], "log proc(0 - CCO_PT_HOT:0/2)");

    // On start: in the driver's fight the avatar's first strike hits the grunt at once, 12. In test mode the
    // first turn plays the whole fight inside the start call, so the trigger comes when a winner is decided and
    // selects nobody: no such hit.
    const auto first = TypicalDriver().First(IsHit);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(IsPassive(*first));
    EXPECT_EQ(first->Target, 1);
    EXPECT_EQ(first->Damage, kTypicalHit);
    EXPECT_FALSE(
        t.First([](const TraceResult& r) { return IsPassive(r) && r.Source == 0 && r.Target == 1; }).has_value());
}

// A fault the typical fight showed: a bot whose burn killed it at its turn start was off the board and out of the
// entity table, yet it went on to act; its action-point costs named no actor of the table and were skipped, so it
// attacked for ever and the fight ended at the move cap, undecided. A dead actor makes no move: its turn ends.
TEST(GoldenHandCheck, ABotKilledByABurnAtItsTurnStartMakesNoMoveAndTheFightGoesOn)
{
    auto f = FightDriver::LoadFixture("typical-fight", RUVADI_COMBAT_FIXTURE_DIR);
    ASSERT_TRUE(f.HasValue());
    // The burn takes its target's whole MAX_HP: amount = MAX_HP x 100 / 100.
    ASSERT_EQ(f->Record.ProcDatabase[1].Type, Gmt::CCOProcType::CCO_PT_DOT_BURN);
    f->Record.ProcDatabase[1].MutableDot().Percentage.Mutable().PerLevel.at(0).PerCombo.at(0) = 100;
    // Only the heroes burn: the bosses' slams lose their burn on the avatar.
    for (auto& wave : f->Record.TeamB)
    {
        auto& slam = wave.Rows.at(1)
                         .Actor.at(0)
                         .CharacterData.at(0)
                         .CharacterGmt.Mutable()
                         .Version.at(0)
                         .MutableCharVersion()
                         .MutableNpc()
                         .Ability01.Mutable()
                         .MutableActionTask();
        ASSERT_EQ(slam.Actions.size(), 2u);
        slam.Actions.pop_back();
    }
    for (const FightMode mode : {FightMode::Test, FightMode::Driver})
    {
        const FightOutcome run = FightDriver::Run(*f, std::nullopt, mode, true);
        EXPECT_EQ(run.Winner, Gmt::CombatTeam::CCO_T_TEAMA);
        EXPECT_LT(run.Moves, SessionSettings{}.MaxMoves);
        std::vector<int> destroyed;
        bool burnKilled = false;
        static const std::regex destroy(R"(^log destroyed (\d+) .*$)");
        static const std::regex act(R"(^log CCO_TASK_(ATTACK|ABILITY_01|ABILITY_02) (\d+)->.*$)");
        static const std::regex burnDeath(
            R"(^log CCO_TASK_UNDEFINED (\d+)->\1 .* dam:\d+ .*outcomes:\{CCO_O_KILLED.*$)");
        for (const std::string& line : run.Trace)
        {
            std::smatch m;
            EXPECT_EQ(line.find("undecided"), std::string::npos) << line;
            if (std::regex_match(line, m, destroy))
                destroyed.push_back(std::stoi(m[1]));
            else if (std::regex_match(line, m, act))
                EXPECT_EQ(std::count(destroyed.begin(), destroyed.end(), std::stoi(m[2])), 0) << line;
            else if (std::regex_match(line, m, burnDeath))
                burnKilled = true;
        }
        EXPECT_TRUE(burnKilled) << "the fixture no longer kills by a burn";
    }
}

} // namespace

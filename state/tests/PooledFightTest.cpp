// The pooled fight set-up and the pre-fight difficulty meter, over the real template, inventory and roster
// managers.
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreBots.msg.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "protocol/gmt/Conditional.msg.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "state/RosterManager.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IExpressionVariableProvider.h"
#include "state/api/StateNotFoundError.h"
#include "state/rules/CharacterPoolHelper.h"
#include "state/rules/CombatDifficultyMeterHelper.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "state/rules/PoolRandomizer.h"
#include "state/rules/ValueCurveManager.h"
#include "state/tests/ManagerTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::State::Testing
{
namespace
{

namespace Gmt = Protos::Gmt;
namespace Combat = Protos::Gmt::Combat;
using Rules::CharacterPoolHelper;
using Rules::CombatDifficultyMeterHelper;
using Rules::PoolRandomizer;
using Encounter = Gmt::EncounterCombatProto;
using Keys = std::vector<std::string>;

// A condition template holds for the characters that Holders names under its first trait test's text (the
// tests' conditions are empty trees told apart by their id); an id alone always holds.
class NamedConditions final : public IConditionalManager
{
public:
    std::map<std::string, std::set<std::string>> Holders; // condition template id to the characters it holds for
    // Both Evaluate overloads hold for whatever they are given, so Holders has an effect through
    // FilterCharacterSetByCondition alone.
    [[nodiscard]] Core::Result<bool> Evaluate(const Gmt::ConditionalProto&,
                                              const IExpressionVariableProvider*) const override
    {
        return true;
    }
    [[nodiscard]] Core::Result<bool> Evaluate(std::string_view, const IExpressionVariableProvider*) const override
    {
        return true;
    }
    // Returns the kept keys in the order of characterSet. A condition that Holders does not list
    // keeps nothing rather than everything; the roster test relies on this with "Nobody", which
    // has a template but no holders.
    [[nodiscard]] Keys FilterCharacterSetByCondition(const Keys& characterSet,
                                                     const Gmt::ConditionalProto& condition) const override
    {
        Keys holding;
        // The lookup uses the text that Condition() wrote into the trait, which is the id without
        // its "COND_" prefix. Condition("IsBolt") is therefore matched by Holders["IsBolt"], not
        // by Holders["COND_IsBolt"].
        const auto found = Holders.find(condition.IsCharacter().RefCiCharacterId);
        for (const auto& key : characterSet)
            if (found != Holders.end() && found->second.count(key))
                holding.push_back(key);
        return holding;
    }
};

// A condition template whose character test names the template itself, so that NamedConditions can tell it.
Gmt::RuvadiGMTProto Condition(const std::string& id)
{
    return Envelope("COND_" + id,
                    [&](Gmt::RuvadiGMTProto& e) { e.MutableConditional().MutableIsCharacter().RefCiCharacterId = id; });
}

// Pool entries and playable characters refer to this template by the bare key, so a key without
// one, such as "Ghost", stands for a missing character in the draws.
Gmt::RuvadiGMTProto Info(const std::string& key)
{
    return Envelope("CI_" + key, [&](Gmt::RuvadiGMTProto& e) { e.MutableCharacterInfo().Name = key; });
}

// The keys of these templates are what FilterRoster is expected to fall back to when a condition
// leaves nobody.
Gmt::RuvadiGMTProto Playable(const std::string& key)
{
    return Envelope("PC_" + key,
                    [&](Gmt::RuvadiGMTProto& e) { e.MutablePlayableCharacter().RefCiCharacterInfo = key; });
}

// The entries keep the given order, which matters because the weighted draw adds the weights up
// from front to back.
Gmt::RuvadiGMTProto Pool(const std::string& id, std::vector<std::pair<std::string, std::int64_t>> entries)
{
    return Envelope("CP_" + id,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        // Selects the character pool even when there are no entries. Without it
                        // Pool("Empty", {}) would be an envelope without a pool in it, and the
                        // test of an empty pool would meet a missing template instead.
                        e.MutableCharacterPool();
                        for (const auto& [character, weight] : entries)
                        {
                            auto& entry = e.MutableCharacterPool().Pool.emplace_back();
                            entry.RefCiCharacter = character;
                            entry.Weight = weight;
                            entry.VersionTag = Combat::CharacterVersionTags::CCO_NPC;
                        }
                    });
}

Gmt::RuvadiGMTProto Environments(const std::string& id, std::vector<std::pair<std::string, std::int64_t>> entries)
{
    return Envelope("CCOEP_" + id,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        // Taken before the loop so that Environments("None", {}) still holds an
                        // environment pool, just one with no entries.
                        auto& pool = e.MutableEnvironmentPool();
                        for (const auto& [name, weight] : entries)
                        {
                            auto& entry = pool.Pool.emplace_back();
                            entry.RefEnvEnvironmentName = name;
                            entry.Weight = weight;
                        }
                    });
}

// The body stays empty because the draws only need the template to exist; names without one, such
// as "Gone", are passed over.
Gmt::RuvadiGMTProto Environment(const std::string& name)
{
    return Envelope("ENV_" + name, [](Gmt::RuvadiGMTProto& e) { e.MutableEnvironmentProto(); });
}

// A single row from input 0 gives 17 at the player level of 9 used here. 17 lies outside the
// default 3 to 5 range, so a level read from the curve cannot be mistaken for a drawn one.
Gmt::RuvadiGMTProto LevelCurve()
{
    return Envelope("VC_Levels",
                    [](Gmt::RuvadiGMTProto& e)
                    {
                        auto& row = e.MutableValueCurve().MutableTable().Rows.emplace_back();
                        row.In = 0;
                        row.Out = 17;
                    });
}

// Builds what the fight template holds before the pools are applied. The id "Template" and the
// level 1 differ from what the default slot settings can draw, so a test can tell a replaced slot
// from an untouched one.
Combat::CharacterProtoWrapper Slot(bool character)
{
    Combat::CharacterProtoWrapper wrapper;
    if (character)
        wrapper.MutableCharacter().RefCcocCharacterId = "Template";
    else
        wrapper.MutableAvatar().AvatarId = "PlayerAvatar";
    wrapper.CharacterLevel.Mutable().SetCharacterLevel(1);
    return wrapper;
}

using LevelRule = Gmt::EncounterCombatProto_EnemyEncounterPoolDetails_LevelDifficultyType;

// Both bounds belong to the range. They are not checked against each other, which lets the tests
// build reversed rules such as Range(9, 2).
LevelRule Range(int min, int max)
{
    LevelRule rule;
    rule.MutableRandomFromRange().MinLevel = min;
    rule.MutableRandomFromRange().MaxLevel = max;
    return rule;
}

// The curve id is taken as given, so Curve("Missing") makes a rule whose curve has no template.
LevelRule Curve(const std::string& id)
{
    LevelRule rule;
    rule.SetRefVcLevelCurve(id);
    return rule;
}

// Asks for one enemy slot. With the defaults, {{}} in the tests means one slot: a character drawn
// from "Grunts" at a level from 3 to 5.
struct PoolSlot
{
    bool Character = true;
    std::string PoolId = "Grunts";
    LevelRule Level = Range(3, 5);
};

// One wave of one row holding the slots; the encounter's details list them at the same positions (all of them, or
// the first `detailed`).
std::pair<Combat::CombatCoreDataProto, Encounter>
PooledFight(const std::vector<PoolSlot>& slots, Gmt::EncounterCombatType type, std::size_t detailed = SIZE_MAX)
{
    Combat::CombatCoreDataProto fight;
    // Not a name in any of the environment pools, so finding it after Populate proves that the
    // environment was not replaced.
    fight.RefEnvEnvironmentName = "TemplateStreet";
    auto& row = fight.TeamB.emplace_back().Rows.emplace_back();
    Encounter encounter;
    auto& details = encounter.EncounterDetails.Mutable();
    details.EncounterCombatType = type;
    details.RefCcoepEnvironmentPool = "Streets";
    // The fight and the encounter are built in step, one wave with one row each, because slots and
    // details are matched by their position.
    auto& detailRow = details.EnemyDetailsWaves.emplace_back().Rows.emplace_back();
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        // The actor is added before the check on `detailed`, so the fight always gets its slot.
        // Two slots with `detailed` 1 give a fight of two actors and an encounter that describes
        // just the first.
        row.Actor.emplace_back().CharacterData.push_back(Slot(slots[i].Character));
        if (i >= detailed)
            continue;
        auto& detail = detailRow.Actors.emplace_back();
        detail.RefCpCharacterPool = slots[i].PoolId;
        detail.LevelDifficulty = slots[i].Level;
    }
    return {fight, encounter};
}

// Reads from the first wave and row. The checked at() calls turn a wrong index into an exception,
// which fails the test instead of reading past the end. The reference is valid as long as the
// fight is.
const Combat::CharacterProtoWrapper& SlotAt(const Combat::CombatCoreDataProto& fight, std::size_t actor)
{
    return fight.TeamB.at(0).Rows.at(0).Actor.at(actor).CharacterData.at(0);
}

// Puts the test's curves and conditions in place of the singletons for the length of one test. The
// two swap handles are declared after the objects they were given, so they are destroyed first,
// while Curves and Conditions still exist.
class PooledFightTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_curvesSwap = Core::Singleton<Rules::IValueCurveManager>::Temp(Curves);
        m_conditionsSwap = Core::Singleton<IConditionalManager>::Temp(Conditions);
        // "Ghost", "Gone" and "Lost" appear in pools but get no template of their own; they are
        // the missing entries of the draws. "Gone" stands before, after or without an existing
        // neighbour, depending on the fallback that a pool exercises.
        Stage.SetTemplates({Info("Ace"), Info("Bolt"), Info("Cleo"), Playable("Ace"), Playable("Bolt"),
                            Playable("Cleo"), Pool("Grunts", {{"Ace", 1}, {"Bolt", 0}, {"Cleo", 3}}),
                            Pool("FirstMissing", {{"Ghost", 1}, {"Bolt", 1}, {"Cleo", 1}}), Pool("Empty", {}),
                            Environments("Streets", {{"Alley", 1}, {"Docks", 1}}), Environments("None", {}),
                            Environments("ZeroWeights", {{"Gone", 0}, {"Docks", 0}, {"Alley", 0}}),
                            Environments("HeavyMissing", {{"Alley", 0}, {"Gone", 5}}),
                            Environments("AllMissing", {{"Gone", 1}, {"Lost", 1}}), Environment("Alley"),
                            Environment("Docks"), LevelCurve(), Condition("IsBolt"), Condition("Nobody")});
    }

    // Runs the code under test with 9 as the player's level. The fight is changed in place, and
    // the draws advance the caller's randomizer, so its state afterwards shows whether anything
    // was drawn.
    void Populate(Combat::CombatCoreDataProto& fight, const Encounter& encounter, PoolRandomizer& random)
    {
        CharacterPoolHelper::PopulateDetailsFromEncounterPool(fight, encounter, random, *Stage.Gmt, 9, Curves);
    }

    ManagerStage Stage;
    Rules::ValueCurveManager Curves;
    NamedConditions Conditions;

private:
    Core::Singleton<Rules::IValueCurveManager>::Restore m_curvesSwap;
    Core::Singleton<IConditionalManager>::Restore m_conditionsSwap;
};

TEST_F(PooledFightTest, OnlyFactionBaseAndCrimeSceneFightsArePooled)
{
    EXPECT_FALSE(CharacterPoolHelper::ShouldUseCharacterPooling(Gmt::EncounterCombatType::CCO_ECT_CAMPAIGN));
    EXPECT_TRUE(CharacterPoolHelper::ShouldUseCharacterPooling(Gmt::EncounterCombatType::CCO_ECT_FACTION_BASE));
    EXPECT_TRUE(CharacterPoolHelper::ShouldUseCharacterPooling(Gmt::EncounterCombatType::CCO_ECT_CRIME_SCENE));
    auto [fight, encounter] = PooledFight({{}}, Gmt::EncounterCombatType::CCO_ECT_CAMPAIGN);
    // Kept before Populate, which works on the fight itself.
    const auto before = fight;
    PoolRandomizer random(5);
    Populate(fight, encounter, random);
    EXPECT_EQ(fight, before);
    // A fresh randomizer with the same seed gives the first number of the sequence. Had Populate
    // taken even one draw, `random` would already be at a later number.
    EXPECT_EQ(random.Next(), PoolRandomizer(5).Next()) << "a campaign fight makes no draw";

    // A fight type this client does not know keeps its number and is not pooled either.
    auto unknown = PooledFight({{}}, static_cast<Gmt::EncounterCombatType>(5));
    const auto unknownBefore = unknown.first;
    PoolRandomizer untouched(5);
    Populate(unknown.first, unknown.second, untouched);
    EXPECT_EQ(unknown.first, unknownBefore);
    EXPECT_EQ(untouched.Next(), PoolRandomizer(5).Next()) << "an unknown fight type makes no draw";
}

struct EnvironmentDrawCase
{
    const char* Name;
    const char* Pool;
    const char* Expected; // whatever the seed draws
};

// Adds the case parameter to the pooled fight set-up, so each case gets its own stage with the
// templates from SetUp.
class EnvironmentDraws : public PooledFightTest, public testing::WithParamInterface<EnvironmentDrawCase>
{
};

TEST_P(EnvironmentDraws, TakeTheFirstExistingEnvironmentAtTheDrawnWeightElseTheLastExistingElseTheFirst)
{
    const auto& c = GetParam();
    const auto& pool = Stage.Gmt->Get<Gmt::EnvironmentPoolProto>(c.Pool);
    // The expected name holds for each seed, so many seeds are tried. In "HeavyMissing" the
    // weights 0 and 5 give a total of 5: "Alley" covers just target 0, "Gone" covers the rest but
    // has no environment, and the fallback leads back to "Alley" either way.
    for (std::int32_t seed = 0; seed < 30; ++seed)
    {
        PoolRandomizer random(seed);
        EXPECT_EQ(random.FetchRandomEnvironment(pool, *Stage.Gmt), std::optional<std::string>(c.Expected))
            << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnvironmentDraws,
    testing::Values(
        // All weights 0: the total is 0, so the first entry whose environment exists is taken.
        EnvironmentDrawCase{"ZeroWeightsTakeTheFirstExisting", "ZeroWeights", "Docks"},
        // The heavy missing entry holds most targets: no entry qualifies there, the last existing one is taken.
        EnvironmentDrawCase{"AMissingHeavyEntryGivesWayToTheLastExisting", "HeavyMissing", "Alley"},
        EnvironmentDrawCase{"NoExistingEnvironmentTakesTheFirstEntry", "AllMissing", "Gone"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PooledFightTest, OneSeedGivesOneFightAndAnAvatarSlotTakesOnlyALevel)
{
    // One slot of each sort: characters with a drawn level at 0 and 2, an avatar at 1, and a
    // character with a curve level at 3. The checks below rely on these positions.
    const std::vector<PoolSlot> slots = {{true}, {false}, {true}, {true, "Grunts", Curve("Levels")}};
    auto first = PooledFight(slots, Gmt::EncounterCombatType::CCO_ECT_FACTION_BASE);
    // Copied before either fight is populated, so both runs start from equal input and differ in
    // nothing but the randomizer object.
    auto second = first;
    PoolRandomizer a(42), b(42);
    Populate(first.first, first.second, a);
    Populate(second.first, second.second, b);
    EXPECT_EQ(first.first, second.first);
    // The avatar's slot has a pool in its details like the others, yet keeps its id; the level
    // checks that follow show that the details were still applied to it.
    EXPECT_EQ(SlotAt(first.first, 1).Avatar().AvatarId, "PlayerAvatar");
    const int avatarLevel = SlotAt(first.first, 1).CharacterLevel->CharacterLevel();
    EXPECT_GE(avatarLevel, 3);
    EXPECT_LE(avatarLevel, 5);
    EXPECT_EQ(SlotAt(first.first, 3).CharacterLevel->CharacterLevel(), 17) << "a level curve at the player's level";
    // Position 1 is left out because it holds the avatar, not a character.
    for (const std::size_t i : {0u, 2u, 3u})
        EXPECT_NE(SlotAt(first.first, i).Character().RefCcocCharacterId, "Template");
    EXPECT_TRUE(first.first.RefEnvEnvironmentName == "Alley" || first.first.RefEnvEnvironmentName == "Docks");
}

// Predicts each draw from the seed instead of checking frequencies, so a failure points to one
// seed and one value of r.
TEST_F(PooledFightTest, TheWeightedChoiceFollowsTheRunningWeightsAndSkipsMissingTemplates)
{
    std::set<std::string> chosen;
    for (std::int32_t seed = 0; seed < 60; ++seed)
    {
        // The same seed gives the draw the number r as its first value. The expectations therefore
        // also fix that the choice is made from the first NextDouble, scaled by the sum of the
        // weights.
        const double r = PoolRandomizer(seed).NextDouble();
        PoolRandomizer random(seed);
        const auto entry =
            random.FetchRandomCharacterFromPool(Stage.Gmt->Get<Ruvadi::Gmt::CharacterPoolProto>("Grunts"), *Stage.Gmt);
        // With r = 0.2 the target is 0.8, which "Ace" covers with its running weight of 1. With r
        // = 0.5 the target is 2; the running weight is still 1 after "Bolt" and reaches 4 at
        // "Cleo".
        ASSERT_TRUE(entry);
        // Weights 1, 0, 3: the first holds targets up to 1 of 4, the zero weight never, the third the rest.
        EXPECT_EQ(entry->Ref_Character, r * 4 <= 1 ? "Ace" : "Cleo") << "r " << r;
        chosen.insert(entry->Ref_Character);

        // The weight of the missing "Ghost" still counts towards the total of 3. With r = 0.2 the
        // target 0.6 lands on "Ghost" and passes on to "Bolt", so "Bolt" takes the targets up to
        // 2, the shares of both.
        PoolRandomizer again(seed);
        const auto skipping = again.FetchRandomCharacterFromPool(
            Stage.Gmt->Get<Ruvadi::Gmt::CharacterPoolProto>("FirstMissing"), *Stage.Gmt);
        ASSERT_TRUE(skipping);
        EXPECT_EQ(skipping->Ref_Character, r * 3 <= 2 ? "Bolt" : "Cleo") << "the entry without template is skipped";
    }
    // Without this, seeds that all fall on one side of the boundary would leave half of the
    // expectation above untested.
    EXPECT_EQ(chosen, (std::set<std::string>{"Ace", "Cleo"})) << "both sides of the first boundary were drawn";
}

TEST_F(PooledFightTest, ADrawThatLandsWithoutACharacterFallsBackToTheLastFoundBeforeOrTheFirstEntry)
{
    struct Case
    {
        const char* Name;
        std::vector<std::pair<std::string, std::int64_t>> Entries; // "Gone" and "Lost" have no character template
        const char* Drawn;                                         // for every seed
    };
    // In the second case the total is 1000: a target above 0 is past "Ace" and lands on "Gone", so
    // the character found earlier is returned. In the third the first entry comes back although
    // its character has no template, so a result is no proof that the character exists.
    const Case cases[] = {
        {"all weights 0: the target is 0, the first existing character",
         {{"Gone", 0}, {"Bolt", 0}, {"Cleo", 0}},
         "Bolt"},
        {"the rest of the pool has no character: the last one before", {{"Ace", 0}, {"Gone", 1000}}, "Ace"},
        {"no character at all: the first entry", {{"Gone", 1}, {"Lost", 1}}, "Gone"},
    };
    for (const Case& c : cases)
    {
        // Adds the case's name to failures inside the loop, which would otherwise show just the
        // seed.
        SCOPED_TRACE(c.Name);
        // Built directly rather than through Pool(), as the draw takes the message itself and
        // needs the template manager for the characters alone.
        Ruvadi::Gmt::CharacterPoolProto pool;
        for (const auto& [character, weight] : c.Entries)
        {
            auto& entry = pool.Pool.emplace_back();
            entry.RefCiCharacter = character;
            entry.Weight = weight;
        }
        for (std::int32_t seed = 0; seed < 20; ++seed)
        {
            PoolRandomizer random(seed);
            const auto entry = random.FetchRandomCharacterFromPool(pool, *Stage.Gmt);
            ASSERT_TRUE(entry);
            EXPECT_EQ(entry->Ref_Character, c.Drawn) << "seed " << seed;
        }
    }
}

TEST_F(PooledFightTest, LevelRulesDrawBothBoundsOrReadTheCurve)
{
    PoolRandomizer random(1);
    std::set<int> levels;
    // The seed is fixed, so the outcome repeats from run to run. 200 draws over three levels leave
    // ample room to meet both ends; an upper bound treated as excluded would never give 5.
    for (int i = 0; i < 200; ++i)
        levels.insert(random.GetLevel(Range(3, 5), *Stage.Gmt, 9, Curves));
    EXPECT_EQ(levels, (std::set<int>{3, 4, 5}));
    // A range of one level has one possible result, whatever number is drawn.
    EXPECT_EQ(random.GetLevel(Range(4, 4), *Stage.Gmt, 9, Curves), 4);
    EXPECT_EQ(random.GetLevel(Curve("Levels"), *Stage.Gmt, 9, Curves), 17);
    // A curve without a template gives level 1 instead of an error, and so does a rule with
    // neither a range nor a curve.
    EXPECT_EQ(random.GetLevel(Curve("Missing"), *Stage.Gmt, 9, Curves), 1);
    EXPECT_EQ(random.GetLevel(LevelRule{}, *Stage.Gmt, 9, Curves), 1);
    EXPECT_EQ(
        random.GetLevel(Range(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()), *Stage.Gmt, 9, Curves),
        std::numeric_limits<int>::max())
        << "the end past the largest level is computed without overflow";
    // A reversed range is reported as an error; the bounds are not swapped.
    EXPECT_THROW((void)random.GetLevel(Range(7, 5), *Stage.Gmt, 9, Curves), Rules::PoolDrawError);
}

TEST_F(PooledFightTest, BadPoolsAndMissingDetailsLeaveSlotsAsTheyAre)
{
    // A slot past the encounter's details, an empty pool and an empty environment pool keep the template's own.
    auto [fight, encounter] = PooledFight({{true, "Empty"}, {true}}, Gmt::EncounterCombatType::CCO_ECT_CRIME_SCENE, 1);
    // Replaces the "Streets" that PooledFight wrote, so this fight has nowhere to draw its
    // environment from.
    encounter.EncounterDetails.Mutable().RefCcoepEnvironmentPool = "None";
    PoolRandomizer random(3);
    Populate(fight, encounter, random);
    EXPECT_EQ(SlotAt(fight, 0).Character().RefCcocCharacterId, "Template");
    // The empty pool holds back the character alone: the level still comes from the rule, so it
    // rises from the template's 1 to at least 3.
    EXPECT_GE(SlotAt(fight, 0).CharacterLevel->CharacterLevel(), 3);
    EXPECT_EQ(SlotAt(fight, 1).Character().RefCcocCharacterId, "Template");
    // This slot has no details, so unlike the first it also keeps the level that Slot() gave it.
    EXPECT_EQ(SlotAt(fight, 1).CharacterLevel->CharacterLevel(), 1);
    EXPECT_EQ(fight.RefEnvEnvironmentName, "TemplateStreet");

    // A pool that does not exist is an error, whereas the pool without entries above was quietly
    // passed over.
    auto missing = PooledFight({{true, "NoSuchPool"}}, Gmt::EncounterCombatType::CCO_ECT_FACTION_BASE);
    EXPECT_THROW(Populate(missing.first, missing.second, random), StateNotFoundError);
    auto reversed = PooledFight({{true, "Grunts", Range(9, 2)}}, Gmt::EncounterCombatType::CCO_ECT_FACTION_BASE);
    EXPECT_THROW(Populate(reversed.first, reversed.second, random), Rules::PoolDrawError);
}

TEST_F(PooledFightTest, FilterRosterFallsBackToEveryPlayableCharacter)
{
    // A real roster manager takes the singleton's place, since FilterRoster gets no roster as an
    // argument. It is started before the heroes are applied, so the inventory change below reaches
    // a running manager.
    auto roster = std::make_shared<RosterManager>();
    auto swap = Core::Singleton<IRosterManager>::Temp(roster);
    ASSERT_EQ(roster->Startup(0), Core::RepeatCall::Done);
    // Makes the inventory entry that unlocks one hero, named by the bare key of its character
    // info.
    auto hero = [](const std::string& key)
    {
        Protos::Inventory::RuvadiInventoryItemProto record;
        record.MutablePlayerCharacter().RefCiCharacterInfo = key;
        return Entry(record);
    };
    // Without a condition the roster is returned as it is, even when empty; the fallback to the
    // playable characters belongs to conditions that leave nobody.
    EXPECT_TRUE(CharacterPoolHelper::FilterRoster("").empty()) << "nothing unlocked";
    // The condition is named by its full id here and by the bare id further down. The roster is
    // still empty, so nothing can pass and the playable characters are returned.
    EXPECT_EQ(CharacterPoolHelper::FilterRoster("COND_IsBolt"), (Keys{"Ace", "Bolt", "Cleo"}));
    ASSERT_TRUE(Stage.Apply({hero("Ace"), hero("Bolt")}));
    // "Cleo" stays locked, and this condition now holds for "Bolt". Of the unlocked "Ace" and
    // "Bolt" one is left, so no fallback is needed.
    Conditions.Holders["IsBolt"] = {"Bolt"};
    EXPECT_EQ(CharacterPoolHelper::FilterRoster(""), (Keys{"Ace", "Bolt"}));
    EXPECT_EQ(CharacterPoolHelper::FilterRoster("IsBolt"), (Keys{"Bolt"}));
    // The condition exists but holds for nobody, so the fallback also returns "Cleo", who is not
    // unlocked. An id without a template, checked next, does no filtering and returns the unlocked
    // roster.
    EXPECT_EQ(CharacterPoolHelper::FilterRoster("Nobody"), (Keys{"Ace", "Bolt", "Cleo"}));
    EXPECT_EQ(CharacterPoolHelper::FilterRoster("NoTemplate"), (Keys{"Ace", "Bolt"}));
    // Disposed while the swap is still in force, before the handle and the last local reference go
    // out of scope.
    roster->Dispose();
}

// The meter over one enemy template ("Brute", melee, or "Archer", ranged) against the player's avatar.
class DifficultyMeterTest : public PooledFightTest
{
protected:
    void SetUp() override
    {
        // The base set-up must run first, because it installs the curve and condition singletons.
        // Its templates do not last: the SetTemplates call at the end puts the meter's own set in
        // their place.
        PooledFightTest::SetUp();
        auto constants = DefaultCombatConstants();
        // Writes one modifier to the health, shield, attack and defense fields of either the
        // avatar or the NPC part. The versions below all pass 1, so a Giant's strength comes from
        // its level and not from its version.
        auto version = [](const std::string& name, bool avatar, float mod)
        {
            return Envelope("CCOCV_" + name,
                            [&](Gmt::RuvadiGMTProto& e)
                            {
                                auto& v = e.MutableCombatCoreCharVersion();
                                v.Name = name;
                                if (avatar)
                                {
                                    auto& a = v.MutableAvatar();
                                    a.HpMod = a.ShieldMod = a.AttackMod = a.DefenseMod = mod;
                                }
                                else
                                {
                                    auto& n = v.MutableNpc();
                                    n.HpMod = n.ShieldMod = n.AttackMod = n.DefenseMod = mod;
                                }
                            });
        };
        // Gives the character one version under the NPC tag, the same tag that Fight() puts on its
        // enemies. "Brute" and "Archer" share a version and so differ in their attack type alone.
        auto character = [](const std::string& name, Combat::CCOAttackSubType type, const std::string& npcVersion)
        {
            return Envelope("CCOC_" + name,
                            [&](Gmt::RuvadiGMTProto& e)
                            {
                                auto& c = e.MutableCombatCoreCharacter();
                                c.Name = name;
                                c.AttackerType = type;
                                auto& entry = c.Version.emplace_back();
                                entry.SetRefCcocvVersion(npcVersion);
                                entry.Tag = Combat::CharacterVersionTags::CCO_NPC;
                            });
        };
        auto templates =
            std::vector<Gmt::RuvadiGMTProto>{constants,
                                             version("PlayerAvatar_Default", true, 1),
                                             version("BruteNpc", false, 1),
                                             version("GiantNpc", false, 1),
                                             character("Brute", Combat::CCOAttackSubType::CCO_AST_MELEE, "BruteNpc"),
                                             character("Archer", Combat::CCOAttackSubType::CCO_AST_RANGED, "BruteNpc"),
                                             character("Giant", Combat::CCOAttackSubType::CCO_AST_MELEE, "GiantNpc")};
        Stage.SetTemplates(std::move(templates));
    }

    // rows[i]: the enemy templates of row i of one wave, each with 2 action points, at level 3 (a Giant at 1000).
    static Combat::CombatCoreDataProto Fight(const std::vector<std::vector<std::string>>& rows)
    {
        Combat::CombatCoreDataProto fight;
        // The player's side needs an actor for its action points but carries no character data;
        // the characters to be scored are passed to Fill as the team.
        auto& player = fight.TeamA.emplace_back().Rows.emplace_back().Actor.emplace_back();
        player.ActionPoints = 3;
        auto& wave = fight.TeamB.emplace_back();
        for (const auto& names : rows)
        {
            // A row is added even when it has no names, so {{}, {"Brute"}} really puts the Brute
            // in the second row behind an empty front row.
            auto& row = wave.Rows.emplace_back();
            for (const auto& name : names)
            {
                auto& actor = row.Actor.emplace_back();
                actor.ActionPoints = 2;
                auto& entry = actor.CharacterData.emplace_back();
                entry.MutableCharacter().RefCcocCharacterId = name;
                entry.MutableCharacter().VersionTag = Combat::CharacterVersionTags::CCO_NPC;
                entry.CharacterLevel.Mutable().SetCharacterLevel(name == "Giant" ? 1000 : 3);
            }
        }
        return fight;
    }

    // Writes both values on each call, so a later call also sets the other kind of damage, for
    // instance back to 0. The assertion inside ends this helper only; the calling test goes on,
    // but is marked as failed.
    void StoreDamage(int health, int shields)
    {
        Protos::Inventory::RuvadiInventoryItemProto record;
        record.MutablePlayerProfile().HealthDamage = health;
        record.MutablePlayerProfile().ShieldsDamage = shields;
        ASSERT_TRUE(Stage.Apply({Entry(record)}));
    }

    // The first pointer is the lead. The team does not own its members, so they have to outlive
    // the call, as the fixture's fields do.
    static float Fill(const Combat::CombatCoreDataProto& fight, std::vector<const Rules::ICharacterData*> team)
    {
        return CombatDifficultyMeterHelper::GetDifficultyFillAmount(fight, team);
    }

    Rules::GeneralCombatCharacterData Lead{"PlayerAvatar", 5, std::nullopt, {}, {}};
    Rules::GeneralCombatCharacterData Second{"Ace", 5, std::nullopt, {}, {}};
    Rules::GeneralCombatCharacterData Third{"Bolt", 5, std::nullopt, {}, {}};
    // The reserved name is what marks the slot as empty; the level is the same as that of the real
    // members, so a slot counted by mistake would change the fill.
    Rules::GeneralCombatCharacterData EmptySlot{CombatDifficultyMeterHelper::kEmptySlotName, 5, std::nullopt, {}, {}};
};

TEST_F(DifficultyMeterTest, EachFurtherTeamMemberDoublesTheTeamScoreAndEmptySlotsChangeNothing)
{
    const auto fight = Fight({{"Brute", "Brute"}});
    const float one = Fill(fight, {&Lead});
    // Both bounds are needed for the ratio below: a fill of 0 would divide by zero, and a fill of
    // 1 would make the ratio 0 and hide any doubling.
    ASSERT_GT(one, 0.0f);
    ASSERT_LT(one, 1.0f);
    // fill = E / (T + E), so T / E = 1 / fill - 1; a second member doubles T, a third doubles it again.
    const double ratio = 1.0 / one - 1.0;
    // With a fill of 0.2 for the lead alone, for example, the ratio is 4: two members give 1 / 9,
    // about 0.111, and three give 1 / 17, about 0.059.
    EXPECT_NEAR(Fill(fight, {&Lead, &Second}), 1.0 / (1.0 + 2 * ratio), 1e-5);
    EXPECT_NEAR(Fill(fight, {&Lead, &Second, &Third}), 1.0 / (1.0 + 4 * ratio), 1e-5);
    // Compared for exact equality, because a skipped slot must leave the calculation itself
    // unchanged. A null pointer in the team is skipped just like the named empty slot.
    EXPECT_EQ(Fill(fight, {&Lead, &EmptySlot, nullptr}), one);
}

TEST_F(DifficultyMeterTest, OnlyFrontRowAndRangedEnemiesScore)
{
    EXPECT_EQ(Fill(Fight({{}, {"Brute", "Brute"}}), {&Lead}), 0.0f) << "back-row melee enemies do not count";
    EXPECT_GT(Fill(Fight({{}, {"Archer"}}), {&Lead}), 0.0f) << "a ranged enemy counts from any row";
    EXPECT_EQ(Fill(Fight({}), {&Lead}), 0.0f) << "a fight without enemies";
    // A back-row melee enemy adds its damage to the average: fewer turns, a higher fill.
    EXPECT_GT(Fill(Fight({{"Brute"}, {"Giant"}}), {&Lead}), Fill(Fight({{"Brute"}}), {&Lead}));
}

TEST_F(DifficultyMeterTest, StoredDamageFillsTheMeterAndNeverLeavesTheUnitInterval)
{
    const auto fight = Fight({{"Brute"}});
    // Measured before any damage is stored, as the base for the comparison with lost shields.
    const float fresh = Fill(fight, {&Lead});
    // Far more damage than there are shields: unless the remainder is held at 0, it would turn
    // negative and could carry the score out of range or into NaN.
    StoreDamage(0, 1'000'000);
    const float noShields = Fill(fight, {&Lead});
    EXPECT_FALSE(std::isnan(noShields)) << "shield damage beyond the shields";
    EXPECT_GE(noShields, fresh);
    EXPECT_LE(noShields, 1.0f);
    StoreDamage(1'000'000, 0);
    EXPECT_EQ(Fill(fight, {&Lead}), 1.0f) << "no health left";
    // Clears the stored damage first, so that the full meter that follows is due to the level 1000
    // Giant and not to the player's lost health.
    StoreDamage(0, 0);
    EXPECT_EQ(Fill(Fight({{"Giant"}}), {&Lead}), 1.0f) << "an enemy that wins before the player acts";
    EXPECT_EQ(Fill(fight, {}), 0.0f) << "no lead";
}

TEST_F(DifficultyMeterTest, MissingTemplatesAreTheTemplateManagersError)
{
    // The templates are in place here and just the enemy's own is missing. After the empty
    // SetTemplates even the constants are gone, and the error is of the same type.
    EXPECT_THROW((void)Fill(Fight({{"Nobody"}}), {&Lead}), StateNotFoundError);
    Stage.SetTemplates({});
    EXPECT_THROW((void)Fill(Fight({{"Brute"}}), {&Lead}), StateNotFoundError);
}

} // namespace
} // namespace Ruvadi::State::Testing

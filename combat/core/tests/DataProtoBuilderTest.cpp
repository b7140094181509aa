// The fight builder on the "fixture-templates" set: a whole fight, the spawn decisions, the player's side, the
// references it resolves into the fight's own copies, the damage history, and the bad templates it refuses.

#include "combat/core/DataProtoBuilder.h"

#include "combat/core/BotData.h"
#include "combat/core/FightAssembly.h"
#include "combat/core/FightDriver.h"
#include "combat/core/RecordCheck.h"
#include "combat/core/tests/BuilderTestSupport.h"
#include "state/api/IConditionalManager.h"
#include "state/rules/ValueCurveManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Core
{
namespace
{

using namespace Testing;
namespace G = ::Ruvadi::Protos::Gmt::Combat;
using Record = G::CombatCoreDataProto;
using FilterCase = G::FilterWrapper::FilterTypeOneofCase;
using TaskCase = G::ActionTaskWrapper::OneofTaskOneofCase;
using TargetCase = G::ActionTargetWrapper::TargetTypeOneofCase;
using SpawnCase = G::SpawningConditional::TypeOneofCase;

// Conditions that hold by name; every other name does not.
class HeldConditions final : public State::IConditionalManager
{
public:
    explicit HeldConditions(std::set<std::string> held) : m_held(std::move(held)) {}
    ::Ruvadi::Core::Result<bool> Evaluate(std::string_view id, const State::IExpressionVariableProvider*) const override
    {
        // The empty id holds whatever the set contains, so a caller that passes an unnamed
        // condition through gets yes. Any other id must be in the set given at construction.
        return id.empty() || m_held.contains(std::string(id));
    }
    // The builder asks by id only.
    ::Ruvadi::Core::Result<bool> Evaluate(const Protos::Gmt::ConditionalProto&,
                                          const State::IExpressionVariableProvider*) const override
    {
        // A fixed no: if a spawn decision came through this overload instead of the id, the cases
        // that expect a spawn would fail.
        return false;
    }
    std::vector<std::string> FilterCharacterSetByCondition(const std::vector<std::string>&,
                                                           const Protos::Gmt::ConditionalProto&) const override
    {
        return {};
    }

private:
    // Ids exactly as a template names them, with no prefix added or removed on lookup.
    std::set<std::string> m_held;
};

// Two collectible heroes sharing the trait VALIQUOR, each with an NPC version first and a collectible one second,
// and a fight whose player actor holds the avatar and both.
void AddHeroes(Envelopes& list, float sameFaction2 = 1.2f)
{
    // Three templates are edited per hero: the character, its collectible version and its NPC
    // version. The tasks both abilities name belong to the avatar, so no action templates are
    // added.
    for (const std::string hero : {"Aster", "Brin"})
    {
        auto& c = At(list, "CCOC_" + hero).MutableCombatCoreCharacter();
        c.Name = hero;
        // The NPC entry comes first on purpose of the checks: code that took the first entry
        // instead of matching the tag would report version 0, where the hero test expects 1. The
        // second entry is given no tag and keeps the default of the field, which is the one a
        // chosen hero resolves by.
        c.Version.resize(2);
        c.Version[0].SetRefCcocvVersion(hero + "_Npc");
        c.Version[0].Tag = G::CharacterVersionTags::CCO_NPC;
        c.Version[1].SetRefCcocvVersion(hero + "_Collectible");
        auto& v = At(list, "CCOCV_" + hero + "_Collectible").MutableCombatCoreCharVersion();
        v.Name = hero + "_Collectible";
        auto& block = v.MutableCollectible();
        // Both names point at tasks of the avatar. Removing either from the list therefore breaks
        // the avatar and the heroes alike.
        block.Ability01.Mutable().SetRefCcoaActionTaskId("PlayerAvatar_Punch");
        block.Ability02.Mutable().SetRefCcoaActionTaskId("PlayerAvatar_Blast");
        // Asking for the mutable value makes the block present with default contents; it would
        // otherwise be absent.
        block.EnergyStats.Mutable();
        v.CharacterTraits = {G::CombatTraits::CCO_CT_VALIQUOR};
        auto& npc = At(list, "CCOCV_" + hero + "_Npc").MutableCombatCoreCharVersion();
        npc.Name = hero + "_Npc";
        // A value far from the avatar's 1.5, so a hero whose health came from this block would
        // miss the expected 132 or 158 clearly.
        npc.MutableNpc().HpMod = 9;
    }
    auto& bonus = At(list, "SYNBON_Default").MutableSynergyBonus();
    // The fixture's own bonuses go first, so the two items below are the only ones that can change
    // a figure.
    bonus.FactionBonuses.clear();
    for (const auto stat : {G::SynergyBonusStats::CCO_FB_MAX_HEALTH, G::SynergyBonusStats::CCO_FB_ATTACK})
    {
        auto& item = bonus.FactionBonuses.emplace_back();
        item.CombatTrait = G::CombatTraits::CCO_CT_VALIQUOR;
        item.StatToModify = stat;
        // Only the step for two holders is set. With the default 1.2 a health of 132 becomes
        // 158.4, held as 158; a lone holder must stay at 132.
        item.SameFaction2 = sameFaction2;
    }
    auto& actor = At(list, "CCOD_Fixture").MutableCombatCoreData().TeamA[0].Rows[0].Actor[0];
    for (const std::string hero : {"Aster", "Brin"})
    {
        // The wrappers are appended after the avatar's, which makes Aster position 1 and Brin
        // position 2. With three wrappers in all, an avatar and three chosen heroes are one too
        // many, which the MoreChosenThanWrappers case uses.
        auto& w = actor.CharacterData.emplace_back();
        w.MutableCharacter().RefCcocCharacterId = hero;
        // A wrapper without a level is an error of its own in the build, so the heroes must carry
        // one.
        w.CharacterLevel.Mutable().SetCharacterLevel(1);
    }
}

// Owns the chosen characters and the request that points at them. The request holds addresses of
// elements of the vector, so nothing may be added to characters after construction, and a copy of
// a Build would still point into the one it was copied from.
struct Build
{
    std::vector<State::Rules::GeneralCombatCharacterData> characters;
    FightRequest request;

    // The avatar goes in front of the named heroes, as the lead at position 0. With no names the
    // fight has the avatar alone.
    explicit Build(std::vector<std::string> heroes = {})
    {
        characters.push_back(Character("PlayerAvatar"));
        for (auto& h : heroes)
            characters.push_back(Character(h));
        request.FightName = "Fixture";
        // The addresses are taken in a second loop, once the vector has its final size. Taken
        // while it was still growing, a reallocation would leave the earlier ones dangling.
        for (const auto& c : characters)
            request.Characters.push_back(&c);
    }
    // The request is only read, so one Build can be used for several builds, as the test of two
    // builds in a row does.
    Ruvadi::Core::Result<BuiltFight> On(const State::IGmtManager& gmt) { return FightAssembly::Build(gmt, request); }
};

// Reads the first actor of team A's first wave, where the builder puts the chosen characters in
// order: 0 is the lead, 1 and up the heroes. The wrapper must have been resolved; there is no
// check here that CharacterGmt is present.
const G::CharacterProto& PlayerCharacter(const Record& r, std::size_t i)
{
    return *r.TeamA[0].Rows[0].Actor[0].CharacterData[i].CharacterGmt;
}

// Every reference the engine follows is held inline: tasks, targets and filters of every character.
void ExpectFilterInline(const G::FilterWrapper& w, const std::string& where)
{
    // Only a leftover name is refused. A wrapper with no type set passes, as it holds nothing to
    // look up. A fatal assertion leaves just this call, so the walk of the other filters goes on
    // and each leftover name is reported.
    ASSERT_NE(w.FilterTypeCase(), FilterCase::RefCcofFilterId) << where;
    if (w.FilterTypeCase() == FilterCase::FilterValue)
        for (const auto* list : {&w.FilterValue().AndFilter, &w.FilterValue().OrFilter, &w.FilterValue().NotFilter})
            for (const auto& nested : *list)
                ExpectFilterInline(nested, where);
}
void ExpectTaskInline(const Protocol::MessageField<G::ActionTaskWrapper>& w, const std::string& where)
{
    // An ability slot may be empty; only a task that is present has to be inline.
    if (!w.HasValue())
        return;
    // Checked before the actions are read, because ActionTask() has the real contents only when
    // this case is the one set.
    ASSERT_EQ(w->OneofTaskCase(), TaskCase::ActionTask) << where;
    for (const auto& action : w->ActionTask().Actions)
    {
        ASSERT_EQ(action.Target->TargetTypeCase(), TargetCase::ActionTarget) << where;
        // A target without a filter is complete as it is. One with a filter is followed down
        // through all its nested lists.
        if (action.Target->ActionTarget().TargetFilter.HasValue())
            ExpectFilterInline(*action.Target->ActionTarget().TargetFilter, where);
    }
}
void ExpectAllInline(const Record& r)
{
    for (const auto* team : {&r.TeamA, &r.TeamB})
        for (const auto& wave : *team)
            for (const auto& row : wave.Rows)
                for (const auto& actor : row.Actor)
                    for (const auto& w : actor.CharacterData)
                    {
                        // Wrappers that were not resolved are passed over here; RecordCheck is
                        // what refuses them in a fight.
                        if (!w.CharacterGmt.HasValue())
                            continue;
                        const auto& c = *w.CharacterGmt;
                        // CurrentVersionInt is an index into Version. Only that entry is examined:
                        // for a hero with an NPC entry at 0 and a collectible one at 1, the NPC
                        // entry may still be a name.
                        const auto& v = c.Version[static_cast<std::size_t>(c.CurrentVersionInt)];
                        ASSERT_EQ(v.TypeCase(), G::VersioningWrapper::TypeOneofCase::CharVersion) << c.Name;
                        const auto& version = v.CharVersion();
                        // A version holds one of three blocks, so at most one of these three
                        // branches runs. The avatar has four task slots to check, the other two
                        // kinds two each. A task slot added to a block has to be added here too,
                        // or its names go unchecked.
                        if (version.OneofVersionCase() == G::CombatCoreCharacterVersion::OneofVersionOneofCase::Avatar)
                            for (const auto* t : {&version.Avatar().TapAttack, &version.Avatar().SwipeAttack,
                                                  &version.Avatar().Ability01, &version.Avatar().Ability02})
                                ExpectTaskInline(*t, c.Name);
                        if (version.OneofVersionCase() == G::CombatCoreCharacterVersion::OneofVersionOneofCase::Npc)
                            for (const auto* t : {&version.Npc().TapAttack, &version.Npc().Ability01})
                                ExpectTaskInline(*t, c.Name);
                        if (version.OneofVersionCase() ==
                            G::CombatCoreCharacterVersion::OneofVersionOneofCase::Collectible)
                            for (const auto* t : {&version.Collectible().Ability01, &version.Collectible().Ability02})
                                ExpectTaskInline(*t, c.Name);
                    }
}

TEST(FightBuilder, BuildsTheFixtureFightWhichTeamAWins)
{
    const auto list = FixtureTemplates();
    const auto store = StoreOf(list);
    Build build;
    auto built = build.On(*store);
    ASSERT_TRUE(built) << built.Error().Message;
    const auto& r = built->Record;
    EXPECT_EQ(r.RandomSeed, FightAssembly::kStartSeed);
    // The record check is run on the result as a caller would get it, so the builder and the rules
    // for a playable record are held to each other.
    EXPECT_TRUE(RecordCheck::Check(r, built->Constants));
    ExpectAllInline(r);
    // The default targets live in the constants and not in the record, so ExpectAllInline does not
    // see them and they are checked apart.
    EXPECT_EQ(built->Constants.DefaultSplashTarget->TargetTypeCase(), TargetCase::ActionTarget);
    EXPECT_EQ(built->Constants.DefaultRicochetTarget->TargetTypeCase(), TargetCase::ActionTarget);
    // Both teams and every wave are covered, not just the waves that start the fight: each
    // character needs its full stat table before the fight begins.
    for (const auto* team : {&r.TeamA, &r.TeamB})
        for (const auto& wave : *team)
            for (const auto& w : wave.Rows[0].Actor[0].CharacterData)
                EXPECT_EQ(w.CharacterGmt->CharacterStat.size(), 26u) << w.CharacterGmt->Name;
    // Boosts belong to the player's side. With no synergy the multipliers at positions 2 and 3 are
    // the neutral 1 and the rest 0, while an enemy has no list at all.
    EXPECT_EQ(PlayerCharacter(r, 0).UpgradeBoost, (std::vector<float>{0, 0, 1, 1, 0, 0, 0}));
    EXPECT_TRUE(r.TeamB[0].Rows[0].Actor[0].CharacterData[0].CharacterGmt->UpgradeBoost.empty());

    // The built fight is played twice, once as a session and once through the driver. Both have to
    // end with the same winner, so the result does not hang on which of them runs the record.
    const auto session = FightAssembly::MakeSession(*built, nullptr, true);
    session->StartNextThing(true);
    EXPECT_EQ(session->Runner().Winner(), G::CombatTeam::CCO_T_TEAMA);
    const auto outcome =
        FightDriver::Run(FightFixture{"built", r, built->Constants}, std::nullopt, FightMode::Driver, false);
    EXPECT_EQ(outcome.Winner, G::CombatTeam::CCO_T_TEAMA);
}

TEST(FightBuilder, TwoBuildsInARowGiveEqualRecordsAndLeaveTheStoreAsItWas)
{
    auto list = FixtureTemplates();
    AddHeroes(list);
    const auto store = StoreOf(list);
    // The bytes of all templates before the first build. Comparing them after each build shows
    // that references were resolved in copies and not in the templates themselves.
    const std::string before = StoreBytes(*store, list);
    Build build({"Aster", "Brin"});
    auto first = build.On(*store);
    ASSERT_TRUE(first) << first.Error().Message;
    EXPECT_EQ(StoreBytes(*store, list), before);
    // The same request against the same store. Had the first build written into a template or kept
    // state between calls, the second record or its constants would differ.
    auto second = build.On(*store);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->Record, second->Record);
    EXPECT_EQ(first->Constants, second->Constants);
    EXPECT_EQ(StoreBytes(*store, list), before);
}

TEST(FightBuilder, HeroesAfterTheLeadResolveTheirDefaultCollectibleVersion)
{
    auto list = FixtureTemplates();
    AddHeroes(list);
    const auto store = StoreOf(list);
    Build build({"Aster", "Brin"});
    auto built = build.On(*store);
    ASSERT_TRUE(built) << built.Error().Message;
    // Position 0 is the lead, which resolves its own version and is checked below.
    for (std::size_t i = 1; i <= 2; ++i)
    {
        const auto& c = PlayerCharacter(built->Record, i);
        // The collectible entry stands second in AddHeroes, so index and name together show that
        // the choice was made by tag and not by position.
        EXPECT_EQ(c.CurrentVersionInt, 1) << c.Name;
        EXPECT_EQ(c.CurrentVersionString, c.Name + "_Collectible");
        // Their figures come from the lead's avatar block (hp 1.5 at level 1: 110 x 0.8 x 1.5 = 132), raised by the
        // synergy of two VALIQUOR holders (1.2): 158.
        EXPECT_EQ(c.CharacterStat[1], 158) << c.Name;
        // Position 2 is a multiplier that starts at 1. The single bonus turns it into exactly
        // 1.2f, so comparing floats for equality is sound here.
        EXPECT_EQ(c.UpgradeBoost[2], 1.2f);
        // The chosen ability's level is the character's.
        EXPECT_EQ(c.Version[1].CharVersion().Collectible().Ability01->ActionTask().Level, 1);
    }
    // The avatar holds no trait: no synergy for it.
    EXPECT_EQ(PlayerCharacter(built->Record, 0).CharacterStat[1], 132);
    // The avatar is on the same actor as the two holders but has no trait, so 132 stays 132: the
    // bonus goes by the trait of each character and not by team.
    EXPECT_EQ(PlayerCharacter(built->Record, 0).UpgradeBoost[2], 1.0f);
}

TEST(FightBuilder, ATraitOfOneCharacterAppliesItsItemsWithMultiplierOne)
{
    auto list = FixtureTemplates();
    // A large factor for two holders: if Aster alone wrongly got it, health would be 132 x 3 = 396
    // and could not be mistaken for rounding.
    AddHeroes(list, 3.0f);
    const auto store = StoreOf(list);
    // Brin's wrapper stays unresolved (the record check would refuse it in a fight; the player's side is built).
    Record record = store->Get<Record>("Fixture");
    const auto avatar = Character("PlayerAvatar");
    const auto aster = Character("Aster");
    // Pointers to the two locals above, in wrapper order. They have to outlive the call, and there
    // are fewer of them than wrappers, which is allowed; more would be an error.
    const State::Rules::ICharacterData* inputs[] = {&avatar, &aster};
    // The operation is called directly because the whole build would go on to check the record, in
    // which Brin's wrapper is empty.
    const auto done = DataProtoBuilder::PopulatePlayerCharacterData(
        record, store->Get<G::CombatConstantsProto>("Default"), inputs, *store, {}, 0, 0);
    ASSERT_TRUE(done) << done.Error().Message;
    const auto& built = PlayerCharacter(record, 1);
    // The item is applied with factor 1, so the health is the plain 110 x 0.8 x 1.5 = 132.
    EXPECT_EQ(built.CharacterStat[1], 132);
    EXPECT_EQ(built.UpgradeBoost[2], 1.0f);
    // The wrapper past the end of the chosen list is left alone, neither filled from its template
    // nor refused.
    EXPECT_FALSE(record.TeamA[0].Rows[0].Actor[0].CharacterData[2].CharacterGmt.HasValue());
}

TEST(FightBuilder, AnEmptyListOfChosenCharactersStillSpawnsTheWaveAndWritesTheHistory)
{
    const auto store = StoreOf(FixtureTemplates());
    Record record = store->Get<Record>("Fixture");
    const auto& k = store->Get<G::CombatConstantsProto>("Default");
    // The two last arguments are the damage carried over from before, health first and shield
    // second. Different numbers show that they are not swapped.
    ASSERT_TRUE(DataProtoBuilder::PopulatePlayerCharacterData(record, k, {}, *store, {}, 7, 3));
    const auto& actor = record.TeamA[0].Rows[0].Actor[0];
    EXPECT_TRUE(record.TeamA[0].ShouldSpawn->ShouldSpawn());
    // With nobody chosen the wrapper keeps its reference, while the spawn flag and the history,
    // which belong to the wave and the actor, are still written.
    EXPECT_FALSE(actor.CharacterData[0].CharacterGmt.HasValue());
    EXPECT_EQ(actor.ActorHistoryData->HealthDamage, 7);
    EXPECT_EQ(actor.ActorHistoryData->ShieldDamage, 3);
}

// One row of the spawn table: the condition as the template has it, whether a condition service is
// passed, and the decision expected.
struct SpawnCaseRow
{
    // Used as the suffix of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* Name;
    G::SpawningConditional Spawn;
    bool WithConditions;
    bool Expected;
};

// A condition given by name. An empty id still sets the reference, which differs from a default
// SpawningConditional with no type at all; the table has a row for both.
G::SpawningConditional Named(std::string id)
{
    G::SpawningConditional s;
    s.SetRefCondToSpawn(std::move(id));
    return s;
}
// A condition already decided in the template, which the builder has to keep as it is.
G::SpawningConditional Flag(bool value)
{
    G::SpawningConditional s;
    s.SetShouldSpawn(value);
    return s;
}

class SpawnDecisions : public testing::TestWithParam<SpawnCaseRow>
{
};

TEST_P(SpawnDecisions, ResolveEachWavesCondition)
{
    auto list = FixtureTemplates();
    // Only the first enemy wave gets the row's condition; the other waves keep what the fixture
    // says.
    At(list, "CCOD_Fixture").MutableCombatCoreData().TeamB[0].ShouldSpawn = GetParam().Spawn;
    const auto store = StoreOf(list);
    // Holds the single name "Held", so "Missing" is the name that is refused. It must outlive the
    // call, which takes its address.
    const HeldConditions conditions({"Held"});
    Record record = store->Get<Record>("Fixture");
    const State::Rules::ValueCurveManager curves;
    ASSERT_TRUE(DataProtoBuilder::PopulateEnemyCharacterData(
        record, 1, store->Get<G::CombatConstantsProto>("Default"), *store, {&curves, 1},
        GetParam().WithConditions ? &conditions : nullptr, nullptr));
    // Whatever form the condition had, the record ends up with a plain flag. This is asserted
    // first because reading ShouldSpawn() tells nothing when another case is set.
    ASSERT_EQ(record.TeamB[0].ShouldSpawn->TypeCase(), SpawnCase::ShouldSpawn);
    EXPECT_EQ(record.TeamB[0].ShouldSpawn->ShouldSpawn(), GetParam().Expected);
}

// The last row differs from the fifth only in the service: "Missing" is false when the service is
// asked and true when there is none. A fight built without conditions therefore spawns the waves
// that name one. No condition and an empty name both mean spawn.
INSTANTIATE_TEST_SUITE_P(Cases, SpawnDecisions,
                         testing::Values(SpawnCaseRow{"EmptyCondition", G::SpawningConditional(), true, true},
                                         SpawnCaseRow{"EmptyName", Named(""), true, true},
                                         SpawnCaseRow{"HeldFalse", Flag(false), true, false},
                                         SpawnCaseRow{"HeldTrue", Flag(true), true, true},
                                         SpawnCaseRow{"NamesAMissingCondition", Named("Missing"), true, false},
                                         SpawnCaseRow{"NamesAHeldCondition", Named("Held"), true, true},
                                         SpawnCaseRow{"NoConditionService", Named("Missing"), false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Filter templates named and nested: name -> (and, or, not) lists of names.
void AddFilter(Envelopes& list, const std::string& name, std::vector<std::string> andNames,
               std::vector<std::string> notNames = {})
{
    auto& f = At(list, "CCOF_" + name).MutableCombatCoreFilter();
    // Starts from an empty filter, so lists left from an earlier template under this name cannot
    // add nodes to the ones the test counts.
    f = G::Filter();
    f.Relationship = G::CCORelationship::CCO_R_ENEMY;
    // Names are stored without the CCOF_ prefix of the template id. They are only text here, so a
    // filter can name one that is added later, or itself, which the cycle cases rely on.
    for (auto& n : andNames)
        f.AndFilter.emplace_back().SetRefCcofFilterId(n);
    for (auto& n : notNames)
        f.NotFilter.emplace_back().SetRefCcofFilterId(n);
}
void FilterTheFront(Envelopes& list, const std::string& name)
{
    // Every task that aims at "Front" now opens this filter, so one edit reaches each place where
    // the build resolves that target.
    At(list, "CCOT_Front").MutableCombatCoreTarget().TargetFilter.Mutable().SetRefCcofFilterId(name);
}

TEST(FightBuilder, ResolvesFilterChainsIntoCopies)
{
    auto list = FixtureTemplates();
    // A names B in its And list and B names C in its Not list, so both the depth of the walk and
    // more than one kind of list are covered.
    AddFilter(list, "A", {"B"});
    AddFilter(list, "B", {}, {"C"});
    AddFilter(list, "C", {});
    FilterTheFront(list, "A");
    const auto store = StoreOf(list);
    const std::string before = StoreBytes(*store, list);
    Build build;
    auto built = build.On(*store);
    ASSERT_TRUE(built) << built.Error().Message;
    // The avatar's tap attack is followed down as the engine would read it: task, first action,
    // target, filter.
    const auto& tap = PlayerCharacter(built->Record, 0).Version[0].CharVersion().Avatar().TapAttack->ActionTask();
    const auto& a = tap.Actions[0].Target->ActionTarget().TargetFilter.Get();
    ASSERT_EQ(a.FilterTypeCase(), FilterCase::FilterValue);
    // at() and not an index: if the nested list had been lost in the copy, the test fails with an
    // exception instead of reading past the end.
    const auto& b = a.FilterValue().AndFilter.at(0);
    ASSERT_EQ(b.FilterTypeCase(), FilterCase::FilterValue);
    const auto& c = b.FilterValue().NotFilter.at(0);
    ASSERT_EQ(c.FilterTypeCase(), FilterCase::FilterValue);
    // C's own content has arrived, so the last link is a real copy of the template and not an
    // empty inline filter.
    EXPECT_EQ(c.FilterValue().Relationship, G::CCORelationship::CCO_R_ENEMY);
    // The store still holds the names.
    EXPECT_EQ(store->Get<G::Filter>("A").AndFilter[0].FilterTypeCase(), FilterCase::RefCcofFilterId);
    EXPECT_EQ(StoreBytes(*store, list), before);
}

// The store's template lookups, counted: the work a build asks of it, seen without a clock.
class CountingStore final : public State::IGmtManager
{
public:
    // The templates go into a real GmtStore that answers all lookups; this class only counts them
    // on the way.
    explicit CountingStore(Envelopes list) { m_store.SetTemplates(std::move(list)); }
    // Mutable because the lookups that raise it are const. It is a plain integer, so one store
    // serves one thread.
    mutable std::int64_t Lookups = 0;

    const Protos::Gmt::RuvadiGMTProto* FindTemplate(std::string_view templateId) const override
    {
        // Both overloads count before they forward, so a lookup that finds nothing counts as well,
        // and it does not matter whether the caller asks by id or by key.
        ++Lookups;
        return m_store.FindTemplate(templateId);
    }
    const Protos::Gmt::RuvadiGMTProto* FindTemplate(State::TemplateKey key) const override
    {
        ++Lookups;
        return m_store.FindTemplate(key);
    }
    std::shared_ptr<const State::GmtEnvelopeList> GetAllOf(const Protocol::MessageInfo& type) const override
    {
        // Not counted: listing all templates of a type is not a lookup of one template, and the
        // limits below are about those.
        return m_store.GetAllOf(type);
    }
    std::vector<std::int32_t> DebugGetExperimentList() const override { return {}; }
    void DebugDownloadGmts() override {}
    std::size_t Count() const override { return m_store.Count(); }
    std::int64_t BasisBatchId() const override { return 0; }

private:
    State::Rules::GmtStore m_store;
};

// levels filter templates "Fan0".. whose every one but the last names the next fan times over; the front target
// filters by the first. Their nodes below one reference: 1 + fan + fan^2 + ... (levels terms).
void AddFanOut(Envelopes& list, int levels, int fan)
{
    const auto name = [](int i)
    {
        return std::string("Fan").append(std::to_string(i));
    };
    // With 3 levels and a fan of 4, Fan0 names Fan1 four times, Fan1 names Fan2 four times, and
    // Fan2 names nothing. Walking it from the front target opens 1 + 4 + 16 = 21 filters out of
    // three templates.
    for (int i = 0; i < levels; ++i)
        AddFilter(list, name(i),
                  i + 1 < levels ? std::vector<std::string>(static_cast<std::size_t>(fan), name(i + 1))
                                 : std::vector<std::string>{});
    FilterTheFront(list, name(0));
}

// Computes the size of the tree that AddFanOut describes, independently of the builder, as the
// number to hold it to. A fan of 1 gives the number of levels; 8 levels of 8 give 2396745.
std::int64_t NodesBelowOneReference(int levels, int fan)
{
    std::int64_t nodes = 0;
    std::int64_t level = 1;
    // level is the width of the current row and is multiplied once more after the last one,
    // reaching 8^8 = 16777216 in the largest case, far inside 64 bits.
    for (int i = 0; i < levels; ++i, level *= fan)
        nodes += level;
    return nodes;
}

// Eight filter templates of a few dozen bytes each, every one naming the next eight times: the depth stays within
// the limit and no filter names itself, yet one reference opens some 2.4 million filters. The build stops at
// the node limit, after about as many lookups, with the reason.
TEST(FightBuilder, RefusesAFanOutOfFiltersAtTheNodeLimit)
{
    auto list = FixtureTemplates();
    AddFanOut(list, 8, 8);
    // The size of the templates is summed to show that a small input is enough: under 1000 bytes
    // for all eight.
    std::size_t filterBytes = 0;
    for (const auto& e : list)
        if (e.TemplateId.starts_with("CCOF_Fan"))
            filterBytes += e.ToByteArray().size();
    EXPECT_LT(filterBytes, 1000u);
    // Guards the premise of the test. If the limit were raised until this tree came near it, the
    // refusal below would prove little, so the test stops here instead.
    ASSERT_GT(NodesBelowOneReference(8, 8), 20 * DataProtoBuilder::kMaxBuildNodes);
    const CountingStore store(list);
    Build build;
    const auto built = build.On(store);
    ASSERT_FALSE(built);
    EXPECT_NE(built.Error().Message.find("the fight build resolves more than " +
                                         std::to_string(DataProtoBuilder::kMaxBuildNodes) + " filters and templates"),
              std::string::npos)
        << built.Error().Message;
    // The number after "Fan" is left open, because which filter crosses the limit depends on the
    // order of the walk.
    EXPECT_NE(built.Error().Message.find("filter 'Fan"), std::string::npos) << built.Error().Message;
    // Every node looks up at most one template; the rest of the fight asks for a few dozen more.
    EXPECT_LE(store.Lookups, DataProtoBuilder::kMaxBuildNodes + 1000);
    // The lower bound shows that the build really walked up to the limit. A refusal for some other
    // reason, early in the build, would have made far fewer lookups.
    EXPECT_GE(store.Lookups, DataProtoBuilder::kMaxBuildNodes / 2);
}

// What a node is: every filter walked below a reference counts, so a fan-out the limit allows adds exactly its
// filters for each time the build resolves the front target, and a plain chain one per filter.
struct FanOutCase
{
    // Also the suffix of the test's name, so unique in the table and without spaces.
    const char* Name;
    int Levels;
    int Fan;
};

class FanOutsWithinTheLimit : public testing::TestWithParam<FanOutCase>
{
};

TEST_P(FanOutsWithinTheLimit, BuildAndCountEveryFilter)
{
    // Builds the fixture fight with the given fan-out and returns its node count. Zero levels
    // leave the fixture's own target untouched. Each call makes its own list and store, so the
    // counts cannot affect each other.
    const auto nodesWith = [](int levels, int fan)
    {
        auto list = FixtureTemplates();
        if (levels > 0)
            AddFanOut(list, levels, fan);
        const auto store = StoreOf(list);
        Build build;
        const auto built = build.On(*store);
        EXPECT_TRUE(built) << built.Error().Message;
        // A failed build gives -1, below any real count, so the two assertions that follow stop
        // the test before a meaningless difference is compared.
        return built ? built->Nodes : -1;
    };
    // The node count of the fight by itself, to be subtracted from the others.
    const std::int64_t plain = nodesWith(0, 0);
    // One filter under the front target: the number of times the build resolves that target.
    const std::int64_t references = nodesWith(1, 1) - plain;
    ASSERT_GT(plain, 0);
    ASSERT_GT(references, 0);
    const auto& c = GetParam();
    // If the front target is resolved R times, the pair case must add exactly 3 x R nodes: the
    // first filter and two below it, for each time. A count that skipped repeated names would give
    // 2 x R.
    EXPECT_EQ(nodesWith(c.Levels, c.Fan) - plain, references * NodesBelowOneReference(c.Levels, c.Fan));
}

// The four trees have 5, 3, 21 and 585 filters. All are at most five deep, well within the nesting
// limit of 16, so only the counting is at stake.
INSTANTIATE_TEST_SUITE_P(Cases, FanOutsWithinTheLimit,
                         testing::Values(FanOutCase{"Chain", 5, 1}, FanOutCase{"Pair", 2, 2},
                                         FanOutCase{"FourWideThreeDeep", 3, 4}, FanOutCase{"EightWideFourDeep", 4, 8}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The limit stands far above every fight of the template fixtures: the largest, the typical fight with its three
// heroes, and "Fixture" with the avatar alone.
TEST(FightBuilder, TheFixtureFightsStayFarBelowTheNodeLimit)
{
    // The template set, the fight's name inside it, and the heroes who follow the avatar.
    struct Fight
    {
        const char* Templates;
        const char* Name;
        std::vector<std::string> Heroes;
    };
    for (const auto& fight : {Fight{"fixture-templates", "Fixture", {}},
                              Fight{"typical-fight-templates", "Typical", {"Ashe", "Corvin", "Dara"}}})
    {
        auto loaded = TemplateFightFixture::LoadTemplates(fight.Templates, RUVADI_COMBAT_FIXTURE_DIR);
        ASSERT_TRUE(loaded) << loaded.Error().Message;
        // The templates are moved out of the result, so loaded is not to be read after this. The
        // assertion above must come first, since a failed load has no value to move.
        const auto store = StoreOf(std::move(loaded.Value()));
        Build build(fight.Heroes);
        // Build names "Fixture" by default; the typical set has another fight.
        build.request.FightName = fight.Name;
        const auto built = build.On(*store);
        ASSERT_TRUE(built) << fight.Name << ": " << built.Error().Message;
        // A count above zero first, so that the bound below cannot be met by a counter that was
        // not filled in.
        EXPECT_GT(built->Nodes, 0) << fight.Name;
        // Multiplied by 100, the count must still be under the limit: a fight may use less than
        // one percent of it. If this fails as fixtures grow, the margin has shrunk and the limit
        // may start to refuse real fights.
        EXPECT_LT(built->Nodes * 100, DataProtoBuilder::kMaxBuildNodes) << fight.Name << ": " << built->Nodes;
    }
}

TEST(FightBuilder, AnInlineTaskKeepsItsNames)
{
    auto list = FixtureTemplates();
    auto& avatar = At(list, "CCOCV_PlayerAvatar_Default").MutableCombatCoreCharVersion().MutableAvatar();
    // Asking for the mutable task replaces the reference in the tap attack with a task held in the
    // version itself.
    auto& task = avatar.TapAttack.Mutable().MutableActionTask();
    task.Name = "InlineTap";
    auto& action = task.Actions.emplace_back();
    action.Percentage.Mutable();
    action.Limit.Mutable();
    // The one name left in the inline task, and the thing the test watches. Percentage, limit and
    // attack only make the action complete.
    action.Target.Mutable().SetRefCcotTargetTypeId("Front");
    action.MutableAttack();
    const auto store = StoreOf(list);
    Record record = store->Get<Record>("Fixture");
    const auto avatarData = Character("PlayerAvatar");
    const State::Rules::ICharacterData* inputs[] = {&avatarData};
    ASSERT_TRUE(DataProtoBuilder::PopulatePlayerCharacterData(record, store->Get<G::CombatConstantsProto>("Default"),
                                                              inputs, *store, {}, 0, 0));
    const auto& tap = PlayerCharacter(record, 0).Version[0].CharVersion().Avatar().TapAttack->ActionTask();
    // The builder resolves the targets of tasks it fetches by reference; one that is already
    // inline is taken over as it stands, name included. Templates with inline tasks must therefore
    // hold their targets inline too if the engine is to follow them.
    EXPECT_EQ(tap.Actions[0].Target->TargetTypeCase(), TargetCase::RefCcotTargetTypeId);
}

TEST(FightBuilder, AnNpcWhoseLevelCurveIsMissingKeepsTheTemplatesLevel)
{
    auto list = FixtureTemplates();
    At(list, "CCOCV_Grunt_Npc")
        .MutableCombatCoreCharVersion()
        .MutableNpc()
        .CharacterLevel.Mutable()
        .SetRefVcLevelCurve("Nowhere");
    auto& wrapper = At(list, "CCOD_Fixture").MutableCombatCoreData().TeamB[0].Rows[0].Actor[0].CharacterData[0];
    // A level unlike the 9 passed to the builder, so the result shows which of the two was used.
    wrapper.CharacterLevel.Mutable().SetCharacterLevel(4);
    const auto store = StoreOf(list);
    Record record = store->Get<Record>("Fixture");
    const State::Rules::ValueCurveManager curves;
    // The call succeeds: unlike a missing target or character, a missing level curve is no error
    // and the level falls back to the wrapper's 4.
    ASSERT_TRUE(DataProtoBuilder::PopulateEnemyCharacterData(record, 9, store->Get<G::CombatConstantsProto>("Default"),
                                                             *store, {&curves, 9}, nullptr, nullptr));
    EXPECT_EQ(record.TeamB[0].Rows[0].Actor[0].CharacterData[0].CharacterLevel->CharacterLevel(), 4);
}

TEST(FightBuilder, LivingIdsCountAcrossWavesAndAPositionOfAnotherWaveReadsNoHistory)
{
    Record record;
    // The actors are built by hand with nothing but a spawn flag set to true, since the numbering
    // and the history need no characters.
    const auto actor = []
    {
        G::CombatCoreDataProto_ActorInfo a;
        a.ShouldSpawn.Mutable().SetShouldSpawn(true);
        return a;
    };
    // Two rows with 2 and 1 actors, so the first wave takes the living ids 1 to 3, counted across
    // its rows.
    auto& w0 = record.TeamB.emplace_back();
    w0.Rows.resize(2);
    w0.Rows[0].Actor = {actor(), actor()};
    w0.Rows[1].Actor = {actor()};
    // Adding a wave may move the first one in memory, so w0 is finished with before this line. The
    // two actors here get the ids 4 and 5, as the count goes on from the first wave.
    auto& w1 = record.TeamB.emplace_back();
    w1.Rows.resize(1);
    w1.Rows[0].Actor = {actor(), actor()};
    // Wave 1 is the current one, and the two entries are the damage of its actors in order: 10
    // health and 4 shield for the first, 20 and 5 for the second.
    State::Rules::PartialMissionData data(1, record, {{10, 4, 0}, {20, 5, 0}});
    // The answer is a position inside the enemy's own wave and not the id. Id 3 is at position 2
    // of the first wave; id 4 starts again at 0 in the second. With five enemies, id 6 belongs to
    // nobody and gives no position.
    EXPECT_EQ(DataProtoBuilder::WasEnemyTouchedPreviously(data, 3), 2);
    EXPECT_EQ(DataProtoBuilder::WasEnemyTouchedPreviously(data, 4), 0);
    EXPECT_EQ(DataProtoBuilder::WasEnemyTouchedPreviously(data, 5), 1);
    EXPECT_EQ(DataProtoBuilder::WasEnemyTouchedPreviously(data, 6), std::nullopt);
    // Copies the damage of the current wave into the record and sets the record's wave number to
    // match.
    DataProtoBuilder::UpdateCCODHistory(record, data);
    EXPECT_EQ(record.CurrentWaveTeamB, 1);
    EXPECT_EQ(record.TeamB[1].Rows[0].Actor[0].ActorHistoryData->HealthDamage, 10);
    EXPECT_EQ(record.TeamB[1].Rows[0].Actor[1].ActorHistoryData->HealthDamage, 20);
    EXPECT_EQ(record.TeamB[1].Rows[0].Actor[1].ActorHistoryData->ShieldDamage, 5);
    // The first wave is not the current one, so its actors carry no damage, although id 1 has the
    // same position 0 as id 4.
    EXPECT_EQ(record.TeamB[0].Rows[0].Actor[0].ActorHistoryData->HealthDamage, 0);

    // Living id 5 listed at position 2 of wave 0's list: wave 1's list has no position 2.
    data.PersistentEnemyData[0][2].living_id = 5;
    // Id 5 is taken away from its real place as well, so the lookup can only find it in the first
    // wave, at position 2.
    data.PersistentEnemyData[1][1].living_id = 99;
    DataProtoBuilder::UpdateCCODHistory(record, data);
    // The 20 written by the first call is gone: an update sets the history anew, and a position
    // that does not fit the current wave reads as no damage instead of reading past the list.
    EXPECT_EQ(record.TeamB[1].Rows[0].Actor[1].ActorHistoryData->HealthDamage, 0);
}

TEST(FightBuilder, GetConsumableByTagKeepsOnlyTaggedItems)
{
    DataProtoBuilder::VaultItems empty;
    // The addresses are compared: the function filters the map it is given and returns that same
    // map, so an empty one comes back as itself.
    EXPECT_EQ(&DataProtoBuilder::GetConsumableByTag(Protos::Gmt::ConsumableEffectTag::CONSUMABLE_IN_COMBAT, empty),
              &empty);
    EXPECT_TRUE(empty.empty());

    DataProtoBuilder::VaultItems items;
    // Holds two tags with the wanted one second, so a check of the first tag alone would lose it.
    items["in"].MutableConsumeEffects().Tags = {Protos::Gmt::ConsumableEffectTag::CONSUMABLE_PRE_COMBAT,
                                                Protos::Gmt::ConsumableEffectTag::CONSUMABLE_IN_COMBAT};
    items["pre"].MutableConsumeEffects().Tags = {Protos::Gmt::ConsumableEffectTag::CONSUMABLE_PRE_COMBAT};
    // Indexing creates an item with no consume effects at all, which must be dropped without its
    // tags being read from a block that is not there.
    items["other"];
    // The returned reference is the map itself, so the result is read from items.
    DataProtoBuilder::GetConsumableByTag(Protos::Gmt::ConsumableEffectTag::CONSUMABLE_IN_COMBAT, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items.Contains("in"));
}

TEST(FightBuilder, GetCCODByTagListsFightsOfThatTypeInStoreOrder)
{
    auto list = FixtureTemplates();
    // Zeta is added before Alpha, and the expected order is the reverse: the order is the store's
    // and not that of the list handed to it.
    At(list, "CCOD_Zeta").MutableCombatCoreData().Tag = G::CombatType::CCO_PVP;
    At(list, "CCOD_Alpha").MutableCombatCoreData().Tag = G::CombatType::CCO_PVP;
    const auto store = StoreOf(list);
    // The results are full template ids with the CCOD_ prefix, whereas Get and the fight request
    // take the name without it.
    EXPECT_EQ(DataProtoBuilder::GetCCODByTag(G::CombatType::CCO_PVP, *store),
              (std::vector<std::string>{"CCOD_Alpha", "CCOD_Zeta"}));
    // The fixture fight is the only one of this type, and the two added fights are not listed with
    // it.
    EXPECT_EQ(DataProtoBuilder::GetCCODByTag(G::CombatType::CCO_DEBUG, *store),
              (std::vector<std::string>{"CCOD_Fixture"}));
}

TEST(FightBuilder, StatusEffectTemplatesAreCopiedWithTheirSplashTargetResolved)
{
    auto list = FixtureTemplates();
    // A splash needs a target and gives it by name here, which is what has to be resolved; the
    // stun below has no reference and is copied as it is.
    At(list, "SESPLASH_Wide").MutableStatusEffectSplash().TargetType.Mutable().SetRefCcotTargetTypeId("Front");
    At(list, "SESTUN_Daze").MutableStatusEffectStunned();
    const auto store = StoreOf(list);
    // An empty record is enough: the databases are filled from the status effect templates in the
    // store, whether or not a character uses them.
    Record record;
    ASSERT_TRUE(DataProtoBuilder::PopulateStatusEffectReferences(record, *store));
    ASSERT_EQ(record.SplashStatusDatabase.size(), 1u);
    // Entries are keyed by the name without the template prefix, so SESPLASH_Wide is found as
    // "Wide".
    EXPECT_EQ(record.SplashStatusDatabase[0].StatusEffectName, "Wide");
    EXPECT_EQ(record.SplashStatusDatabase[0].SplashStatusEffect->TargetType->TargetTypeCase(),
              TargetCase::ActionTarget);
    ASSERT_EQ(record.StunStatusDatabase.size(), 1u);
    EXPECT_EQ(record.StunStatusDatabase[0].StatusEffectName, "Daze");
    // The template still has the name, so the target was resolved in the record's copy.
    EXPECT_EQ(store->Get<G::CombatCoreStatusEffectSplash>("Wide").TargetType->TargetTypeCase(),
              TargetCase::RefCcotTargetTypeId);
}

// Bad templates: each is an error result naming its cause, and neither the record nor the store changes.
struct BadTemplate
{
    const char* Name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all an edit
    // needs is in the list it gets.
    void (*Edit)(Envelopes&);
    // How many heroes are chosen besides the avatar. Zero suits a fault met on the avatar, the
    // enemies or the constants; the cases about heroes need at least one.
    int Heroes;
    // A part of the expected message, long enough to tell this failure from the others in the
    // table.
    const char* Cause;
};

class BadTemplates : public testing::TestWithParam<BadTemplate>
{
};

TEST_P(BadTemplates, FailTheBuildNamingTheCause)
{
    auto list = FixtureTemplates();
    // The heroes come before the edit. AddHeroes writes the synergy bonus, so in the other order
    // it would bring back the one that a case removes, and the case that edits wrapper 1 would
    // find none.
    AddHeroes(list);
    GetParam().Edit(list);
    const auto store = StoreOf(list);
    const std::string before = StoreBytes(*store, list);
    std::vector<std::string> heroes;
    // Cato has no template. The case that chooses three heroes expects the complaint about too few
    // wrappers, so the count has to be refused before anyone looks for Cato.
    for (int i = 0; i < GetParam().Heroes; ++i)
        heroes.push_back(i == 0 ? "Aster" : (i == 1 ? "Brin" : "Cato"));
    Build build(heroes);
    auto built = build.On(*store);
    ASSERT_FALSE(built);
    EXPECT_NE(built.Error().Message.find(GetParam().Cause), std::string::npos) << built.Error().Message;
    // A build that fails halfway must leave the templates as clean as one that succeeds.
    EXPECT_EQ(StoreBytes(*store, list), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplates,
    testing::Values(
        BadTemplate{"MissingTarget", [](Envelopes& l) { Remove(l, "CCOT_Front"); }, 0,
                    "No ActionTarget entry named 'Front' found"},
        BadTemplate{"ActionWithoutTarget",
                    [](Envelopes& l) { At(l, "CCOA_Tap").MutableCombatCoreAction().Actions[0].Target.Reset(); }, 0,
                    "action 0 of action task 'Tap' has no target"},
        BadTemplate{"ConstantsWithoutSplashTarget",
                    [](Envelopes& l) { At(l, "CCOCC_Default").MutableCombatConstants().DefaultSplashTarget.Reset(); },
                    0, "DefaultSplashTarget"},
        BadTemplate{"SplashWithoutTarget",
                    [](Envelopes& l) { At(l, "SESPLASH_Empty").MutableStatusEffectSplash().TargetType.Mutable(); }, 0,
                    "splash template 'Empty' has no target"},
        BadTemplate{"WrapperWithoutLevel",
                    [](Envelopes& l) {
                        At(l, "CCOD_Fixture")
                            .MutableCombatCoreData()
                            .TeamA[0]
                            .Rows[0]
                            .Actor[0]
                            .CharacterData[0]
                            .CharacterLevel.Reset();
                    },
                    0, "has no CharacterLevel"},
        BadTemplate{"MissingCharacter", [](Envelopes& l) { Remove(l, "CCOC_Grunt"); }, 0,
                    "No CharacterProto entry named 'Grunt' found"},
        BadTemplate{"MissingFightTemplate", [](Envelopes& l) { Remove(l, "CCOD_Fixture"); }, 0,
                    "No CombatCoreDataProto entry named 'Fixture' found"},
        BadTemplate{"MissingSynergyBonus", [](Envelopes& l) { Remove(l, "SYNBON_Default"); }, 0,
                    "No SynergyBonus entry named 'Default' found"},
        BadTemplate{"FilterNamingItself",
                    [](Envelopes& l)
                    {
                        // The shortest cycle: one filter whose And list holds its own name.
                        AddFilter(l, "Loop", {"Loop"});
                        FilterTheFront(l, "Loop");
                    },
                    0, "filter 'Loop' names itself"},
        BadTemplate{"FilterCycle",
                    [](Envelopes& l)
                    {
                        // A longer cycle that no single template shows. The message lists the
                        // whole path, so the templates to mend can be read from it.
                        AddFilter(l, "A", {"B"});
                        AddFilter(l, "B", {"A"});
                        FilterTheFront(l, "A");
                    },
                    0, "filter 'A' names itself: A -> B -> A"},
        BadTemplate{"FilterChainTooDeep",
                    [](Envelopes& l)
                    {
                        // Names built by appending: g++ 12 misreads "F" + std::to_string(i) in a loop (-Wrestrict).
                        const auto name = [](int i)
                        {
                            return std::string("F").append(std::to_string(i));
                        };
                        // F0 to F39 each name the next and F40 ends the chain: 41 filters, none
                        // repeated. It is no cycle, and its 41 nodes are no fan-out, so only the
                        // depth limit of 16 can refuse it.
                        for (int i = 0; i < 40; ++i)
                            AddFilter(l, name(i), {name(i + 1)});
                        AddFilter(l, "F40", {});
                        FilterTheFront(l, "F0");
                    },
                    0, "is nested deeper than 16 filters"},
        BadTemplate{"MoreChosenThanWrappers", [](Envelopes&) {}, 3,
                    "holds 3 character wrappers for 4 chosen characters"},
        BadTemplate{"TemplateOfAnotherKindUnderAnId",
                    [](Envelopes& l) { At(l, "CCOT_Front").MutableCombatCoreFilter(); }, 0,
                    "template 'CCOT_Front' holds a Filter, not a ActionTarget"},
        BadTemplate{"FightWithoutTeamA",
                    [](Envelopes& l) { At(l, "CCOD_Fixture").MutableCombatCoreData().TeamA.clear(); }, 0,
                    "the fight has no team A wave for the player"},
        BadTemplate{"TeamAWithoutActor",
                    [](Envelopes& l) { At(l, "CCOD_Fixture").MutableCombatCoreData().TeamA[0].Rows.clear(); }, 0,
                    "team A's first wave has no actor for the player"},
        BadTemplate{"ConstantsWithoutRicochetTarget",
                    [](Envelopes& l) { At(l, "CCOCC_Default").MutableCombatConstants().DefaultRicochetTarget.Reset(); },
                    0, "the combat constants have no DefaultRicochetTarget"},
        BadTemplate{"VersionEntryWithOnlyATag",
                    [](Envelopes& l)
                    {
                        // The entry keeps the right tag but has neither a name nor an inline
                        // version. The search by tag finds it, so the error is about what it
                        // holds, unlike the case below in which no entry has the tag.
                        auto& entry = At(l, "CCOC_Grunt").MutableCombatCoreCharacter().Version[0];
                        entry = G::VersioningWrapper();
                        entry.Tag = G::CharacterVersionTags::CCO_NPC;
                    },
                    0, "character 'Grunt': its version with tag CCO_NPC names no version"},
        BadTemplate{"VersionWithoutABlock",
                    [](Envelopes& l)
                    {
                        // The version is found and has its name, but none of the three blocks is
                        // set, so there is nothing to take figures or tasks from.
                        auto& version = At(l, "CCOCV_Grunt_Npc").MutableCombatCoreCharVersion();
                        version = G::CombatCoreCharacterVersion();
                        version.Name = "Grunt_Npc";
                    },
                    0, "character version 'Grunt_Npc' holds no avatar, collectible or NPC block"},
        BadTemplate{"HeroWhoseOwnTagNamesAnUnresolvedVersion",
                    [](Envelopes& l)
                    {
                        // Aster does have an entry with this tag, but the version the build
                        // resolves is the collectible one. The NPC entry stays a bare name, so no
                        // resolved version matches the wrapper's tag.
                        At(l, "CCOD_Fixture")
                            .MutableCombatCoreData()
                            .TeamA[0]
                            .Rows[0]
                            .Actor[0]
                            .CharacterData[1]
                            .MutableCharacter()
                            .VersionTag = G::CharacterVersionTags::CCO_NPC;
                    },
                    1, "character 'Aster': no resolved version with its own tag CCO_NPC"},
        BadTemplate{"LeadWithoutTheHerosTag",
                    [](Envelopes& l)
                    {
                        // The tag is changed both on the avatar's version and on the lead's
                        // wrapper, so the lead still resolves itself. The failure comes only when
                        // the hero looks for a version of the lead under its own default tag,
                        // which is why one hero is chosen.
                        const auto tag = G::CharacterVersionTags::CCO_CUSTOM_3;
                        At(l, "CCOC_PlayerAvatar").MutableCombatCoreCharacter().Version[0].Tag = tag;
                        auto& lead =
                            At(l, "CCOD_Fixture").MutableCombatCoreData().TeamA[0].Rows[0].Actor[0].CharacterData[0];
                        lead.MutableAvatar().VersionTag = tag;
                    },
                    1, "the lead character 'PlayerAvatar' has no version with tag CCO_DEFAULT_COLLECTIBLE"},
        // A standalone bot brings the choices of one character, so a bot preset past an actor's first position
        // reads past them.
        BadTemplate{"BotPresetPastTheFirstPosition",
                    [](Envelopes& l)
                    {
                        // The preset exists and has a level, so neither can be the cause; only its
                        // place, second in the actor, is wrong.
                        At(l, "CCOBOT_Rival").MutableCombatCoreBots().CharacterLevel.Mutable().SetCharacterLevel(1);
                        auto& actor = At(l, "CCOD_Fixture").MutableCombatCoreData().TeamB[0].Rows[0].Actor[0];
                        actor.CharacterData.emplace_back().MutableBotPreset().RefCcobotBotPreset = "Rival";
                    },
                    0, "character 'PlayerAvatar' at position 1 has no character data (1 given)"},
        BadTemplate{"NoVersionWithTheTag",
                    [](Envelopes& l) { At(l, "CCOC_Grunt").MutableCombatCoreCharacter().Version[0].Tag = {}; }, 0,
                    "character 'Grunt' has no version with tag CCO_NPC"},
        BadTemplate{"LeadWithoutAvatarBlock",
                    [](Envelopes& l)
                    {
                        auto& v = At(l, "CCOCV_PlayerAvatar_Default").MutableCombatCoreCharVersion();
                        // A copy and not a reference: asking for the collectible block on the next
                        // line drops the avatar block from the version.
                        auto avatar = v.Avatar();
                        // The first ability is carried over so that its absence is not what fails.
                        // The hero's figures come from the lead's avatar block, and that is now
                        // missing.
                        v.MutableCollectible().Ability01 = avatar.Ability01;
                    },
                    1, "has no avatar block"},
        BadTemplate{"MissingFirstAbility", [](Envelopes& l) { Remove(l, "CCOA_PlayerAvatar_Punch"); }, 0,
                    "No ActionTask entry named 'PlayerAvatar_Punch' found"},
        BadTemplate{
            "AvatarWithoutFirstAbility",
            [](Envelopes& l)
            { At(l, "CCOCV_PlayerAvatar_Default").MutableCombatCoreCharVersion().MutableAvatar().Ability01.Reset(); },
            0, "character 'PlayerAvatar': no first ability"},
        BadTemplate{
            "MissingBoss",
            [](Envelopes& l)
            { At(l, "CCOD_Fixture").MutableCombatCoreData().TeamB[0].Rows[0].Actor[0].SetRefBossActorDetails("Big"); },
            0, "No BossActorProto entry named 'Big' found"},
        BadTemplate{"MissingBotPreset",
                    [](Envelopes& l)
                    {
                        // The enemy's wrapper changes from a character to a bot preset whose
                        // template is not in the list.
                        auto& w =
                            At(l, "CCOD_Fixture").MutableCombatCoreData().TeamB[0].Rows[0].Actor[0].CharacterData[0];
                        w.MutableBotPreset().RefCcobotBotPreset = "Rival";
                    },
                    0, "No CombatCoreBots entry named 'Rival' found"},
        BadTemplate{
            "MissingBotAvatarLook",
            [](Envelopes& l)
            {
                auto& w = At(l, "CCOD_Fixture").MutableCombatCoreData().TeamB[0].Rows[0].Actor[0].CharacterData[0];
                w.MutableBotPreset().RefCcobotBotPreset = "Rival";
                // This time the preset is there, so the build gets one step further and fails on
                // the look the preset names.
                At(l, "CCOBOT_Rival").MutableCombatCoreBots().AvatarModel.Mutable().SetRefPlavAvatarPreset("Gone");
            },
            0, "No PlayerAvatar entry named 'Gone' found"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Each operation of DataProtoBuilder is a public entry of its own: a failure met halfway through its work is its
// result, and the record or constants it was given are left exactly as they were.
struct FailedOperation
{
    const char* Name;
    void (*Edit)(Envelopes&);
    // Calls the one operation under test. Each gets the record, the constants and the store, and
    // leaves out what it has no use for.
    Ruvadi::Core::Result<void> (*Run)(Record&, G::CombatConstantsProto&, const State::IGmtManager&);
    const char* Cause;
};

class FailedOperations : public testing::TestWithParam<FailedOperation>
{
};

TEST_P(FailedOperations, ReturnTheCauseAndLeaveTheirInputAsItWas)
{
    auto list = FixtureTemplates();
    GetParam().Edit(list);
    const auto store = StoreOf(list);
    // The record and the constants are copies from the store, as the operations work on data the
    // caller owns.
    Record record = store->Get<Record>("Fixture");
    auto constants = store->Get<G::CombatConstantsProto>("Default");
    // Snapshots to compare with. Each case fails after part of its work is done, so an operation
    // that wrote straight into its argument would leave a difference here.
    const Record recordBefore = record;
    const auto constantsBefore = constants;
    const auto done = GetParam().Run(record, constants, *store);
    ASSERT_FALSE(done);
    // The code is the same for all the cases, so a caller can tell bad templates from other errors
    // without reading the message.
    EXPECT_EQ(done.Error().Code, Ruvadi::Core::ErrorCode::InvalidInput);
    EXPECT_NE(done.Error().Message.find(GetParam().Cause), std::string::npos) << done.Error().Message;
    EXPECT_EQ(record, recordBefore);
    EXPECT_EQ(constants, constantsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedOperations,
    testing::Values(
        // The first wave's spawn decision is written before the missing character is met.
        FailedOperation{"Enemies", [](Envelopes& l) { Remove(l, "CCOC_Grunt"); },
                        [](Record& r, G::CombatConstantsProto& k, const State::IGmtManager& gmt)
                        { return DataProtoBuilder::PopulateEnemyCharacterData(r, 1, k, gmt, {}, nullptr, nullptr); },
                        "No CharacterProto entry named 'Grunt' found"},
        // The wave is set to spawn and the avatar's character fetched before its first ability is missed.
        FailedOperation{"Player", [](Envelopes& l) { Remove(l, "CCOA_PlayerAvatar_Punch"); },
                        [](Record& r, G::CombatConstantsProto& k, const State::IGmtManager& gmt)
                        {
                            // The character and the array of pointers live in the lambda, which is
                            // long enough: the result that is returned carries no pointer to them.
                            const auto avatar = Character("PlayerAvatar");
                            const State::Rules::ICharacterData* const inputs[] = {&avatar};
                            return DataProtoBuilder::PopulatePlayerCharacterData(r, k, inputs, gmt, {}, 0, 0);
                        },
                        "No ActionTask entry named 'PlayerAvatar_Punch' found"},
        // The status effect databases are filled before the splash's target is found missing.
        FailedOperation{"StatusEffects",
                        [](Envelopes& l) { At(l, "SESPLASH_Empty").MutableStatusEffectSplash().TargetType.Mutable(); },
                        [](Record& r, G::CombatConstantsProto&, const State::IGmtManager& gmt)
                        { return DataProtoBuilder::PopulateStatusEffectReferences(r, gmt); },
                        "splash template 'Empty' has no target"},
        // The splash target is resolved before the ricochet target is found missing.
        FailedOperation{"ConstantsTargets",
                        [](Envelopes& l) {
                            // The target is present but names nothing in the store, whereas the
                            // build case for the ricochet target removes it altogether.
                            At(l, "CCOCC_Default")
                                .MutableCombatConstants()
                                .DefaultRicochetTarget.Mutable()
                                .SetRefCcotTargetTypeId("Gone");
                        },
                        [](Record&, G::CombatConstantsProto& k, const State::IGmtManager& gmt)
                        { return DataProtoBuilder::ApplyCombatConstantsRefs(k, gmt); },
                        "No ActionTarget entry named 'Gone' found"},
        // The databases and the player's characters are in place before the synergy bonus is missed.
        FailedOperation{"References", [](Envelopes& l) { Remove(l, "SYNBON_Default"); },
                        [](Record& r, G::CombatConstantsProto& k, const State::IGmtManager& gmt)
                        {
                            // One character is enough, as the synergy template is fetched even
                            // though the avatar has no trait.
                            const auto avatar = Character("PlayerAvatar");
                            const State::Rules::ICharacterData* const inputs[] = {&avatar};
                            return DataProtoBuilder::PopulateReferences(r, k, inputs, gmt, {});
                        },
                        "No SynergyBonus entry named 'Default' found"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FightBuilder, ABotListShorterThanAnEnemyActorsCharactersIsRefused)
{
    auto list = FixtureTemplates();
    auto& actor = At(list, "CCOD_Fixture").MutableCombatCoreData().TeamB[1].Rows[0].Actor[0];
    // The second enemy wave is made too large, and the first still fits the bot. The failure is
    // thus met after a wave has been handled, which gives the comparison at the end something to
    // catch.
    actor.CharacterData.push_back(actor.CharacterData[0]);
    const auto store = StoreOf(list);
    G::CombatCoreBots preset;
    preset.CharacterLevel.Mutable().SetCharacterLevel(3);
    // The 1 is the number of characters the bot brings, against the two of the actor above.
    auto bot = BotData::Create("Rival", preset, 1, *store, nullptr, false, nullptr);
    ASSERT_TRUE(bot);
    Record record = store->Get<Record>("Fixture");
    const Record before = record;
    const auto done = DataProtoBuilder::PopulateEnemyCharacterData(
        record, 1, store->Get<G::CombatConstantsProto>("Default"), *store, {}, nullptr, &*bot);
    ASSERT_FALSE(done);
    EXPECT_NE(done.Error().Message.find("the bot's 1 characters are fewer than an enemy actor's 2"), std::string::npos)
        << done.Error().Message;
    // Nothing of the first wave's work may show in the caller's record.
    EXPECT_EQ(record, before);
}

// Reads a file as lines without their line ends. A file that cannot be opened gives an empty list
// and no error, so callers check the size before they index into it.
std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The golden traces of fights built from template fixtures (golden/built/TEMPLATES.FIGHT.MODE.trace), frozen after
// the hand check of the built figures (above, and in BuiltTypicalFightTest.cpp for the typical fight): the build
// and the fight hold, and the trace replays (rebuilding).
class BuiltGoldenTrace : public testing::TestWithParam<std::string>
{
};

TEST_P(BuiltGoldenTrace, HoldsAndReplays)
{
    const auto golden = ReadLines(std::string(RUVADI_COMBAT_GOLDEN_DIR) + "/built/" + GetParam());
    // Stops at a missing or cut file, as the header lines are read by index from here on.
    ASSERT_GT(golden.size(), 8u) << GetParam();
    // The second line is a word, a space and the name of the fight; the part after the first space
    // is parsed. The name thus comes from the trace itself and not from the file's name.
    const auto parts = TemplateFightFixture::ParseName(golden[1].substr(golden[1].find(' ') + 1));
    ASSERT_TRUE(parts.has_value()) << golden[1];
    // The fight is built again from its templates, so a change in the builder shows up here as
    // well as a change in the fight.
    const auto fixture = TemplateFightFixture::Load(*parts, RUVADI_COMBAT_FIXTURE_DIR);
    ASSERT_TRUE(fixture) << fixture.Error().Message;
    // The mode is read from the file's name, where the parts are separated by dots; anything that
    // is not a driver trace runs in test mode.
    const FightMode mode = GetParam().find(".driver.") != std::string::npos ? FightMode::Driver : FightMode::Test;
    const auto now = FightDriver::Run(*fixture, std::nullopt, mode, true);
    EXPECT_EQ(now.Winner, G::CombatTeam::CCO_T_TEAMA);
    // Every line is compared, headers included. The winner is checked before this, so a failure
    // shows whether the outcome changed or only the way to it.
    EXPECT_EQ(now.Trace, golden);
    // The replay gets just the lines and the fixture folder and has to find the fight from the
    // header on its own.
    const auto replay = FightDriver::Replay(golden, RUVADI_COMBAT_FIXTURE_DIR);
    EXPECT_TRUE(replay) << (replay ? "" : replay.Error().Message);
}

// Two fights in two modes each. The values are file names under golden/built, so a new row needs
// its trace there and ".driver." in the name if it is to run in that mode.
INSTANTIATE_TEST_SUITE_P(Fixtures, BuiltGoldenTrace,
                         testing::Values("fixture-templates.Fixture.test.trace",
                                         "fixture-templates.Fixture.driver.trace",
                                         "typical-fight-templates.Typical.test.trace",
                                         "typical-fight-templates.Typical.driver.trace"));

TEST(BuiltGoldenTrace, AReplayNamesTheRecordLineWhenTheBuildChanged)
{
    auto golden = ReadLines(std::string(RUVADI_COMBAT_GOLDEN_DIR) + "/built/fixture-templates.Fixture.test.trace");
    ASSERT_GT(golden.size(), 8u);
    // Only the third line is changed, so the rest of the trace still fits and the replay can
    // object to nothing but the record.
    golden[2] = "record 0000000000000000"; // as a trace of a build that made another record
    const auto replay = FightDriver::Replay(golden, RUVADI_COMBAT_FIXTURE_DIR);
    ASSERT_FALSE(replay);
    // The message has to point at the record, so that a changed build is told apart from a fight
    // that went differently.
    EXPECT_NE(replay.Error().Message.find("record"), std::string::npos) << replay.Error().Message;
}

} // namespace
} // namespace Ruvadi::Combat::Core

// The encounter lookups and the challenge rating: the CR table with its bounds, static and dynamic difficulties
// with and without the player's level, ranges drawn on a seeded source, the gameplay map's sets and its fallback,
// the main enemy's level, the fight of an encounter and where an encounter happens.

#include "combat/presentation/encounters/EncounterHelper.h"

#include "combat/presentation/api/IEncounterManager.h"
#include "combat/presentation/encounters/ChallengeRatingSelector.h"
#include "combat/presentation/encounters/EncounterHelperService.h"
#include "combat/presentation/encounters/tests/EncountersTestKit.h"
#include "combat/presentation/tests/PresentationTestKit.h"
#include "core/Singleton.h"
#include "engine/RandomSource.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreBots.msg.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/gmt/Task.msg.h"
#include "protocol/heroes/FaceOffGameplay.msg.h"
#include "protocol/heroes/RiftRescueGameplay.msg.h"
#include "protocol/heroes/RiftRescueGameplaySet.msg.h"
#include "protocol/inventory/InventoryRecordKeys.h"
#include "protocol/inventory/LocationCategoryWrapper.msg.h"
#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/inventory/PlayerEntitlement.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "protocol/world/MinigameGameplay.msg.h"
#include "protocol/world/Ringmatch.msg.h"
#include "protocol/world/RuvadiPouLabel.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IQuestGiverManager.h"
#include "state/rules/GmtStore.h"
#include "state/rules/ValueCurveManager.h"
#include "state/tests/StateTestFakes.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/ElementTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace Gmt = Protos::Gmt;
namespace Combat = Protos::Gmt::Combat;
using Gmt::RuvadiGMTProto;
using State::IGmtManager;

// T is used only to form the key, while fill chooses the payload by calling one of the envelope's
// Mutable accessors. Nothing checks that the two agree, so a new builder has to name the same
// message in both places. fill runs exactly once, before this function returns, which lets callers
// capture their parameters by reference and move from them.
template <class T> RuvadiGMTProto Template(const std::string& name, const std::function<void(RuvadiGMTProto&)>& fill)
{
    RuvadiGMTProto envelope;
    envelope.TemplateId = IGmtManager::KeyOf<T>(name);
    fill(envelope);
    return envelope;
}

// Rows 0 -> 3 and 2 -> 4; keys at or below -3 give 1, keys at or above 7 give 9.
RuvadiGMTProto CrTable()
{
    // The key comes from the selector's own constant, so a change of the id in the production code
    // carries over to these fixtures without an edit here.
    return Template<Gmt::CrTableProto>(ChallengeRatingSelector::CR_TABLE_PROTO_ID,
                                       [](RuvadiGMTProto& e)
                                       {
                                           auto& table = e.MutableCrTable();
                                           auto& rows = table.Table.Mutable().MutableTable().Rows;
                                           for (const auto& [in, out] : {std::pair{0, 3}, std::pair{2, 4}})
                                           {
                                               auto& row = rows.emplace_back();
                                               row.In = in;
                                               row.Out = out;
                                           }
                                           // Each bound reuses a pair of Min and Max as "key,
                                           // rating" and not as a span: Min = -3 is the key where
                                           // the lower bound starts and Max = 1 is the rating it
                                           // gives. In the same way the upper bound below reads as
                                           // key 7, rating 9, not as levels 7 to 9.
                                           table.MinBounds.Mutable().Min = -3;
                                           table.MinBounds.Mutable().Max = 1;
                                           table.MaxBounds.Mutable().Min = 7;
                                           table.MaxBounds.Mutable().Max = 9;
                                       });
}

// Builds a difficulty with a single level. The level goes through the setter of the fixed choice,
// so the difficulty holds either this or a range, as the sibling builder below sets it. With
// CrType Dynamic the level is the table key itself, and with Static the player's level is taken
// off first.
Gmt::CRDifficulty Fixed(Gmt::CRDifficulty_CrType type, int level)
{
    Gmt::CRDifficulty difficulty;
    difficulty.CrType = type;
    difficulty.SetEncounterLevelDelta(level);
    return difficulty;
}

// The range counterpart of Fixed, and always Dynamic. Both ends belong to the range, and the order
// of min and max is not checked, which the cases use on purpose: Range(2, -5) is an empty range.
Gmt::CRDifficulty Range(int min, int max)
{
    Gmt::CRDifficulty difficulty;
    difficulty.CrType = Gmt::CRDifficulty_CrType::Dynamic;
    Protos::Common::IntRange range;
    range.Min = min;
    range.Max = max;
    difficulty.SetEncounterLevelRangeDelta(range);
    return difficulty;
}

// Puts a template store and an inventory in the singletons for the length of one test. GoogleTest
// builds a new fixture per test, so templates, entitlements and the state of the random source do
// not leak from one test into the next.
class EncounterLookups : public testing::Test
{
protected:
    void SetTemplates(std::vector<RuvadiGMTProto> templates) { Store->SetTemplates(std::move(templates)); }

    std::shared_ptr<State::Rules::GmtStore> Store = std::make_shared<State::Rules::GmtStore>();
    // The store has to be declared before this guard: members are initialised in declaration
    // order, and Temp needs a store that already exists. They are destroyed in reverse, so the
    // singleton gets its former value back before the fixture lets go of the store.
    Ruvadi::Core::Singleton<IGmtManager>::Restore StoreSlot = Ruvadi::Core::Singleton<IGmtManager>::Temp(Store);
    std::shared_ptr<Testing::EntitlementInventory> Inventory = std::make_shared<Testing::EntitlementInventory>();
    Ruvadi::Core::Singleton<State::IInventoryManager>::Restore InventorySlot =
        Ruvadi::Core::Singleton<State::IInventoryManager>::Temp(Inventory);
    // A fixed seed keeps the drawing tests repeatable. Tests that count distinct draws depend on
    // it, so after a change of the seed or of the number of draws per lookup their loops should be
    // checked again.
    Engine::RandomSource Random{25};
};

// --- Challenge rating

struct CrCase
{
    // Becomes part of the test's name through the generator at the end of the suite, so it must be
    // unique within the suite and made of letters and digits, without spaces or dashes.
    const char* Name;
    Gmt::CRDifficulty Difficulty;
    std::optional<int> PlayerLevelIndex; // the "PlayerLevel" entitlement's value, when the player has one
    int Expected;
};

class ChallengeRatings : public EncounterLookups, public testing::WithParamInterface<CrCase>
{
};

TEST_P(ChallengeRatings, KeyTheTableByTheLevelAndThePlayer)
{
    const auto& c = GetParam();
    SetTemplates({CrTable()});
    // Cases without an index leave the inventory untouched, so the lookup meets a player who lacks
    // the entitlement, which is a different situation from an entitlement with value 0.
    if (c.PlayerLevelIndex)
        Inventory->SetPlayerLevelIndex(*c.PlayerLevelIndex);
    EXPECT_EQ(EncounterHelper::GetCRFromEncounter(&c.Difficulty, Random), c.Expected);
}

using CrType = Gmt::CRDifficulty_CrType;
// Each expected rating tells apart two possible readings. DynamicIgnoresThePlayer would key the
// table at 2 - (5 + 1) = -4 and give 1 if it were treated as static. StaticWithoutThePlayerLevel
// gives 4, the row of key 2, so nothing at all is subtracted, not even the 1. NoLevelChoice gives
// 0 and not the 3 of key 0, so an unset level is not level 0. The empty range gives 4 from its min
// 2, where its max -5 would give 1.
INSTANTIATE_TEST_SUITE_P(Cases, ChallengeRatings,
                         testing::Values(CrCase{"DynamicRow", Fixed(CrType::Dynamic, 0), std::nullopt, 3},
                                         CrCase{"DynamicIgnoresThePlayer", Fixed(CrType::Dynamic, 2), 5, 4},
                                         CrCase{"AtTheLowerBound", Fixed(CrType::Dynamic, -3), std::nullopt, 1},
                                         CrCase{"BelowTheLowerBound", Fixed(CrType::Dynamic, -8), std::nullopt, 1},
                                         CrCase{"BetweenTheBounds", Fixed(CrType::Dynamic, 4), std::nullopt, 0},
                                         CrCase{"AtTheUpperBound", Fixed(CrType::Dynamic, 7), std::nullopt, 9},
                                         // Static: the level minus (entitlement value + 1): 3 - (2 + 1) = 0 -> 3.
                                         CrCase{"StaticMinusThePlayer", Fixed(CrType::Static, 3), 2, 3},
                                         CrCase{"StaticWithoutThePlayerLevel", Fixed(CrType::Static, 2), std::nullopt,
                                                4},
                                         CrCase{"NoLevelChoice", Gmt::CRDifficulty(), std::nullopt, 0},
                                         CrCase{"EmptyRangeUsesItsMin", Range(2, -5), std::nullopt, 4}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EncounterLookups, WithoutTheCrTableEveryRatingIsZero)
{
    // Level 0 has a row in the table and would rate 3, so the first 0 below can only come from the
    // missing table.
    const auto difficulty = Fixed(CrType::Dynamic, 0);
    EXPECT_EQ(EncounterHelper::GetCRFromEncounter(&difficulty, Random), 0);
    EXPECT_EQ(EncounterHelper::GetCRFromEncounter(nullptr, Random), 0);
    // The null difficulty is asked for a second time with the table loaded, so that its 0 is shown
    // to come from the null and not from the missing table.
    SetTemplates({CrTable()});
    EXPECT_EQ(EncounterHelper::GetCRFromEncounter(nullptr, Random), 0);
}

TEST_F(EncounterLookups, ARangeDrawsEachOfItsLevelsFromTheSeededSource)
{
    // Levels 2, 3 and 4 are keys of their own here: 2 -> 4, and 3 and 4 fall between the bounds (0).
    SetTemplates({CrTable()});
    // Both ends can be drawn. Level 0 has the row that gives 3, level 2 has the row that gives 4,
    // and level 1 has no row and lies between -3 and 7, so it gives 0. The three levels therefore
    // have three different ratings and can be told apart by rating alone.
    const auto difficulty = Range(0, 2);
    // A multiset keeps duplicates, so its size is the number of draws. The last check on it can
    // then compare that total with the sum of the three expected counts: a rating such as 1 or 9
    // from beyond the bounds would make the two differ.
    std::multiset<int> seen;
    for (int i = 0; i < 60; ++i)
        seen.insert(EncounterHelper::GetCRFromEncounter(&difficulty, Random));
    EXPECT_GT(seen.count(3), 0U) << "level 0";
    EXPECT_GT(seen.count(0), 0U) << "level 1";
    EXPECT_GT(seen.count(4), 0U) << "level 2";
    EXPECT_EQ(seen.size(), seen.count(0) + seen.count(3) + seen.count(4)) << "nothing outside the range";

    // The same seed draws the same ratings.
    Engine::RandomSource again(25);
    // Two new sources are needed, since the fixture's own has moved on in the loop above. With one
    // source for each side, the order in which the two arguments of the check are evaluated does
    // not matter.
    Engine::RandomSource replay(25);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(EncounterHelper::GetCRFromEncounter(&difficulty, again),
                  EncounterHelper::GetCRFromEncounter(&difficulty, replay));
}

TEST_F(EncounterLookups, TheNormalisedRatingIsOverNineLevels)
{
    SetTemplates({CrTable()});
    const auto difficulty = Fixed(CrType::Dynamic, 0);
    // Level 0 rates 3, and 3 / 9 is about 0.333. The division must be done in floating point; in
    // integers it would come out as 0.
    EXPECT_FLOAT_EQ(EncounterHelper::GetNormalizedCR(&difficulty, Random), 3.0f / 9.0f);
}

// The table's own shape decides before its bounds: rows first in row order, and no rows at all rates nothing.
enum class TableForm
{
    // Selects the table form, but only through the rows it adds: a case of this form with an empty
    // row list would leave the curve unset, just like NoCurve.
    Rows,
    // A curve is present but it has no rows. Its output is set to 9, so a lookup that evaluated
    // the curve could be told from one that gives up with 0.
    Keyframes,
    // The template exists and has both bounds, but neither a table nor a curve was chosen in it.
    NoCurve,
};

struct TableCase
{
    const char* Name;
    TableForm Form;
    // Read only for the Rows form. Order counts, since duplicates of a key are allowed and the
    // earlier one wins.
    std::vector<std::pair<int, int>> Rows; // In -> Out, in row order
    Gmt::CRDifficulty Difficulty;
    int Expected;
};

class ChallengeRatingTables : public EncounterLookups, public testing::WithParamInterface<TableCase>
{
};

TEST_P(ChallengeRatingTables, SearchRowsBeforeTheBoundsOfATableInTableForm)
{
    const auto& c = GetParam();
    // The table is rebuilt for each case, but the bounds are the same in all of them: -3 gives 1
    // and 7 gives 9. A rating of 1 or 9 in this suite would therefore mean that a bound had
    // answered.
    SetTemplates({Template<Gmt::CrTableProto>(ChallengeRatingSelector::CR_TABLE_PROTO_ID,
                                              [&](RuvadiGMTProto& e)
                                              {
                                                  auto& table = e.MutableCrTable();
                                                  // The else further down belongs to this if, although
                                                  // the loop between them has no braces around it: the
                                                  // loop's body is a braced block, so no inner if is
                                                  // left open. Adding an if inside that loop is
                                                  // harmless only while it stays within those braces.
                                                  if (c.Form == TableForm::Rows)
                                                      for (const auto& [in, out] : c.Rows)
                                                      {
                                                          auto& row =
                                                              table.Table.Mutable().MutableTable().Rows.emplace_back();
                                                          row.In = in;
                                                          row.Out = out;
                                                      }
                                                  else if (c.Form == TableForm::Keyframes)
                                                      table.Table.Mutable().MutableCurve().Output1 = 9.0f;
                                                  table.MinBounds.Mutable().Min = -3;
                                                  table.MinBounds.Mutable().Max = 1;
                                                  table.MaxBounds.Mutable().Min = 7;
                                                  table.MaxBounds.Mutable().Max = 9;
                                              })});
    EXPECT_EQ(EncounterHelper::GetCRFromEncounter(&c.Difficulty, Random), c.Expected);
}

// Starts from level 0 because the case that uses it has a row for key 0 with rating 3. A result of
// 0 then comes from the unknown type and not from a key that was not found.
Gmt::CRDifficulty OfCrType(int crType)
{
    auto difficulty = Fixed(CrType::Dynamic, 0);
    difficulty.CrType = static_cast<CrType>(crType);
    return difficulty;
}

// Where two rules could answer, the numbers keep them apart. Key -5 is below the floor, which
// would give 1, yet its row gives 6. Key 9 is past the ceiling and key -9 below the floor, which
// would give 9 and 1, yet without rows both rate 0. Key 5 is after the last row, 2, but below 7,
// so it gets neither that row's 4 nor the ceiling's 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChallengeRatingTables,
    testing::Values(
        TableCase{"ARowBelowTheFloorStillGivesItsRating", TableForm::Rows, {{-5, 6}}, Fixed(CrType::Dynamic, -5), 6},
        TableCase{"TheFirstOfTwoEqualRowsWins", TableForm::Rows, {{2, 4}, {2, 8}}, Fixed(CrType::Dynamic, 2), 4},
        TableCase{"AKeyPastTheLastRowButBelowTheCeilingIsZero",
                  TableForm::Rows,
                  {{0, 3}, {2, 4}},
                  Fixed(CrType::Dynamic, 5),
                  0},
        TableCase{"ARangeOfOneLevelGivesThatLevel", TableForm::Rows, {{2, 4}}, Range(2, 2), 4},
        TableCase{
            "AKeyframeCurveRatesNothingEvenPastItsBounds", TableForm::Keyframes, {}, Fixed(CrType::Dynamic, 9), 0},
        TableCase{
            "ATableWithoutACurveRatesNothingEvenPastItsBounds", TableForm::NoCurve, {}, Fixed(CrType::Dynamic, -9), 0},
        TableCase{"ACrTypeOutsideTheEnumRatesNothing", TableForm::Rows, {{0, 3}}, OfCrType(7), 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Gameplay map

RuvadiGMTProto GameplayMap(std::vector<std::string> sets)
{
    // The order of the names is part of the test data: lookups walk the sets as listed here, and
    // several tests depend on which set of a rating comes first or last.
    return Template<Gmt::GameplayMapProto>(EncounterHelper::GAMEPLAY_MAP_ID, [&](RuvadiGMTProto& e)
                                           { e.MutableMinigameGameplayMap().RefGsGameplayTable = std::move(sets); });
}

// cr is the rating a set serves, so the output of the CR table and not an encounter level. For
// level 0 the table gives 3, and the sets with cr 3 are the ones that fit.
RuvadiGMTProto GameplaySet(const std::string& name, Gmt::MiniGameType type, int cr, std::vector<std::string> gameplays)
{
    return Template<Gmt::GameplaySetProto>(name,
                                           [&](RuvadiGMTProto& e)
                                           {
                                               auto& set = e.MutableMinigameGameplaySet();
                                               set.GameType = type;
                                               set.Cr = cr;
                                               set.RefGgGameplay = std::move(gameplays);
                                           });
}

// The middle link of the chain: the map names sets, a set names generic gameplays, and a generic
// gameplay names the data of one mini game, here by the ring's template name.
RuvadiGMTProto RingGameplay(const std::string& name, const std::string& ring)
{
    return Template<Gmt::GenericGameplayProto>(name,
                                               [&](RuvadiGMTProto& e)
                                               {
                                                   Gmt::GenericGameplayProto_RingMatchGameplay gameplay;
                                                   gameplay.RefMgrmGameplay = ring;
                                                   e.MutableGenericGameplay().SetRingmatch(gameplay);
                                               });
}

RuvadiGMTProto Ring(const std::string& name)
{
    // Calling the Mutable accessor is what makes this a ring-match template; the returned
    // reference is not needed. The payload stays empty, because the tests identify a ring by its
    // name or its address.
    return Template<Gmt::RingMatchDataProto>(name, [](RuvadiGMTProto& e) { (void)e.MutableMinigameRingmatch(); });
}

std::vector<RuvadiGMTProto> Gameplays()
{
    using Type = Gmt::MiniGameType;
    // Laid out for the fallback rules. Rating 3 has a ring set and a face-off set, so the type has
    // to be filtered as well. Rating 5 has two ring sets, so "first" and "last" give different
    // answers. Rating 4 has one ring set without gameplays, and no set is of type RiftRescue.
    return {CrTable(),
            GameplayMap({"Ring3", "Face3", "Ring5a", "Ring5b", "Empty"}),
            GameplaySet("Ring3", Type::RingMatch, 3, {"G3a", "G3b"}),
            GameplaySet("Face3", Type::FaceOff, 3, {"GF"}),
            GameplaySet("Ring5a", Type::RingMatch, 5, {"G5a"}),
            GameplaySet("Ring5b", Type::RingMatch, 5, {"G5b", "G5c"}),
            GameplaySet("Empty", Type::RingMatch, 4, {}),
            RingGameplay("G3a", "R3a"),
            RingGameplay("G3b", "R3b"),
            RingGameplay("G5a", "R5a"),
            RingGameplay("G5b", "R5b"),
            RingGameplay("G5c", "R5c"),
            Ring("R3a"),
            Ring("R3b"),
            Ring("R5a"),
            Ring("R5b"),
            Ring("R5c")};
}

TEST_F(EncounterLookups, AGameplayOfTheRatingIsDrawnFromItsSet)
{
    SetTemplates(Gameplays());
    const auto difficulty = Fixed(CrType::Dynamic, 0); // CR 3
    std::set<std::string> seen;
    // Collecting the results over many draws shows both halves of the rule: each of the two
    // gameplays of Ring3 turns up, and nothing from Face3, which has the same rating, or from the
    // sets of rating 5 does.
    for (int i = 0; i < 40; ++i)
    {
        const auto* gameplay = EncounterHelper::GetGenericGameplay(&difficulty, Gmt::MiniGameType::RingMatch, Random);
        ASSERT_NE(gameplay, nullptr);
        seen.insert(gameplay->Ringmatch().RefMgrmGameplay);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"R3a", "R3b"}));
}

TEST_F(EncounterLookups, AGameplayWithoutASetOfItsRatingFallsBackToTheLastSetOfRatingFive)
{
    SetTemplates(Gameplays());
    // The CR table turns level 2 into rating 4. The set "Empty" matches that rating and type but
    // has nothing to draw from, so it counts as no match and the search moves on to rating 5.
    const auto difficulty = Fixed(CrType::Dynamic, 2); // CR 4: only an empty set
    for (int i = 0; i < 5; ++i)
    {
        const auto* gameplay = EncounterHelper::GetGenericGameplay(&difficulty, Gmt::MiniGameType::RingMatch, Random);
        ASSERT_NE(gameplay, nullptr);
        // Ring5b is the last ring set of rating 5, and G5b, its first gameplay, leads to R5b.
        // Taking the first set would give R5a, and drawing within the set would sooner or later
        // give R5c, which is why the lookup is repeated.
        EXPECT_EQ(gameplay->Ringmatch().RefMgrmGameplay, "R5b") << "the first entry, not a draw";
    }
    // The fallback keeps the requested type. With no rift-rescue set in the map, rating 5 has
    // nothing to offer either, so callers have to expect null.
    EXPECT_EQ(EncounterHelper::GetGenericGameplay(&difficulty, Gmt::MiniGameType::RiftRescue, Random), nullptr)
        << "no set of that type at all";
}

TEST_F(EncounterLookups, AMiniGameOfANegativeRatingIsSearchedAtRatingFive)
{
    SetTemplates(Gameplays());
    // This lookup takes the rating directly and has a rule of its own: a negative rating means 5,
    // and the first fitting set wins, so Ring5a, G5a, R5a. The lookup by difficulty tested above
    // ends at Ring5b for the same map.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(EncounterHelper::GetMiniGameplayFromMap<Gmt::RingMatchDataProto>(-1, Random),
                  Store->TryGet<Gmt::RingMatchDataProto>("R5a"))
            << "the first set of CR 5 and type";
    EXPECT_EQ(EncounterHelper::GetMiniGameplayFromMap<Gmt::RingMatchDataProto>(4, Random), nullptr)
        << "an empty set of the rating";
    EXPECT_EQ(EncounterHelper::GetMiniGameplayFromMap<Gmt::RingMatchDataProto>(8, Random), nullptr)
        << "no fallback rating here";
    // Ring3 has two gameplays, so the result may be R3a or R3b; only that there is one is checked
    // here.
    EXPECT_EQ(EncounterHelper::GetMiniGameplayFromMap<Gmt::RingMatchDataProto>(3, Random) != nullptr, true);
}

// Rift rescue through its gameplay set, face-off directly, and generic gameplays that lead nowhere.
std::vector<RuvadiGMTProto> MiniGames()
{
    using Type = Gmt::MiniGameType;
    // The order sets up the walks: the blank rift set is listed before the usable one, and the
    // face-off set with the wrong gameplay before the right one of the same rating. Swapping
    // either pair would leave the tests below without the obstacle they are about.
    return {GameplayMap({"Rift2Blank", "Rift2", "Face2Wrong", "Face2", "Face4One"}),
            GameplaySet("Rift2Blank", Type::RiftRescue, 2, {"GBlank"}),
            GameplaySet("Rift2", Type::RiftRescue, 2, {"GRift"}),
            GameplaySet("Face2Wrong", Type::FaceOff, 2, {"G3a"}),
            GameplaySet("Face2", Type::FaceOff, 2, {"GFace"}),
            GameplaySet("Face4One", Type::FaceOff, 4, {"GFace"}),
            Template<Gmt::GenericGameplayProto>("GBlank", [](RuvadiGMTProto& e) { (void)e.MutableGenericGameplay(); }),
            Template<Gmt::GenericGameplayProto>(
                "GRift", [](RuvadiGMTProto& e)
                { e.MutableGenericGameplay().MutableRiftrescue().RefRrgsGameplay = std::string("RiftSet"); }),
            Template<Gmt::GenericGameplayProto>(
                "GFace", [](RuvadiGMTProto& e)
                { e.MutableGenericGameplay().MutableFaceoff().RefFogGameplay = std::string("Duel"); }),
            RingGameplay("G3a", "R3a"),
            Ring("R3a"),
            Template<Ruvadi::Gmt::RiftRescueGameplaySetProto>(
                "RiftSet",
                [](RuvadiGMTProto& e) {
                    // A rift rescue takes one step more than a ring match: its generic gameplay
                    // names this set, and the set names the gameplays to draw from. Two names are
                    // needed to see that a draw takes place.
                    e.MutableRiftRescueGameplaySet().RefRrgGameplay = {"RiftA", "RiftB"};
                }),
            Template<Ruvadi::Gmt::RiftRescueGameplayProto>("RiftA", [](RuvadiGMTProto& e)
                                                           { (void)e.MutableRiftRescueGameplay(); }),
            Template<Ruvadi::Gmt::RiftRescueGameplayProto>("RiftB", [](RuvadiGMTProto& e)
                                                           { (void)e.MutableRiftRescueGameplay(); }),
            Template<Ruvadi::Gmt::FaceOffGameplayProto>("Duel",
                                                        [](RuvadiGMTProto& e) { (void)e.MutableFaceOffGameplay(); })};
}

TEST_F(EncounterLookups, ARiftRescueIsDrawnFromTheSetItsGameplayNamesPastAGameplayWithoutAMember)
{
    SetTemplates(MiniGames());
    // The results are compared by address with what the store returns, so this also pins down that
    // the lookup hands out the store's own templates and not copies of them.
    std::set<const Ruvadi::Gmt::RiftRescueGameplayProto*> seen;
    for (int i = 0; i < 40; ++i)
    {
        const auto* rift = EncounterHelper::GetMiniGameplayFromMap<Ruvadi::Gmt::RiftRescueGameplayProto>(2, Random);
        ASSERT_NE(rift, nullptr) << "the blank gameplay of the first set sends the walk on";
        seen.insert(rift);
    }
    EXPECT_EQ(seen, (std::set<const Ruvadi::Gmt::RiftRescueGameplayProto*>{
                        Store->TryGet<Ruvadi::Gmt::RiftRescueGameplayProto>("RiftA"),
                        Store->TryGet<Ruvadi::Gmt::RiftRescueGameplayProto>("RiftB")}));
}

TEST_F(EncounterLookups, AFaceOffSetWhoseGameplayIsOfAnotherKindGivesNothing)
{
    SetTemplates(MiniGames());
    // A gameplay of the wrong kind ends the search, while a blank one, as in the rift-rescue test
    // above, lets it continue. Face2 would have led to "Duel", so null here proves that the walk
    // stopped at Face2Wrong.
    EXPECT_EQ(EncounterHelper::GetMiniGameplayFromMap<Ruvadi::Gmt::FaceOffGameplayProto>(2, Random), nullptr)
        << "the first fitting set leads to ring-match data: no face-off, and no later set";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(EncounterHelper::GetMiniGameplayFromMap<Ruvadi::Gmt::FaceOffGameplayProto>(4, Random),
                  Store->TryGet<Ruvadi::Gmt::FaceOffGameplayProto>("Duel"))
            << "a set of one name always gives that name";
    EXPECT_EQ(EncounterHelper::GetMiniGameplayFromMap<Gmt::RingMatchDataProto>(2, Random), nullptr)
        << "no ring-match set of that rating";
}

// --- Main enemy levels and the fight of an encounter

RuvadiGMTProto Character(const std::string& id)
{
    // A character has no level of its own; it points to a version by tag and id. The tag has to
    // equal the one in Enemy and the "_npc" suffix the one in Version, otherwise the path from an
    // actor to its level is broken.
    return Template<Combat::CharacterProto>(id,
                                            [&](RuvadiGMTProto& e)
                                            {
                                                auto& version = e.MutableCombatCoreCharacter().Version.emplace_back();
                                                version.Tag = Combat::CharacterVersionTags::CCO_NPC;
                                                version.SetRefCcocvVersion(id + "_npc");
                                            });
}

// The id is the character's, and the suffix is added here, so Character("Thug") and
// Version("Thug", 9) together make a Thug of level 9.
RuvadiGMTProto Version(const std::string& id, int level)
{
    return Template<Combat::CombatCoreCharacterVersion>(
        id + "_npc", [&](RuvadiGMTProto& e)
        { e.MutableCombatCoreCharVersion().MutableNpc().CharacterLevel.Mutable().SetCharacterLevel(level); });
}

// An actor refers to its character by id and version tag and holds no level. The id is also what a
// reference text is searched for when the main enemy is picked by name.
Combat::CombatCoreDataProto_ActorInfo Enemy(const std::string& id)
{
    Combat::CombatCoreDataProto_ActorInfo actor;
    auto& wrapper = actor.CharacterData.emplace_back();
    wrapper.MutableCharacter().RefCcocCharacterId = id;
    wrapper.MutableCharacter().VersionTag = Combat::CharacterVersionTags::CCO_NPC;
    return actor;
}

// Team B: a spawning wave of Thug (level 9) and Boss (level 4), a wave that does not spawn with Giant (level 20).
RuvadiGMTProto Fight(const std::string& id)
{
    return Template<Combat::CombatCoreDataProto>(id,
                                                 [](RuvadiGMTProto& e)
                                                 {
                                                     auto& fight = e.MutableCombatCoreData();
                                                     auto& first = fight.TeamB.emplace_back();
                                                     auto& row = first.Rows.emplace_back();
                                                     // The one with the higher level stands first and
                                                     // "Boss" second. A result of 4 therefore shows that
                                                     // the name decided, since neither the position nor
                                                     // the level would pick Boss.
                                                     row.Actor.push_back(Enemy("Thug"));
                                                     row.Actor.push_back(Enemy("Boss"));
                                                     auto& hidden = fight.TeamB.emplace_back();
                                                     // The first wave leaves this setting unset and still
                                                     // counts, so an unset value means that the wave
                                                     // spawns. Only the explicit false keeps Giant out;
                                                     // at level 20 he would otherwise win whenever the
                                                     // highest level decides.
                                                     hidden.ShouldSpawn.Mutable().SetShouldSpawn(false);
                                                     hidden.Rows.emplace_back().Actor.push_back(Enemy("Giant"));
                                                 });
}

std::vector<RuvadiGMTProto> Fights()
{
    // Two routes lead to the same fight: "Combat" goes through "BossFight" to "Street", and
    // "Instant" names "Street" itself. "Bare" stops halfway, because its combat "NoFight" exists
    // but has no details, and "Empty" is a fight without a team.
    return {Character("Thug"),
            Version("Thug", 9),
            Character("Boss"),
            Version("Boss", 4),
            Character("Giant"),
            Version("Giant", 20),
            Fight("Street"),
            Template<Combat::CombatCoreDataProto>("Empty", [](RuvadiGMTProto& e) { (void)e.MutableCombatCoreData(); }),
            Template<Gmt::EncounterCombatProto>(
                "BossFight", [](RuvadiGMTProto& e)
                { e.MutableEncounterCombat().EncounterDetails.Mutable().RefCcodCombatCoreData = "Street"; }),
            Template<Gmt::EncounterCombatProto>("NoFight", [](RuvadiGMTProto& e) { (void)e.MutableEncounterCombat(); }),
            Template<Gmt::EncounterProto>("Combat", [](RuvadiGMTProto& e)
                                          { e.MutableEncounter().SetRefEncoCombat("BossFight"); }),
            Template<Gmt::EncounterProto>("Instant", [](RuvadiGMTProto& e)
                                          { e.MutableEncounter().SetRefCcodInstantCombat("Street"); }),
            Template<Gmt::EncounterProto>("Bare",
                                          [](RuvadiGMTProto& e) { e.MutableEncounter().SetRefEncoCombat("NoFight"); })};
}

TEST_F(EncounterLookups, TheMainEnemyIsTheOneItsReferenceNamesElseTheHighestThatSpawns)
{
    SetTemplates(Fights());
    // The reference contains "Boss", so level 4 is returned although Thug has level 9. A matching
    // name comes before the level.
    EXPECT_EQ(EncounterHelper::GetMainEnemyLevelFromCcodId("Street", "ENCO_BossFight"), 4) << "named by the reference";
    EXPECT_EQ(EncounterHelper::GetMainEnemyLevelFromCcodId("Street", "Nobody"), 9) << "Giant does not spawn";
    // An empty reference names nobody and falls back to the highest level, just like a name that
    // is not in the fight.
    EXPECT_EQ(EncounterHelper::GetMainEnemyLevelFromCcodId("Street", ""), 9);
    EXPECT_EQ(EncounterHelper::GetMainEnemyLevelFromCcodId("Empty", "Boss"), 0);
    EXPECT_EQ(EncounterHelper::GetMainEnemyLevelFromCcodId("Missing", "Boss"), 0);
    // A combat encounter passes its own id as the reference: "BossFight" contains "Boss".
    EXPECT_EQ(EncounterHelper::GetEncoMainEnemyLevelFromEncId("Combat"), 4);
    // The same fight gives 9 on this route and 4 on the one before, because no combat id is there
    // to contain "Boss".
    EXPECT_EQ(EncounterHelper::GetEncoMainEnemyLevelFromEncId("Instant"), 9);
    EXPECT_EQ(EncounterHelper::GetEncoMainEnemyLevelFromEncId("Bare"), 0);
    EXPECT_EQ(EncounterHelper::GetEncoMainEnemyLevelFromEncId("Unknown"), 0);
}

TEST_F(EncounterLookups, AnEncountersFightIsItsInstantCombatOrItsCombatsDetails)
{
    SetTemplates(Fights());
    // The fight's own address is the yardstick: both routes must return this very template. The
    // assertion stops the test if it is missing, as two nulls would otherwise compare equal and
    // prove nothing.
    const auto* street = Store->TryGet<Combat::CombatCoreDataProto>("Street");
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(EncounterHelper::GetCcodProtoFromEncId("Instant"), street);
    EXPECT_EQ(EncounterHelper::GetCcodProtoFromEncId("Combat"), street);
    for (const char* none : {"Bare", "Unknown", ""})
        EXPECT_EQ(EncounterHelper::GetCcodProtoFromEncId(none), nullptr) << none;
    // The service behind the map's interface hands out copies of the same.
    const EncounterHelperService service;
    ASSERT_TRUE(service.GetCcodProtoFromEncId("Combat").has_value());
    // A copy has an address of its own, so the contents are compared instead, through the number
    // of waves in team B.
    EXPECT_EQ(service.GetCcodProtoFromEncId("Combat")->TeamB.size(), street->TeamB.size());
    EXPECT_EQ(service.GetEncoMainEnemyLevelFromEncId("Combat"), 4);
    EXPECT_FALSE(service.GetEncounterProtoById("").has_value());
}

// The location label of a category: the first POU label, in template order, that names the category; its name is
// the label's template name. Category 0 is a real category (AntiqueShops), so a label written without one names it.
TEST_F(EncounterLookups, ALocationCategorysLabelIsTheFirstLabelNamingIt)
{
    using Category = Protos::Common::RuvadiLocationCategory;
    const auto label = [](const std::string& name, std::optional<Category> category)
    {
        return Template<Gmt::RuvadiPouLabel>(name,
                                             [category](RuvadiGMTProto& e)
                                             {
                                                 auto& pou = e.MutableRuvadiPouLabel();
                                                 pou.PouValidDistanceM = 50.0;
                                                 // Without a category the field is not written at all
                                                 // and keeps its default, which is how the "Shops"
                                                 // label comes to be found for AntiqueShops.
                                                 if (category)
                                                     pou.LocationCategory = *category;
                                             });
    };
    SetTemplates(
        {label("Shops", std::nullopt), label("Museum", Category::Museums), label("SecondMuseum", Category::Museums)});

    EXPECT_EQ(EncounterHelper::GetLocationCategoryIdFromEnum(Category::AntiqueShops), "Shops");
    EXPECT_EQ(EncounterHelper::GetLocationCategoryIdFromEnum(Category::Museums), "Museum");
    // No label names this category, and the answer is an empty optional. It does not fall back to
    // the first label, "Shops".
    EXPECT_EQ(EncounterHelper::GetLocationCategoryIdFromEnum(Category::Default), std::nullopt);
}

TEST(EncounterLookupsWithoutTemplates, AnswerNothing)
{
    // The guard has to stay in a named variable: a discarded temporary would put the former
    // manager back at the end of the statement. This is a plain TEST without the fixture because
    // the fixture would install a store.
    const auto swap = Ruvadi::Core::Singleton<IGmtManager>::Temp(nullptr);
    EXPECT_EQ(EncounterHelper::GetEncounterProtoById("Combat"), nullptr);
    EXPECT_EQ(EncounterHelper::GetEncounterCombatProtoById("BossFight"), nullptr);
    EXPECT_EQ(EncounterHelper::GetEncoMainEnemyLevelFromEncId("Combat"), 0);
    Engine::RandomSource random(1);
    const auto difficulty = Fixed(CrType::Dynamic, 0);
    EXPECT_EQ(EncounterHelper::GetCRFromEncounter(&difficulty, random), 0);
}

TEST(EncounterHelperServiceBoot, InstallsItselfUnderTheInterface)
{
    // Clearing the slot first makes sure that the service found below was put there by Create and
    // not by something that ran earlier. When the guard goes out of scope, the former helper is
    // back in place for other tests.
    const auto swap = Ruvadi::Core::Singleton<IEncounterHelper>::Temp(nullptr);
    EncounterHelperService::Create();
    EXPECT_NE(dynamic_cast<EncounterHelperService*>(Ruvadi::Core::Singleton<IEncounterHelper>::Get()), nullptr);
}

// Differs from Version in two ways: the id is used as it stands, without the "_npc" suffix,
// because the test below asks for the version directly, and the level is given as the name of a
// curve, not as a number.
RuvadiGMTProto CurveVersion(const std::string& id, const std::string& curve)
{
    return Template<Combat::CombatCoreCharacterVersion>(
        id, [&](RuvadiGMTProto& e)
        { e.MutableCombatCoreCharVersion().MutableNpc().CharacterLevel.Mutable().SetRefVcLevelCurve(curve); });
}

TEST_F(EncounterLookups, ALevelCurveIsReadAtThePlayersLevel)
{
    SetTemplates({CurveVersion("ByCurve", "Doubling"), CurveVersion("NoCurve", ""), CurveVersion("LostCurve", "Gone"),
                  Template<Gmt::ValueCurveProto>("Doubling",
                                                 [](RuvadiGMTProto& e)
                                                 {
                                                     auto& rows = e.MutableValueCurve().MutableTable().Rows;
                                                     // The curve doubles its input, so its output cannot
                                                     // be mistaken for the player's level. The row for 6
                                                     // is there to expose a lookup that is off by one
                                                     // level: it would return 12 where 14 is expected.
                                                     for (const auto& [in, out] : {std::pair{6, 12}, std::pair{7, 14}})
                                                     {
                                                         auto& row = rows.emplace_back();
                                                         row.In = in;
                                                         row.Out = out;
                                                     }
                                                 }),
                  Template<Combat::CombatCoreCharacterVersion>(
                      "NoLevel", [](RuvadiGMTProto& e) { (void)e.MutableCombatCoreCharVersion().MutableNpc(); })});
    auto player = std::make_shared<State::Testing::FixedLevelPlayer>();
    // Must match a row of the curve, and it is also the value the two fallback cases expect: 7
    // reads as 14 through the curve, and stays 7 where the curve is not named or not found.
    player->Level = 7;
    const auto playerSlot = Ruvadi::Core::Singleton<State::IPlayerManager>::Temp(player);
    auto curves = std::make_shared<State::Rules::ValueCurveManager>();
    const auto curvesSlot = Ruvadi::Core::Singleton<State::Rules::IValueCurveManager>::Temp(curves);
    EXPECT_EQ(EncounterHelper::GetLevelValueFromCcocvId("ByCurve"), 14);
    EXPECT_EQ(EncounterHelper::GetLevelValueFromCcocvId("NoCurve"), 7) << "an empty curve id: the player's level";
    EXPECT_EQ(EncounterHelper::GetLevelValueFromCcocvId("LostCurve"), 7) << "a missing curve: the player's level";
    // A version with no level choice gives 0, and so does an unknown version. The player's level
    // stands in only when a curve was chosen but cannot be read.
    EXPECT_EQ(EncounterHelper::GetLevelValueFromCcocvId("NoLevel"), 0);
    EXPECT_EQ(EncounterHelper::GetLevelValueFromCcocvId("Unknown"), 0);
}

// --- The active combat encounter

// An encounter manager that only holds an active encounter.
class ActiveOnly final : public IEncounterManager
{
public:
    // Written directly by the tests. ActiveEncounter returns a pointer into this member, so such a
    // pointer must not be kept across ClearActiveEncounter or a new emplace.
    std::optional<Gmt::EncounterProto> Active;
    // Does nothing, so neither callback is ever called; a test that waits for an encounter to
    // complete cannot use this fake.
    void HandleEncounter(const std::string&, const State::EncounterSourceWrapper&, EncounterComplete, bool,
                         std::function<void()>) override
    {
    }
    void ClearActiveEncounter() override { Active.reset(); }
    [[nodiscard]] const Gmt::EncounterProto* ActiveEncounter() const override { return Active ? &*Active : nullptr; }
};

TEST_F(EncounterLookups, TheActiveCombatEncountersLimitsComeFromItsTemplate)
{
    auto templates = Fights();
    templates.push_back(Template<Gmt::EncounterCombatProto>("Squad",
                                                            [](RuvadiGMTProto& e)
                                                            {
                                                                auto& combat = e.MutableEncounterCombat();
                                                                combat.MinCharacters = 2;
                                                                combat.MaxCharacters = 3;
                                                                combat.ConditionDisplayText = "Heroes only";
                                                                combat.RefCondRosterCondition = "HeroesOnly";
                                                            }));
    SetTemplates(std::move(templates));
    auto manager = std::make_shared<ActiveOnly>();
    const auto slot = Ruvadi::Core::Singleton<IEncounterManager>::Temp(manager);
    // One set of expectations for the cases without a usable combat template: the numbers fall
    // back to 0 and the texts to an empty optional, so "no condition" stays distinct from an empty
    // text. The reason is printed with a failure, as the lambda's lines are the same for all its
    // calls.
    const auto expectNone = [](const char* why)
    {
        EXPECT_EQ(EncounterHelper::GetEncounterCombatMinChar(), 0) << why;
        EXPECT_EQ(EncounterHelper::GetEncounterCombatMaxChar(), 0) << why;
        EXPECT_EQ(EncounterHelper::GetEncounterCombatConditionalDisplayText(), std::nullopt) << why;
        EXPECT_EQ(EncounterHelper::GetEncounterCombatConditional(), std::nullopt) << why;
    };
    expectNone("no active encounter");
    // emplace replaces the whole encounter, so each step below starts from a new message and
    // nothing of the previous choice is left over.
    manager->Active.emplace().SetRefEncoCombat("Squad");
    EXPECT_EQ(EncounterHelper::GetEncounterCombatMinChar(), 2);
    EXPECT_EQ(EncounterHelper::GetEncounterCombatMaxChar(), 3);
    EXPECT_EQ(EncounterHelper::GetEncounterCombatConditionalDisplayText(), "Heroes only");
    EXPECT_EQ(EncounterHelper::GetEncounterCombatConditional(), "HeroesOnly");
    // "Street" exists in the store, so the defaults expected here come from the kind of encounter
    // and not from a failed lookup. The missing template is tried separately in the next step.
    manager->Active.emplace().SetRefCcodInstantCombat("Street");
    expectNone("an instant combat counts as none");
    manager->Active.emplace().SetRefEncoCombat("Missing");
    expectNone("a combat without its template");
}

// --- The quest a spawn advances

// The player's quest-giver quests, nothing else.
class HeldQuests final : public State::IQuestGiverManager
{
public:
    // Kept in the order of the Hold calls. The tests rely on this, because the first fitting quest
    // wins.
    std::vector<Protos::Inventory::QuestGiverItemProto> Quests;

    [[nodiscard]] std::vector<Protos::Inventory::QuestGiverItemProto> GetAllQuestGiverItemProtos() const override
    {
        return Quests;
    }
    // This and the other requests below drop their callbacks without calling them, so neither
    // success nor failure is ever reported. The queries after them return fixed values whatever
    // Quests contains.
    void AddQuestGiverToPlayer(std::string_view, const Protos::Common::EncounterSource&, AddSuccess, Failure) override
    {
    }
    void RemoveQuestGiverFromPlayer(std::string_view, RemoveSuccess, Failure) override {}
    void ClaimQuestReward(std::string_view, ClaimSuccess, Failure) override {}
    [[nodiscard]] bool HasReachedMaxQuests(const Protos::Common::EncounterSource&) const override { return false; }
    [[nodiscard]] bool HasReachedMaxQuests(SourceKind) const override { return false; }
    [[nodiscard]] int GetMaxQuestsOfSource(SourceKind) const override { return -1; }
    [[nodiscard]] bool IsQuestInProgress(std::string_view) const override { return true; }
    [[nodiscard]] bool IsQuestComplete(std::string_view) const override { return false; }
    [[nodiscard]] bool IsQuestIgnoredOnSlotCount(std::string_view) const override { return false; }

    // Only appends, with no check for a repeated id or task: two quests may share a task and
    // differ in progress, as "q-done" and "q-fields" do. Whether a quest is finished follows from
    // its progress and the task's Threshold, which Task sets to 3.
    void Hold(const std::string& id, const std::string& task, int progress)
    {
        auto& quest = Quests.emplace_back();
        quest.Id = id;
        quest.RefTaTaskProto = task;
        quest.Progress = progress;
    }
};

RuvadiGMTProto Task(const std::string& name, const std::function<void(Gmt::TaskProto&)>& fill)
{
    return Template<Gmt::TaskProto>(name,
                                    [&](RuvadiGMTProto& e)
                                    {
                                        auto& task = e.MutableTask();
                                        // Set before fill runs, so a task could still choose a
                                        // threshold of its own. Those in this document keep 3:
                                        // progress 2 is unfinished and progress 3 is done.
                                        task.Threshold = 3;
                                        fill(task);
                                    });
}

TEST_F(EncounterLookups, TheSpawnsQuestIsTheFirstUnfinishedOneItsPlaceOrCrimeAdvances)
{
    using Common = Protos::Common::LocationCategoryStatIdEnum;
    SetTemplates(
        {Task("Villains",
              [](Gmt::TaskProto& t)
              {
                  t.MutableVillainSpawnTask().Task = Gmt::VillainSpawnTaskEnum::
                      TASK_VILLAIN_SPAWN_COMBATS_RESOLVED_ENEMY_CHARACTER_AND_LOCATION_CATEGORY_AND_CRIME_TYPE;
              }),
         Task("OtherVillains",
              [](Gmt::TaskProto& t)
              {
                  t.MutableVillainSpawnTask().Task =
                      Gmt::VillainSpawnTaskEnum::TASK_VILLAIN_SPAWN_COMBATS_RESOLVED_ENEMY_CHARACTER_AND_CRIME_TYPE;
              }),
         Task("AtFields",
              [](Gmt::TaskProto& t)
              {
                  auto& stat = t.MutableStatKey().MutableLocationCategoryStat();
                  stat.Stat = Common::STAT_LOCATION_CATEGORY_VILLAIN_SPAWN_RESOLVED;
                  stat.LocationCategory = Protos::Common::RuvadiLocationCategory::AthleticFields;
              }),
         Task("Robberies",
              [](Gmt::TaskProto& t)
              {
                  auto& stat = t.MutableStatKey().MutableCrimeTypeStat();
                  stat.Stat = Protos::Common::CrimeTypeStatIdEnum::STAT_CRIME_TYPE_VILLAIN_SPAWN_RESOLVED;
                  stat.RefCtpCrimeType = "Robbery";
              })});
    auto quests = std::make_shared<HeldQuests>();
    const auto slot = Ruvadi::Core::Singleton<State::IQuestGiverManager>::Temp(quests);
    Protos::EncounterSpawnProto spawn;
    // The spawn starts out matching two tasks, "Robberies" by its crime type and "AtFields" by its
    // place. The steps below take away one match at a time, so each answer has a single cause.
    spawn.RefCtpCrimeTypeId = "Robbery";
    spawn.LocationCategoryWrapper.Mutable().LocationCategoryId = Protos::Common::RuvadiLocationCategory::AthleticFields;

    EXPECT_EQ(EncounterHelper::GetAssociatedMission(spawn), std::nullopt) << "no quests";
    // The order matters. The three quests to be passed over come first, so a lookup that gave up
    // at a missing task or took a finished quest would fail. "q-robbery" then stands before
    // "q-fields", and since both fit, the position decides.
    quests->Hold("q-missing", "NoSuchTask", 0);
    quests->Hold("q-done", "AtFields", 3);
    quests->Hold("q-other", "OtherVillains", 0);
    quests->Hold("q-robbery", "Robberies", 1);
    quests->Hold("q-fields", "AtFields", 2);
    const auto first = EncounterHelper::GetAssociatedMission(spawn);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->Id, "q-robbery") << "missing tasks, finished quests and other villain tasks are passed over";

    // With another crime type "q-robbery" drops out and the place decides. "q-done" has the same
    // task and stands earlier, but its progress of 3 has reached the threshold, so "q-fields" with
    // 2 is the answer.
    spawn.RefCtpCrimeTypeId = "Arson";
    EXPECT_EQ(EncounterHelper::GetAssociatedMission(spawn)->Id, "q-fields");
    spawn.LocationCategoryWrapper.Mutable().LocationCategoryId = Protos::Common::RuvadiLocationCategory::Default;
    EXPECT_EQ(EncounterHelper::GetAssociatedMission(spawn), std::nullopt);
    // Neither the crime type nor the place of the spawn fits a stat task any more, so the answer
    // comes from the kind of villain task alone. "q-other" is unfinished and stands earlier in the
    // list, but its kind is not accepted.
    quests->Hold("q-villains", "Villains", 0);
    EXPECT_EQ(EncounterHelper::GetAssociatedMission(spawn)->Id, "q-villains") << "this villain task takes any spawn";
    // Where the helper returns the whole quest, the service returns just its id.
    EXPECT_EQ(EncounterHelperService().GetAssociatedMission(spawn), "q-villains");
}

// --- Where an encounter happens

struct LocationScreen
{
    // The members depend on their order: the stage and the registry are in place before the
    // elements are made, and on destruction the elements go first. A new element belongs after
    // RegistrySwap.
    Testing::PresentationStage Stage;
    UI::Framework::Testing::ListingRegistry Registry;
    Ruvadi::Core::Singleton<UI::Framework::IElementRegistry>::Restore RegistrySwap =
        Ruvadi::Core::Singleton<UI::Framework::IElementRegistry>::Temp(Registry);
    std::shared_ptr<UI::Framework::ImageElement> Icon =
        UI::Framework::MakeElement<UI::Framework::ImageElement>("icon", "screen", std::string(), 1.0f);
    std::shared_ptr<UI::Framework::TextElement> Title =
        UI::Framework::MakeElement<UI::Framework::TextElement>("title", "screen");
    std::shared_ptr<UI::Framework::ImageElement> Photo =
        UI::Framework::MakeElement<UI::Framework::ImageElement>("photo", "screen", std::string(), 1.0f);

    // Dereferences all three elements, so it must not be called after a test has reset one of
    // them.
    void Populate(const Protos::LocationCategoryWrapperProto* data)
    {
        EncounterHelper::PopulateLocationInfo(data, *Icon, *Title, *Photo);
    }
};

// The title is the same for all places, so the tests can compare it with a constant. The URL is
// stored as given, without a check, which lets the cases pass addresses that should be refused.
Protos::LocationCategoryWrapperProto Place(Protos::Common::RuvadiLocationCategory category, const std::string& url)
{
    Protos::LocationCategoryWrapperProto place;
    place.LocationCategoryId = category;
    Protos::PouLocationCategoryInfo info;
    info.Title = "Harbour Bar";
    info.ImgUrl = url;
    place.SetPouInfo(info);
    return place;
}

using Category = Protos::Common::RuvadiLocationCategory;

TEST(LocationInfo, TheDefaultCategoryAndNoDataShowNothing)
{
    LocationScreen screen;
    screen.Populate(nullptr);
    EXPECT_FALSE(screen.Icon->Visible());
    EXPECT_FALSE(screen.Title->GetData()._isActive);
    EXPECT_FALSE(screen.Photo->Visible());
    // The address would be accepted for another category, and a title is present too. That all
    // three elements stay hidden and the photo's URL stays empty is therefore due to the Default
    // category alone.
    const auto place = Place(Category::Default, "https://photos.example/bar.png");
    screen.Populate(&place);
    EXPECT_FALSE(screen.Icon->Visible());
    EXPECT_FALSE(screen.Title->GetData()._isActive);
    EXPECT_FALSE(screen.Photo->Visible());
    EXPECT_EQ(screen.Photo->GetData()._url, "");
}

struct PhotoCase
{
    const char* Name;
    std::string Url;
    bool Fetched; // the photo is asked for; otherwise the icon shows at once
};

class LocationPhotos : public testing::TestWithParam<PhotoCase>
{
};

TEST_P(LocationPhotos, OnlyWebAddressesAreFetchedElseTheIconShows)
{
    const auto& c = GetParam();
    LocationScreen screen;
    const auto place = Place(Category::AthleticFields, c.Url);
    screen.Populate(&place);
    // The title does not depend on the photo: it shows for fetched and refused addresses alike.
    EXPECT_TRUE(screen.Title->GetData()._isActive);
    EXPECT_EQ(screen.Title->GetData()._text, "Harbour Bar");
    EXPECT_EQ(screen.Photo->Visible(), c.Fetched);
    // An accepted address is passed on unchanged, capitals included. For a refused one the URL
    // must be empty as well; a hidden photo that still had the address would not be enough.
    EXPECT_EQ(screen.Photo->GetData()._url, c.Fetched ? c.Url : std::string());
    EXPECT_EQ(screen.Icon->Visible(), !c.Fetched);
    if (!c.Fetched)
    {
        // The icon's name ends in the name of the category. It is checked only when the icon
        // shows, since for a fetched photo it stays hidden until a load fails.
        EXPECT_EQ(screen.Icon->GetData()._imagePath, "UI_Icon_POU_AthleticFields");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LocationPhotos,
                         testing::Values(PhotoCase{"Https", "https://photos.example/bar.png", true},
                                         PhotoCase{"HttpAnyCase", "HTTP://photos.example/bar.png", true},
                                         PhotoCase{"NoUrl", "", false},
                                         PhotoCase{"LocalFile", "file:///etc/passwd", false},
                                         PhotoCase{"ContentScheme", "content://media/1", false},
                                         PhotoCase{"NoScheme", "photos.example/bar.png", false},
                                         PhotoCase{"SchemeOnly", "https://", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LocationInfo, APhotoThatDoesNotLoadGivesWayToTheIcon)
{
    LocationScreen screen;
    const auto place = Place(Category::AthleticFields, "https://photos.example/not-a-picture.txt");
    screen.Populate(&place);
    ASSERT_TRUE(screen.Photo->Visible());
    // Copied out of the element's data so that it stays callable whatever the handler does to the
    // photo while it runs. Calling it by hand below stands in for a failed load, so no network is
    // needed.
    const auto failed = screen.Photo->GetData()._loadFailedAction;
    ASSERT_TRUE(failed);
    failed("https://photos.example/not-a-picture.txt");
    EXPECT_FALSE(screen.Photo->Visible());
    EXPECT_TRUE(screen.Icon->Visible());
    EXPECT_EQ(screen.Icon->GetData()._imagePath, "UI_Icon_POU_AthleticFields");

    // The screen's icon is gone before the answer: only the photo is touched.
    LocationScreen later;
    later.Populate(&place);
    const auto lateFailure = later.Photo->GetData()._loadFailedAction;
    // Drops the screen's reference to the icon while the handler is still held by the test. A load
    // can end after parts of the screen are gone, so the handler has to cope with a missing icon
    // and still hide the photo.
    later.Icon.reset();
    lateFailure("https://photos.example/not-a-picture.txt");
    EXPECT_FALSE(later.Photo->Visible());
}

} // namespace
} // namespace Ruvadi::Combat::Presentation

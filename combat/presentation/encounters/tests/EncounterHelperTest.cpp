// The encounter lookups and the challenge rating: the CR table with its bounds, static and dynamic difficulties
// with and without the player's level, ranges drawn on a seeded source, the gameplay map's sets and its fallback,
// the main enemy's level, the fight of an encounter and where an encounter happens.

#include "combat/presentation/encounters/EncounterHelper.h"

#include "combat/presentation/encounters/ChallengeRatingSelector.h"
#include "combat/presentation/encounters/EncounterHelperService.h"
#include "core/Singleton.h"
#include "engine/RandomSource.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreBots.msg.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/InventoryRecordKeys.h"
#include "protocol/inventory/LocationCategoryWrapper.msg.h"
#include "protocol/inventory/PlayerEntitlement.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "protocol/world/MinigameGameplay.msg.h"
#include "protocol/world/Ringmatch.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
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
                                           table.MinBounds.Mutable().Min = -3;
                                           table.MinBounds.Mutable().Max = 1;
                                           table.MaxBounds.Mutable().Min = 7;
                                           table.MaxBounds.Mutable().Max = 9;
                                       });
}

Gmt::CRDifficulty Fixed(Gmt::CRDifficulty_CrType type, int level)
{
    Gmt::CRDifficulty difficulty;
    difficulty.CrType = type;
    difficulty.SetEncounterLevelDelta(level);
    return difficulty;
}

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

// The player's entitlements, nothing else.
class EntitlementInventory final : public State::IInventoryManager
{
public:
    std::vector<Protos::Inventory::PlayerEntitlement> Entitlements;

    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t kind, std::string_view key) const override
    {
        if (kind != Protos::Inventory::Type2Enum<Protos::Inventory::PlayerEntitlement>())
            return std::nullopt;
        for (const auto& entitlement : Entitlements)
            if (entitlement.Id == key)
                return Protocol::RefTo(entitlement);
        return std::nullopt;
    }
    [[nodiscard]] std::unique_ptr<State::IRecordCursor> EnumerateKind(std::int32_t) const override { return nullptr; }
    [[nodiscard]] Ruvadi::Core::Result<std::unique_ptr<State::IInventoryLocalChanges>>
    LocalChangeRecords(std::vector<Protos::Inventory::RuvadiInventoryItemProto>) override
    {
        return Ruvadi::Core::Result<std::unique_ptr<State::IInventoryLocalChanges>>::Fail(
            Ruvadi::Core::ErrorCode::InvalidInput, "read only");
    }
    [[nodiscard]] std::int64_t LastTimestamp() const override { return 0; }

    void SetPlayerLevelIndex(int value)
    {
        auto& entitlement = Entitlements.emplace_back();
        entitlement.Id = ChallengeRatingSelector::PLAYER_LEVEL_ENT_ID;
        entitlement.RefEnEntitlementId = entitlement.Id;
        entitlement.Value = value;
    }
};

class EncounterLookups : public testing::Test
{
protected:
    void SetTemplates(std::vector<RuvadiGMTProto> templates) { Store->SetTemplates(std::move(templates)); }

    std::shared_ptr<State::Rules::GmtStore> Store = std::make_shared<State::Rules::GmtStore>();
    Ruvadi::Core::Singleton<IGmtManager>::Restore StoreSlot = Ruvadi::Core::Singleton<IGmtManager>::Temp(Store);
    std::shared_ptr<EntitlementInventory> Inventory = std::make_shared<EntitlementInventory>();
    Ruvadi::Core::Singleton<State::IInventoryManager>::Restore InventorySlot =
        Ruvadi::Core::Singleton<State::IInventoryManager>::Temp(Inventory);
    Engine::RandomSource Random{25};
};

// --- Challenge rating

struct CrCase
{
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
    if (c.PlayerLevelIndex)
        Inventory->SetPlayerLevelIndex(*c.PlayerLevelIndex);
    EXPECT_EQ(EncounterHelper::GetCRFromEncounter(&c.Difficulty, Random), c.Expected);
}

using CrType = Gmt::CRDifficulty_CrType;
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
    const auto difficulty = Fixed(CrType::Dynamic, 0);
    EXPECT_EQ(EncounterHelper::GetCRFromEncounter(&difficulty, Random), 0);
    EXPECT_EQ(EncounterHelper::GetCRFromEncounter(nullptr, Random), 0);
    SetTemplates({CrTable()});
    EXPECT_EQ(EncounterHelper::GetCRFromEncounter(nullptr, Random), 0);
}

TEST_F(EncounterLookups, ARangeDrawsEachOfItsLevelsFromTheSeededSource)
{
    // Levels 2, 3 and 4 are keys of their own here: 2 -> 4, and 3 and 4 fall between the bounds (0).
    SetTemplates({CrTable()});
    const auto difficulty = Range(0, 2);
    std::multiset<int> seen;
    for (int i = 0; i < 60; ++i)
        seen.insert(EncounterHelper::GetCRFromEncounter(&difficulty, Random));
    EXPECT_GT(seen.count(3), 0U) << "level 0";
    EXPECT_GT(seen.count(0), 0U) << "level 1";
    EXPECT_GT(seen.count(4), 0U) << "level 2";
    EXPECT_EQ(seen.size(), seen.count(0) + seen.count(3) + seen.count(4)) << "nothing outside the range";

    // The same seed draws the same ratings.
    Engine::RandomSource again(25);
    Engine::RandomSource replay(25);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(EncounterHelper::GetCRFromEncounter(&difficulty, again),
                  EncounterHelper::GetCRFromEncounter(&difficulty, replay));
}

TEST_F(EncounterLookups, TheNormalisedRatingIsOverNineLevels)
{
    SetTemplates({CrTable()});
    const auto difficulty = Fixed(CrType::Dynamic, 0);
    EXPECT_FLOAT_EQ(EncounterHelper::GetNormalizedCR(&difficulty, Random), 3.0f / 9.0f);
}

// --- Gameplay map

RuvadiGMTProto GameplayMap(std::vector<std::string> sets)
{
    return Template<Gmt::GameplayMapProto>(EncounterHelper::GAMEPLAY_MAP_ID, [&](RuvadiGMTProto& e)
                                           { e.MutableMinigameGameplayMap().RefGsGameplayTable = std::move(sets); });
}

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
    return Template<Gmt::RingMatchDataProto>(name, [](RuvadiGMTProto& e) { (void)e.MutableMinigameRingmatch(); });
}

std::vector<RuvadiGMTProto> Gameplays()
{
    using Type = Gmt::MiniGameType;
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
    const auto difficulty = Fixed(CrType::Dynamic, 2); // CR 4: only an empty set
    for (int i = 0; i < 5; ++i)
    {
        const auto* gameplay = EncounterHelper::GetGenericGameplay(&difficulty, Gmt::MiniGameType::RingMatch, Random);
        ASSERT_NE(gameplay, nullptr);
        EXPECT_EQ(gameplay->Ringmatch().RefMgrmGameplay, "R5b") << "the first entry, not a draw";
    }
    EXPECT_EQ(EncounterHelper::GetGenericGameplay(&difficulty, Gmt::MiniGameType::RiftRescue, Random), nullptr)
        << "no set of that type at all";
}

TEST_F(EncounterLookups, AMiniGameOfANegativeRatingIsSearchedAtRatingFive)
{
    SetTemplates(Gameplays());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(EncounterHelper::GetMiniGameplayFromMap<Gmt::RingMatchDataProto>(-1, Random),
                  Store->TryGet<Gmt::RingMatchDataProto>("R5a"))
            << "the first set of CR 5 and type";
    EXPECT_EQ(EncounterHelper::GetMiniGameplayFromMap<Gmt::RingMatchDataProto>(4, Random), nullptr)
        << "an empty set of the rating";
    EXPECT_EQ(EncounterHelper::GetMiniGameplayFromMap<Gmt::RingMatchDataProto>(8, Random), nullptr)
        << "no fallback rating here";
    EXPECT_EQ(EncounterHelper::GetMiniGameplayFromMap<Gmt::RingMatchDataProto>(3, Random) != nullptr, true);
}

} // namespace
} // namespace Ruvadi::Combat::Presentation

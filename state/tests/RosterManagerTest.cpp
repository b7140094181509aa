/*
 * Runs a real RosterManager on real template, inventory and curve managers, with the player, the
 * system manager and the RPC layer replaced by test objects. The fixture installs these as
 * singletons, loads one shared set of templates and a few inventory records, subscribes to the
 * roster events and only then starts the roster. Tests change the world through SetTemplates and
 * Apply, then read the roster's answers, the recorded events or the captured requests. Most
 * expected numbers come from the builders and from Templates, so a change there shifts results in
 * many tests at once.
 */
#include "state/RosterManager.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/RecordingSystems.h"
#include "platform/network/IGameRpc.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "protocol/gamerpc/CharacterRpc.msg.h"
#include "protocol/gamerpc/LoadoutRpc.msg.h"
#include "protocol/gamerpc/PlayerRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/GmtManager.h"
#include "state/InventoryManager.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/EvtPlayableCharacterSetLoaded.h"
#include "state/api/EvtPlayerCharacterUnlocked.h"
#include "state/api/EvtPlayerCharacterUpdate.h"
#include "state/api/EvtUnlockedCharacterSetLoaded.h"
#include "state/api/IExpressionVariableProvider.h"
#include "state/api/IPlayerManager.h"
#include "state/rules/ValueCurveManager.h"
#include "state/tests/ManagerTestKit.h"
#include "state/tests/StateTestFakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::State::Testing
{
namespace
{

namespace Gmt = Protos::Gmt;
namespace Combat = Protos::Gmt::Combat;
namespace Inv = Protos::Inventory;
namespace Platform = Corvane::Platform::Internal::Protos;
using Protos::Common::CharacterSkillType;
using Protos::Common::SkillSetType;

// Gives one string value for every variable.
class FixedVariables final : public IExpressionVariableProvider
{
public:
    [[nodiscard]] double GetDoubleValue(std::string_view) const override { return 0; }
    [[nodiscard]] std::string GetStringValue(std::string_view) const override { return "FromContext"; }
};

// Without a combat name the hero's own key names its combat data. Only Bolt gets the Speedy skill
// set; every other key gets Clever.
Gmt::RuvadiGMTProto Playable(const std::string& key, const std::string& combat = {})
{
    return Envelope("PC_" + key,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& p = e.MutablePlayableCharacter();
                        p.RefCiCharacterInfo = key;
                        p.RefClLeveling = "Three";
                        p.RefCrpRankProgression = "Four";
                        p.RefCcocCombatData = combat.empty() ? key : combat;
                        p.RefVcChargeScale = "Cost";
                        Gmt::SkillSetLink link;
                        link.SetType = SkillSetType::INCIDENT;
                        link.RefCssCharacterSkillSet = key == "Bolt" ? "Speedy" : "Clever";
                        p.SkillSets.push_back(link);
                    });
}

// The values the template queries are checked against: a hero alignment, the faction Guild and the
// trait numbered 3, which the test asks for by the same number.
Gmt::RuvadiGMTProto Info(const std::string& key, const std::string& name)
{
    return Envelope("CI_" + key,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& info = e.MutableCharacterInfo();
                        info.Name = name;
                        info.Rarity = Protos::Common::CharacterRarity::CR_EPIC;
                        info.Alignment = Protos::Common::CharacterAlignment::CA_HERO;
                        info.RefFacFactions = {"Guild"};
                        info.TraitsSet = {static_cast<Protos::Common::CharacterTrait>(3)};
                    });
}

// A lookup takes the row with the largest In that does not exceed the input. With the rows {0, 10}
// and {2, 25}, input 1 gives 10 and input 2 gives 25.
Gmt::RuvadiGMTProto Curve(const std::string& name, std::vector<std::pair<int, int>> rows)
{
    return Envelope("VC_" + name,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& table = e.MutableValueCurve().MutableTable();
                        for (const auto& [in, out] : rows)
                        {
                            Gmt::ValueCurveTableProto_TableEntryProto row;
                            row.In = in;
                            row.Out = out;
                            table.Rows.push_back(row);
                        }
                    });
}

// Each skill names the curve that turns a level into its rating. The list order matters, since an
// unsorted skill query returns the skills in this order.
Gmt::RuvadiGMTProto SkillSet(const std::string& name, std::vector<std::pair<CharacterSkillType, std::string>> skills)
{
    return Envelope("CSS_" + name,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        for (const auto& [type, curve] : skills)
                        {
                            Protos::Common::CharacterSkillProto skill;
                            skill.Type = type;
                            skill.RefVcValue = curve;
                            e.MutableCharacterSkillSet().Skills.push_back(skill);
                        }
                    });
}

// A combat character whose versions are named; each name is a version template of the part given.
Gmt::RuvadiGMTProto CombatCharacter(const std::string& key, std::vector<std::string> versions)
{
    // The versions keep the order of the list, and the tests address them by that position,
    // starting at 0.
    return Envelope("CCOC_" + key,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& character = e.MutableCombatCoreCharacter();
                        character.Name = key;
                        for (auto& version : versions)
                            character.Version.emplace_back().SetRefCcocvVersion(version);
                    });
}

// Tells which part of a version template gets filled. None leaves the template present but without
// a part, which differs from a version that has no template at all.
enum class Part
{
    Npc,
    Avatar,
    Collectible,
    None
};

// The ability names are used for the avatar and collectible parts only; an NPC version ignores
// them.
Gmt::RuvadiGMTProto Version(const std::string& name, Part part, std::string ability01 = {}, std::string ability02 = {})
{
    return Envelope("CCOCV_" + name,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& version = e.MutableCombatCoreCharVersion();
                        version.Name = name;
                        // The first ability is left unset when its name is empty, but the second
                        // is always set, even to an empty id. AceCollectible therefore carries
                        // Strike and an empty second id, which the abilities test expects to be
                        // skipped.
                        const auto abilities = [&](auto& p)
                        {
                            if (!ability01.empty())
                                p.Ability01.Mutable().SetRefCcoaActionTaskId(ability01);
                            p.Ability02.Mutable().SetRefCcoaActionTaskId(ability02);
                        };
                        switch (part)
                        {
                        // The attack and defense factors differ so that the two figures can be
                        // told apart: at level 2 the combat test expects attack 2 x 20 = 40 and
                        // defense 0.5 x 20 = 10.
                        case Part::Npc:
                        {
                            auto& npc = version.MutableNpc();
                            npc.HpMod = 1;
                            npc.ShieldMod = 1;
                            npc.AttackMod = 2;
                            npc.DefenseMod = 0.5f;
                            break;
                        }
                        case Part::Avatar:
                        {
                            auto& avatar = version.MutableAvatar();
                            avatar.HpMod = 2;
                            avatar.ShieldMod = 2;
                            avatar.AttackMod = 1;
                            avatar.DefenseMod = 1;
                            abilities(avatar);
                            break;
                        }
                        case Part::Collectible:
                            abilities(version.MutableCollectible());
                            break;
                        case Part::None:
                            break;
                        }
                    });
}

// The task's name repeats its template name, so a test can recognise the tasks it gets back by
// name.
Gmt::RuvadiGMTProto Task(const std::string& name)
{
    return Envelope("CCOA_" + name, [&](Gmt::RuvadiGMTProto& e) { e.MutableCombatCoreAction().Name = name; });
}

// These four values form the skill power: (level ^ exponent x multiplier + add) x base percent x
// rating, rounded to an int.
Gmt::RuvadiGMTProto SkillConfig(float exponent, float multiplier, float add, float basePercent)
{
    return Envelope("CCV_CharacterConfigValues",
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& config = e.MutableCharacterConfigValues();
                        config.SkillExponent = exponent;
                        config.SkillMultiplier = multiplier;
                        config.SkillAdd = add;
                        config.SkillBaseStatPercent = basePercent;
                    });
}

// With the default values the power is level x 2 x 0.5 x rating, which is simply level x rating.
// Bolt at level 3 with agility rated 3 has 9.
std::vector<Gmt::RuvadiGMTProto> Templates(float exponent = 1, float multiplier = 2, float add = 0,
                                           float basePercent = 0.5f)
{
    // The entries depend on each other by name. Cleo's playable template points to CleoCombat,
    // while a second combat character is keyed Cleo itself and lists Nothing, a version without a
    // template, and NoPart. Grunt has a combat character but no playable template, so it acts as
    // an enemy. The curves Three and One start at -1000, so they give the same rating at every
    // level used here, negative ones included.
    std::vector<Gmt::RuvadiGMTProto> all = {
        Playable("Ace"),
        Playable("Bolt"),
        Playable("Cleo", "CleoCombat"),
        Playable("PlayerAvatar"),
        Info("Ace", "Ace (the first)"),
        Info("Bolt", "Bolt"),
        Info("Cleo", ""),
        Curve("Rating", {{1, 3}, {5, 8}}),
        Curve("Cost", {{0, 10}, {2, 25}}),
        SkillSet("Clever", {{CharacterSkillType::CST_TECH, "Rating"}, {CharacterSkillType::CST_MIGHT, "Rating"}}),
        SkillSet("Speedy", {{CharacterSkillType::CST_AGILITY, "Three"}, {CharacterSkillType::CST_STEALTH, "One"}}),
        Curve("Three", {{-1000, 3}}),
        Curve("One", {{-1000, 1}}),
        CombatCharacter("Ace", {"AceNpc", "AceCollectible"}),
        CombatCharacter("Bolt", {"BoltCollectible"}),
        CombatCharacter("CleoCombat", {"CleoCollectible"}),
        CombatCharacter("Cleo", {"Nothing", "NoPart"}),
        CombatCharacter("PlayerAvatar", {"PlayerAvatar_Default"}),
        CombatCharacter("Grunt", {"GruntNpc"}),
        Version("AceNpc", Part::Npc),
        Version("AceCollectible", Part::Collectible, "Strike", ""),
        Version("BoltCollectible", Part::Collectible),
        Version("CleoCollectible", Part::Collectible, "Zap", "Boom"),
        Version("NoPart", Part::None),
        Version("PlayerAvatar_Default", Part::Avatar, "Punch", "Kick"),
        Version("GruntNpc", Part::Npc),
        Task("Strike"),
        Task("Zap"),
        Task("Boom"),
        Task("Punch"),
        Task("Kick"),
    };
    // The list is indexed from 0 by the current level: a locked hero needs levels[0] = 10, level 2
    // needs levels[2] = 40, and level 3 lies past the end, which means no further shards.
    all.push_back(Envelope("CL_Three",
                           [](Gmt::RuvadiGMTProto& e)
                           {
                               for (const int shards : {10, 20, 40})
                                   e.MutableCharacterLeveling().Levels.emplace_back().Shards = shards;
                           }));
    // Rank r carries r x 100 experience, so rank 4 gives 400. Ranks 0 and 5 have no entry.
    all.push_back(Envelope("CRP_Four",
                           [](Gmt::RuvadiGMTProto& e)
                           {
                               for (const int rank : {1, 2, 3, 4})
                               {
                                   auto& entry = e.MutableCharacterRankProgression().Ranks.emplace_back();
                                   entry.CharacterRank = rank;
                                   entry.RankExperience = rank * 100;
                               }
                           }));
    all.push_back(SkillConfig(exponent, multiplier, add, basePercent));
    all.push_back(DefaultCombatConstants());
    return all;
}

// A record built with the defaults states rank 1 and no uses. Applying Hero("Ace", 3) therefore
// does not carry over the rank 3 Ace starts with.
Inv::RuvadiInventoryItemProto Hero(const std::string& key, int level, int rank = 1, int timesUsed = 0)
{
    Inv::RuvadiInventoryItemProto item;
    auto& hero = item.MutablePlayerCharacter();
    hero.RefCiCharacterInfo = key;
    hero.Level = level;
    hero.Rank = rank;
    hero.TimesUsed = timesUsed;
    return item;
}

// Shards are vault items tied to the hero only through the id, "Shard_" followed by the hero's
// key.
Inv::RuvadiInventoryItemProto Shards(const std::string& key, int quantity)
{
    Inv::RuvadiInventoryItemProto item;
    auto& vault = item.MutablePlayerVaultItem();
    vault.RefViId = "Shard_" + key;
    vault.Quantity = quantity;
    return item;
}

// A deletion carries no item, only the serialized inventory key of the record to remove.
Platform::InventoryItemProto DeletedHero(const std::string& key)
{
    Inv::RuvadiInventoryKeyProto id;
    id.SetCharacter(key);
    Platform::InventoryItemProto entry;
    entry.SetDeletedItemKey(id.ToByteArray());
    return entry;
}

// Sets up the managers, the starting records and the event list shared by the tests, including the
// two parameterized suites that derive from it. The starting state is Ace at level 2 with 5
// shards, Bolt at level 3 with 12 shards, the avatar at level 9, and Cleo playable but without a
// record.
class RosterManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Each Temp call installs a replacement and returns the handle that keeps it installed, so
        // these handles have to be stored for the length of the test.
        m_systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(m_systems);
        m_gmt = std::make_shared<GmtManager>(std::string());
        m_inventory = std::make_shared<InventoryManager>();
        m_gmtSwap = Core::Singleton<IGmtManager>::Temp(m_gmt);
        m_inventorySwap = Core::Singleton<IInventoryManager>::Temp(m_inventory);
        m_playerSwap = Core::Singleton<IPlayerManager>::Temp(m_player);
        m_rpcSwap = Core::Singleton<Ruvadi::Platform::Network::IGameRpc>::Temp(Rpc);
        m_curvesSwap = Core::Singleton<Rules::IValueCurveManager>::Temp(std::make_shared<Rules::ValueCurveManager>());
        m_gmt->SetTemplates(Templates());
        ASSERT_EQ(m_inventory->Startup(0), Core::RepeatCall::Done);
        // Applied before the roster exists, so its Startup finds the records already in the
        // inventory. The further numbers are rank and times used: Ace has rank 3 and one use, Bolt
        // rank 4 and none.
        Apply({Entry(Hero("Ace", 2, 3, 1)), Entry(Hero("Bolt", 3, 4)), Entry(Hero("PlayerAvatar", 9)),
               Entry(Shards("Ace", 5)), Entry(Shards("Bolt", 12))});
        Roster = std::make_shared<RosterManager>();
        m_rosterSwap = Core::Singleton<IRosterManager>::Temp(Roster);
        // Subscribed before Startup, so what the roster announces while starting is recorded too.
        // Tests that compare Events clear the list first.
        m_events.Move(Core::StaticCh<EvtPlayableCharacterSetLoaded>::Subscribe(
            [this](const EvtPlayableCharacterSetLoaded&) { Events.emplace_back("playable"); }));
        m_events.Move(Core::StaticCh<EvtUnlockedCharacterSetLoaded>::Subscribe(
            [this](const EvtUnlockedCharacterSetLoaded&) { Events.emplace_back("unlocked"); }));
        m_events.Move(Core::StaticCh<EvtPlayerCharacterUnlocked>::Subscribe([this](const EvtPlayerCharacterUnlocked& e)
                                                                            { Events.push_back("unlock " + e.Id); }));
        m_events.Move(Core::StaticCh<EvtPlayerCharacterUpdate>::Subscribe([this](const EvtPlayerCharacterUpdate& e)
                                                                          { Events.push_back("update " + e.Id); }));
        ASSERT_EQ(Roster->Startup(0), Core::RepeatCall::Done);
    }

    // The listeners go first, so nothing sent while the managers are disposed reaches Events. The
    // roster goes before the inventory it reads. The singletons are still replaced at this point;
    // they are put back when the handles are destroyed.
    void TearDown() override
    {
        m_events.Dispose();
        Roster->Dispose();
        m_inventory->Dispose();
    }

    void SetTemplates(std::vector<Gmt::RuvadiGMTProto> templates) { m_gmt->SetTemplates(std::move(templates)); }

    // Each delta starts at the timestamp where the previous one ended, so they form an unbroken
    // chain: 0 to 1, then 1 to 2. A failed ASSERT here leaves only this helper; the calling test
    // runs on, with the failure recorded.
    void Apply(std::vector<Platform::InventoryItemProto> items)
    {
        Platform::InventoryDeltaProto delta;
        delta.OriginalTimestamp = m_time;
        delta.NewTimestamp = ++m_time;
        delta.InventoryItem = std::move(items);
        ASSERT_TRUE(m_inventory->ProcessDelta(delta));
    }

    ScriptedRpc Rpc;
    std::shared_ptr<RosterManager> Roster;
    std::vector<std::string> Events;
    // Stands in for the player's account; its level of 7 is what an enemy without a record fights
    // at.
    FixedLevelPlayer m_player;

private:
    // Passed to its singleton as an object rather than a shared pointer, like Rpc and m_player, so
    // it must outlive the handle that installs it.
    Core::Testing::RecordingSystems m_systems;
    std::shared_ptr<GmtManager> m_gmt;
    std::shared_ptr<InventoryManager> m_inventory;
    std::int64_t m_time = 0;
    Core::ChList m_events;
    // The handles come after the objects they install. Members are destroyed in reverse order, so
    // the former singletons are back before any of the replacements disappears.
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap;
    Core::Singleton<IGmtManager>::Restore m_gmtSwap;
    Core::Singleton<IInventoryManager>::Restore m_inventorySwap;
    Core::Singleton<IPlayerManager>::Restore m_playerSwap;
    Core::Singleton<Ruvadi::Platform::Network::IGameRpc>::Restore m_rpcSwap;
    Core::Singleton<Rules::IValueCurveManager>::Restore m_curvesSwap;
    Core::Singleton<IRosterManager>::Restore m_rosterSwap;
};

using Keys = std::vector<std::string>;

TEST_F(RosterManagerTest, NeverListsThePlayerAvatar)
{
    // PlayerAvatar has both a playable template and an inventory record, so it would show up in
    // these lists if it were not filtered out by key.
    EXPECT_EQ(Roster->GetAllPlayableCharacterKeysSet(), (Keys{"Ace", "Bolt", "Cleo"}));
    EXPECT_EQ(Roster->GetUnlockedCharacterKeysSet(false), (Keys{"Ace", "Bolt"}));
    // Cleo's display name is empty and would sort first, so this order is not that of the plain
    // display names.
    EXPECT_EQ(Roster->GetRosterSortedByAlphabetical(), (Keys{"Ace", "Bolt", "Cleo"}));
    // Unlocked heroes come first, ordered by shards; Cleo is locked and follows them.
    EXPECT_EQ(Roster->GetRosterSortedByUnlocked(), (Keys{"Bolt", "Ace", "Cleo"})) << "12 shards before 5";
    EXPECT_FALSE(Roster->IsCharacterAvailable("PlayerAvatar"));
}

TEST_F(RosterManagerTest, SecondTemplateDeliveryRebuildsOnceOnOneSubscription)
{
    Events.clear();
    // The roster started in SetUp, so this is its second build. The playable set is announced
    // before the unlocked one.
    Core::StaticCh<EvtGmtReceived>::Send(EvtGmtReceived{});
    EXPECT_EQ(Events, (Keys{"playable", "unlocked"}));
    // A restart subscribes again on the same handle: still one rebuild per delivery.
    ASSERT_EQ(Roster->Startup(0), Core::RepeatCall::Done);
    Events.clear();
    Core::StaticCh<EvtGmtReceived>::Send(EvtGmtReceived{});
    EXPECT_EQ(Events, (Keys{"playable", "unlocked"}));
}

TEST_F(RosterManagerTest, UpdatesAnnounceUnlocksFirstAndDeletionsKeepTheKey)
{
    Events.clear();
    // Ace is already unlocked and only gets an update. Cleo's first record adds the key, so the
    // unlock is announced before the update for the same record.
    Apply({Entry(Hero("Ace", 3)), Entry(Hero("Cleo", 1))});
    EXPECT_EQ(Events, (Keys{"update Ace", "unlock Cleo", "update Cleo"}));
    Events.clear();
    // A deletion is reported as an update, with no event of its own. The key stays among the
    // unlocked ones, and only the query that asks for available heroes drops it.
    Apply({DeletedHero("Cleo")});
    EXPECT_EQ(Events, (Keys{"update Cleo"}));
    EXPECT_EQ(Roster->GetUnlockedCharacterKeysSet(false), (Keys{"Ace", "Bolt", "Cleo"}));
    EXPECT_EQ(Roster->GetUnlockedCharacterKeysSet(true), (Keys{"Ace", "Bolt"})) << "its record is gone";
    EXPECT_EQ(Roster->GetPlayerCharacterLevel("Cleo", nullptr), 0);
}

TEST_F(RosterManagerTest, AnyAvailabilityStatusMakesAHeroUnavailable)
{
    auto busy = Hero("Bolt", 3);
    // Mutable makes the optional status present, and presence alone decides. The expiry is not
    // compared with the clock, so even a status that ran out long ago keeps Bolt unavailable.
    auto& status = busy.MutablePlayerCharacter().AvailabilityStatus.Mutable();
    status.Expiry = 1; // long past
    Apply({Entry(busy)});
    EXPECT_FALSE(Roster->IsCharacterAvailable("Bolt"));
    EXPECT_TRUE(Roster->IsCharacterAvailable("Ace"));
    EXPECT_FALSE(Roster->IsCharacterAvailable(""));
    EXPECT_FALSE(Roster->IsCharacterAvailable("Cleo")) << "no record";
    EXPECT_EQ(Roster->GetUnlockedCharacterKeysSet(true), (Keys{"Ace"}));
    EXPECT_EQ(Roster->GetCharacterAvailability("Bolt", nullptr).Expiry, 1u);
    // Without a record the answer is a default status with expiry 0, not an error.
    EXPECT_EQ(Roster->GetCharacterAvailability("Cleo", nullptr).Expiry, 0u);
}

TEST_F(RosterManagerTest, TemplateQueries)
{
    EXPECT_EQ(Roster->GetCharacterName("Ace"), std::optional<std::string>("Ace ")) << "cut before \"(\", blank kept";
    EXPECT_EQ(Roster->GetCharacterName("Bolt"), std::optional<std::string>("Bolt"));
    EXPECT_EQ(Roster->GetCharacterName("Cleo"), std::optional<std::string>(""));
    // An empty id gives an empty name, while an unknown id gives no value at all. Callers can tell
    // the two apart.
    EXPECT_EQ(Roster->GetCharacterName(""), std::optional<std::string>(""));
    EXPECT_EQ(Roster->GetCharacterName("Nobody"), std::nullopt);
    EXPECT_TRUE(Roster->HasCharacterFactionId("Nobody", "")) << "an empty faction id holds without a template";
    EXPECT_TRUE(Roster->HasCharacterFactionId("Ace", "Guild"));
    EXPECT_FALSE(Roster->HasCharacterFactionId("Ace", "Other"));
    // CA_UNSET matches a hero of whatever alignment, but the hero must have a template, so Nobody
    // fails even this check.
    EXPECT_TRUE(Roster->IsCharacterAlignment("Ace", Protos::Common::CharacterAlignment::CA_UNSET));
    EXPECT_FALSE(Roster->IsCharacterAlignment("Ace", Protos::Common::CharacterAlignment::CA_VILLAIN));
    EXPECT_FALSE(Roster->IsCharacterAlignment("Nobody", Protos::Common::CharacterAlignment::CA_UNSET));
    EXPECT_TRUE(Roster->HasCharacterTrait("Ace", static_cast<Protos::Common::CharacterTrait>(3)));
    EXPECT_EQ(Roster->GetCharacterRarity("Nobody"), Protos::Common::CharacterRarity::CR_UNSET);
    // A known id is returned as it stands and needs no variables. An unknown one is looked up
    // through the provider, and an empty one stays empty even when the provider is null.
    EXPECT_EQ(Roster->ResolveGenericCharacterId("Ace", nullptr), "Ace");
    const FixedVariables variables;
    EXPECT_EQ(Roster->ResolveGenericCharacterId("Nobody", &variables), "FromContext");
    EXPECT_EQ(Roster->ResolveGenericCharacterId("", nullptr), "");
}

TEST_F(RosterManagerTest, LevelRankAndShards)
{
    EXPECT_EQ(Roster->GetPlayerCharacterLevel("Ace", nullptr), 2);
    EXPECT_EQ(Roster->GetPlayerCharacterRank("Bolt", nullptr), 4);
    // The avatar has a record at level 9, but it is not among the unlocked keys, and a level is
    // given only for those.
    EXPECT_EQ(Roster->GetPlayerCharacterLevel("PlayerAvatar", nullptr), 0);
    const auto stranger = Hero("Cleo", 8).PlayerCharacter();
    // Handing in a record does not get round that rule: Cleo is locked, so the level 8 in the
    // record is not used.
    EXPECT_EQ(Roster->GetPlayerCharacterLevel("Cleo", &stranger), 0) << "a record of a key not unlocked";
    struct Row
    {
        const char* Key;
        int Shards;
    };
    // Ace at level 2 needs levels[2]; Bolt at the last level needs nothing; Cleo, locked, needs levels[0].
    for (const Row row : {Row{"Ace", 40}, Row{"Bolt", 0}, Row{"Cleo", 10}})
        EXPECT_EQ(Roster->GetCharacterLevelShardRequirement(row.Key), row.Shards) << row.Key;
    // The level serves as a list index, so -4 must be caught before the lookup. The result is the
    // same 0 that a hero at the last level gets.
    Apply({Entry(Hero("Ace", -4))});
    EXPECT_EQ(Roster->GetCharacterLevelShardRequirement("Ace"), 0) << "a negative level names no entry";
    // An unknown hero throws here, unlike in GetCharacterMaxRank, which answers 0.
    EXPECT_THROW((void)Roster->GetCharacterLevelShardRequirement("Nobody"), StateNotFoundError);
}

TEST_F(RosterManagerTest, RankBounds)
{
    // Ranks outside the progression, below as well as above, give 0 experience rather than an
    // error.
    const std::pair<int, int> rows[] = {{0, 0}, {-3, 0}, {1, 100}, {4, 400}, {5, 0}};
    for (const auto& [rank, experience] : rows)
        EXPECT_EQ(Roster->GetCharacterRankExpForRank("Ace", rank), experience) << rank;
    EXPECT_EQ(Roster->GetCharacterMaxRank("Ace"), 4);
    EXPECT_EQ(Roster->GetCharacterMaxRank("Nobody"), 0);
}

// The maximum is taken over the CharacterRank values, not from the number of entries or the last
// one: {1, 2, 5} gives 5 and {3, 1, 2} gives 3. A progression that exists but lists nothing above
// zero still gives 1, while a hero that names no progression gets 0.
TEST_F(RosterManagerTest, TheHighestRankIsTheLargestListedAndAtLeastOne)
{
    struct Case
    {
        const char* Progression; // the rank progression the hero names; "" names none
        std::vector<int> Ranks;  // its entries' CharacterRank, in list order
        int Highest;
    };
    const Case cases[] = {
        {"Gaps", {1, 2, 5}, 5}, {"Unordered", {3, 1, 2}, 3}, {"Empty", {}, 1}, {"Zeros", {0, 0}, 1}, {"", {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Progression);
        // Each case starts from a new copy of the templates and changes Ace alone, so no
        // progression is left over from the case before.
        auto templates = Templates();
        for (auto& t : templates)
            if (t.TemplateId == "PC_Ace")
                t.MutablePlayableCharacter().RefCrpRankProgression = c.Progression;
        // The case without a name adds no progression template either, so Ace's reference stays
        // empty.
        if (*c.Progression != '\0')
            templates.push_back(Envelope(std::string("CRP_") + c.Progression,
                                         [&c](Gmt::RuvadiGMTProto& e)
                                         {
                                             auto& progression = e.MutableCharacterRankProgression();
                                             for (const int rank : c.Ranks)
                                                 progression.Ranks.emplace_back().CharacterRank = rank;
                                         }));
        SetTemplates(std::move(templates));
        EXPECT_EQ(Roster->GetCharacterMaxRank("Ace"), c.Highest);
        // Unordered does list rank 3, but its experience was never set, so it reads 0 like a rank
        // that is missing.
        EXPECT_EQ(Roster->GetCharacterRankExpForRank("Ace", 3), 0) << "no entry carries rank experience here";
    }
}

TEST_F(RosterManagerTest, SkillsRatingsAndPower)
{
    // The rating uses the level passed in, not Ace's own level 2. Level 5 reaches the second row
    // of the Rating curve and gives 8, where level 2 would give 3.
    EXPECT_EQ(Roster->GetSkillRatingForCharacter("Ace", 5, SkillSetType::INCIDENT, CharacterSkillType::CST_TECH), 8);
    EXPECT_EQ(Roster->GetSkillRatingForCharacter("Ace", 5, SkillSetType::INCIDENT, CharacterSkillType::CST_AGILITY), 0);
    EXPECT_EQ(
        Roster->GetSkillRatingForCharacter("Ace", 5, SkillSetType::SKILL_SET_TYPE_UNSET, CharacterSkillType::CST_TECH),
        0);
    // Ace is level 2: (2 x 2 + 0) x 0.5 x 3 = 6.
    EXPECT_EQ(Roster->GetSkillPowerForCharacter("Ace", SkillSetType::INCIDENT, CharacterSkillType::CST_TECH), 6);
    // Cleo has the tech skill but is locked, so there is no level to compute a power from.
    EXPECT_EQ(Roster->GetSkillPowerForCharacter("Cleo", SkillSetType::INCIDENT, CharacterSkillType::CST_TECH), 0);
    EXPECT_EQ(Roster->GetUnlockedCharactersWithSkill(SkillSetType::INCIDENT, CharacterSkillType::CST_AGILITY),
              (Keys{"Bolt"}));
    // This query covers all playable heroes, which is why locked Cleo appears here.
    EXPECT_EQ(Roster->GetAllPlayableCharactersWithOutSkill(SkillSetType::INCIDENT, CharacterSkillType::CST_AGILITY),
              (Keys{"Ace", "Cleo"}));
    // Sorted by power, smallest first: Bolt (level 3) has stealth (1 x 3 x 0.5 x 1 = 3) below agility (9).
    const auto sorted = Roster->GetCharacterAllSkills("Bolt", nullptr, true);
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0].second, CharacterSkillType::CST_STEALTH);
    // Unsorted, the skills come in the order of the skill set template, tech before might.
    const auto all = Roster->GetCharacterAllSkills("Ace", nullptr, false);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].second, CharacterSkillType::CST_TECH);
    EXPECT_TRUE(Roster->GetCharacterAllSkills("Nobody", nullptr, true).empty());
}

// One set of numbers for the power formula and the result it must give. Name becomes part of the
// test's name.
struct PowerCase
{
    const char* Name;
    int Level;
    float Exponent, Multiplier, Add, BasePercent;
    CharacterSkillType Skill; // agility rates 3, stealth 1
    int Expected;
};

// Inherits the whole roster fixture, so each case runs with new managers and the starting records.
class SkillPower : public RosterManagerTest, public testing::WithParamInterface<PowerCase>
{
};

TEST_P(SkillPower, RoundsHalvesToEvenAndSaturates)
{
    const auto& c = GetParam();
    // The configuration is replaced before Bolt's record, so the query sees both the case's
    // numbers and its level.
    SetTemplates(Templates(c.Exponent, c.Multiplier, c.Add, c.BasePercent));
    Apply({Entry(Hero("Bolt", c.Level))});
    EXPECT_EQ(Roster->GetSkillPowerForCharacter("Bolt", SkillSetType::INCIDENT, c.Skill), c.Expected);
}

// Level 10 gives 10 x 2 x 0.5 x 3 = 30. The halves show rounding to the even neighbour: 5 x 0.5 =
// 2.5 gives 2 and 7 x 0.5 = 3.5 gives 4. A negative level to the power 0.5 is not a number and
// reads as 0. 10 to the power 40 does not fit an int and is held at the largest one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkillPower,
    testing::Values(PowerCase{"WorkedExample", 10, 1, 2, 0, 0.5f, CharacterSkillType::CST_AGILITY, 30},
                    PowerCase{"HalfDownToEven", 5, 1, 1, 0, 0.5f, CharacterSkillType::CST_STEALTH, 2},
                    PowerCase{"HalfUpToEven", 7, 1, 1, 0, 0.5f, CharacterSkillType::CST_STEALTH, 4},
                    PowerCase{"NotANumberReadsZero", -4, 0.5f, 1, 0, 1, CharacterSkillType::CST_STEALTH, 0},
                    PowerCase{"HugeSaturates", 10, 40, 1, 0, 1, CharacterSkillType::CST_STEALTH,
                              std::numeric_limits<int>::max()}),
    [](const auto& info) { return std::string(info.param.Name); });

// The passed arguments are the hero, an optional record, a level and an optional version index.
// Level 0 means the hero's own level, and no index means the first version.
TEST_F(RosterManagerTest, CombatFigures)
{
    // Ace's first version is an NPC version: health 0.8 x (100 + 10 x 2) = 96, shield 24, attack 2 x 20 = 40.
    EXPECT_EQ(Roster->GetCharacterTotalHealth("Ace", nullptr, 0, std::nullopt), 96);
    EXPECT_EQ(Roster->GetCharacterTotalShield("Ace", nullptr, 0, std::nullopt), 24);
    EXPECT_EQ(Roster->GetCharacterAttackValue("Ace", nullptr, 0, std::nullopt), 40);
    EXPECT_EQ(Roster->GetCharacterDefenseValue("Ace", nullptr, 0, std::nullopt), 10);
    // At level 5 the base is 100 + 10 x 5 = 150, and 0.8 x 150 = 120.
    EXPECT_EQ(Roster->GetCharacterTotalHealth("Ace", nullptr, 5, std::nullopt), 120) << "an explicit level wins";
    // An enemy without a record fights at the player's level (7): 0.8 x 170.
    EXPECT_EQ(Roster->GetCharacterTotalHealth("Grunt", nullptr, 2, std::nullopt), 136);
    // The avatar (its record is at level 9) reads its avatar part: health 2 x 0.8 x 190.
    EXPECT_EQ(Roster->GetCharacterTotalHealth("PlayerAvatar", nullptr, 0, std::nullopt), 304);
}

TEST_F(RosterManagerTest, CombatFiguresThatCannotBeComputedAreMinusOne)
{
    using Figure = int (RosterManager::*)(std::string_view, const Inv::PlayerCharacter*, int, std::optional<int>) const;
    // The four methods share one signature, so each bad input can be tried on all of them through
    // a member pointer.
    const Figure figures[] = {&RosterManager::GetCharacterTotalHealth, &RosterManager::GetCharacterTotalShield,
                              &RosterManager::GetCharacterAttackValue, &RosterManager::GetCharacterDefenseValue};
    for (const auto figure : figures)
    {
        EXPECT_EQ((*Roster.*figure)("Bolt", nullptr, 0, std::nullopt), -1) << "collectible version";
        EXPECT_EQ((*Roster.*figure)("Ace", nullptr, 0, 1), -1) << "second version is collectible";
        // Ace lists two versions, so index 2 is the first one past the end. It is refused rather
        // than replaced by the first version, and so is -1.
        EXPECT_EQ((*Roster.*figure)("Ace", nullptr, 0, 2), -1) << "no third version";
        EXPECT_EQ((*Roster.*figure)("Ace", nullptr, 0, -1), -1) << "negative version index";
        // The combat character keyed Cleo lists Nothing first, a name without a version template,
        // and then NoPart, whose template exists but has no part filled in.
        EXPECT_EQ((*Roster.*figure)("Cleo", nullptr, 0, 0), -1) << "missing version template";
        EXPECT_EQ((*Roster.*figure)("Cleo", nullptr, 0, 1), -1) << "a version with none of its parts";
        EXPECT_EQ((*Roster.*figure)("Nobody", nullptr, 0, std::nullopt), -1) << "no combat character";
    }
}

TEST_F(RosterManagerTest, AbilitiesOfCollectibleAndAvatarVersions)
{
    const auto names = [](const std::vector<Combat::ActionTask>& tasks)
    {
        Keys out;
        for (const auto& task : tasks)
            out.push_back(task.Name);
        return out;
    };
    // Zap and Boom belong to CleoCombat, the combat data named by Cleo's playable template. The
    // combat character that shares the hero's key has no abilities to offer.
    EXPECT_EQ(names(Roster->GetCharacterAbilities("Cleo", std::nullopt)), (Keys{"Zap", "Boom"}));
    EXPECT_EQ(names(Roster->GetCharacterAbilities("Ace", 1)), (Keys{"Strike"})) << "an empty second id is skipped";
    EXPECT_EQ(names(Roster->GetCharacterAbilities("PlayerAvatar", std::nullopt)), (Keys{"Punch", "Kick"}));
    // Without an index the first version is read. For Ace that is the NPC version, so the
    // collectible one with Strike has to be asked for by its index.
    EXPECT_TRUE(Roster->GetCharacterAbilities("Ace", std::nullopt).empty()) << "an NPC version has none here";
    EXPECT_TRUE(Roster->GetCharacterAbilities("Ace", 9).empty());
    EXPECT_TRUE(Roster->GetCharacterAbilities("Nobody", std::nullopt).empty());
}

TEST_F(RosterManagerTest, CostOfCharacters)
{
    EXPECT_EQ(Roster->GetCostForCharacters({}), 0);
    // Ace used once costs 10, Bolt never used 10, Cleo (no record) and Nobody nothing.
    EXPECT_EQ(Roster->GetCostForCharacters({"Ace", "Bolt", "Cleo", "Nobody"}), 20);
    // The second use reaches the row at 2, and the cost rises to 25.
    Apply({Entry(Hero("Ace", 2, 3, 2))});
    EXPECT_EQ(Roster->GetCostForCharacters({"Ace"}), 25);
}

// Describes one reply to the loadout request and which callbacks must be heard. An empty status
// stands for a call that fails before a reply can be read.
struct LoadoutCase
{
    const char* Name;
    std::optional<Protos::StatusCode> ReplyStatus; // nothing: the call fails
    bool WithCallbacks;
    Keys Heard;
};

class LoadoutReply : public RosterManagerTest, public testing::WithParamInterface<LoadoutCase>
{
};

TEST_P(LoadoutReply, ReachesOnlyTheMatchingCallback)
{
    const auto& c = GetParam();
    // The reply is scripted before the request is made, because the scripted RPC answers within
    // the call. This is also why the result can be checked right after it.
    if (c.ReplyStatus)
    {
        Protos::Rpc::UpdateCharacterLoadoutResponseProto reply;
        reply.Status = *c.ReplyStatus;
        Rpc.NextReply = reply.ToByteArray();
    }
    else
        Rpc.NextFails = true;
    Keys heard;
    IRosterManager::Callback onSuccess;
    IRosterManager::FailureCallback onFailure;
    // Otherwise both callbacks stay empty, and the roster must cope with a refusal that nobody
    // listens to.
    if (c.WithCallbacks)
    {
        onSuccess = [&]
        {
            heard.emplace_back("success");
        };
        // A refusal names its status; a failed call says so with its message, whatever that message is.
        onFailure = [&](const std::string& reason)
        {
            heard.push_back("failure " + (reason.starts_with("failed: ") ? std::string("failed: ...") : reason));
        };
    }
    Roster->SetCharacterInLoadout("Bolt", 2, onSuccess, onFailure);
    EXPECT_EQ(heard, c.Heard);
    // The request is the same whatever the answer, so these checks hold for every case, including
    // the failed call.
    ASSERT_EQ(Rpc.Requests.size(), 1u);
    EXPECT_EQ(Rpc.Requests[0].Type, "ruvadi.protos.rpc.UpdateCharacterLoadoutRequestProto");
    const auto request = Protos::Rpc::UpdateCharacterLoadoutRequestProto::ParseFrom(Rpc.Requests[0].Bytes);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->CharacterId, "Bolt");
    EXPECT_EQ(request->SlotIndex, 2);
}

// ERR is a reply that arrived and refuses, so its name is the reason. The failed call has no
// status and reports a message instead. The names end up in the test names, for which googletest
// accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Replies, LoadoutReply,
                         testing::Values(LoadoutCase{"Success", Protos::StatusCode::SUCCESS, true, {"success"}},
                                         LoadoutCase{"OtherStatus", Protos::StatusCode::ERR, true, {"failure ERR"}},
                                         LoadoutCase{"FailedCall", std::nullopt, true, {"failure failed: ..."}},
                                         LoadoutCase{"NoCallbacks", Protos::StatusCode::ERR, false, {}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RosterManagerTest, LoadoutIsReadFromTheProfile)
{
    // No profile record has been applied yet, which gives an empty loadout rather than an error.
    EXPECT_TRUE(Roster->GetCharactersInLoadout().empty());
    Inv::RuvadiInventoryItemProto profile;
    auto& slots = profile.MutablePlayerProfile().CharacterLoadout.Mutable().SelectedCharacterLoadout;
    // The slots are filled out of order, and the result is still keyed and sorted by slot number.
    slots[1] = "Ace";
    slots[0] = "Bolt";
    Apply({Entry(profile)});
    EXPECT_EQ(Roster->GetCharactersInLoadout(), (std::map<int, std::string>{{0, "Bolt"}, {1, "Ace"}}));
}

TEST_F(RosterManagerTest, DeveloperRequestsAndTheLocalLock)
{
    // The developer calls sit on a separate interface of the same object. The cast to a reference
    // throws std::bad_cast if the roster does not implement it.
    auto& dev = dynamic_cast<IDevRosterManager&>(*Roster);
    dev.DevLockPlayableCharacters({"Bolt"});
    // The lock takes effect locally at once. Bolt's inventory record has not been touched by a
    // delta at this point.
    EXPECT_EQ(Roster->GetUnlockedCharacterKeysSet(false), (Keys{"Ace"})) << "removed before the reply";
    dev.DevUnlockPlayableCharacters({"Cleo"}, true);
    dev.DevSetPlayerCharacterLevels({"Ace"}, 4, false, true);
    // One request for each of the three calls, kept in call order, so the indexes below follow the
    // calls above.
    ASSERT_EQ(Rpc.Requests.size(), 3u);
    const auto lock = Protos::Rpc::DevChangeInventoryItemsRequestProto::ParseFrom(Rpc.Requests[0].Bytes);
    ASSERT_TRUE(lock);
    // A lock is sent as a general inventory change that deletes the character's key, whereas the
    // unlock and the level have request types of their own.
    ASSERT_EQ(lock->Deleted.size(), 1u);
    EXPECT_EQ(lock->Deleted[0].Character(), "Bolt");
    const auto unlock = Protos::Rpc::DevUnlockCharacterRequestProto::ParseFrom(Rpc.Requests[1].Bytes);
    ASSERT_TRUE(unlock);
    EXPECT_EQ(unlock->RefCiCharacters, (Keys{"Cleo"}));
    EXPECT_TRUE(unlock->ShowPopup);
    const auto level = Protos::Rpc::DevSetCharacterLevelRequestProto::ParseFrom(Rpc.Requests[2].Bytes);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Level, 4);
    EXPECT_TRUE(level->SetRank);
}

TEST_F(RosterManagerTest, ShutdownClearsTheSets)
{
    // TearDown still disposes the roster afterwards, so Dispose has to work on one that is already
    // shut down.
    ASSERT_EQ(Roster->Shutdown(0), Core::RepeatCall::Done);
    EXPECT_TRUE(Roster->GetAllPlayableCharacterKeysSet().empty());
    Events.clear();
    // A delivery after shutdown must neither rebuild the cleared sets nor announce anything.
    Core::StaticCh<EvtGmtReceived>::Send(EvtGmtReceived{});
    EXPECT_TRUE(Events.empty()) << "no subscription left";
}

} // namespace
} // namespace Ruvadi::State::Testing

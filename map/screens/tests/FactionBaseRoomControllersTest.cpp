/*
 * Drives the two room panels of a faction base by announcing POI objects on a static channel, then
 * checks the rows, enemy lists, cards, game modes and fights that follow. The fixture fills a
 * template store with one encounter chain, puts fakes behind the singletons and only then builds
 * the panels. An announcement makes the panels build their rows, which look up the templates and
 * ask the fakes for game modes and enemy cards. Settings on the fakes and edits to a base
 * therefore have to come before the announcement. Assertions read either the panels or what the
 * fakes recorded.
 */
#include "map/screens/FactionBaseRoomControllers.h"

#include "combat/presentation/api/CombatEncounterSourceWrapper.h"
#include "combat/presentation/api/ICombatPresentationParts.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "map/api/EvtCurrentPoiObject.h"
#include "map/entities/tests/MapEntitiesTestKit.h"
#include "map/screens/tests/EntityScreenTestKit.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/rules/GmtStore.h"
#include "state/tests/StateTestFakes.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Screens
{
namespace
{

namespace Presentation = Combat::Presentation;
using testing::ElementsAre;

// A game mode that records what it was made with and the set-ups it adjusted.
class RecordingGameMode final : public Presentation::IVisualsGameMode
{
public:
    RecordingGameMode(std::string encounterId, std::int32_t seed, std::optional<Presentation::FactionBasePOIData> poi,
                      bool attacking)
        : EncounterId(std::move(encounterId)), Seed(seed), Poi(std::move(poi)), Attacking(attacking)
    {
    }
    [[nodiscard]] int PlayerLevel() const override { return 0; }
    // The wave list is cut from index DropFrom on. The index is clamped to the list size, so with
    // three waves a DropFrom of 100 erases an empty range, while 1 keeps wave 0 and removes the
    // other two.
    void OnCcodInjection(Protos::Gmt::Combat::CombatCoreDataProto& data) override
    {
        ++Injections;
        // The room's own set-up: what the game mode leaves in the copy is what the row lists.
        data.TeamB.erase(data.TeamB.begin() + static_cast<std::ptrdiff_t>(std::min(data.TeamB.size(), DropFrom)),
                         data.TeamB.end());
    }
    void OnCombatResolution(bool) override {}

    std::string EncounterId;
    std::int32_t Seed;
    std::optional<Presentation::FactionBasePOIData> Poi;
    bool Attacking;
    // Index of the first wave to remove. The default lies far beyond the three waves of the
    // fixture, so nothing is dropped unless a test asks for it.
    std::size_t DropFrom = 100;
    // Counts calls rather than noting one, so a test can tell a single adjustment of the set-up
    // from a repeated one.
    int Injections = 0;
};

// The arguments of one MakeEnemyCard call, kept as plain values so they stay readable after the
// card itself is gone.
struct MadeCard
{
    std::string Id;
    std::string Parent;
    std::int32_t Shield;
    std::int32_t Health;
    std::int32_t Wave;
};

class RecordingParts final : public Presentation::ICombatPresentationParts
{
public:
    [[nodiscard]] std::shared_ptr<Presentation::IVisualsGameMode>
    MakeFactionBaseGameMode(std::string encounterId, std::int32_t randomSeedHash, int,
                            std::optional<Presentation::FactionBasePOIData> poiData, Protos::FactionBaseRoom,
                            bool isAttacking) const override
    {
        auto mode = std::make_shared<RecordingGameMode>(std::move(encounterId), randomSeedHash, std::move(poiData),
                                                        isAttacking);
        // The limit is copied into the mode when it is made. Changing DropWavesFrom afterwards has
        // no effect on modes that already exist.
        mode->DropFrom = DropWavesFrom;
        Modes.push_back(mode);
        return mode;
    }
    [[nodiscard]] std::shared_ptr<UI::Framework::ISubController>
    MakeEnemyCard(std::string id, std::string parentControllerId, const Protos::Gmt::Combat::CharacterProtoWrapper&,
                  std::int32_t shieldDamage, std::int32_t healthDamage, std::int32_t waveIndex) const override
    {
        // The id is copied into the record first, because the next statement moves it into the
        // card. Swapping the two would record a moved-from string.
        Cards.push_back({id, parentControllerId, shieldDamage, healthDamage, waveIndex});
        auto card = std::make_shared<Testing::RowStandIn>(std::move(id));
        CardRows.push_back(card);
        return card;
    }

    std::size_t DropWavesFrom = 100;
    mutable std::vector<std::shared_ptr<RecordingGameMode>> Modes;
    mutable std::vector<MadeCard> Cards;
    mutable std::vector<std::shared_ptr<Testing::RowStandIn>> CardRows;
};

// Every condition holds.
class HoldingConditions final : public State::IConditionalManager
{
public:
    // Both overloads succeed with true, so an evaluated condition never answers false in these
    // tests.
    [[nodiscard]] Core::Result<bool> Evaluate(const Protos::Gmt::ConditionalProto&,
                                              const State::IExpressionVariableProvider*) const override
    {
        return Core::Result<bool>::Ok(true);
    }
    [[nodiscard]] Core::Result<bool> Evaluate(std::string_view,
                                              const State::IExpressionVariableProvider*) const override
    {
        return Core::Result<bool>::Ok(true);
    }
    // Returns the set unchanged, so no character is lost to a filter.
    [[nodiscard]] std::vector<std::string>
    FilterCharacterSetByCondition(const std::vector<std::string>& set,
                                  const Protos::Gmt::ConditionalProto&) const override
    {
        return set;
    }
};

// The fights started, with the game mode their wrapper carries.
class RecordingEncounters final : public Presentation::IEncounterManager
{
public:
    // One HandleEncounter call. The members are filled by position in HandleEncounter, so their
    // order has to match the list given there. OnComplete is stored and not called, which leaves
    // it to the test to decide when the fight ends.
    struct Started
    {
        std::string EncounterId;
        Protos::Common::EncounterSource Source;
        std::shared_ptr<Presentation::IVisualsGameMode> GameMode;
        EncounterComplete OnComplete;
        bool IsPlayerExperienceQueue;
    };
    void HandleEncounter(const std::string& encounterId, const State::EncounterSourceWrapper& source,
                         EncounterComplete onComplete, bool isPlayerExperienceQueue, std::function<void()>) override
    {
        // A faction-base source always travels in the wrapper that carries the fight's game mode.
        std::shared_ptr<Presentation::IVisualsGameMode> gameMode;
        // The source case is tested before the downcast because static_cast makes no check at run
        // time. For another kind of source the game mode simply stays null.
        if (source.EncounterSource.SourceTypeCase() ==
            Protos::Common::EncounterSource::SourceTypeOneofCase::FactionBase)
            gameMode = static_cast<const Presentation::CombatEncounterSourceWrapper&>(source).GameMode;
        Fights.push_back(
            {encounterId, source.EncounterSource, std::move(gameMode), std::move(onComplete), isPlayerExperienceQueue});
    }
    void ClearActiveEncounter() override {}

    std::vector<Started> Fights;
};

// Seed and cost entry are derived from the id, so each room can be recognised by them: id 2 gives
// seed 1002 and cost entry "cost_2".
Protos::FactionBaseRoom Room(std::int32_t id, std::int32_t value, const std::string& encounter)
{
    Protos::FactionBaseRoom room;
    room.Id = id;
    room.Value = value;
    room.EncounterId = encounter;
    room.RngSeedHash = 1000 + id;
    room.CostBoxEntryId = std::string("cost_") + std::to_string(id);
    return room;
}

// base-50 of the reality: three rooms on the defending floor, two on the attacking floor.
Protos::PoiObjectProto Base(const std::string& reality = "Prime")
{
    Protos::PoiObjectProto poi;
    poi.Id = "base-50";
    // Only the given reality gets an entry. Base("Mirror") therefore holds no data under "Prime",
    // the reality the fixture is fixed to.
    auto& base = poi.PoiDataPerReality[reality].MutableFactionBase();
    base.DefendingFaction = "Wardens";
    base.AttackingFaction = "Umbra";
    base.Health = 800;
    // Defending floor: ids 1, 2, 3 with values 10, 20, 30.
    for (std::int32_t i = 0; i < 3; ++i)
        base.FbDefendingFloor.Mutable().Rooms.push_back(Room(i + 1, 10 * (i + 1), "ENC_Room"));
    // Attacking floor: ids 4 and 5, continuing the numbering so that no room id occurs on both
    // floors and a mix-up of floors shows.
    for (std::int32_t i = 0; i < 2; ++i)
        base.FbAttackingFloor.Mutable().Rooms.push_back(Room(i + 4, 50, "ENC_Room"));
    return poi;
}

// Each number is the count of actors in one row: {2, 2} makes two rows and four actors. Every
// actor gets one default character entry.
Protos::Gmt::Combat::CombatCoreDataProto_CombatWaves Wave(std::vector<int> actorsPerRow)
{
    Protos::Gmt::Combat::CombatCoreDataProto_CombatWaves wave;
    for (const int actors : actorsPerRow)
    {
        auto& row = wave.Rows.emplace_back();
        for (int a = 0; a < actors; ++a)
            row.Actor.emplace_back().CharacterData.emplace_back();
    }
    return wave;
}

// Member order matters here. Each fake is declared before the Restore that installs it, and the
// panels come last, so they are constructed with every swap in place. Destruction runs in reverse,
// so a swap ends before its fake is destroyed.
class RoomPanels : public testing::Test
{
protected:
    // This body runs after the member initialisers, so both panels already exist while the store
    // is still empty. That works because the templates are needed only once a base is announced.
    RoomPanels()
    {
        Entities::Testing::Templates templates;
        // The room's encounter names its combat template, which names the fight set-up.
        templates.Add<Protos::Gmt::EncounterProto>("ENC_Room").MutableEncounter().SetRefEncoCombat("ENCO_Room");
        templates.Add<Protos::Gmt::EncounterCombatProto>("ENCO_Room")
            .MutableEncounterCombat()
            .EncounterDetails.Mutable()
            .RefCcodCombatCoreData = "CCOD_Room";
        auto& setUp = templates.Add<Protos::Gmt::Combat::CombatCoreDataProto>("CCOD_Room").MutableCombatCoreData();
        // Two rows of two in the first wave, one actor in the second, and a third wave that does not spawn.
        setUp.TeamB.push_back(Wave({2, 2}));
        setUp.TeamB.push_back(Wave({1}));
        auto hidden = Wave({1});
        // This wave holds one actor, so a list that wrongly included it would show six enemies
        // instead of 4 + 1 = 5.
        hidden.ShouldSpawn.Mutable().SetShouldSpawn(false);
        setUp.TeamB.push_back(std::move(hidden));
        templates.Into(Store);
    }
    // The panels are released first, so neither exists when the channel is cleared. The channel is
    // static and outlives the fixture, hence the clearing before the next test.
    ~RoomPanels() override
    {
        Attacking.reset();
        Defending.reset();
        Core::StaticCh<EvtCurrentPoiObject>::Clear();
    }

    // An empty optional is a valid announcement and stands for no current object.
    void Announce(std::optional<Protos::PoiObjectProto> poi)
    {
        Core::StaticCh<EvtCurrentPoiObject>::Set(EvtCurrentPoiObject{std::move(poi)});
    }

    Testing::ElementStage Stage;
    State::Rules::GmtStore Store;
    Core::Singleton<State::IGmtManager>::Restore StoreSwap = Core::Singleton<State::IGmtManager>::Temp(Store);
    // Has to match the default reality of Base(), or the panels would find no faction base in it.
    Entities::Testing::FixedReality Reality{"Prime"};
    Core::Singleton<State::IAltRealitiesManager>::Restore RealitySwap =
        Core::Singleton<State::IAltRealitiesManager>::Temp(Reality);
    HoldingConditions Conditions;
    Core::Singleton<State::IConditionalManager>::Restore ConditionsSwap =
        Core::Singleton<State::IConditionalManager>::Temp(Conditions);
    RecordingParts Parts;
    Core::Singleton<Presentation::ICombatPresentationParts>::Restore PartsSwap =
        Core::Singleton<Presentation::ICombatPresentationParts>::Temp(Parts);
    RecordingEncounters Encounters;
    Core::Singleton<Presentation::IEncounterManager>::Restore EncountersSwap =
        Core::Singleton<Presentation::IEncounterManager>::Temp(Encounters);
    State::Testing::FixedLevelPlayer Player;
    Core::Singleton<State::IPlayerManager>::Restore PlayerSwap = Core::Singleton<State::IPlayerManager>::Temp(Player);
    std::unique_ptr<FactionBaseAttackingRoomController> Attacking =
        std::make_unique<FactionBaseAttackingRoomController>();
    std::unique_ptr<FactionBaseDefendingRoomController> Defending =
        std::make_unique<FactionBaseDefendingRoomController>();
};

// The sides are crossed: the attacking panel lists the defending floor (rooms 1 to 3), the
// defending panel the attacking floor (rooms 4 and 5).
TEST_F(RoomPanels, EachPanelListsTheFloorItsSideFights)
{
    Announce(Base());

    struct Case
    {
        FactionBaseRoomController* Panel;
        std::vector<std::int32_t> RoomIds;
        bool Attacking;
    };
    for (const auto& c : {Case{Attacking.get(), {1, 2, 3}, true}, Case{Defending.get(), {4, 5}, false}})
    {
        const auto& rows = c.Panel->Rows();
        // A fatal check, because the loop below indexes RoomIds with the row count.
        ASSERT_EQ(rows.size(), c.RoomIds.size()) << c.Panel->Id();
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            const auto& row = *rows[i];
            EXPECT_EQ(row.Id(), std::string("fbr_list_rooms.fbr_sub_") + std::to_string(i));
            EXPECT_EQ(row.Room().Id, c.RoomIds[i]);
            EXPECT_EQ(row.IsAttacking(), c.Attacking);
            // The POI data carries the row's index, not the room id: room 4 is the first row of
            // the defending panel and has index 0, while its level text reads "LVL 4".
            EXPECT_EQ(row.PoiData(), (Presentation::FactionBasePOIData{static_cast<std::int32_t>(i), "base-50"}));
            EXPECT_EQ(row.LevelText().Data()._text, std::string("LVL ") + std::to_string(c.RoomIds[i]));
            EXPECT_EQ(row.DamageText().Data()._text, std::to_string(row.Room().Value));
            // The row's own id leaves out the panel. Only the full id starts with it, which keeps
            // the equally numbered rows of the two panels apart.
            EXPECT_EQ(row.StartButton().FullId(),
                      c.Panel->Id() + ".fbr_list_rooms.fbr_sub_" + std::to_string(i) + ".btn_start");
            // The game mode of the room: its encounter, seed, POI data and side.
            const auto* mode = dynamic_cast<const RecordingGameMode*>(row.GameMode().get());
            // The cast yields null for a missing mode as well as for one of another type, so the
            // test has to stop here before reading it.
            ASSERT_NE(mode, nullptr);
            EXPECT_EQ(mode->EncounterId, "ENC_Room");
            EXPECT_EQ(mode->Seed, row.Room().RngSeedHash);
            EXPECT_EQ(mode->Poi, row.PoiData());
            EXPECT_EQ(mode->Attacking, c.Attacking);
        }
    }
    // Only the attacking panel fills the base texts.
    EXPECT_EQ(Attacking->PoiNameText().Data()._text, "base-50");
    EXPECT_EQ(Attacking->HealthText().Data()._text, "Health: 800");
    // The name is built from the defending faction, although it is the attacking panel that shows
    // it.
    EXPECT_EQ(Attacking->BaseNameText().Data()._text, "Wardens Faction Base");
    EXPECT_EQ(Defending->PoiNameText().Data()._text, "");
    EXPECT_EQ(Defending->HealthText().Data()._text, "");
    // Neither shows itself.
    EXPECT_FALSE(Attacking->ParentRect().Visible());
    EXPECT_FALSE(Defending->ParentRect().Visible());
    Defending->Show();
    EXPECT_TRUE(Defending->ParentRect().Visible());
}

// Enemies are keyed by a running number that starts at 1 and does not restart with a new wave. The
// fifth enemy is the first of wave 1 and still uses key 5, giving 50 shield and 500 health damage.
TEST_F(RoomPanels, EnemyDamageIsLookedUpByItsPlaceOverTheWaves)
{
    auto poi = Base();
    // Rooms[0] of the defending floor is the attacking panel's first row. The edit goes into the
    // local object and so has to precede Announce.
    auto& room = poi.PoiDataPerReality["Prime"].MutableFactionBase().FbDefendingFloor.Mutable().Rooms[0];
    for (const std::int32_t key : {1, 2, 3, 5})
    {
        auto& enemy = room.Enemies[key];
        enemy.ShieldDamage = key * 10;
        enemy.HealthDamage = key * 100;
    }
    Announce(poi);

    const auto& row = *Attacking->Rows().at(0);
    std::vector<std::string> ids;
    std::vector<std::int32_t> shields;
    std::vector<std::int32_t> healths;
    std::vector<std::int32_t> waves;
    for (const auto& enemy : row.Enemies())
    {
        ids.push_back(enemy.Id);
        shields.push_back(enemy.ShieldDamage);
        healths.push_back(enemy.HealthDamage);
        waves.push_back(enemy.Wave);
    }
    const std::string list = "fbr_list_rooms.fbr_sub_0.list_enemies.fbr_sub_enemy_";
    EXPECT_THAT(ids, ElementsAre(list + "0", list + "1", list + "2", list + "3", list + "4"));
    // Key 4 is missing: the fourth enemy shows no damage. The wave that does not spawn lists nobody.
    EXPECT_THAT(shields, ElementsAre(10, 20, 30, 0, 50));
    EXPECT_THAT(healths, ElementsAre(100, 200, 300, 0, 500));
    EXPECT_THAT(waves, ElementsAre(0, 0, 0, 0, 1));

    // The cards of the first room, made under the panel's controller id with the same figures.
    std::vector<MadeCard> cards;
    // Both the parent and the id prefix are needed: the prefix picks the first row, but row ids
    // start at fbr_sub_0 in each panel, so only the parent tells the panels apart.
    for (const auto& card : Parts.Cards)
        if (card.Parent == FactionBaseAttackingRoomController::kId && card.Id.starts_with(list))
            cards.push_back(card);
    ASSERT_EQ(cards.size(), 5U);
    for (std::size_t n = 0; n < cards.size(); ++n)
    {
        EXPECT_EQ(cards[n].Id, ids[n]);
        EXPECT_EQ(cards[n].Shield, shields[n]);
        EXPECT_EQ(cards[n].Health, healths[n]);
        EXPECT_EQ(cards[n].Wave, waves[n]);
    }
}

TEST_F(RoomPanels, TheGameModeAdjustsTheSetUpBeforeTheEnemiesAreListed)
{
    // Set before the announcement, since the game modes are made while the rows are built. With
    // only wave 0 left, its two rows of two give the four enemies expected below.
    Parts.DropWavesFrom = 1;
    Announce(Base());
    const auto& row = *Attacking->Rows().at(0);
    EXPECT_EQ(dynamic_cast<const RecordingGameMode&>(*row.GameMode()).Injections, 1);
    EXPECT_EQ(row.Enemies().size(), 4U);
}

TEST_F(RoomPanels, StartFightsTheRoomWithItsGameMode)
{
    Announce(Base());
    // Holds a share in the row, so it can still be asked whether it was disposed after the fight
    // has ended. Index 1 is room 2, hence "cost_2" below.
    const auto row = Attacking->Rows().at(1);
    EXPECT_TRUE(Testing::Click(row->StartButton()));

    ASSERT_EQ(Encounters.Fights.size(), 1U);
    const auto& fight = Encounters.Fights[0];
    EXPECT_EQ(fight.EncounterId, "ENC_Room");
    EXPECT_EQ(fight.Source.RefCbpCostBoxEntry, "cost_2");
    EXPECT_EQ(fight.Source.SourceTypeCase(), Protos::Common::EncounterSource::SourceTypeOneofCase::FactionBase);
    EXPECT_EQ(fight.GameMode, row->GameMode());
    EXPECT_FALSE(fight.IsPlayerExperienceQueue);
    EXPECT_THAT(Stage.Road.Lines, ElementsAre("button fbr_list_rooms.fbr_sub_1.btn_start"));

    // The fight's end disposes the row and its enemy cards.
    ASSERT_TRUE(fight.OnComplete);
    // The fake has only stored the callback, so this call is what ends the fight.
    fight.OnComplete(Presentation::EvtEncounterResolved{});
    EXPECT_TRUE(row->Disposed());
    EXPECT_TRUE(row->Enemies().empty());
}

TEST_F(RoomPanels, WithoutTheCombatPresentationRoomsFightPlainly)
{
    // A second swap on top of the fixture's, held until the test ends. It has to come before
    // Announce, because the rows ask for their game mode and cards while they are built.
    auto none = Core::Singleton<Presentation::ICombatPresentationParts>::Temp(nullptr);
    Announce(Base());
    const auto& row = *Attacking->Rows().at(0);
    EXPECT_EQ(row.GameMode(), nullptr);
    // The enemies come from the templates, so all five are listed even though no cards can be made
    // for them.
    EXPECT_EQ(row.Enemies().size(), 5U);
    EXPECT_TRUE(Parts.Cards.empty());
    row.StartButton().Data()._actionClick();
    ASSERT_EQ(Encounters.Fights.size(), 1U);
    EXPECT_EQ(Encounters.Fights[0].GameMode, nullptr);
}

TEST_F(RoomPanels, ARoomWithoutAFightSetUpListsNoEnemies)
{
    // Capturing starts before the announcement, as the message is logged while the rows are built.
    Core::Testing::LogCapture logs;
    auto poi = Base();
    // No template with this id was added to the store, so the lookup fails for the third room
    // alone. Its neighbours keep their five enemies, and the failure is logged exactly once.
    poi.PoiDataPerReality["Prime"].MutableFactionBase().FbDefendingFloor.Mutable().Rooms[2].EncounterId = "ENC_None";
    Announce(poi);
    EXPECT_TRUE(Attacking->Rows().at(2)->Enemies().empty());
    EXPECT_EQ(Attacking->Rows().at(1)->Enemies().size(), 5U);
    EXPECT_EQ(logs.Containing("Encounter ENC_None").size(), 1U);
}

TEST_F(RoomPanels, OtherObjectsLeaveThePanelsAsTheyWere)
{
    Announce(Base());
    // A copy of the shared pointers. It keeps the old rows alive, so their Disposed state stays
    // readable and a new row cannot be given the address of an old one.
    const auto before = Attacking->Rows();
    ASSERT_EQ(before.size(), 3U);

    Protos::PoiObjectProto site;
    site.Id = "site-450";
    site.PoiDataPerReality["Prime"].MutableConstructionSite().StartTime = 1;
    const std::vector<std::pair<const char*, std::optional<Protos::PoiObjectProto>>> others{
        {"a construction site", site}, {"a base of another reality", Base("Mirror")}, {"no object", std::nullopt}};
    for (const auto& [name, other] : others)
    {
        Announce(other);
        // Compares pointers, so it proves the very same rows are still there, not equal ones built
        // again.
        EXPECT_EQ(Attacking->Rows(), before) << name;
        EXPECT_FALSE(before.front()->Disposed()) << name;
        EXPECT_EQ(Defending->Rows().size(), 2U) << name;
    }
    // A new base object rebuilds every row.
    Announce(Base());
    // The base announced here has the same id and content as the first one. The rows are replaced
    // all the same, so equality with the old object does not prevent a rebuild.
    EXPECT_TRUE(before.front()->Disposed());
    EXPECT_NE(Attacking->Rows().front(), before.front());
}

TEST_F(RoomPanels, AnEmptyFloorMakesNoRows)
{
    auto poi = Base();
    // Emptying the attacking floor affects only the defending panel; the attacking panel still
    // gets its three rows from the other floor.
    poi.PoiDataPerReality["Prime"].MutableFactionBase().FbAttackingFloor.Mutable().Rooms.clear();
    Announce(poi);
    EXPECT_TRUE(Defending->Rows().empty());
    EXPECT_EQ(Attacking->Rows().size(), 3U);
}

TEST_F(RoomPanels, BackHidesAndEmptiesThePanel)
{
    Announce(Base());
    Attacking->Show();
    // Taken before the click, because afterwards the panel's list is empty and the row could not
    // be reached through it.
    const auto row = Attacking->Rows().front();
    EXPECT_TRUE(Testing::Click(Attacking->BackButton()));
    EXPECT_FALSE(Attacking->ParentRect().Visible());
    EXPECT_TRUE(Attacking->Rows().empty());
    EXPECT_TRUE(row->Disposed());
    // Going back also drops the base itself, not just the rows shown for it.
    EXPECT_EQ(Attacking->FactionBase(), std::nullopt);
    EXPECT_THAT(Stage.Road.Lines, ElementsAre("button fbr_btn_back"));
}

TEST_F(RoomPanels, WavePipsTakeTheColourOfTheirState)
{
    // Two clearly different colours, neither of them equal to the clear one, so each outcome can
    // be told from the others.
    Stage.Ui.Colours.EnemyWaveActive = Engine::Color(1.0F, 0.0F, 0.0F, 1.0F);
    Stage.Ui.Colours.EnemyWaveInactive = Engine::Color(0.0F, 0.0F, 1.0F, 1.0F);
    EnemyWavePipSubController pip("fbr_sub_wave_0", FactionBaseAttackingRoomController::kId);
    EXPECT_EQ(pip.Pip().Id(), "fbr_sub_wave_0.img_pip");
    struct Case
    {
        EnemyWavePipState State;
        bool WithColours;
        Engine::Color Expected;
    };
    const Engine::Color clear(0.0F, 0.0F, 0.0F, 0.0F);
    // The value 7 stands for a state outside the ones named here and falls back to the inactive
    // colour. NONE comes right after it on the same pip, so it has to replace blue with clear and
    // not merely leave the colour alone. Without colours even ACTIVE ends up clear.
    for (const auto& c : {Case{EnemyWavePipState::ACTIVE, true, Stage.Ui.Colours.EnemyWaveActive},
                          Case{EnemyWavePipState::INACTIVE, true, Stage.Ui.Colours.EnemyWaveInactive},
                          Case{static_cast<EnemyWavePipState>(7), true, Stage.Ui.Colours.EnemyWaveInactive},
                          Case{EnemyWavePipState::NONE, true, clear}, Case{EnemyWavePipState::ACTIVE, false, clear}})
    {
        // Set before SetWaveState, since the colour is chosen during that call.
        Stage.Ui.WithColours = c.WithColours;
        pip.SetWaveState(c.State);
        EXPECT_EQ(pip.Pip().Data()._color, c.Expected) << static_cast<int>(c.State);
    }
}

} // namespace
} // namespace Ruvadi::Map::Screens

#include "combat/presentation/encounters/CombatVisualsManager.h"

#include "combat/core/BotData.h"
#include "combat/core/FightAssembly.h"
#include "combat/core/RecordCheck.h"
#include "combat/presentation/api/CombatEvents.h"
#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/encounters/CharacterDataHelper.h"
#include "combat/presentation/encounters/tests/VisualsTestKit.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "core/tests/RecordingSystems.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IExpressionVariableProvider.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "state/tests/StateTestFakes.h"
#include "ui/screens/api/CharacterEventData.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{
using namespace Testing;
using Combat::Core::Testing::StoreBytes;
using Combat::Core::Testing::StoreOf;
using Ruvadi::Core::Singleton;
using Character = State::Rules::GeneralCombatCharacterData;

// Leaves both ability ids empty, so a test about abilities has to build its own character.
std::shared_ptr<const State::Rules::ICharacterData> Hero(std::string name, int level = 1)
{
    return std::make_shared<Character>(std::move(name), level, std::nullopt, "", "");
}

// An empty crime type still makes a spawn source, which the level tests use when only the
// challenge level matters.
Protos::Common::EncounterSource SpawnSource(std::string crimeType)
{
    Protos::Common::EncounterSource source;
    Protos::Common::SpawnEncounterSource spawn;
    spawn.CrimeTypeId = std::move(crimeType);
    source.SetSpawn(std::move(spawn));
    return source;
}

// The fixed levels of every character of team B, wave by wave.
std::vector<int> LevelsOfTeamB(const G::CombatCoreDataProto& data)
{
    // A character without a fixed level is entered as -1 and not skipped, so a missing level shows
    // up in the comparison.
    std::vector<int> levels;
    for (const auto& wave : data.TeamB)
        for (const auto& row : wave.Rows)
            for (const auto& actor : row.Actor)
                for (const auto& character : actor.CharacterData)
                    levels.push_back(character.CharacterLevel.HasValue() ? character.CharacterLevel->CharacterLevel()
                                                                         : -1);
    return levels;
}

// Holds everything the manager reaches through singleton slots. Each lent object is declared
// before its handle, and the manager comes last, so it is built when all of them are in place and
// destroyed before any of them goes.
class CombatVisualsManagerTest : public testing::Test
{
protected:
    // Kept beside the store because StoreBytes needs the list to compare the stored templates
    // before and after a test.
    Combat::Core::Testing::Envelopes Templates = StreetTemplates();
    std::unique_ptr<State::Rules::GmtStore> Store = StoreOf(Templates);
    Singleton<State::IGmtManager>::Restore GmtSwap = Singleton<State::IGmtManager>::Temp(*Store);
    State::Testing::FixedLevelPlayer Player;
    Singleton<State::IPlayerManager>::Restore PlayerSwap = Singleton<State::IPlayerManager>::Temp(Player);
    ScreenStack Screens;
    Singleton<UI::Framework::IUIManager>::Restore UiSwap = Singleton<UI::Framework::IUIManager>::Temp(Screens);
    RecordingRunnerFactory Factory;
    Singleton<ICombatRunnerFactory>::Restore FactorySwap = Singleton<ICombatRunnerFactory>::Temp(Factory);
    RecordingRoad Road;
    CombatVisualsManager Visuals;

    CombatVisualsManagerTest() { Player.Level = 1; }

    // Prepares the fixture fight without a bot. An ASSERT in a helper ends only the helper, so a
    // test goes on after a failed preparation, though it is marked as failed.
    void Prepare(const State::EncounterSourceWrapper* wrapper = nullptr,
                 std::shared_ptr<IVisualsGameMode> gameMode = nullptr)
    {
        Visuals.SetActiveCombatData("CCOD_Fixture", std::move(gameMode), nullptr, wrapper);
        ASSERT_TRUE(Visuals.HasActiveCombat());
    }
    // The line-up needs a prepared record to go into, hence the order. The second check catches a
    // refused line-up, because a refusal drops the fight.
    void PrepareAndChoose(ICombatVisualsManager::CharacterList lineUp)
    {
        Prepare();
        Visuals.SetSelectedCharacters(std::move(lineUp));
        ASSERT_TRUE(Visuals.HasActiveCombat());
    }
};

TEST_F(CombatVisualsManagerTest, PreparesTheRecordTheFightBuilderBuildsAndLeavesTheTemplatesAsTheyWere)
{
    // Taken before the manager runs and compared at the end, to show that neither the preparation
    // nor the line-ups wrote to the store.
    const auto before = StoreBytes(*Store, Templates);
    const State::EncounterSourceWrapper wrapper(SpawnSource("Theft"), 2);
    Prepare(&wrapper);
    // A first line-up, then the one the fight is played with: the second starts from the prepared record.
    Visuals.SetSelectedCharacters({Hero("PlayerAvatar"), nullptr, nullptr});
    // A null slot takes its place out of the record. Had this line-up started from the result of
    // the first one, there would be no places left for the two Grunts.
    Visuals.SetSelectedCharacters({Hero("PlayerAvatar"), Hero("Grunt"), Hero("Grunt")});

    // The same fight through the builder, with the manager's enemy-level step as its hook.
    const auto avatar = Combat::Core::Testing::Character("PlayerAvatar");
    // The request points to these locals, so they have to live until Build has returned. One Grunt
    // serves both ally places.
    const auto grunt = Combat::Core::Testing::Character("Grunt");
    Combat::Core::FightRequest request;
    request.FightName = "Fixture";
    request.Characters = {&avatar, &grunt, &grunt};
    request.ValueCurves = Combat::Core::ValueCurveData{nullptr, 1};
    // The hook applies the same challenge level of 2 as the manager did, without which the enemy
    // levels of the two records would differ.
    request.UpdateEnemyLevel = [&](G::CombatCoreDataProto& record)
    {
        CombatVisualsManager::UpdateEnemyLevel(record, &wrapper, nullptr);
    };
    const auto built = Combat::Core::FightAssembly::Build(*Store, request);
    // Stops the test on a failed build, since the lines below read the built record.
    ASSERT_TRUE(built) << built.Error().Message;

    // A copy, so that overwriting the seed does not touch the manager's own record.
    auto prepared = *Visuals.ActiveCombatData();
    prepared.RandomSeed = built->Record.RandomSeed; // the seed is the adapter's to write
    // Comparing the serialized bytes covers the whole record at once, without a check for each
    // field.
    EXPECT_EQ(prepared.ToByteArray(), built->Record.ToByteArray());
    EXPECT_EQ(Visuals.ActiveCombatConstantsProto()->ToByteArray(), built->Constants.ToByteArray());
    // The constants are the record's own copy, resolved there, not the store's template.
    EXPECT_NE(Visuals.ActiveCombatConstantsProto(), Store->TryGet<G::CombatConstantsProto>("Default"));
    EXPECT_EQ(StoreBytes(*Store, Templates), before);
    // One preparation makes one entry, and the two line-ups add none.
    EXPECT_EQ(Road.Calls, (std::vector<RecordingRoad::Prepared>{{"CCOD_Fixture", 2, 2}}));
}

struct LevelCase
{
    const char* Name;
    std::optional<int> CrLevel; // none: no source wrapper
    // One level for each character of team B, in wave order.
    std::vector<int> Expected;
};

class EnemyLevels : public CombatVisualsManagerTest, public testing::WithParamInterface<LevelCase>
{
};

TEST_P(EnemyLevels, RaiseByTheChallengeLevelAndNeverFallBelowOne)
{
    // Left empty for the case without a source, which then passes a null pointer and not a wrapper
    // of level 0.
    std::optional<State::EncounterSourceWrapper> wrapper;
    if (GetParam().CrLevel)
        wrapper = State::EncounterSourceWrapper(SpawnSource(""), *GetParam().CrLevel);
    Prepare(wrapper ? &*wrapper : nullptr);
    EXPECT_EQ(LevelsOfTeamB(*Visuals.ActiveCombatData()), GetParam().Expected);
}

// Both enemies of the fixture have level 3. A challenge level of 2 gives 3 + 2 = 5, and -2 gives 3
// - 2 = 1, just at the lower bound. With -5 the sum would be -2, and the bound lifts it to 1.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyLevels,
                         testing::Values(LevelCase{"NoWrapper", std::nullopt, {3, 3}}, LevelCase{"Zero", 0, {3, 3}},
                                         LevelCase{"Raised", 2, {5, 5}}, LevelCase{"MinusTwo", -2, {1, 1}},
                                         LevelCase{"MinusFive", -5, {1, 1}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The conditions of the waves: the first wave's own condition fails, the second spawns.
class NamedConditions final : public State::IConditionalManager
{
public:
    [[nodiscard]] Ruvadi::Core::Result<bool> Evaluate(const Protos::Gmt::ConditionalProto&,
                                                      const State::IExpressionVariableProvider*) const override
    {
        // Conditions written out in the template fail here, so a wave in these tests can pass only
        // by the id of its condition or by having none to evaluate.
        return false;
    }
    [[nodiscard]] Ruvadi::Core::Result<bool> Evaluate(std::string_view id,
                                                      const State::IExpressionVariableProvider*) const override
    {
        // Every id holds except the one that the test below puts on the first wave.
        return id != "Cond_Never";
    }
    [[nodiscard]] std::vector<std::string>
    FilterCharacterSetByCondition(const std::vector<std::string>& set,
                                  const Protos::Gmt::ConditionalProto&) const override
    {
        return set;
    }
};

TEST_F(CombatVisualsManagerTest, KeepsOnlyTheWavesThatSpawnWhenAChallengeLevelApplies)
{
    // The condition has to be written into the list before the store is built from it. The new
    // store takes the place of the fixture's for this test only.
    auto list = StreetTemplates();
    Combat::Core::Testing::At(list, "CCOD_Fixture")
        .MutableCombatCoreData()
        .TeamB[0]
        .ShouldSpawn.Mutable()
        .SetRefCondToSpawn("Cond_Never");
    auto store = StoreOf(list);
    auto gmtSwap = Singleton<State::IGmtManager>::Temp(*store);
    NamedConditions conditions;
    auto conditionsSwap = Singleton<State::IConditionalManager>::Temp(conditions);

    // A challenge level of 1 applies the filter and also raises the levels, so the enemy of the
    // remaining wave goes from 3 to 4.
    const State::EncounterSourceWrapper wrapper(SpawnSource(""), 1);
    Prepare(&wrapper);
    // The first wave is removed from the record and not merely marked, so team B has one wave
    // left.
    EXPECT_EQ(Visuals.ActiveCombatData()->TeamB.size(), 1u);
    EXPECT_EQ(LevelsOfTeamB(*Visuals.ActiveCombatData()), (std::vector<int>{4}));
}

TEST_F(CombatVisualsManagerTest, LetsTheFightVariantChangeTheCopyBeforeTheEnemiesAreResolved)
{
    auto mode = std::make_shared<MarkingGameMode>();
    Prepare(nullptr, mode);
    // One entry means one call, and true means that the enemies were not yet resolved when it
    // came. A variant that changes them later would miss the builder's work on them.
    EXPECT_EQ(mode->InjectedBeforeEnemies, std::vector<bool>{true});
    EXPECT_EQ(Visuals.ActiveCombatData()->RefEnvEnvironmentName, "Env_Marked");
    // The mark reached the copy only, and the stored template still has its own environment.
    EXPECT_EQ(Store->TryGet<G::CombatCoreDataProto>("Fixture")->RefEnvEnvironmentName, "");
    EXPECT_EQ(Visuals.GameMode(), mode);
    Visuals.SetSelectedCharacters({Hero("PlayerAvatar")});
    // Choosing the line-up tells the variant once. The preparation alone did not count.
    EXPECT_EQ(mode->CharacterSelects, 1);
}

TEST_F(CombatVisualsManagerTest, PreparesNothingWhenTheFightVariantCannotMakeItsFight)
{
    auto mode = std::make_shared<MarkingGameMode>();
    // Makes the variant refuse the fight, with a text that must turn up in the log.
    mode->Failure = "no combat encounter ENCO_Room";
    Ruvadi::Core::Testing::LogCapture capture;
    Visuals.SetActiveCombatData("CCOD_Fixture", mode, nullptr, nullptr);
    EXPECT_FALSE(Visuals.HasActiveCombat());
    // Logged exactly once, so the failure is neither swallowed nor repeated further up.
    EXPECT_EQ(capture.Containing("no combat encounter ENCO_Room").size(), 1u);
    EXPECT_TRUE(Road.Calls.empty());
}

TEST_F(CombatVisualsManagerTest, PreparesNothingForAFightThatCannotBeBuilt)
{
    auto list = StreetTemplates();
    // A bot needs an avatar at the head of team B, which this fight does not have.
    Combat::Core::BotData bot;
    // Naming an opponent is enough to ask for a replacement of the avatar, which the builder then
    // cannot find.
    bot.OpponentAvatarID = "Rival";
    struct Case
    {
        const char* Name;
        std::string Id;
        const Combat::Core::BotData* Bot;
    };
    for (const auto& c : {Case{"unknown template", "CCOD_Nowhere", nullptr}, Case{"empty id", "", nullptr},
                          Case{"bot without an avatar to replace", "CCOD_Fixture", &bot}})
    {
        // Puts a good fight in place before each failing one, so the checks show that a failed
        // preparation also drops the fight that was there before.
        Prepare();
        Visuals.SetActiveCombatData(c.Id, nullptr, c.Bot, nullptr);
        EXPECT_FALSE(Visuals.HasActiveCombat()) << c.Name;
        EXPECT_EQ(Visuals.ActiveCombatConstantsProto(), nullptr) << c.Name;
        // Without a fight the start request still answers, only with no combat data in it.
        EXPECT_TRUE(Visuals.GetActiveCombatInstance().CombatData.HasValue() == false) << c.Name;
    }
    // Only the preparations that succeeded reached the road.
    EXPECT_EQ(Road.Calls.size(), 3u);
}

TEST_F(CombatVisualsManagerTest, FillsThePlayersSideWithTheStoredDamage)
{
    ProfileInventory inventory;
    // The damage has to be in the profile before the line-up is set, because that step copies it
    // into the player's actor.
    inventory.Profile.HealthDamage = 30;
    inventory.Profile.ShieldsDamage = 4;
    auto inventorySwap = Singleton<State::IInventoryManager>::Temp(inventory);
    PrepareAndChoose({Hero("PlayerAvatar"), nullptr, nullptr});
    const auto& actor = Visuals.ActiveCombatData()->TeamA[0].Rows[0].Actor[0];
    // Guards the reads below, since the history is optional and absent unless it was filled in.
    ASSERT_TRUE(actor.ActorHistoryData.HasValue());
    EXPECT_EQ(actor.ActorHistoryData->HealthDamage, 30);
    EXPECT_EQ(actor.ActorHistoryData->ShieldDamage, 4);
    EXPECT_TRUE(actor.CharacterData[0].CharacterGmt.HasValue());
}

TEST_F(CombatVisualsManagerTest, AFightOfTheAvatarAloneTakesALineUpWithEmptyAllySlots)
{
    // This fight has a single place on the player's side, unlike the street fight of the other
    // tests.
    const auto list = Combat::Core::Testing::FixtureTemplates(); // team A: the avatar's one place
    const auto store = StoreOf(list);
    auto gmtSwap = Singleton<State::IGmtManager>::Temp(*store);
    // Three slots go into one place: the two null ones ask for nothing, so the line-up is
    // accepted.
    PrepareAndChoose({Hero("PlayerAvatar"), nullptr, nullptr});
    EXPECT_EQ(Visuals.ActiveCombatData()->TeamA[0].Rows[0].Actor[0].CharacterData.size(), 1u);
    // A hero for a place the fight does not have is still refused.
    Visuals.SetSelectedCharacters({Hero("PlayerAvatar"), Hero("Grunt")});
    EXPECT_FALSE(Visuals.HasActiveCombat());
}

TEST_F(CombatVisualsManagerTest, NamesTheChosenCharactersOfThePlayersActorForTheStartRequest)
{
    // The street fight has three places for the player's side. The last slot is null, so two
    // characters stay in the record and two names go into the request.
    PrepareAndChoose({Hero("PlayerAvatar"), Hero("Grunt"), nullptr});
    // The empty slot leaves no character behind, so the simulation takes the record.
    EXPECT_EQ(Visuals.ActiveCombatData()->TeamA[0].Rows[0].Actor[0].CharacterData.size(), 2u);
    const auto checked =
        Combat::Core::RecordCheck::Check(*Visuals.ActiveCombatData(), *Visuals.ActiveCombatConstantsProto());
    EXPECT_TRUE(checked) << checked.Error().Message;
    const auto instance = Visuals.GetActiveCombatInstance();
    EXPECT_EQ(instance.SelectedCharacters, (std::vector<std::string>{"PlayerAvatar", "Grunt"}));
    EXPECT_EQ(instance.CombatToken, "");
    ASSERT_TRUE(instance.CombatData.HasValue());
    // The request carries the whole prepared record, compared byte by byte with the active one.
    EXPECT_EQ(instance.CombatData->ToByteArray(), Visuals.ActiveCombatData()->ToByteArray());
}

TEST_F(CombatVisualsManagerTest, StartsTheFightOnANewRunnerThatSharesTheRecord)
{
    int confirmations = 0;
    // The subscription lasts as long as its handle, so the handle is kept although nothing reads
    // it.
    auto confirmed = Ruvadi::Core::StaticCh<EvtConfirmCombatLoadout>::Subscribe([&](const auto&) { ++confirmations; });
    auto mode = std::make_shared<MarkingGameMode>();
    Prepare(nullptr, mode);
    Visuals.SetSelectedCharacters({Hero("PlayerAvatar")});
    // The id given here replaces the name of the active fight, but does not prepare it anew: the
    // record is still the one of the fixture.
    Visuals.StartCombat(std::string("CCOD_Renamed"), nullptr, true);

    EXPECT_EQ(confirmations, 1);
    ASSERT_EQ(Factory.Runners.size(), 1u);
    const auto& runner = *Factory.Runners[0];
    // Compares the pointers, so the runner has to hold the same record and not an equal copy.
    EXPECT_EQ(runner.Data, Visuals.ActiveCombatData());
    EXPECT_EQ(runner.Constants.ToByteArray(), Visuals.ActiveCombatConstantsProto()->ToByteArray());
    EXPECT_EQ(runner.GameMode, mode);
    // Start ran once, and it was given true.
    EXPECT_EQ(runner.Starts, std::vector<bool>{true});
    EXPECT_TRUE(Visuals.HasRunner());
    EXPECT_EQ(Visuals.ActiveCombatProtoId(), "CCOD_Renamed");
}

TEST_F(CombatVisualsManagerTest, DropsTheFightWhenNoRunnerCanPlayIt)
{
    // Leaves the slot without a factory. Preparing and choosing still work, because a factory is
    // needed only when the fight starts.
    auto noFactory = Singleton<ICombatRunnerFactory>::Temp(std::shared_ptr<ICombatRunnerFactory>());
    int cancels = 0;
    auto canceled =
        Ruvadi::Core::StaticCh<EvtCombatCharacterSelectCanceled>::Subscribe([&](const auto&) { ++cancels; });
    PrepareAndChoose({Hero("PlayerAvatar")});
    Visuals.StartCombat(std::nullopt, nullptr, false);
    EXPECT_FALSE(Visuals.HasActiveCombat());
    EXPECT_FALSE(Visuals.HasRunner());
    // A start that fails sends the same event as leaving the character select, so listeners learn
    // that no fight is coming.
    EXPECT_EQ(cancels, 1);
}

// The screens are listed from the bottom of the stack to the top, before and after the fight.
struct FinishCase
{
    const char* Name;
    std::vector<std::string> Screens;
    std::vector<std::string> Left;
};

class FinishingAFight : public CombatVisualsManagerTest, public testing::WithParamInterface<FinishCase>
{
};

TEST_P(FinishingAFight, ReportsTheOutcomeDropsTheFightAndClosesTheCombatScreens)
{
    Screens.Screens = GetParam().Screens;
    auto reporter = std::make_shared<RecordingReporter>();
    Protos::Rpc::ConsumableToSpend potion;
    potion.RefViConsumableId = "Potion";
    // The same potion twice, to show that the report keeps duplicates: two entries must arrive,
    // not one. It is set before the start, where the runner is made.
    Factory.Consumables = {potion, potion};
    PrepareAndChoose({Hero("PlayerAvatar"), nullptr, nullptr});
    Visuals.StartCombat(std::nullopt, reporter, false);
    Visuals.FinishCombat(true);

    ASSERT_EQ(reporter->Calls.size(), 1u);
    const auto& call = reporter->Calls[0];
    EXPECT_TRUE(call.Won);
    EXPECT_EQ(call.Consumables.size(), 2u);
    EXPECT_TRUE(call.Equipables.empty());
    EXPECT_EQ(call.Health, 12);
    EXPECT_EQ(call.Shield, 5);
    // The report keeps the places of the line-up, with "-" for an empty slot, although the record
    // itself drops those slots.
    EXPECT_EQ(call.Characters, (std::vector<std::string>{"PlayerAvatar", "-", "-"}));
    EXPECT_FALSE(Visuals.HasActiveCombat());
    EXPECT_FALSE(Visuals.HasRunner());
    // Disposed exactly once: none would leave the runner's work behind, and a second would end it
    // twice.
    EXPECT_EQ(Factory.Runners[0]->Disposes, 1);
    EXPECT_EQ(Screens.Screens, GetParam().Left);
}

// Only the two combat screens are closed, and whichever of them is missing is passed over. The
// screen below stays, whatever it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinishingAFight,
    testing::Values(FinishCase{"AfterCharacterSelect", {"map", "combatcharacterselect", "combatvisuals"}, {"map"}},
                    FinishCase{"InstantCombat", {"map", "combatvisuals"}, {"map"}},
                    FinishCase{"OtherScreenBelow", {"hub", "combatvisuals"}, {"hub"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CombatVisualsManagerTest, FinishesAFightFromInsideItsRunnerWithoutLosingTheRunner)
{
    // The hook runs inside the runner's own Start, so the finish happens while that function is
    // still on the stack.
    Factory.OnStart = [this]
    {
        Visuals.FinishCombat(false);
    };
    PrepareAndChoose({Hero("PlayerAvatar")});
    Visuals.StartCombat(std::nullopt, nullptr, false);
    // The runner's Start went on after the finish inside it, on a runner still alive.
    EXPECT_EQ(Factory.Runners[0]->StartsReturned, 1);
    // Disposing and destroying are separate steps: the runner is disposed during the finish, but
    // the object has to last until its Start has returned.
    EXPECT_EQ(Factory.Runners[0]->Disposes, 1);
    EXPECT_FALSE(Visuals.HasRunner());
}

TEST_F(CombatVisualsManagerTest, ANextFightStartedByTheReportLeavesTheFinishingRunnerAlive)
{
    auto reporter = std::make_shared<RecordingReporter>();
    bool first = true;
    Factory.OnStart = [&]
    {
        // Returns the old value and stores false, so only the first runner finishes itself and the
        // second one keeps running.
        if (std::exchange(first, false))
            Visuals.FinishCombat(true);
    };
    reporter->OnCall = [&]
    {
        reporter->OnCall = nullptr;
        PrepareAndChoose({Hero("PlayerAvatar")});
        Visuals.StartCombat(std::nullopt, nullptr, false);
    };
    // From here the calls nest: the first start runs the hook, the hook finishes the fight, the
    // finish reports, and the report prepares and starts the second fight. Only then does the
    // first runner's Start return.
    PrepareAndChoose({Hero("PlayerAvatar")});
    Visuals.StartCombat(std::nullopt, reporter, false);
    ASSERT_EQ(Factory.Runners.size(), 2u);
    EXPECT_EQ(Factory.Runners[0]->StartsReturned, 1);
    EXPECT_EQ(Factory.Runners[0]->Disposes, 1);
    // Finishing the first fight must not take down the runner that its report has just started.
    EXPECT_EQ(Factory.Runners[1]->Disposes, 0);
    EXPECT_TRUE(Visuals.HasRunner());
}

TEST_F(CombatVisualsManagerTest, AFightWithoutReporterOnlyClosesTheScreens)
{
    Screens.Screens = {"map", "combatvisuals"};
    // Without a reporter there is nobody to tell, but the fight and its screen have to go all the
    // same.
    PrepareAndChoose({Hero("PlayerAvatar")});
    Visuals.StartCombat(std::nullopt, nullptr, false);
    Visuals.FinishCombat(true);
    EXPECT_EQ(Screens.Screens, std::vector<std::string>{"map"});
    EXPECT_FALSE(Visuals.HasActiveCombat());
}

TEST_F(CombatVisualsManagerTest, LeavingCharacterSelectDropsTheFightAndAnnouncesTheCancel)
{
    int cancels = 0;
    auto canceled =
        Ruvadi::Core::StaticCh<EvtCombatCharacterSelectCanceled>::Subscribe([&](const auto&) { ++cancels; });
    // Prepared but without a line-up, as when the player leaves the selection before choosing.
    Prepare();
    Visuals.ExitCharacterSelect();
    EXPECT_FALSE(Visuals.HasActiveCombat());
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(Factory.Runners.empty());
}

TEST_F(CombatVisualsManagerTest, AnimationSpeedAndSlowMotionReachOnlyARunningFight)
{
    // No fight is running yet. The speed is remembered by the manager, while the slow motion has
    // nobody to reach and is lost.
    Visuals.SetCharacterAnimationSpeed(0.5f);
    Visuals.ToggleSlowMo(true);
    EXPECT_FLOAT_EQ(Visuals.CharacterAnimationSpeed(), 0.5f);
    PrepareAndChoose({Hero("PlayerAvatar")});
    Visuals.StartCombat(std::nullopt, nullptr, false);
    Visuals.SetCharacterAnimationSpeed(2.0f);
    Visuals.ToggleSlowMo(true);
    // Only 2.0 is listed, so starting a fight does not pass on the 0.5 set earlier.
    EXPECT_EQ(Factory.Runners[0]->Speeds, std::vector<float>{2.0f});
    EXPECT_EQ(Factory.Runners[0]->SlowMo, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(Visuals.CharacterAnimationSpeed(), 2.0f);
}

TEST_F(CombatVisualsManagerTest, AnswersTheCrimeTypeOnlyForAMapSpawn)
{
    // Nothing is prepared at this point, which gives the same empty answer as a source that is not
    // a spawn.
    EXPECT_EQ(Visuals.GetCrimeType(), std::nullopt);
    const State::EncounterSourceWrapper spawn(SpawnSource("Theft"), 0);
    Prepare(&spawn);
    EXPECT_EQ(Visuals.GetCrimeType(), std::optional<std::string>("Theft"));
    ASSERT_NE(Visuals.EncounterSource(), nullptr);

    Protos::Common::EncounterSource campaign;
    // Selects the campaign case of the source, which has no crime type to answer.
    campaign.SetCampaign({});
    const State::EncounterSourceWrapper fromCampaign(campaign, 0);
    Prepare(&fromCampaign);
    EXPECT_EQ(Visuals.GetCrimeType(), std::nullopt);
    // A preparation without a wrapper clears the source of the one before, so an old crime type
    // cannot linger.
    Prepare(nullptr);
    EXPECT_EQ(Visuals.EncounterSource(), nullptr);
}

TEST_F(CombatVisualsManagerTest, AnswersTheAbilitiesOfTheChosenAvatar)
{
    Prepare();
    // A line-up without the avatar is accepted, but then there are no avatar abilities to answer.
    Visuals.SetSelectedCharacters({Hero("Grunt")});
    EXPECT_EQ(Visuals.GetAbility01Selected(), std::nullopt);
    // The avatar stands second here, so it has to be found by its name and not by its place in the
    // line-up.
    Visuals.SetSelectedCharacters(
        {Hero("Grunt"),
         std::make_shared<Character>("PlayerAvatar", 1, std::nullopt, "PlayerAvatar_Punch", "PlayerAvatar_Blast")});
    EXPECT_EQ(Visuals.GetAbility01Selected(), std::optional<std::string>("PlayerAvatar_Punch"));
    EXPECT_EQ(Visuals.GetAbility02Selected(), std::optional<std::string>("PlayerAvatar_Blast"));
}

#if RUVADI_DEVELOPMENT_BUILD
TEST_F(CombatVisualsManagerTest, BuildsADebugFightOfExactlyTheGivenEnemies)
{
    auto list = StreetTemplates();
    // A copy and not a reference, so changing its id leaves the fixture fight in the list and the
    // later push_back cannot invalidate it.
    auto debug = Combat::Core::Testing::At(list, "CCOD_Fixture");
    debug.TemplateId = "CCOD_Debug_CC_SPECIAL";
    list.push_back(debug);
    auto store = StoreOf(list);
    auto gmtSwap = Singleton<State::IGmtManager>::Temp(*store);

    Visuals.CustomDebugCombat({"Grunt", "Grunt", "Grunt"}, "Env_Debug");
    ASSERT_TRUE(Visuals.HasActiveCombat());
    const auto& data = *Visuals.ActiveCombatData();
    // The active id is the bare name, while the template in the list is keyed with the "CCOD_"
    // prefix. The lookup accepts both forms, as the preparations by "CCOD_Fixture" show.
    EXPECT_EQ(Visuals.ActiveCombatProtoId(), "Debug_CC_SPECIAL");
    EXPECT_EQ(data.RefEnvEnvironmentName, "Env_Debug");
    ASSERT_FALSE(data.TeamB.empty());
    const auto& wave = data.TeamB[0];
    // The wave is told outright to spawn, so a condition from the template cannot hold back the
    // debug enemies.
    EXPECT_TRUE(wave.ShouldSpawn->ShouldSpawn());
    // Three ids give three actors of one character each, even when the same id is repeated.
    ASSERT_EQ(wave.Rows[0].Actor.size(), 3u);
    for (const auto& actor : wave.Rows[0].Actor)
    {
        EXPECT_EQ(actor.ActionPoints, 1);
        EXPECT_EQ(actor.MaxAb02Energy, 20);
        ASSERT_EQ(actor.CharacterData.size(), 1u);
        EXPECT_EQ(actor.CharacterData[0].Character().RefCcocCharacterId, "Grunt");
        EXPECT_TRUE(actor.CharacterData[0].CharacterGmt.HasValue()); // resolved by the builder
    }
    // The environment was set on the copy, so the debug template can be used again for the next
    // fight.
    EXPECT_EQ(store->TryGet<G::CombatCoreDataProto>("Debug_CC_SPECIAL")->RefEnvEnvironmentName, "");
}
#endif

TEST_F(CombatVisualsManagerTest, AStopDropsTheFightAndWhatWasKeptForIt)
{
    PrepareAndChoose({Hero("PlayerAvatar")});
    Visuals.StartCombat(std::nullopt, std::make_shared<RecordingReporter>(), false);
    // Readiness comes with this step and ends with the stop, independently of whether a fight is
    // active.
    Visuals.AfterStartup();
    EXPECT_TRUE(Visuals.IsReady());
    // The stop comes in two steps, in this order, while the fight is still running.
    Visuals.BeforeShutdown();
    EXPECT_EQ(Visuals.Shutdown(0.0f), Ruvadi::Core::RepeatCall::Done);
    EXPECT_FALSE(Visuals.IsReady());
    EXPECT_FALSE(Visuals.HasActiveCombat());
    EXPECT_FALSE(Visuals.HasRunner());
    // The stop ends a running fight by disposing its runner, just as a finish would.
    EXPECT_EQ(Factory.Runners[0]->Disposes, 1);
    EXPECT_EQ(Visuals.ActiveCombatProtoId(), "");
    EXPECT_EQ(Visuals.ActiveCombatConstantsProto(), nullptr);
    EXPECT_TRUE(Visuals.ActiveCombatChosenCharacters().empty());
}

TEST_F(CombatVisualsManagerTest, KeepsTheLineUpWhileItRunsAndForgetsItAtTheStop)
{
    EXPECT_EQ(Visuals.Startup(0.0f), Ruvadi::Core::RepeatCall::Done);
    // Ally slot 1 is the third entry of the line-up: the avatar takes index 0, and ally slots 0
    // and 1 take 1 and 2.
    CharacterDataHelper::UpdateCharacterData(UISlotType::Character, "Grunt", 1);
    auto lineUp = CharacterDataHelper::GetAllCharacterData(false);
    ASSERT_EQ(lineUp.size(), 3u);
    ASSERT_NE(lineUp[2], nullptr);
    EXPECT_EQ(lineUp[2]->Name(), "Grunt");

    Visuals.BeforeShutdown();
    (void)Visuals.Shutdown(0.0f);
    // The cache was lent by the start-up and has to leave the slot with the stop, or the helper
    // would go on using it.
    EXPECT_EQ(Singleton<ICharacterDataCache>::Get(), nullptr);
    // The helper still answers without a cache, only without the chosen ally.
    EXPECT_EQ(CharacterDataHelper::GetAllCharacterData(false)[2], nullptr);
    // A restart lends an empty cache again.
    (void)Visuals.Startup(0.0f);
    // The Grunt of the first run must not come back, so the cache has to be emptied as well as
    // withdrawn.
    EXPECT_EQ(CharacterDataHelper::GetAllCharacterData(false)[2], nullptr);
    Visuals.Dispose();
}

// The character event popup's names, which the line-up does not read.
class NoNames final : public UI::Screens::ICharacterEventLookups
{
public:
    [[nodiscard]] std::string PlayerAlias() const override { return {}; }
    [[nodiscard]] std::string PlayerCodename() const override { return {}; }
    [[nodiscard]] std::string HeroName(std::string_view) const override { return {}; }
    [[nodiscard]] std::string IdentityFull(std::string_view) const override { return {}; }
    [[nodiscard]] std::vector<std::string> FactionIds(std::string_view) const override { return {}; }
};

TEST_F(CombatVisualsManagerTest, RebuildsTheLineUpWhenACharacterEventIsAnnouncedUntilItStops)
{
    const NoNames names;
    // Set before the line-up is first read, because the avatar's record takes the player's level
    // when it is built and is then cached.
    Player.Level = 3;
    (void)Visuals.Startup(0.0f);
    ASSERT_EQ(CharacterDataHelper::GetAllCharacterData(false)[0]->Level(), 3);
    Player.Level = 4;
    EXPECT_EQ(CharacterDataHelper::GetAllCharacterData(false)[0]->Level(), 3) << "the cached record is kept";

    // The event only triggers the rebuild. The level of the new record comes from the player, who
    // is already at 4.
    Ruvadi::Core::StaticCh<UI::Screens::CharacterEventData>::Send(
        UI::Screens::CharacterEventData::PlayerLevelUpEvent(3, 4, names));
    EXPECT_EQ(CharacterDataHelper::GetAllCharacterData(false)[0]->Level(), 4);

    // A second start-up keeps one subscription; the stop ends it.
    (void)Visuals.Startup(0.0f);
    Player.Level = 5;
    // An event of another kind rebuilds the line-up too: an unlocked ally also brings the avatar's
    // level up to date.
    Ruvadi::Core::StaticCh<UI::Screens::CharacterEventData>::Send(
        UI::Screens::CharacterEventData::AllyUnlockEvent("Grunt", names));
    EXPECT_EQ(CharacterDataHelper::GetAllCharacterData(false)[0]->Level(), 5);
    Visuals.BeforeShutdown();
    Player.Level = 6;
    Ruvadi::Core::StaticCh<UI::Screens::CharacterEventData>::Send(
        UI::Screens::CharacterEventData::PlayerLevelUpEvent(5, 6, names));
    // Already the first step of the stop ends the subscription. The event goes by unheard, and the
    // record of level 5 is still served although the player is at 6.
    EXPECT_EQ(CharacterDataHelper::GetAllCharacterData(false)[0]->Level(), 5);
    Visuals.Dispose();
}

TEST(CombatVisualsManagerBoot, InstallsTheManagerAsTheSystemThatStartsAfterTheTemplatesAndTheAssetLoader)
{
    Ruvadi::Core::Testing::RecordingSystems systems;
    // Takes the place of the real system manager, so the registration is only noted and nothing is
    // started.
    auto systemsSwap = Singleton<Ruvadi::Core::ISystemManager>::Temp(systems);
    // Emptied beforehand, so a manager found below must be the one that Create installed.
    auto installed = Singleton<ICombatVisualsManager>::Temp(std::shared_ptr<ICombatVisualsManager>());
    CombatVisualsManager::Create();
    auto* visuals = Singleton<ICombatVisualsManager>::Get();
    ASSERT_NE(visuals, nullptr);
    ASSERT_TRUE(systems.Systems.contains("combat_visuals_manager"));
    // Both sides must be the same object: the one that other code reaches through the slot is also
    // the one whose start and stop the system manager runs.
    EXPECT_EQ(systems.Systems["combat_visuals_manager"], dynamic_cast<Ruvadi::Core::ISystem*>(visuals));
    // The manager reads its fights from the templates, so it must not start before them. The
    // comparison includes the order of the names.
    EXPECT_EQ(systems.Dependencies["combat_visuals_manager"],
              (std::vector<std::string>{"gmt_manager", "asset_loader"}));
}

} // namespace
} // namespace Ruvadi::Combat::Presentation

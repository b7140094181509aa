/*
 * These tests cover a combat actor and its characters: board position, energy, selection,
 * commands, cutscene ids and the look of a bot. ActorFixture builds an actor over a fake entity
 * and wraps each of the entity's characters in a CombatCharacter, so a change to the entity's data
 * is seen through the actor. Calls with a bad index are expected to leave the state as it was. The
 * look tests also install a template store and a source of random looks as singletons, because
 * FetchAvatarData finds both there.
 */
#include "combat/presentation/board/CombatCharacter.h"

#include "combat/core/IRandomAvatarSource.h"
#include "combat/presentation/board/CombatActor.h"
#include "combat/presentation/board/tests/BoardTestKit.h"
#include "combat/presentation/board/tests/CharacterTestKit.h"
#include "combat/presentation/runner/Command.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/rules/GmtStore.h"

#include <gtest/gtest.h>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace G = Protos::Gmt::Combat;

using Testing::FakeEntity;
using T = G::CCOTaskType;

using Testing::TestLog;

// An actor of the given id with one character per name, each with 80 of 100 ability energy and 0 of 50 Oathbound.
struct ActorFixture
{
    explicit ActorFixture(int id, std::vector<std::string> names = {"Grunt"})
        : Entity(id, "Entity", {2, 0}, std::move(names)), Actor(Entity, TestLog())
    {
        // Each character's index is the number of characters added before it: the size is read as
        // an argument, before AddCharacter runs, which gives 0, 1 and so on.
        for (auto* character : Entity.Characters())
            Actor.AddCharacter(std::make_shared<CombatCharacter>(
                *character, &Actor, 100, static_cast<int>(Actor.CombatCharacters().size()), 50, 80, 0));
    }
    [[nodiscard]] CombatCharacter& At(int i) { return *Actor.CombatCharacters()[static_cast<std::size_t>(i)]; }

    // Entity is declared before Actor because members are built in this order and Actor's
    // constructor takes Entity.
    FakeEntity Entity;
    CombatActor Actor;
};

TEST(CombatActor, TakesItsBoardPositionFromTheEntityRowYColumnX)
{
    ActorFixture fixture(7);
    EXPECT_EQ(fixture.Actor.Id(), 7);
    // The column comes first in this constructor: (2, 0) is column 2, row 0, the same order as the
    // entity's {2, 0}.
    EXPECT_EQ(fixture.Actor.Position(), BoardPosition(2, 0));
    EXPECT_EQ(fixture.Actor.Position().row, 0);
    EXPECT_EQ(fixture.Actor.Position().col, 2);
}

TEST(CombatActor, AVectorGivesColumnXAndRowZTruncatedTowardsZero)
{
    // Truncation shows on the negative side: -1.7 becomes -1, where rounding down would give -2.
    // The 2.9 becomes 2, and the middle component, 5.0, has no part in the position.
    const CombatActor actor(3, Engine::Vector3{-1.7f, 5.0f, 2.9f}, TestLog());
    EXPECT_EQ(actor.Position().col, -1);
    EXPECT_EQ(actor.Position().row, 2);
}

struct EnergyCase
{
    const char* Name;
    int Delta;
    int Index;
    // This is the energy of character 0 afterwards, even in the cases whose Index points
    // elsewhere.
    int Expected;
};

class AbilityEnergy : public testing::TestWithParam<EnergyCase>
{
};

TEST_P(AbilityEnergy, IsClampedToItsRangeAndIgnoresAnIndexBeyondTheList)
{
    ActorFixture fixture(1);
    fixture.Actor.UpdateCharacterAbilityEnergy(GetParam().Delta, GetParam().Index);
    EXPECT_EQ(fixture.At(0).CharEnergy, GetParam().Expected);
}

// Every case starts from 80 of 100. 80 + 50 = 130 is cut to 100, 80 - 200 = -120 is raised to 0,
// and 80 - 30 = 50 is kept. The fixture has one character, so indexes 1 and -1 both miss and the
// 80 stays.
INSTANTIATE_TEST_SUITE_P(Cases, AbilityEnergy,
                         testing::Values(EnergyCase{"RaisedToTheMaximum", 50, 0, 100},
                                         EnergyCase{"LoweredToZero", -200, 0, 0}, EnergyCase{"Inside", -30, 0, 50},
                                         EnergyCase{"IndexBeyondTheList", 10, 1, 80},
                                         EnergyCase{"NegativeIndex", 10, -1, 80}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CombatActor, OathboundEnergyIsClampedAndABadIndexIsAWarning)
{
    Ruvadi::Core::Testing::LogCapture logs;
    ActorFixture fixture(1);
    // 0 + 70 goes past the limit of 50 and is cut to it.
    fixture.Actor.UpdateOBAbilityEnergy(70, 0);
    EXPECT_EQ(fixture.At(0).ObEnergy, 50);
    // Index 3 misses the only character, so the energy stays at 50 and the warning below is logged
    // once.
    fixture.Actor.UpdateOBAbilityEnergy(5, 3);
    EXPECT_EQ(fixture.At(0).ObEnergy, 50);
    EXPECT_EQ(
        logs.Containing("The actor has only 1 characters, but was given an index of 3 for a OB ability update").size(),
        1u);
}

TEST(CombatActor, CanPerformAbilityNeedsFullEnergyAndTheAbility)
{
    ActorFixture fixture(1);
    // This is the same character that the CombatCharacter was built over, so tasks set or reset
    // here decide what the actor can perform.
    auto& core = fixture.Entity.Character(0);
    core.Ability01 = G::ActionTask{};
    core.Ability02 = G::ActionTask{};
    EXPECT_FALSE(fixture.Actor.CanPerformAbility(T::CCO_TASK_ABILITY_01, 0)); // 80 of 100
    EXPECT_FALSE(fixture.Actor.CanPerformAbility(T::CCO_TASK_ABILITY_02, 0)); // 0 of 50, ability present
    EXPECT_TRUE(fixture.Actor.CanPerformAbility(T::CCO_TASK_ATTACK, 0));
    // An attack depends on neither energy nor the index, so even index 9 with one character
    // passes.
    EXPECT_TRUE(fixture.Actor.CanPerformAbility(T::CCO_TASK_ATTACK, 9));
    // 80 + 20 = 100 and 0 + 50 = 50 fill both energies exactly, which is enough for the abilities.
    fixture.Actor.UpdateCharacterAbilityEnergy(20, 0);
    fixture.Actor.UpdateOBAbilityEnergy(50, 0);
    EXPECT_TRUE(fixture.Actor.CanPerformAbility(T::CCO_TASK_ABILITY_01, 0));
    EXPECT_TRUE(fixture.Actor.CanPerformAbility(T::CCO_TASK_ABILITY_02, 0));
    // The Oathbound energy is still full here, so the refusal that follows comes from the missing
    // ability alone.
    core.Ability02.reset();
    EXPECT_FALSE(fixture.Actor.CanPerformAbility(T::CCO_TASK_ABILITY_02, 0));
    // Ability01 is present and charged for character 0, but index 4 has no character and is
    // refused.
    EXPECT_FALSE(fixture.Actor.CanPerformAbility(T::CCO_TASK_ABILITY_01, 4));
}

TEST(CombatActor, AnIndexBeyondTheCharactersKeepsTheSelection)
{
    Ruvadi::Core::Testing::LogCapture logs;
    ActorFixture fixture(0, {"A", "B"});
    // The first selection is made before the callback is attached, so told counts only what
    // SetActiveCharacter reports.
    fixture.Actor.SetSelectedCharacter(&fixture.At(0));
    int told = 0;
    fixture.Actor.OnNewCharacterSelect = [&](CombatCharacter*)
    {
        ++told;
    };
    // With two characters the valid indexes are 0 and 1. Index 2 is one past the end: the
    // selection stays, the callback is not called and one message is logged.
    fixture.Actor.SetActiveCharacter(2);
    EXPECT_EQ(fixture.Actor.SelectedCharacter(), &fixture.At(0));
    EXPECT_EQ(told, 0);
    EXPECT_EQ(logs.Containing("The Friendly actor has only 2 characters").size(), 1u);
    fixture.Actor.SetActiveCharacter(1);
    EXPECT_EQ(fixture.Actor.SelectedCharacter(), &fixture.At(1));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(fixture.Actor.GetCharacterIndex(fixture.At(1)), 1);
}

// The actor's id decides the side: id 0 gets the full set of commands, while id 4 is an enemy and
// gets only CharacterCommand. Code that handles any character must therefore expect null in the
// other commands.
TEST(CombatCharacter, ThePlayersSideCarriesEveryCommandAndEnemiesOnlyTheAbility)
{
    ActorFixture players(0);
    ActorFixture enemy(4);
    const CombatCharacter& hero = players.At(0);
    ASSERT_NE(hero.TapCommand, nullptr);
    EXPECT_EQ(hero.TapCommand->CommandName, "Tap");
    EXPECT_EQ(hero.TapCommand->CommandType, T::CCO_TASK_ATTACK);
    EXPECT_TRUE(hero.TapCommand->CanCombo);
    EXPECT_EQ(hero.TapCommand->ActionPointCost, 1);
    EXPECT_EQ(hero.SwapCharacterCommand->CommandName, "SwapCharacter");
    EXPECT_EQ(hero.SwapCharacterCommand->ActionPointCost, 0);
    EXPECT_EQ(hero.SecondaryAttackCommand->CommandName, "SecondaryTap");
    EXPECT_EQ(hero.SwitchLeft->CommandName, "MoveLeft");
    EXPECT_FALSE(hero.SwitchRight->CanCombo);

    const CombatCharacter& grunt = enemy.At(0);
    ASSERT_NE(grunt.CharacterCommand, nullptr);
    EXPECT_EQ(grunt.CharacterCommand->CommandName, "Character");
    EXPECT_EQ(grunt.CharacterCommand->CommandType, T::CCO_TASK_ABILITY_01);
    EXPECT_EQ(grunt.TapCommand, nullptr);
    EXPECT_EQ(grunt.SwipeCommand, nullptr);
    EXPECT_EQ(grunt.SwapCharacterCommand, nullptr);
}

TEST(CombatCharacter, EachTaskTypeHasItsCommandAndTheRestAreTheTap)
{
    ActorFixture players(0);
    const CombatCharacter& hero = players.At(0);
    EXPECT_EQ(hero.GetCommandForTaskType(T::CCO_TASK_SWIPE_ATTACK), hero.SwipeCommand);
    EXPECT_EQ(hero.GetCommandForTaskType(T::CCO_TASK_ABILITY_01), hero.CharacterCommand);
    EXPECT_EQ(hero.GetCommandForTaskType(T::CCO_TASK_SWITCH_TARGET_LEFT), hero.SwitchLeft);
    EXPECT_EQ(hero.GetCommandForTaskType(T::CCO_TASK_SWITCH_TARGET_RIGHT), hero.SwitchRight);
    EXPECT_EQ(hero.GetCommandForTaskType(T::CCO_TASK_SECONDARY_ATTACK), hero.SecondaryAttackCommand);
    // Switching characters has a command of its own, SwapCharacterCommand, yet this lookup does
    // not return it and falls back to the tap, as it does for ABILITY_02.
    EXPECT_EQ(hero.GetCommandForTaskType(T::CCO_TASK_SWITCH_CHARACTER), hero.TapCommand);
    EXPECT_EQ(hero.GetCommandForTaskType(T::CCO_TASK_ABILITY_02), hero.TapCommand);
}

TEST(CombatCharacter, CutsceneIdsComeOnePerActionOrOneForAll)
{
    EXPECT_TRUE(CombatCharacter::GetActionCutsceneData(nullptr).empty());
    G::ActionTask each;
    each.CutsceneType = G::CutsceneType::CUTSCENE_EACH_ACTION;
    // Only the first and third of the three actions get an id. The second yields an empty string,
    // so a position in the result still matches the position of its action.
    each.Actions.resize(3);
    each.Actions[0].U3DCutSceneEach = "CA_Punch";
    each.Actions[2].U3DCutSceneEach = "CA_Kick";
    EXPECT_EQ(CombatCharacter::GetActionCutsceneData(&each), (std::vector<std::string>{"CA_Punch", "", "CA_Kick"}));
    G::ActionTask all;
    all.CutsceneType = G::CutsceneType::CUTSCENE_ALL_RESULT_IN_ONE;
    all.U3DCutSceneForAll = "CA_Storm";
    // Two actions still give one id here, since it is taken from the task and not from its
    // actions.
    all.Actions.resize(2);
    EXPECT_EQ(CombatCharacter::GetActionCutsceneData(&all), (std::vector<std::string>{"CA_Storm"}));
}

// A random look of its own, told apart by its first part.
class FixedLooks final : public Core::IRandomAvatarSource
{
public:
    [[nodiscard]] std::optional<Protos::Gmt::PlayerAvatar> RandomizeAvatar() const override
    {
        Protos::Gmt::PlayerAvatar look;
        look.BodyPart = {"random_part"};
        return look;
    }
};

// One row of the look tests: how the bot is referred to, what its template says about the avatar,
// and which look should come out.
struct LookCase
{
    const char* Name;
    bool AvatarAlly;
    const char* Preset; // the bot's avatar preset; null: a random model
    bool WithRandomSource;
    const char* Expected; // the look's first part; null: no look
};

class BotLook : public testing::TestWithParam<LookCase>
{
protected:
    // The members are initialised before this body runs, so the store already exists when the
    // templates go in. The stored ids carry a prefix that the references leave out: "Rival" finds
    // CCOBOT_Rival and "Red" finds PLAV_Red.
    BotLook()
    {
        Protos::Gmt::RuvadiGMTProto bot;
        bot.TemplateId = "CCOBOT_Rival";
        if (GetParam().Preset != nullptr)
            bot.MutableCombatCoreBots().AvatarModel.Mutable().SetRefPlavAvatarPreset(GetParam().Preset);
        else
            bot.MutableCombatCoreBots().AvatarModel.Mutable().MutableRandomModel();
        Protos::Gmt::RuvadiGMTProto preset;
        preset.TemplateId = "PLAV_Red";
        preset.MutableAvatar().BodyPart = {"preset_part"};
        m_store->SetTemplates({bot, preset});
    }

    std::shared_ptr<State::Rules::GmtStore> m_store = std::make_shared<State::Rules::GmtStore>();
    Ruvadi::Core::Singleton<State::IGmtManager>::Restore m_storeSlot =
        Ruvadi::Core::Singleton<State::IGmtManager>::Temp(m_store);
    // Declared before the slot that points to it, so it is destroyed after that slot.
    FixedLooks m_looks;
    // The shared pointer is built from an empty owner and the address of m_looks. It is not null,
    // but it owns nothing and so does not delete the member.
    Ruvadi::Core::Singleton<Core::IRandomAvatarSource>::Restore m_looksSlot =
        Ruvadi::Core::Singleton<Core::IRandomAvatarSource>::Temp(
            GetParam().WithRandomSource ? std::shared_ptr<Core::IRandomAvatarSource>(std::shared_ptr<void>{}, &m_looks)
                                        : nullptr);
};

TEST_P(BotLook, ComesFromTheBotsPresetOrTheRandomSource)
{
    ActorFixture fixture(4);
    // The reference to the bot goes into just one of the two proto fields, and the same flag is
    // then passed to FetchAvatarData so that it reads the field that was filled.
    auto& proto = fixture.Entity.Character(0).MutableProto();
    if (GetParam().AvatarAlly)
        proto.MutableAvatarAlly().RefCcobotBotPreset = "Rival";
    else
        proto.MutableBotPreset().RefCcobotBotPreset = "Rival";
    const auto look = fixture.At(0).FetchAvatarData(GetParam().AvatarAlly);
    if (GetParam().Expected == nullptr)
    {
        EXPECT_FALSE(look.has_value());
        return;
    }
    // These two stop the test early, because the line after them reads through the optional and
    // takes the first part of the list.
    ASSERT_TRUE(look.has_value());
    ASSERT_FALSE(look->BodyPart.empty());
    EXPECT_EQ(look->BodyPart.front(), GetParam().Expected);
}

// In MissingPreset no PLAV_Gone is stored, and the result is no look at all, although a random
// source is installed: a broken reference does not fall back to a random look. The random source
// counts only when the bot asks for a random model.
INSTANTIATE_TEST_SUITE_P(Cases, BotLook,
                         testing::Values(LookCase{"PresetOfABot", false, "Red", true, "preset_part"},
                                         LookCase{"PresetOfAnAlly", true, "Red", true, "preset_part"},
                                         LookCase{"RandomModel", false, nullptr, true, "random_part"},
                                         LookCase{"RandomModelWithoutASource", false, nullptr, false, nullptr},
                                         LookCase{"MissingPreset", false, "Gone", true, nullptr}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Combat::Presentation

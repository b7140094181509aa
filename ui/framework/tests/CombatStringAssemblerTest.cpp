/*
 * Checks how combat templates become player texts. An ability's actions are filtered by their
 * percentage at a level, each one left is turned into a key and an ordered parameter list, and the
 * matching table texts are filled in and joined. Equipables follow the same path with one
 * description, and a comparison also wraps changed lines in style tags. The tests look at both
 * ends, the parameter lists and the final strings, because a placeholder such as {n2} picks the
 * second number of that list and so depends on its order. Missing or broken templates give an
 * empty text and a logged error.
 */
#include "ui/framework/CombatStringAssembler.h"

#include "core/tests/LogCapture.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "protocol/combat/CombatcoreEquipables.msg.h"
#include "protocol/combat/CombatcoreStatusEffects.msg.h"
#include "protocol/combat/CombatcoreTarget.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

namespace Combat = Protos::Gmt::Combat;
using Assembler = CombatStringAssembler;
using Protos::Gmt::RuvadiGMTProto;
using T = TokenTypeEnum;

// A level table from (level, value) steps in ascending level order.
Combat::LevelNumber Levels(std::vector<std::pair<int, int>> steps)
{
    // A step holds from its level until the next one: with (1, 8) and (3, 12), level 2 still reads
    // 8 and level 3 reads 12.
    Combat::LevelNumber table;
    for (const auto& [level, value] : steps)
    {
        Combat::LevelNumber_PerLevelNumber entry;
        entry.ForLevel = level;
        entry.PerCombo = {value};
        table.PerLevel.push_back(std::move(entry));
    }
    return table;
}

// One step at level 1, which therefore also applies at the higher levels the tests use.
Combat::LevelNumber Flat(int value)
{
    return Levels({{1, value}});
}

Combat::StatModifier Modifier(Combat::CCOCharacterStats stat, Combat::LevelNumber delta)
{
    Combat::StatModifier modifier;
    modifier.CharacterStat = stat;
    modifier.CharacterDelta = std::move(delta);
    return modifier;
}

// An action on the target type "Foes": one foe at level 1 and two from level 2, for 50%.
Combat::Action Aimed()
{
    // The action's case is left unset on purpose: callers choose one through a Mutable call or set
    // a status reference. Taken as it is, it serves as the broken None action. The percentage must
    // not be 0, or the action would be skipped.
    Combat::Action action;
    action.Percentage = Flat(50);
    action.Limit = Levels({{1, 1}, {2, 2}});
    action.Target.Mutable().SetRefCcotTargetTypeId("Foes");
    return action;
}

Combat::Action Attack(Combat::LevelNumber percentage)
{
    Combat::Action action = Aimed();
    action.Percentage = std::move(percentage);
    // Called for its effect alone: it selects the Attack case, though the attack carries no values
    // of its own.
    action.MutableAttack();
    return action;
}

RuvadiGMTProto Ability(const std::string& name, std::vector<Combat::Action> actions)
{
    RuvadiGMTProto envelope;
    // Tests name the ability without this prefix, and the lookup finds the template stored with
    // it. MutableCombatCoreAction then makes the envelope an ability, which the lookup also
    // requires.
    envelope.TemplateId = "CCOA_" + name;
    envelope.MutableCombatCoreAction().Actions = std::move(actions);
    return envelope;
}

RuvadiGMTProto Item(const std::string& name, Combat::CombatCoreEquipable equipable)
{
    RuvadiGMTProto envelope;
    // The equipables' own prefix, so an ability and an item may share a bare name without sharing
    // an id.
    envelope.TemplateId = "CCOEQ_" + name;
    envelope.MutableCombatCoreEquipable() = std::move(equipable);
    return envelope;
}

// The argument order is that of the first four numbers in the item's parameter list, {n1} to {n4}.
// Attack is a whole table because the tests let it change with the level; the other stats are
// flat.
Combat::CombatCoreEquipable Stats(int health, int shields, Combat::LevelNumber attack, int defense)
{
    Combat::CombatCoreEquipable equipable;
    auto& effects = equipable.PreCombatEffects.Mutable();
    effects.Health = Flat(health);
    effects.Shields = Flat(shields);
    effects.Attack = std::move(attack);
    effects.Defense = Flat(defense);
    return equipable;
}

// (type, key) of each parameter, to compare whole lists.
using Parameter = std::pair<T, std::string>;
// Position matters as much as content here, since placeholders count the parameters of their own
// type from the front.
std::vector<Parameter> Listed(const std::vector<TextReference>& references)
{
    std::vector<Parameter> listed;
    for (const auto& reference : references)
        listed.emplace_back(reference.Type(), reference.Key());
    return listed;
}

// The error lines, without the level and group that open each.
std::vector<std::string> Errors(const Core::Testing::LogCapture& log)
{
    // Warnings are left out. A line from another group keeps its opening, so it shows up as a
    // mismatch instead of passing for an assembler error.
    std::vector<std::string> errors;
    for (const auto& line : log.Lines)
    {
        constexpr std::string_view kOpening = "E [ui.combat_string_assembler] ";
        if (line.Type == Engine::LogType::Error)
        {
            errors.push_back(line.Text.starts_with(kOpening) ? line.Text.substr(kOpening.size()) : line.Text);
        }
    }
    return errors;
}

class CombatStringAssemblerTest : public testing::Test
{
protected:
    void AddTable(const std::string& name, const std::string& json)
    {
        std::string error;
        // Leaves just this helper when a table is refused, but a fatal failure during SetUp makes
        // GoogleTest skip the test body.
        ASSERT_TRUE(Texts.AddTable(name, json, error)) << error;
    }
    void SetUp() override
    {
        // Names that parameters refer to: a target type is looked up by its plain key, an effect
        // or task type by its enum name with ".Name" behind it.
        AddTable("Common", R"({"ValueTable":[
            {"Key":"Foes","Value":"foes"},
            {"Key":"CCO_CS_CRIT_CHANCE_PCT.Name","Value":"critical chance"},
            {"Key":"CCO_TASK_ATTACK.Name","Value":"attacks"}]})");
        // The index behind the dot counts applicable actions. Shift.2 uses other brackets than its
        // neighbours, so the output shows which key was chosen, and "kept?" would appear in a
        // result if a failing ability still kept some of its text.
        AddTable("CombatAbilities", R"({"ValueTable":[
            {"Key":"Shift.0","Value":"[{n2}]"},
            {"Key":"Shift.1","Value":"[{n2}]"},
            {"Key":"Shift.2","Value":"<{n2}>"},
            {"Key":"Broken.0","Value":"kept?"},
            {"Key":"Broken.1","Value":"kept?"},
            {"Key":"Unbound.0","Value":"kept?"},
            {"Key":"Hit.0","Value":"Hits {n1} {u1 foe:foes} of the {s1} for {n2}%."}]})");
        // In these raw strings \n is a JSON escape, so the loaded descriptions have several lines.
        // That matters because comparison styles are applied line by line. Vambrace has no line
        // for modifiers and suits items without them.
        AddTable("CombatCoreEquipable", R"({"ValueTable":[
            {"Key":"Gauntlet.Description",
             "Value":"Attack +{n3} and Health +{n1}\nShields +{n2}\nDefense +{n4}\n{n5}% {f1n} on {w1n}"},
            {"Key":"Vambrace.Description","Value":"Attack +{n3} and Health +{n1}\nShields +{n2}\nDefense +{n4}"}]})");
    }

    State::Rules::GmtStore Gmt;
    Text::TextManager Texts;
};

TEST_F(CombatStringAssemblerTest, SkipsActionsOfPercentageZeroAndNumbersTheRestInOrder)
{
    // The middle action is off at levels 1 and 2, so the last takes the key ".1" there.
    Gmt.SetTemplates({Ability("Shift", {Attack(Flat(50)), Attack(Levels({{1, 0}, {3, 20}})), Attack(Flat(10))})});
    struct Row
    {
        int Level;
        const char* Expected;
    };
    // At level 1 the actions read 50, 0 and 10: the middle one drops out and the last takes
    // Shift.1, giving "[50][10]". At level 3 the middle one reads 20, so the last moves to Shift.2
    // and prints "<10>".
    for (const Row row : {Row{1, "[50][10]"}, Row{2, "[50][10]"}, Row{3, "[50][20]<10>"}})
    {
        EXPECT_EQ(Assembler::ParseAbilityToFinalString("Shift", row.Level, Gmt, Texts), row.Expected)
            << "level " << row.Level;
    }
    // Level 2 is still below the middle action's step at 3, so two actions remain and the entry at
    // index 1 is the third declared one.
    const auto kept = Assembler::GetAllActions("Shift", 2, Gmt);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), 2U);
    // The list starts with target, limit, plurality of the limit and percentage, so index 3 is the
    // percentage. The value 10 identifies the last action.
    EXPECT_EQ(Listed(Assembler::GetAttackData(*(*kept)[1], "k", 2).Parameters)[3], Parameter(T::Number, "10"));
}

TEST_F(CombatStringAssemblerTest, AnAbilityWithoutApplicableActionIsTheEmptyText)
{
    // Covers three ways to have nothing applicable: a table of 0, an absent table and an ability
    // with no actions. Each is a valid template, so no error may be logged, unlike for a missing
    // one.
    Combat::Action noTable = Attack(Flat(0));
    noTable.Percentage.Reset(); // an absent table reads as 0
    Gmt.SetTemplates({Ability("Shift", {Attack(Flat(0)), noTable}), Ability("Idle", {})});
    Core::Testing::LogCapture log;
    EXPECT_EQ(Assembler::ParseAbilityToFinalString("Shift", 2, Gmt, Texts), "");
    EXPECT_EQ(Assembler::ParseAbilityToFinalString("Idle", 2, Gmt, Texts), "");
    EXPECT_TRUE(Errors(log).empty());
}

TEST_F(CombatStringAssemblerTest, AnAttackTextReadsItsTargetLimitAndPercentage)
{
    // The limit table of Aimed gives 1 at level 1 and 2 at level 2. {n1} prints that number, {u1
    // foe:foes} picks the singular or plural from it, {s1} is the target's name and {n2} the
    // percentage.
    Gmt.SetTemplates({Ability("Hit", {Attack(Flat(40))})});
    EXPECT_EQ(Assembler::ParseAbilityToFinalString("Hit", 1, Gmt, Texts), "Hits 1 foe of the foes for 40%.");
    EXPECT_EQ(Assembler::ParseAbilityToFinalString("Hit", 2, Gmt, Texts), "Hits 2 foes of the foes for 40%.");
}

// One action of each case and the parameter list it gives at level 2.
struct ParameterCase
{
    const char* Name;
    // A function instead of a finished action, so each case builds its message when its test runs.
    std::function<Combat::Action()> Build;
    std::vector<Parameter> Expected;
};

// What Aimed gives at level 2 before anything particular to the case: the target, the limit 2 and
// the percentage 50, both numbers followed by their plurality.
const std::vector<Parameter> kGeneric{
    {T::Target, "Foes"}, {T::Number, "2"}, {T::Plurality, "2"}, {T::Number, "50"}, {T::Plurality, "50"}};
std::vector<Parameter> GenericThen(std::vector<Parameter> rest)
{
    // Works on a copy, so the shared list stays the same for the next case.
    std::vector<Parameter> all = kGeneric;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

// GoogleTest finds this by argument lookup when it prints a parameter. Without it a failure would
// show the bytes of the struct, as a std::function has no printed form.
void PrintTo(const ParameterCase& row, std::ostream* out)
{
    *out << row.Name;
}

// The base fixture is already a testing::Test, so the bare parameter interface is added;
// TestWithParam would bring in a second Test base.
class ParameterLists : public CombatStringAssemblerTest, public testing::WithParamInterface<ParameterCase>
{
};

TEST_P(ParameterLists, FollowTheActionsCase)
{
    // Just the status cases read these templates. The turn counts differ, 2 and 3, so a mix-up
    // between the two effects would show in the numbers.
    Gmt.SetTemplates({[]
                      {
                          RuvadiGMTProto stun;
                          stun.TemplateId = "SESTUN_Dazed";
                          stun.MutableStatusEffectStunned().TurnCount = 2;
                          return stun;
                      }(),
                      []
                      {
                          RuvadiGMTProto weaken;
                          weaken.TemplateId = "SEWEAKEN_Sapped";
                          weaken.MutableStatusEffectWeakened().TurnCount = 3;
                          return weaken;
                      }()});
    const Combat::Action action = GetParam().Build();
    CombatTextPart part;
    // Each action case has its own function. Actions that refer to a status effect report None
    // here, because that reference is not part of this choice, and they alone need the template
    // store.
    switch (action.TypeCase())
    {
    case Combat::Action::TypeOneofCase::Attack:
        part = Assembler::GetAttackData(action, "k", 2);
        break;
    case Combat::Action::TypeOneofCase::Heal:
        part = Assembler::GetHealData(action, "k", 2);
        break;
    case Combat::Action::TypeOneofCase::ProcAdd:
        part = Assembler::GetProcAddData(action, "k", 2);
        break;
    case Combat::Action::TypeOneofCase::ProcRemove:
        part = Assembler::GetProcRemoveData(action, "k", 2);
        break;
    case Combat::Action::TypeOneofCase::Energy:
        part = Assembler::GetEnergyData(action, "k", 2);
        break;
    case Combat::Action::TypeOneofCase::Stun:
        part = Assembler::GetStunData(action, "k", 2);
        break;
    case Combat::Action::TypeOneofCase::None:
    {
        auto status = Assembler::GetStatusEffectData(Gmt, action, "k", 2);
        // The error message is printed on failure, and the test ends before the result is
        // dereferenced.
        ASSERT_TRUE(status) << status.Error().Message;
        part = std::move(*status);
        break;
    }
    }
    // The key passed in comes back unchanged. A case without a branch above would leave an empty
    // part and fail here.
    EXPECT_EQ(part.Key, "k");
    EXPECT_EQ(Listed(part.Parameters), GetParam().Expected);
}

// Unless a row says otherwise, its list opens with the generic parameters and the case's own
// values follow. Tables with steps at levels 1 and 2 show that level 2 is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterLists,
    testing::Values(
        ParameterCase{
            "AttackWithStatModifiers",
            []
            {
                // Stat modifiers come last, in declaration order, each as a number followed by its
                // effect. The first table reads 10 at level 2, not 5.
                auto action = Attack(Flat(50));
                action.StatMod = {Modifier(Combat::CCOCharacterStats::CCO_CS_ATTACK_PCT, Levels({{1, 5}, {2, 10}})),
                                  Modifier(Combat::CCOCharacterStats::CCO_CS_SHIELD, Flat(3))};
                return action;
            },
            GenericThen(
                {{T::Number, "10"}, {T::Effect, "CCO_CS_ATTACK_PCT"}, {T::Number, "3"}, {T::Effect, "CCO_CS_SHIELD"}})},
        ParameterCase{
            "HealWithoutPlurality",
            []
            {
                // Amount and percentage are passed as bare numbers, so a heal text can use {n3}
                // and {n4} but has no plurality for them.
                auto action = Aimed();
                action.MutableHeal().HealAmt = Levels({{1, 100}, {2, 120}});
                action.MutableHeal().HealPct = Flat(15);
                action.StatMod = {Modifier(Combat::CCOCharacterStats::CCO_CS_MAX_HP, Flat(7))};
                return action;
            },
            GenericThen({{T::Number, "120"}, {T::Number, "15"}, {T::Number, "7"}, {T::Effect, "CCO_CS_MAX_HP"}})},
        ParameterCase{"HealOnAnInlineTargetNamesNoTargetType",
                      []
                      {
                          auto action = Aimed();
                          // Choosing the inline target drops the reference to "Foes", so the
                          // target parameter stays in its place with an empty key. The following
                          // parameters keep their positions, and the two heal tables, never set,
                          // read as 0.
                          action.Target.Mutable().MutableActionTarget();
                          action.MutableHeal();
                          return action;
                      },
                      std::vector<Parameter>{{T::Target, ""},
                                             {T::Number, "2"},
                                             {T::Plurality, "2"},
                                             {T::Number, "50"},
                                             {T::Plurality, "50"},
                                             {T::Number, "0"},
                                             {T::Number, "0"}}},
        ParameterCase{"ProcAddWithTwoEntries",
                      []
                      {
                          // The apply count comes first, then each entry as effect, use count and
                          // select percentage, with a plurality behind each number. The burn entry
                          // has no percentage table and still passes 0, which keeps the layout the
                          // same for each entry. The stat modifier follows the last entry.
                          auto action = Aimed();
                          auto& add = action.MutableProcAdd();
                          add.ApplyCount = Flat(1);
                          Combat::ActionProcAdd_Entry hot;
                          hot.Type = Combat::CCOProcType::CCO_PT_HOT;
                          hot.UseCount = Levels({{1, 2}, {2, 3}});
                          hot.SelectPct = Flat(60);
                          Combat::ActionProcAdd_Entry burn;
                          burn.Type = Combat::CCOProcType::CCO_PT_DOT_BURN;
                          burn.UseCount = Flat(1);
                          add.Entry = {hot, burn};
                          action.StatMod = {Modifier(Combat::CCOCharacterStats::CCO_CS_DEFENSE_PCT, Flat(4))};
                          return action;
                      },
                      GenericThen({{T::Number, "1"},
                                   {T::Plurality, "1"},
                                   {T::Effect, "CCO_PT_HOT"},
                                   {T::Number, "3"},
                                   {T::Plurality, "3"},
                                   {T::Number, "60"},
                                   {T::Plurality, "60"},
                                   {T::Effect, "CCO_PT_DOT_BURN"},
                                   {T::Number, "1"},
                                   {T::Plurality, "1"},
                                   {T::Number, "0"},
                                   {T::Plurality, "0"},
                                   {T::Number, "4"},
                                   {T::Effect, "CCO_CS_DEFENSE_PCT"}})},
        ParameterCase{"ProcRemove",
                      []
                      {
                          auto action = Aimed();
                          action.MutableProcRemove().NumOfProcs = Levels({{1, 1}, {2, 2}});
                          return action;
                      },
                      GenericThen({{T::Number, "2"}, {T::Plurality, "2"}})},
        ParameterCase{"EnergyPassesTheUltimateAmountTwice",
                      []
                      {
                          // With the limit and percentage as {n1} and {n2}, the primary amount is
                          // {n3} and the ultimate amount is both {n4} and {n5}. Just the primary
                          // amount has a plurality, so existing texts depend on this uneven list.
                          auto action = Aimed();
                          action.MutableEnergy().PrimaryAbilityAmount = Flat(1);
                          action.MutableEnergy().UltimateAbilityAmount = Levels({{1, 2}, {2, 4}});
                          return action;
                      },
                      GenericThen({{T::Number, "1"}, {T::Plurality, "1"}, {T::Number, "4"}, {T::Number, "4"}})},
        ParameterCase{"Stun",
                      []
                      {
                          // A stun action has no values of its own, so its modifiers follow the
                          // generic part directly.
                          auto action = Aimed();
                          action.MutableStun();
                          action.StatMod = {Modifier(Combat::CCOCharacterStats::CCO_CS_DODGE_CHANCE_PCT, Flat(9))};
                          return action;
                      },
                      GenericThen({{T::Number, "9"}, {T::Effect, "CCO_CS_DODGE_CHANCE_PCT"}})},
        ParameterCase{
            "StunStatusPassesItsTurnsTwice",
            []
            {
                // The effect key is the kind of status, "Stun", not the template's name "Dazed".
                // Its turn count of 2 appears twice, each time with a plurality, so a text may
                // address it as {n3} or {n4}.
                auto action = Aimed();
                action.SetRefSestunStun("Dazed");
                // A status action's stat modifiers are not passed.
                action.StatMod = {Modifier(Combat::CCOCharacterStats::CCO_CS_SHIELD, Flat(3))};
                return action;
            },
            GenericThen(
                {{T::Effect, "Stun"}, {T::Number, "2"}, {T::Plurality, "2"}, {T::Number, "2"}, {T::Plurality, "2"}})},
        ParameterCase{"WeakenStatusPassesItsTurnsOnce",
                      []
                      {
                          // The same path as the stun status, but the turn count of 3 is passed
                          // once.
                          auto action = Aimed();
                          action.SetRefSeweakenWeaken("Sapped");
                          return action;
                      },
                      GenericThen({{T::Effect, "Weaken"}, {T::Number, "3"}, {T::Plurality, "3"}})}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CombatStringAssemblerTest, ANoneActionWithoutStatusIsABrokenTemplate)
{
    // The middle action has percentage 0 and is skipped, so the broken one is third as declared
    // but has index 1 in the message. The first action is valid and has a text, yet one broken
    // action empties the whole result.
    Combat::Action none = Aimed();
    Gmt.SetTemplates({Ability("Broken", {Attack(Flat(50)), Attack(Flat(0)), none})});
    Core::Testing::LogCapture log;
    EXPECT_EQ(Assembler::ParseAbilityToFinalString("Broken", 2, Gmt, Texts), "");
    // The index counts the applicable actions only.
    EXPECT_EQ(Errors(log), std::vector<std::string>{"Broken gmt using None action. Key: Broken, action index: 1"});
}

// A description whose template is missing is the empty text with one error naming what is missing.
struct MissingCase
{
    const char* Name;
    // Takes the store and texts as arguments, because the rows are created before any fixture
    // exists and cannot refer to its members.
    std::function<std::string(const State::IGmtManager&, const ITextManager&)> Run;
    const char* Error;
};

void PrintTo(const MissingCase& row, std::ostream* out)
{
    *out << row.Name;
}

class MissingTemplates : public CombatStringAssemblerTest, public testing::WithParamInterface<MissingCase>
{
};

TEST_P(MissingTemplates, GiveTheEmptyTextAndOneError)
{
    // The ability itself exists and has a text; just the status effect it refers to is missing.
    // Gauntlet is stored so that each comparison case has exactly one side missing.
    Combat::Action bound = Aimed();
    bound.SetRefSeboundBound("Gone");
    Gmt.SetTemplates({Ability("Unbound", {bound}), Item("Gauntlet", Stats(5, 0, Flat(8), 0)),
                      []
                      {
                          // A template of another kind under an ability's name.
                          RuvadiGMTProto other;
                          other.TemplateId = "CCOA_Other";
                          other.MutableCombatCoreEquipable();
                          return other;
                      }()});
    Core::Testing::LogCapture log;
    EXPECT_EQ(GetParam().Run(Gmt, Texts), "");
    // Comparing the whole list proves that there is one error and no second one from a later step
    // that met the empty result.
    EXPECT_EQ(Errors(log), std::vector<std::string>{GetParam().Error});
}

// A template of the wrong kind gives the same message as a missing one. The status effect message
// also carries the text key and the action index, since the name 'Gone' alone would not lead back
// to the ability. A comparison names the missing item whichever side it is on.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingTemplates,
    testing::Values(
        MissingCase{"Ability",
                    [](const State::IGmtManager& gmt, const ITextManager& texts)
                    { return Assembler::ParseAbilityToFinalString("Nope", 1, gmt, texts); },
                    "No ActionTask entry named 'Nope' found"},
        MissingCase{"AbilityOfAnotherKind",
                    [](const State::IGmtManager& gmt, const ITextManager& texts)
                    { return Assembler::ParseAbilityToFinalString("Other", 1, gmt, texts); },
                    "No ActionTask entry named 'Other' found"},
        MissingCase{"StatusEffect",
                    [](const State::IGmtManager& gmt, const ITextManager& texts)
                    { return Assembler::ParseAbilityToFinalString("Unbound", 1, gmt, texts); },
                    "No CombatCoreStatusEffectBound entry named 'Gone' found. Key: Unbound, action index: 0"},
        MissingCase{"Equipable",
                    [](const State::IGmtManager& gmt, const ITextManager& texts)
                    { return Assembler::ParseEquipableToFinalString("Nope", 1, gmt, texts); },
                    "No CombatCoreEquipable entry named 'Nope' found"},
        MissingCase{"ComparedEquipable",
                    [](const State::IGmtManager& gmt, const ITextManager& texts)
                    { return Assembler::ParseEquipableComparisonToFinalString("Gauntlet", "Nope", 1, 1, gmt, texts); },
                    "No CombatCoreEquipable entry named 'Nope' found"},
        MissingCase{"TargetEquipable",
                    [](const State::IGmtManager& gmt, const ITextManager& texts)
                    { return Assembler::ParseEquipableComparisonToFinalString("Nope", "Gauntlet", 1, 1, gmt, texts); },
                    "No CombatCoreEquipable entry named 'Nope' found"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CombatStringAssemblerTest, ANoneActionWithoutStatusHasNoStatusPart)
{
    // Called directly, the function reports the problem as an error value; turning it into a log
    // line and an empty text is left to the ability parser.
    const auto part = Assembler::GetStatusEffectData(Gmt, Aimed(), "k", 1);
    ASSERT_FALSE(part);
    EXPECT_EQ(part.Error().Code, Core::ErrorCode::InvalidInput);
}

TEST(CombatStringAssembler, EnumToKeyNamesTheActionCase)
{
    using Case = Combat::Action::TypeOneofCase;
    struct Row
    {
        Case Type;
        const char* Table;
        const char* Expected;
    };
    // An empty table name falls back to "CombatAbilities", while a given one is used as it is,
    // even if no such table is loaded.
    for (const Row row :
         {Row{Case::Attack, "", "CombatAbilities.Attack"}, Row{Case::Heal, "", "CombatAbilities.Heal"},
          Row{Case::ProcAdd, "", "CombatAbilities.ProcAdd"}, Row{Case::ProcRemove, "", "CombatAbilities.ProcRemove"},
          Row{Case::Energy, "Combat", "Combat.Energy"}, Row{Case::Stun, "X", "X.Stun"}})
    {
        const auto key = Assembler::EnumToKey(row.Type, row.Table);
        ASSERT_TRUE(key);
        EXPECT_EQ(*key, std::optional<std::string>(row.Expected));
    }
    // Two levels of result: None is a valid case that simply has no key, so the call succeeds with
    // an empty optional. A value outside the enumeration makes the call itself fail.
    const auto none = Assembler::EnumToKey(Case::None, "");
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, std::nullopt);
    const auto outside = Assembler::EnumToKey(static_cast<Case>(36), "");
    ASSERT_FALSE(outside);
    EXPECT_EQ(outside.Error().Code, Core::ErrorCode::InvalidInput);
}

TEST_F(CombatStringAssemblerTest, AnEquipableTextReadsItsStatsAndInCombatModifiersAtTheLevel)
{
    // Attack rises at level 3 and the critical modifier at level 2, so reading at level 2 and then
    // at level 3 tells the two tables apart.
    auto gauntlet = Stats(5, 2, Levels({{1, 8}, {3, 12}}), 1);
    Combat::StatModifierTaskEntry onAttack;
    onAttack.TaskType = Combat::CCOTaskType::CCO_TASK_ATTACK;
    onAttack.StatModifier = {Modifier(Combat::CCOCharacterStats::CCO_CS_CRIT_CHANCE_PCT, Levels({{1, 10}, {2, 15}}))};
    // Two modifiers under one task, to show that the task type is repeated for each of them.
    Combat::StatModifierTaskEntry onAbility;
    onAbility.TaskType = Combat::CCOTaskType::CCO_TASK_ABILITY_01;
    onAbility.StatModifier = {Modifier(Combat::CCOCharacterStats::CCO_CS_SHIELD, Flat(3)),
                              Modifier(Combat::CCOCharacterStats::CCO_CS_ATTACK_PCT, Flat(4))};
    gauntlet.InCombatEffects = {onAttack, onAbility};
    // A stat the list does not carry: 99 must not appear among the expected parameters below.
    gauntlet.PreCombatEffects.Mutable().RangedAttack = Flat(99);

    // The four stats come first, then number, effect and task type for each modifier. At level 2
    // the attack is still 8 while the modifier has already reached 15.
    const auto part = Assembler::GetEquipableRef(gauntlet, "k", 2);
    EXPECT_EQ(Listed(part.Parameters), (std::vector<Parameter>{{T::Number, "5"},
                                                               {T::Number, "2"},
                                                               {T::Number, "8"},
                                                               {T::Number, "1"},
                                                               {T::Number, "15"},
                                                               {T::Effect, "CCO_CS_CRIT_CHANCE_PCT"},
                                                               {T::TaskType, "CCO_TASK_ATTACK"},
                                                               {T::Number, "3"},
                                                               {T::Effect, "CCO_CS_SHIELD"},
                                                               {T::TaskType, "CCO_TASK_ABILITY_01"},
                                                               {T::Number, "4"},
                                                               {T::Effect, "CCO_CS_ATTACK_PCT"},
                                                               {T::TaskType, "CCO_TASK_ABILITY_01"}}));

    // At level 3 the attack reads 12 and the modifier stays at 15, its last step. The text uses
    // the first modifier, as {n5}, {f1n} and {w1n}; the parameters of the other two are passed but
    // left unused.
    Gmt.SetTemplates({Item("Gauntlet", gauntlet)});
    EXPECT_EQ(Assembler::ParseEquipableToFinalString("Gauntlet", 3, Gmt, Texts),
              "Attack +12 and Health +5\nShields +2\nDefense +1\n15% critical chance on attacks");
}

TEST_F(CombatStringAssemblerTest, AnEquipableComparedWithItselfStylesNoLine)
{
    Gmt.SetTemplates({Item("Vambrace", Stats(5, 2, Levels({{1, 8}, {3, 12}}), 1))});
    for (const int level : {1, 3})
    {
        const auto compared =
            Assembler::ParseEquipableComparisonToFinalString("Vambrace", "Vambrace", level, level, Gmt, Texts);
        // Needed because two empty texts would also be equal and hold no style tag.
        EXPECT_FALSE(compared.empty());
        EXPECT_EQ(compared, Assembler::ParseEquipableToFinalString("Vambrace", level, Gmt, Texts));
        EXPECT_EQ(compared.find("<style"), std::string::npos) << compared;
    }
}

TEST_F(CombatStringAssemblerTest, AComparedLineTakesTheStyleOfItsFirstChangedStatInStatOrder)
{
    // Against the plain item: health and attack rise, shields stay, defense falls.
    Gmt.SetTemplates({Item("Vambrace", Stats(5, 2, Flat(8), 1)), Item("Plain", Stats(3, 2, Flat(6), 4))});
    // The first item is the one shown, with its own numbers, and the second is the measure. Attack
    // goes from 6 to 8 and health from 3 to 5, yet their common line is wrapped once; defense
    // falls from 4 to 1 and gets the negative style; shields are 2 on both sides and stay plain.
    const auto compared = Assembler::ParseEquipableComparisonToFinalString("Vambrace", "Plain", 1, 1, Gmt, Texts);
    EXPECT_EQ(compared, "<style=\"upgradePos\">Attack +8 and Health +5</style>\nShields +2\n"
                        "<style=\"upgradeNeg\">Defense +1</style>");

    // An item without any stats counts as 0 throughout, so an attack of 1 on the other side is a
    // loss. Stats that are equal add no tag, which leaves the list with one entry.
    const auto tags =
        Assembler::GetEquipableCompareToRef(Combat::CombatCoreEquipable(), Stats(0, 0, Flat(1), 0), "k", 1, 1);
    EXPECT_EQ(tags.StatComparisonFormat, (std::vector<StatStyleTag>{{"Attack", "<style=\"upgradeNeg\">"}}));
}

TEST(CombatStringAssembler, AStatComparisonWrapsEachLineThatNamesAStat)
{
    // Shields is listed before Attack on purpose, to tell the order of this list from the order of
    // the words in a line.
    const std::vector<StatStyleTag> tags{{"Shields", "<a>"}, {"Attack", "<b>"}};
    struct Row
    {
        const char* Name;
        const char* Text;
        const char* Expected;
    };
    // For each line the first pair whose name occurs in it decides, so "Attack and Shields" opens
    // with <a>. Lines without a match and empty lines pass through, including the break at the
    // end, and a wrapped line closes with the same end tag whatever its start tag was.
    for (const Row row : {Row{"FirstPairInListOrder", "Attack and Shields", "<a>Attack and Shields</style>"},
                          Row{"EachLine", "Attack\nHealth\nShields", "<b>Attack</style>\nHealth\n<a>Shields</style>"},
                          Row{"CaseSensitive", "attack", "attack"},
                          Row{"KeepsEmptyLines", "\nAttack\n", "\n<b>Attack</style>\n"}, Row{"Empty", "", ""}})
    {
        EXPECT_EQ(Assembler::GetStatComparisonDescription(row.Text, tags), row.Expected) << row.Name;
    }
}

TEST(CombatStringAssembler, TheStyleTagFollowsTheDirectionOfTheChange)
{
    // The first argument is the value shown and the second the one it is compared with. Equal
    // values give an empty tag, which stands for no styling.
    EXPECT_EQ(Assembler::GetStyleTagStart(5, 3), "<style=\"upgradePos\">");
    EXPECT_EQ(Assembler::GetStyleTagStart(3, 5), "<style=\"upgradeNeg\">");
    EXPECT_EQ(Assembler::GetStyleTagStart(4, 4), "");
}

TEST(CombatStringAssembler, TheFakeServersSampleTemplatesGiveTheirTexts)
{
    // Uses the folder of data that the fake server loads, so this test also fails when those
    // templates change or cannot be decoded.
    const auto data = Plugin::FakeGame::FakeGameData::Load(Plugin::FakeGame::FakeGameData::DefaultFolder());
    ASSERT_TRUE(data) << data.Error().Message;
    std::vector<RuvadiGMTProto> samples;
    for (const auto& entry : data->Templates)
    {
        if (entry.TemplateId == "CCOA_SampleStrike" || entry.TemplateId == "CCOEQ_SampleBlade")
        {
            auto decoded = RuvadiGMTProto::ParseFrom(entry.Data);
            ASSERT_TRUE(decoded) << entry.TemplateId;
            samples.push_back(std::move(*decoded));
        }
    }
    // Both samples must have been found, as the texts below need an ability and an item.
    ASSERT_EQ(samples.size(), 2U);
    State::Rules::GmtStore gmt;
    gmt.SetTemplates(std::move(samples));
    Text::TextManager texts;
    std::string error;
    // The tables are written with the templates' full ids, as callers name them.
    ASSERT_TRUE(texts.AddTable(
        "CombatAbilities",
        R"({"ValueTable":[{"Key":"CCOA_SampleStrike.0","Value":"Strikes {n1} {u1 foe:foes} for {n2}% damage."},
                          {"Key":"SampleStrike.0","Value":"by name: {n1}"}]})",
        error));
    ASSERT_TRUE(texts.AddTable(
        "CombatCoreEquipable",
        R"({"ValueTable":[{"Key":"CCOEQ_SampleBlade.Description","Value":"Attack +{n3}\nHealth +{n1}"}]})", error));

    // The full id works as a name too. The text key is built from the name as the caller wrote it,
    // here "CCOA_SampleStrike.0".
    EXPECT_EQ(Assembler::ParseAbilityToFinalString("CCOA_SampleStrike", 2, gmt, texts),
              "Strikes 2 foes for 40% damage.");
    EXPECT_EQ(Assembler::ParseAbilityToFinalString("CCOA_SampleStrike", 1, gmt, texts),
              "Strikes 1 foe for 30% damage.");
    // A name without the prefix finds the same template; its text key is the name as given.
    EXPECT_EQ(Assembler::ParseAbilityToFinalString("SampleStrike", 2, gmt, texts), "by name: 2");
    // One item compared across levels, 3 against 1. Attack is higher at level 3 and is shown with
    // that level's 12; health does not change between the levels, so its line has no tag.
    EXPECT_EQ(
        Assembler::ParseEquipableComparisonToFinalString("CCOEQ_SampleBlade", "CCOEQ_SampleBlade", 3, 1, gmt, texts),
        "<style=\"upgradePos\">Attack +12</style>\nHealth +5");
}

} // namespace
} // namespace Ruvadi::UI::Framework

/*
 * These tests pin down the matching rules behind the choice of combat animations. Blend times are
 * looked up in a table by the states blended from and to, with wildcards and priorities. Criteria
 * states compare an authored value with a current one of the same kind, and a
 * CombatAnimationCriteria gathers such states and is compared with another criteria as the query.
 * The wildcard rules differ from kind to kind, so most of the cases exist to keep those
 * differences.
 */
#include "combat/presentation/board/CombatAnimationCriteria.h"
#include "combat/presentation/board/CombatAnimationCriteriaStates.h"
#include "combat/presentation/board/CombatBlendTimes.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using S = CombatAnimationStateId;

struct BlendCase
{
    const char* Name;
    S From;
    S To;
    float Expected;
};

class BlendTimeLookup : public testing::TestWithParam<BlendCase>
{
protected:
    // The table of the blend-time edge cases, with a later entry of equal priority that must lose to the earlier.
    const CombatBlendTimes Table{0.5f,
                                 {{.From = S::Any, .To = S::HitReact, .Time = 0.1f, .Priority = 1},
                                  {.From = S::RestingIdle, .To = S::HitReact, .Time = 0.3f, .Priority = 2},
                                  {.From = S::Dodge, .To = S::Block, .Time = 0.7f, .Priority = 5},
                                  {.From = S::Dodge, .To = S::Any, .Time = 0.9f, .Priority = 5},
                                  {.From = S::None, .To = S::Death, .Time = 0.05f, .Priority = 9}}};
};

// An entry must match on both ends. Among the matches the highest priority wins, the earliest one
// on a tie, and the table's default is used when nothing matches.
TEST_P(BlendTimeLookup, TakesTheMatchingEntryOfHighestPriority)
{
    EXPECT_FLOAT_EQ(Table.GetBlendTime(GetParam().From, GetParam().To), GetParam().Expected);
}

// RestingIdle to HitReact matches the entries of priority 1 and 2, so 0.3 wins over 0.1. Dodge to
// Block matches two entries of priority 5, and the earlier gives 0.7. RestingIdle to Death finds
// no entry and gets the default 0.5. None is uneven: a query from None matches an entry from Any
// (0.1) but not one from None (0.5), while a query from Any does match the entry from None (0.05).
INSTANTIATE_TEST_SUITE_P(Cases, BlendTimeLookup,
                         testing::Values(BlendCase{"IdleToHitReactByPriority", S::RestingIdle, S::HitReact, 0.3f},
                                         BlendCase{"MovementToHitReactByWildcard", S::Movement, S::HitReact, 0.1f},
                                         BlendCase{"IdleToDeathIsTheDefault", S::RestingIdle, S::Death, 0.5f},
                                         BlendCase{"EqualPriorityEarliestWins", S::Dodge, S::Block, 0.7f},
                                         BlendCase{"FromNoneOnlyMatchesAnyFrom", S::None, S::HitReact, 0.1f},
                                         BlendCase{"EntryNoneNeverMatchesQueryNone", S::None, S::Death, 0.5f},
                                         BlendCase{"QueryAnyMatchesEntryNone", S::Any, S::Death, 0.05f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CombatBlendTimes, EmptyTableGivesTheDefault)
{
    const CombatBlendTimes table(0.2f, {});
    // None on both ends is a valid query, and with no entries it gets the default given to the
    // constructor.
    EXPECT_FLOAT_EQ(table.GetBlendTime(S::None, S::None), 0.2f);
}

struct ValidityCase
{
    const char* Name;
    bool Expected;
    // A plain function pointer is enough because the lambdas in the cases capture nothing. It lets
    // rows for different state types share one table.
    bool (*Check)();
};

// Builds two states of kind K and asks the first whether the second satisfies it. The order
// matters: authored is the side whose wildcard counts. Valid<CombatAnimationState>(S::Any,
// S::Death), for example, asks whether a rule for any state accepts Death.
template <typename K, typename V> bool Valid(V authored, V current)
{
    K required(authored);
    // Only the authored side is switched on; the current one keeps the flag its constructor gave
    // it.
    required.StateEnabled = true;
    const K now(current);
    return required.IsStateValid(&now);
}

// Runs each row's own check, so a new kind of state needs only new rows and no new test body.
class CriteriaValidity : public testing::TestWithParam<ValidityCase>
{
};

TEST_P(CriteriaValidity, MatchesTheCurrentStateOfItsKind)
{
    EXPECT_EQ(GetParam().Check(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CriteriaValidity,
    testing::Values(ValidityCase{"StateEqual", true,
                                 []
                                 {
                                     return Valid<CombatAnimationState>(S::HitReact, S::HitReact);
                                 }},
                    ValidityCase{"StateOther", false,
                                 []
                                 {
                                     return Valid<CombatAnimationState>(S::HitReact, S::Death);
                                 }},
                    ValidityCase{"StateWildcard", true,
                                 []
                                 {
                                     return Valid<CombatAnimationState>(S::Any, S::Death);
                                 }},
                    ValidityCase{"AttackAnyAcceptsPrimary", true,
                                 []
                                 {
                                     return Valid<AttackTypeState>(AttackType::Any, AttackType::Primary);
                                 }},
                    ValidityCase{"AttackAnyAcceptsSecondary", true,
                                 []
                                 {
                                     return Valid<AttackTypeState>(AttackType::Any, AttackType::Secondary);
                                 }},
                    ValidityCase{"AttackPrimaryRefusesSecondary", false,
                                 []
                                 {
                                     // Primary is an exact value here: unlike Any in the two cases
                                     // before, it refuses Secondary.
                                     return Valid<AttackTypeState>(AttackType::Primary, AttackType::Secondary);
                                 }},
                    ValidityCase{"FootAny", true,
                                 []
                                 {
                                     return Valid<FootPositionState>(FootPosition::Any, FootPosition::RightFootForward);
                                 }},
                    ValidityCase{"MovementNoneAcceptsNone", true,
                                 []
                                 {
                                     // None is an ordinary value for movement and not a wildcard:
                                     // it accepts None here and refuses Forward in the next case.
                                     return Valid<MovementState>(MovementDirection::None, MovementDirection::None);
                                 }},
                    ValidityCase{"MovementNoneRefusesForward", false,
                                 []
                                 {
                                     return Valid<MovementState>(MovementDirection::None, MovementDirection::Forward);
                                 }},
                    ValidityCase{"StyleHasNoWildcard", false,
                                 []
                                 {
                                     using F = Ruvadi::Core::Constants::FightingStyleType;
                                     // None refuses Brawler, so an authored style has to name the
                                     // exact style it wants.
                                     return Valid<FightingStyleState>(F::None, F::Brawler);
                                 }},
                    ValidityCase{"CharacterSameId", true,
                                 []
                                 {
                                     return Valid<CharacterState>(std::string("Grunt"), std::string("Grunt"));
                                 }},
                    ValidityCase{"CharacterOtherId", false,
                                 []
                                 {
                                     // Ids are compared with regard to case, so "Grunt" and
                                     // "grunt" are different characters.
                                     return Valid<CharacterState>(std::string("Grunt"), std::string("grunt"));
                                 }}),
    [](const auto& info) { return std::string(info.param.Name); });

// The kind is checked before the value: even a wildcard refuses a null state and a state of
// another type, though both sides hold Any here.
TEST(CombatCriteriaStates, NoCurrentStateOrAnotherKindIsNeverValid)
{
    const CombatAnimationState any(S::Any);
    const AttackTypeState attack(AttackType::Any);
    EXPECT_FALSE(any.IsStateValid(nullptr));
    EXPECT_FALSE(any.IsStateValid(&attack));
}

TEST(CombatCriteriaStates, SetStateCopiesTheValueAndIgnoresAMissingState)
{
    AttackTypeState attack;
    // A state made without a value starts as Primary and not as the wildcard Any.
    EXPECT_EQ(attack.CurrentAttackType(), AttackType::Primary);
    const AttackTypeState secondary(AttackType::Secondary);
    attack.SetState(&secondary);
    EXPECT_EQ(attack.CurrentAttackType(), AttackType::Secondary);
    // A null state is no reset: the Secondary copied just before stays in place.
    attack.SetState(nullptr);
    EXPECT_EQ(attack.CurrentAttackType(), AttackType::Secondary);
}

TEST(CombatCriteriaStates, TextFormsNameTheKindAndValue)
{
    EXPECT_EQ(CombatAnimationState(S::HitReact).ToString(), "CombatAnimationState: HitReact");
    EXPECT_EQ(MovementState(MovementDirection::Backward).ToString(), "MovementState: Backward");
    EXPECT_EQ(FootPositionState().ToString(), "FootPositionState: Any");
    // The label of this kind is "FightingStyle", without the "State" ending that the other labels
    // here carry.
    EXPECT_EQ(FightingStyleState(Ruvadi::Core::Constants::FightingStyleType::Brawler).ToString(),
              "FightingStyle: Brawler");
}

// Callers can rely on these positions: foot, animation state, attack, movement, character. A cast
// that gives null means another kind sits at that index. The fighting style is left out, so the
// list has five entries.
TEST(CombatAnimationCriteria, ListsItsStatesInTheFixedOrderWithoutTheFightingStyle)
{
    const CombatAnimationCriteria criteria("c");
    const auto& states = criteria.GetAllCriteriaStates();
    // The size has to hold before the fixed indexes below are read, hence an assertion that ends
    // the test.
    ASSERT_EQ(states.size(), 5u);
    EXPECT_NE(dynamic_cast<const FootPositionState*>(states[0]), nullptr);
    EXPECT_NE(dynamic_cast<const CombatAnimationState*>(states[1]), nullptr);
    EXPECT_NE(dynamic_cast<const AttackTypeState*>(states[2]), nullptr);
    EXPECT_NE(dynamic_cast<const MovementState*>(states[3]), nullptr);
    EXPECT_NE(dynamic_cast<const CharacterState*>(states[4]), nullptr);
    // Both calls return a reference to the same list, so it is not built anew for each caller.
    EXPECT_EQ(&criteria.GetAllCriteriaStates(), &states);
}

TEST(CombatAnimationCriteria, ACharacterIdAcceptsOnlyThatCharacterAsAQuery)
{
    CombatAnimationCriteria authored("grunt only");
    authored.Character() = CharacterState(std::string("Grunt"));
    // The flag is set after the assignment above, so the assigned state cannot overwrite it.
    authored.Character().StateEnabled = true;
    CombatAnimationCriteria grunt("query");
    grunt.Character() = CharacterState(std::string("Grunt"));
    grunt.Character().StateEnabled = true;
    CombatAnimationCriteria avatar("query");
    avatar.Character() = CharacterState(std::string("PlayerAvatar"));
    avatar.Character().StateEnabled = true;
    // The authored criteria and both queries differ only in the character id, so the id alone
    // makes the first query pass and the second fail.
    EXPECT_TRUE(authored.IsCriteriaMet(grunt));
    EXPECT_FALSE(authored.IsCriteriaMet(avatar));
}

} // namespace
} // namespace Ruvadi::Combat::Presentation

// Merging a template whose oneof holds a message member takes the source's member whole, also when the target
// holds a member of the same kind: the combat and avatar templates' merge rule, one row per template that states
// it (their schema files set the option oneof_merge_replaces).

#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreObjectives.msg.h"
#include "protocol/combat/CombatcoreStatusEffects.msg.h"
#include "protocol/heroes/AvatarCollectable.msg.h"
#include "protocol/heroes/AvatarColor.msg.h"
#include "protocol/heroes/TrainingNodeTier.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Protocol::TemplateTests
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

using namespace Ruvadi::Protos::Gmt;
using namespace Ruvadi::Protos::Gmt::Combat;

// The encoding of target after source was merged into it.
template <class T, class Fill> std::function<std::string()> Merged(Fill fill)
{
    return [fill]
    {
        T target;
        T source;
        fill(target, source);
        target.MergeFrom(source);
        return target.ToByteArray();
    };
}

const GoldenRow kWholeMemberMerges[] = {
    {"StatusEffectTakesTheConditionWhole",
     Merged<CombatCoreStatusEffect>(
         [](auto& target, auto& source)
         {
             target.MutableEffectWeakened().TurnCount = 2;
             source.MutableEffectWeakened().StatusEffectUpdateMode = TurnOrActionPoint::ActionPoints;
         }),
     "1a 02 10 01"},
    {"ObjectiveTakesTheCombinationWhole",
     Merged<CombatObjective>(
         [](auto& target, auto& source)
         {
             target.MutableAndOr().IsAnd = true;
             source.MutableAndOr().Objectives.emplace_back();
         }),
     "1a 02 12 00"},
    {"ActionTakesTheKindWhole",
     Merged<Action>(
         [](auto& target, auto& source)
         {
             target.MutableHeal().HealAmt.Mutable();
             source.MutableHeal().HealPct.Mutable();
         }),
     "fa 01 02 0a 00"},
    {"TrainingTierTakesTheEffectWhole",
     Merged<TrainingNodeTierProto>(
         [](auto& target, auto& source)
         {
             target.TierEffect.Mutable().MutablePlayerAbility().RefCcoaAbilityId = std::string("a");
             source.TierEffect.Mutable().MutablePlayerAbility().LevelDelta = 2;
         }),
     "3a 04 0a 02 10 02"},
    {"ColourTakesTheBasicColourWhole",
     Merged<AvColorProto>(
         [](auto& target, auto& source)
         {
             target.MutableBasicColor().Rgb = 0x112233;
             source.MutableBasicColor().Rgb2 = 0x445566;
         }),
     "12 05 10 e6 aa 91 02"},
    {"CollectableTakesThePartWhole",
     Merged<AvatarCollectableProto>(
         [](auto& target, auto& source)
         {
             target.MutablePart().Type = AvPartProto::Types::Type::HAIR;
             source.MutablePart().U3DBodyParts = {"b"};
         }),
     "0a 03 12 01 62"},
};
INSTANTIATE_TEST_SUITE_P(WholeMemberMerge, GoldenRowTable, testing::ValuesIn(kWholeMemberMerges), GoldenRowName);

} // namespace
} // namespace Ruvadi::Protocol::TemplateTests

// The combat context on a real attacker and target, built by the model path: a killing blow plays the target's
// death and announces it even when the target also dodged; a dodged hit plays the target's most relevant dodge
// rather than the authored set; a projectile of an attacker with a target flies to the target's model.

#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatActor.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/CombatVisualsAnimContext.h"
#include "combat/presentation/board/CombatVisualsProjectileTargetContext.h"
#include "combat/presentation/board/OnCharacterDeath.h"
#include "combat/presentation/board/tests/CharacterTestKit.h"
#include "core/StaticCh.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using S = CombatAnimationStateId;
using Testing::FakeEntity;

// An actor that faces the target the test names.
class AimingActor final : public CombatActor
{
public:
    using CombatActor::CombatActor;
    // Tests set and clear this pointer directly. It is borrowed, so the character it names must
    // outlive its use here; null means the attacker has nobody to hit.
    CombatCharacter* Aim = nullptr;
    [[nodiscard]] CombatCharacter* TargetCharacter() const override { return Aim; }
};

// Puts two sides on one stage, with the attacker aiming at the target's character. The context
// under test comes from the attacker's visuals, while its effects are read from the target's
// visuals.
class CombatHitReaction : public Testing::CharacterStage
{
protected:
    struct Side
    {
        // Declared before Actor so that it is destroyed after it, because the actor is built on a
        // reference to this entity.
        std::unique_ptr<FakeEntity> Entity;
        std::unique_ptr<AimingActor> Actor;
        // Needs an actor with at least one character, since front() on an empty list is undefined.
        // MakeSide adds the character before its first call here.
        [[nodiscard]] CombatCharacter& Character() const { return *Actor->CombatCharacters().front(); }
    };

    // One actor of one model-path character, its visuals built.
    Side MakeSide(int id, const char* name)
    {
        // The entity and the actor live on the heap, so the references and raw pointers taken
        // below stay valid when the Side is moved out to the fixture.
        Side side;
        side.Entity = std::make_unique<FakeEntity>(id, name, Core::Position{}, std::vector<std::string>{"Grunt"});
        side.Entity->Character(0).MutableProto().MutableCharacter();
        side.Actor = std::make_unique<AimingActor>(*side.Entity, Testing::TestLog());
        side.Actor->AddCharacter(
            std::make_shared<CombatCharacter>(side.Entity->Character(0), side.Actor.get(), 100, 0, 0, 0, 0));
        side.Actor->SetSelectedCharacter(&side.Character());
        side.Actor->SetVisualParentObject(Root);
        side.Character().InitCharacterVisuals(*Root);
        return side;
    }

    void SetUp() override
    {
        AddStateClip(S::RestingIdle, "Idle", 2.0f);
        AddStateClip(S::HitReact, "Hit", 0.5f);
        AddStateClip(S::Dodge, "Dodge", 0.5f);
        AddStateClip(S::Death, "Death", 1.0f);
        DressModels();
        attacker = MakeSide(1, "Attacker");
        target = MakeSide(2, "Target");
        // Tests that need an attacker without a target set this back to null, so the aim is given
        // once here for the others.
        attacker.Actor->Aim = &target.Character();
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on to
        // dereference missing visuals.
        ASSERT_NE(attacker.Character().Visuals(), nullptr);
        ASSERT_NE(target.Character().Visuals(), nullptr);
        // The fixture does not add this component itself; it expects building the attacker's
        // visuals to have put it on their object.
        context = attacker.Character().Visuals()->Owner().GetComponent<CombatVisualsAnimContext>();
        ASSERT_NE(context, nullptr);
    }

    [[nodiscard]] CharacterVisuals& TargetVisuals() const { return *target.Character().Visuals(); }

    Side attacker;
    Side target;
    CombatVisualsAnimContext* context = nullptr;
};

TEST_F(CombatHitReaction, AKillingBlowPlaysDeathAndAnnouncesItEvenWhenTheTargetDodged)
{
    // Holds one entry for each announcement, so the comparison below also fails if the same death
    // is announced twice.
    std::vector<CombatCharacter*> deaths;
    auto listening = Ruvadi::Core::StaticCh<OnCharacterDeath>::Subscribe([&](const OnCharacterDeath& e)
                                                                         { deaths.push_back(e.DyingCharacter); });
    TargetVisuals().SetKillingBlow(true);
    TargetVisuals().SetAttackDodged(true);

    // Both flags are set before the reaction is asked for. HitReact is requested, yet Death is the
    // state expected, so the killing blow outranks the dodge as well as the request.
    ASSERT_TRUE(context->HasValidTarget());
    context->SetupHitReact(S::HitReact, nullptr);

    EXPECT_EQ(deaths, (std::vector<CombatCharacter*>{&target.Character()}));
    EXPECT_EQ(TargetVisuals().CurrentCombatAnimationState(), S::Death);
    EXPECT_TRUE(TargetVisuals().PlayingDeathAnimation);
}

TEST_F(CombatHitReaction, ADodgedHitWithAnAuthoredSetStillPlaysTheMostRelevantDodge)
{
    TargetVisuals().SetAttackDodged(true);
    const auto authored = Testing::ClipSet("Hit");

    // The authored set is passed in and still loses to the dodge flag. Without that flag the same
    // call leaves the target in RestingIdle, as the next test shows.
    context->SetupHitReact(S::HitReact, authored);

    EXPECT_TRUE(context->DidCharacterDodge());
    EXPECT_EQ(TargetVisuals().CurrentCombatAnimationState(), S::Dodge);
    EXPECT_EQ(TargetVisuals().LastState(), S::Dodge);
}

TEST_F(CombatHitReaction, AnAuthoredSetPlaysAsTheGivenReactionWithoutChangingTheTargetsState)
{
    context->SetupHitReact(S::HitReact, Testing::ClipSet("Hit"));
    // The set's one-shot leaves the status where it was (resting).
    EXPECT_EQ(TargetVisuals().CurrentCombatAnimationState(), S::RestingIdle);
    EXPECT_FALSE(context->DidCharacterDodge());
}

TEST_F(CombatHitReaction, WithoutATargetTheContextHasNothingToActOn)
{
    // The aim is cleared after the context was set up, so the answers below show that it asks for
    // the target at the time of the call.
    attacker.Actor->Aim = nullptr;
    EXPECT_FALSE(context->HasValidTarget());
    EXPECT_FALSE(context->DidCharacterDodge());
    // Nothing is expected afterwards; the call passes by returning without touching a missing
    // target.
    context->SetupHitReact(S::HitReact, nullptr); // nothing to play on
}

TEST_F(CombatHitReaction, ProjectilesFlyToTheTargetsModelAndToTheManualTargetWithoutOne)
{
    auto* aim = attacker.Character().Visuals()->Owner().GetComponent<CombatVisualsProjectileTargetContext>();
    ASSERT_NE(aim, nullptr);
    // Compared by address: the projectile must get the transform of the model's mesh itself, not a
    // copy of its position.
    EXPECT_EQ(aim->Target(), &TargetVisuals().MeshInstance()->Mesh()->GetTransform());
    auto& manual = Runtime().CreateObject("manual target");
    aim->_manualTarget = &manual;
    // With the attacker's aim gone, the manual target set above is what is left to fly to.
    attacker.Actor->Aim = nullptr;
    EXPECT_EQ(aim->Target(), &manual.GetTransform());
}

} // namespace
} // namespace Ruvadi::Combat::Presentation

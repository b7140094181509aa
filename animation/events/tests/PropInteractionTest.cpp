/*
 * Runs the actions that set and clear the owner prop of an interaction, and the condition that
 * matches that prop's tags and hand. The PropInteraction fixture builds a hero with a sword and a
 * foe, and Run fires an action with the model's own context list, the same list the condition
 * tests pass in. Actions write and the condition reads the current interaction held by each
 * context, so most tests arrange that state first and then check OwnerPropTags or the condition's
 * answer.
 */
#include "animation/events/ClearPropCharacterInteractionAction.h"
#include "animation/events/PropAnimEventCondition.h"
#include "animation/events/PropCharacterInteractionContext.h"
#include "animation/events/PropInfo.h"
#include "animation/events/SetAnimInteractionContextAction.h"
#include "animation/events/tests/EventTestKit.h"
#include "avatar/mesh/ChildTransformAttachPoints.h"
#include "core/tests/GroupLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Animation::Events::Testing
{
namespace
{

// The last test captures this group by name. Create runs during static initialisation, so the
// group is set up before the test bodies.
[[maybe_unused]] const Core::LogGroup& s_conditionLog =
    Core::LogGroup::Create("vfx.prop_condition", Core::LogLevel::Warning);

using Hand = CharacterHandedness;

// A hero holding a sword (a prop info on a child) and a foe, both with an interaction context.
class PropInteraction : public EventTest
{
protected:
    // The initialisers follow the order in which the members are declared: Hero and Foe must come
    // before the contexts added to them.
    PropInteraction()
        : Hero(Model("Hero")), Foe(Model("Foe")), HeroContext(Hero.AddComponent<PropCharacterInteractionContext>()),
          FoeContext(Foe.AddComponent<PropCharacterInteractionContext>()), Sword(Runtime->CreateObject("Sword"))
    {
        // Only the hero gets an attach point provider; the foe goes without, which the setting
        // test relies on.
        Hero.AddComponent<Avatar::Mesh::ChildTransformAttachPoints>();
        Sword.GetTransform().SetParent(&Hero.GetTransform());
        SwordInfo = &Sword.AddComponent<PropInfo>(std::vector<Core::TagCat>{{"Blade", "Weapon"}}, Hand::Right);
        // Only the hero is linked to an opponent, so actions that target the opposing context are
        // run on the hero.
        HeroContext.SetOpposingContext(&FoeContext);
    }
    IAnimEventContextList& ContextsOf(Engine::GameObject& model) { return HandlerOf(model).ContextList(); }
    // The third argument is null and the attach point None, leaving an action just the model and
    // its contexts to work with.
    void Run(const IAnimEventAction& action, Engine::GameObject& model)
    {
        action.OnEvent(&model.GetTransform(), &ContextsOf(model), nullptr, Avatar::Mesh::AttachPoint::None);
    }

    Engine::GameObject& Hero;
    Engine::GameObject& Foe;
    PropCharacterInteractionContext& HeroContext;
    PropCharacterInteractionContext& FoeContext;
    Engine::GameObject& Sword;
    PropInfo* SwordInfo = nullptr;
};

TEST_F(PropInteraction, SettingTheInteractionTakesTheFirstPropBelowTheModel)
{
    Run(Runtime->CreateObject("actions").AddComponent<SetAnimInteractionContextAction>(), Hero);
    EXPECT_EQ(HeroContext.CurrentPropInteraction().OwnerPropTags.Get(), SwordInfo);
    // Without an attach point provider nothing changes.
    Run(Runtime->CreateObject("actions").AddComponent<SetAnimInteractionContextAction>(), Foe);
    EXPECT_EQ(FoeContext.CurrentPropInteraction().OwnerPropTags.Get(), nullptr);
}

struct ClearCase
{
    const char* Name;
    bool ResetOpposing;
    bool ResetActiveProp;
    bool HeroKeeps;
    bool FoeKeeps;
};

// PropInteraction already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring a second one.
class ClearInteraction : public PropInteraction, public testing::WithParamInterface<ClearCase>
{
};

TEST_P(ClearInteraction, DropsTheOwnerPropOfTheChosenContextOnlyWhenAskedTo)
{
    // Both contexts start with the same prop, so whichever one ends up null shows which context
    // the action touched.
    HeroContext.SetOwnerPropInfo(SwordInfo);
    FoeContext.SetOwnerPropInfo(SwordInfo);
    Run(Runtime->CreateObject("actions").AddComponent<ClearPropCharacterInteractionAction>(GetParam().ResetOpposing,
                                                                                           GetParam().ResetActiveProp),
        Hero);
    EXPECT_EQ(HeroContext.CurrentPropInteraction().OwnerPropTags.Get() != nullptr, GetParam().HeroKeeps);
    EXPECT_EQ(FoeContext.CurrentPropInteraction().OwnerPropTags.Get() != nullptr, GetParam().FoeKeeps);
}

// The first flag chooses the context, the second permits the reset. With true and true the foe
// loses its prop and the hero keeps his; with true and false both keep theirs.
INSTANTIATE_TEST_SUITE_P(Cases, ClearInteraction,
                         testing::Values(ClearCase{"OwnProp", false, true, false, true},
                                         ClearCase{"OpposingProp", true, true, true, false},
                                         ClearCase{"OpposingWithoutResetChangesNothing", true, false, true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct PropConditionCase
{
    const char* Name;
    std::vector<Core::TagCat> Allowed;
    Hand WhichHand;
    bool Holds;
};

class PropCondition : public PropInteraction, public testing::WithParamInterface<PropConditionCase>
{
};

TEST_P(PropCondition, MatchesTheInteractionsPropByTagTextAndHand)
{
    HeroContext.SetOwnerPropInfo(SwordInfo);
    const PropAnimEventCondition condition("prop", GetParam().Allowed, GetParam().WhichHand);
    EXPECT_EQ(condition.IsTrue(&Hero.GetTransform(), &ContextsOf(Hero)), GetParam().Holds);
}

// The sword is tagged Blade in category Weapon and held in the right hand. TagAnyHand passes with
// category Other, so only the tag text counts, and Hand::None accepts any hand. Asking for both
// hands fails because the sword is in one: sharing a hand is not enough here, unlike in the
// animation kit lookup.
INSTANTIATE_TEST_SUITE_P(Cases, PropCondition,
                         testing::Values(PropConditionCase{"TagAnyHand", {{"Blade", "Other"}}, Hand::None, true},
                                         PropConditionCase{"OtherTag", {{"Bow", "Weapon"}}, Hand::None, false},
                                         PropConditionCase{"TagAndItsHand", {{"Blade", ""}}, Hand::Right, true},
                                         PropConditionCase{"TagOtherHand", {{"Blade", ""}}, Hand::Left, false},
                                         PropConditionCase{
                                             "BothHandsAskedOneHeld", {{"Blade", ""}}, static_cast<Hand>(3), false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PropInteraction, WithoutAnInteractionPropTheContextsOwnPropInfoIsUsedAndNoneFails)
{
    Core::Testing::GroupLog warnings("vfx.prop_condition");
    const PropAnimEventCondition blade("prop", {{"Blade", ""}});
    // The sword is only a child, and the fallback looks at the context's own object, so it is not
    // found.
    EXPECT_FALSE(blade.IsTrue(&Hero.GetTransform(), &ContextsOf(Hero))); // the hero's own object has no prop info
    EXPECT_EQ(warnings.Containing("prop info is null for character Hero").size(), 1U);
    // The left hand does not matter, as the condition was built without naming one.
    Hero.AddComponent<PropInfo>(std::vector<Core::TagCat>{{"Blade", ""}}, Hand::Left);
    EXPECT_TRUE(blade.IsTrue(&Hero.GetTransform(), &ContextsOf(Hero)));
    // The hero now has a matching PropInfo, yet without a context list the condition cannot reach
    // it and answers false.
    EXPECT_FALSE(blade.IsTrue(&Hero.GetTransform(), nullptr)); // no interaction context at all
}

} // namespace
} // namespace Ruvadi::Animation::Events::Testing

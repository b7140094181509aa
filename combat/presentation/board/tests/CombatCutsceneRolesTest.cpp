// The roles of a combat cutscene: the context's replacement table (first filler stays, asked roles recorded,
// characters with no part hidden and shown again), the role values, the swappable actor's name, and the
// priority-set action's timing on the cutscene's frames.

#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "cinematics/AnimationHelper.h"
#include "cinematics/tests/TestPlaybackContext.h"
#include "combat/presentation/board/ActorRole.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatAnimationCriteria.h"
#include "combat/presentation/board/CombatCutsceneInstanceContext.h"
#include "combat/presentation/board/PlayCombatPrioritySetAnimationAction.h"
#include "combat/presentation/board/SwappableCombatMeshActor.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Primitive.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Cinematics::ActionState;
using Cinematics::Attribute;

// A model instance over an object of the test's runtime.
using ObjectInstance = Avatar::Mesh::ObjectMeshInstance;

// Shared helpers for the tests of roles. Each model from CharacterModel has two renderers, so a
// result of two equal flags shows that the whole character was switched and not just its first
// part.
class CombatCutsceneRoles : public Engine::TestRuntime
{
protected:
    // A character's model: character visuals over two skinned renderers, one of them added after the visuals.
    std::shared_ptr<ObjectInstance> CharacterModel(const std::string& name)
    {
        auto& model = Runtime->CreateObject(name);
        model.AddComponent<Engine::SkinnedMeshRenderer>();
        model.AddComponent<CharacterVisuals>();
        auto& arm = Runtime->CreateObject(name + " arm");
        // The arm hangs below the model and is added after CharacterVisuals, so hiding works only
        // if renderers that arrive later are found too.
        arm.GetTransform().SetParent(&model.GetTransform());
        arm.AddComponent<Engine::SkinnedMeshRenderer>();
        return std::make_shared<ObjectInstance>(&model);
    }

    // Reads the enabled flag of every renderer below the instance. Inactive ones are included, so
    // the list keeps its length whatever the state of the objects.
    static std::vector<bool> Shown(const Avatar::Mesh::IMeshInstance& instance)
    {
        std::vector<bool> shown;
        for (auto* renderer :
             instance.Mesh()->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(Engine::IncludeInactive::Yes))
            shown.push_back(renderer->Enabled());
        return shown;
    }
};

// The values do not follow the names in order: Target5 is 6, but Target6 is 14 and Target20 comes
// before Target19. Renumbering the roles or sorting them by name would change what a stored number
// means.
TEST_F(CombatCutsceneRoles, RoleValuesAreTheAuthoredNumbers)
{
    struct Row
    {
        ActorRole Role;
        int Value;
        const char* Name;
    };
    for (const Row& row :
         {Row{ActorRole::NONE, 0, "NONE"}, Row{ActorRole::Target5, 6, "Target5"}, Row{ActorRole::Prop1, 7, "Prop1"},
          Row{ActorRole::Target6, 14, "Target6"}, Row{ActorRole::UserSupport2, 21, "UserSupport2"},
          Row{ActorRole::Target20, 27, "Target20"}, Row{ActorRole::UserSupport3, 33, "UserSupport3"},
          Row{ActorRole::UserSupport10, 38, "UserSupport10"}, Row{ActorRole::UserSupport25, 50, "UserSupport25"},
          Row{ActorRole::Target19, 54, "Target19"}, Row{ActorRole::UserSupport19, 59, "UserSupport19"}})
    {
        EXPECT_EQ(static_cast<int>(row.Role), row.Value) << row.Name;
        EXPECT_EQ(ActorRoleName(row.Role), row.Name);
    }
    // No role has the value 26, and the name falls back to the number written as text.
    EXPECT_EQ(ActorRoleName(static_cast<ActorRole>(26)), "26");
}

TEST_F(CombatCutsceneRoles, ARoleFilledTwiceKeepsItsFirstFiller)
{
    CombatCutsceneInstanceContext context;
    const auto first = CharacterModel("Attacker");
    const auto second = CharacterModel("Other");
    context.AddReplacement(ActorRole::User, first);
    context.AddReplacement(ActorRole::User, second);
    // A null filler adds no entry, which is why the table below holds only the User role.
    context.AddReplacement(ActorRole::Target1, nullptr);

    EXPECT_EQ(context.GetRoleReplacement(ActorRole::User), first);
    EXPECT_EQ(context.ReplacementTable().size(), 1u);
}

TEST_F(CombatCutsceneRoles, AskingForARoleRecordsItEachTimeEvenWhenNobodyFillsIt)
{
    CombatCutsceneInstanceContext context;
    EXPECT_EQ(context.GetRoleReplacement(ActorRole::Target3), nullptr);
    EXPECT_EQ(context.GetRoleReplacement(ActorRole::Target3), nullptr);
    // The record is a plain sequence of requests: two requests give two entries, with duplicates
    // kept and unfilled roles included.
    EXPECT_EQ(context.UsedMeshes(), (std::vector<ActorRole>{ActorRole::Target3, ActorRole::Target3}));
}

TEST_F(CombatCutsceneRoles, ACharacterNobodyAsksForIsHiddenForTheCutsceneAndShownAgainOnDispose)
{
    CombatCutsceneInstanceContext context;
    const auto user = CharacterModel("User");
    const auto bystander = CharacterModel("Bystander");
    context.AddReplacement(ActorRole::User, user);
    context.AddReplacement(ActorRole::UserSupport1, bystander);
    (void)context.GetRoleReplacement(ActorRole::User);

    // The request for User just above marks that role as used, so only the bystander is hidden.
    // Requests have to come before this call, or a character that has a part would be hidden as
    // well.
    context.HideUnusedMeshes();
    EXPECT_EQ(Shown(*user), (std::vector<bool>{true, true}));
    EXPECT_EQ(Shown(*bystander), (std::vector<bool>{false, false}));

    // Dispose shows what the context hid and then holds nothing more: the replacements, the
    // recorded roles and the hidden count are all empty.
    context.Dispose();
    EXPECT_EQ(Shown(*bystander), (std::vector<bool>{true, true}));
    EXPECT_TRUE(context.ReplacementTable().empty());
    EXPECT_TRUE(context.UsedMeshes().empty());
    EXPECT_EQ(context.HiddenCount(), 0u);
}

TEST_F(CombatCutsceneRoles, ACharacterHiddenBeforeTheCutsceneStaysHiddenAfterIt)
{
    CombatCutsceneInstanceContext context;
    const auto swappedOut = CharacterModel("SwappedOut");
    // Switched off by other means before the context sees it, as for a character that has been
    // swapped out.
    swappedOut->Mesh()->GetComponent<CharacterVisuals>()->ToggleVisuals(false);
    context.AddReplacement(ActorRole::UserSupport1, swappedOut);

    context.HideUnusedMeshes();
    EXPECT_EQ(context.HiddenCount(), 0u) << "nothing of it was shown";

    // The context restores only what it hid itself. If it simply showed every unused model, this
    // character would appear after the cutscene.
    context.Dispose();
    EXPECT_EQ(Shown(*swappedOut), (std::vector<bool>{false, false}));
}

TEST_F(CombatCutsceneRoles, ARoleWithoutAModelIsSkippedAndTheOthersAreStillHidden)
{
    CombatCutsceneInstanceContext context;
    // A bare object with neither character visuals nor renderers, so there is nothing on it to
    // hide.
    auto& gone = Runtime->CreateObject("Gone");
    const auto goneInstance = std::make_shared<ObjectInstance>(&gone);
    context.AddReplacement(ActorRole::Target1, goneInstance);
    const auto target = CharacterModel("Target2");
    context.AddReplacement(ActorRole::Target2, target);

    context.HideUnusedMeshes();

    // The count is of characters and not of renderers: Target2 has two renderers and counts once,
    // and the bare object does not count.
    EXPECT_EQ(context.HiddenCount(), 1u);
    EXPECT_EQ(Shown(*target), (std::vector<bool>{false, false}));
}

// A template that makes nothing: only its name matters here.
class NoModel final : public Avatar::Mesh::IMeshAssembler
{
public:
    // The null result does no harm in the test below, which needs a template to be set but makes
    // no instance from it.
    std::shared_ptr<Avatar::Mesh::IMeshInstance> CreateInstance(const Avatar::Mesh::AbstractMeshData&,
                                                                std::optional<int>) override
    {
        return nullptr;
    }
};

// The prefix is removed wherever it occurs and not only at the start: "Ent_GruntEnt_Boss" loses
// both and becomes "GruntBoss".
TEST_F(CombatCutsceneRoles, SwappableActorsNameIsItsTemplatesWithEveryEntPrefixRemoved)
{
    auto& object = Runtime->CreateObject("Actor");
    auto& actor = object.AddComponent<SwappableCombatMeshActor>();
    actor.m_meshName = "Ent_GruntEnt_Boss";
    // The mesh name is already set at this point, but without a template it is not used.
    EXPECT_EQ(actor.GetActorName(true), SwappableCombatMeshActor::kKindName); // no template: the kind's name
    actor._mesh = std::make_shared<NoModel>();
    EXPECT_EQ(actor.GetActorName(true), "GruntBoss");
}

class PriorityAction : public CombatCutsceneRoles
{
protected:
    // Places the action's object below a new actor and keeps that actor in Actor. A test has to
    // call this before it uses Actor, which is null until then.
    PlayCombatPrioritySetAnimationAction& Action()
    {
        auto& actor = Runtime->CreateObject("Actor").AddComponent<Cinematics::Testing::PlainActor>();
        auto& object = Runtime->CreateObject("Play");
        object.GetTransform().SetParent(&actor.Owner().GetTransform());
        Actor = &actor;
        return object.AddComponent<PlayCombatPrioritySetAnimationAction>();
    }
    Cinematics::Testing::PlainActor* Actor = nullptr;
};

// Time is counted from the first step at 30 frames a second. Starting at frame 10, frame 25 is 15
// frames in, or 0.5 seconds, and the one-second clip ends at 10 + 30 = 40. Frame 39 must still be
// running.
TEST_F(PriorityAction, AOneSecondClipStartedAtFrameTenIsDoneAtFrameForty)
{
    auto& play = Action();
    play._combatAnimationCriteria = std::make_shared<CombatAnimationCriteria>("Victory");
    play._editorAnimationOverride = std::make_shared<Engine::AnimationClip>("Victory", 1.0f);
    auto instance = play.InstantiateAction();
    Cinematics::Testing::TestPlaybackContext context(/*simulation=*/true);
    // The instance is fixed up with the context before its first step, as in the other test of
    // this action.
    instance->Fixup(context);
    Cinematics::Testing::PlainActorInstance dest(*Actor);

    // This first step fixes the start, so the clip runs from frame 10 and not from frame 0.
    EXPECT_EQ(Cinematics::Testing::Step(*instance, dest, 10.0f), ActionState::Running);
    EXPECT_EQ(Cinematics::Testing::Step(*instance, dest, 25.0f), ActionState::Running);
    EXPECT_FLOAT_EQ(dest.Floats[Attribute::AnimationTime], 0.5f);
    EXPECT_FLOAT_EQ(dest.Floats[Attribute::RootMotion], 1.0f);
    EXPECT_EQ(Cinematics::ClipFromAttribute(dest.Objects[Attribute::Animation]), play._editorAnimationOverride);
    EXPECT_EQ(Cinematics::Testing::Step(*instance, dest, 39.0f), ActionState::Running);
    // On the closing step the clip moves over to the previous animation, with its full length of
    // 1.0 as the time, and the current animation is cleared.
    EXPECT_EQ(Cinematics::Testing::Step(*instance, dest, 40.0f), ActionState::Done);
    EXPECT_FLOAT_EQ(dest.Floats[Attribute::PreviousAnimationTime], 1.0f);
    EXPECT_EQ(Cinematics::ClipFromAttribute(dest.Objects[Attribute::PreviousAnimation]), play._editorAnimationOverride);
    EXPECT_EQ(Cinematics::ClipFromAttribute(dest.Objects[Attribute::Animation]), nullptr);
}

TEST_F(PriorityAction, EndsAtOnceAndSetsNothingWithoutCriteriaOrClip)
{
    auto& play = Action();
    // The first half has a clip but no criteria, the second has criteria but no clip. Either one
    // missing is enough to end the action on its first step.
    play._editorAnimationOverride = std::make_shared<Engine::AnimationClip>("Victory", 1.0f);
    Cinematics::Testing::TestPlaybackContext context(/*simulation=*/true);
    Cinematics::Testing::PlainActorInstance dest(*Actor);
    auto withoutCriteria = play.InstantiateAction();
    withoutCriteria->Fixup(context);
    EXPECT_EQ(Cinematics::Testing::Step(*withoutCriteria, dest, 0.0f), ActionState::Done);

    play._combatAnimationCriteria = std::make_shared<CombatAnimationCriteria>("Victory");
    play._editorAnimationOverride = nullptr;
    // A new instance is made after the fields have changed, so this half runs on the new values.
    auto withoutClip = play.InstantiateAction();
    withoutClip->Fixup(context);
    EXPECT_EQ(Cinematics::Testing::Step(*withoutClip, dest, 0.0f), ActionState::Done);
    // Both instances stepped on the same dest, so the empty maps show that neither of them wrote
    // an attribute.
    EXPECT_TRUE(dest.Floats.empty());
    EXPECT_TRUE(dest.Objects.empty());
}

} // namespace
} // namespace Ruvadi::Combat::Presentation

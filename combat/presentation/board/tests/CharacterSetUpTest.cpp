/*
 * Checks how a character gets its visuals, by model template or by avatar build, and how it ends
 * up when that fails, never finishes or outlives the character. Each test scripts the outcomes
 * first, makes an actor with Make, then calls InitCharacterVisuals, which starts the loads. Loads
 * end at once unless told to hang, so successful results can be read without running a frame. The
 * counters of the scripted content, assembler and avatars then show what was requested, made,
 * still held or disposed.
 */
#include "avatar/mesh/ChildTransformAttachPoints.h"
#include "avatar/mesh/IAttachable.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "boot/services/RuntimeTagHelper.h"
#include "cinematics/api/Cutscene.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/tests/BoardTestKit.h"
#include "combat/presentation/board/tests/CharacterTestKit.h"
#include "combat/presentation/encounters/CombatCharacterData.h"
#include "core/LogGroup.h"

#include <gtest/gtest.h>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Testing::FakeEntity;
using Testing::Outcome;

using Testing::Path;
// The characters rest on one idle clip.
class CharacterSetUp : public Testing::CharacterStage
{
protected:
    // The clip is added before DressModels, which copies the clip map for both paths.
    CharacterSetUp()
    {
        AddStateClip(CombatAnimationStateId::RestingIdle, "Idle", 2.0f);
        DressModels();
    }
};

TEST_F(CharacterSetUp, AModelTemplateCharacterIsBuiltFromItsContentKeysAndRests)
{
    auto built = Make(Path::Model, false);
    CombatCharacter& grunt = built.At(0);
    grunt.InitCharacterVisuals(*Root);
    ASSERT_NE(grunt.Visuals(), nullptr);
    EXPECT_FALSE(grunt.IsAvatarBuilt());
    EXPECT_TRUE(grunt.IsCharacterReady());
    // Requested keeps one address list per load in call order, so the front is the first load:
    // model template and character data together.
    EXPECT_EQ(Content.Requested.front(), (std::vector<std::string>{"ent_Grunt", "CCD_Grunt"}));
    // The tag joins the character's name and its entity's id; Make gives enemies id 4.
    EXPECT_EQ(grunt.RuntimeTag(), "Grunt_4");
    EXPECT_EQ(grunt.Visuals()->CurrentCombatAnimationState(), CombatAnimationStateId::RestingIdle);
    EXPECT_EQ(grunt.Visuals()->LastState(), CombatAnimationStateId::RestingIdle);
    ASSERT_NE(grunt.Visuals()->TagHelper(), nullptr);
    EXPECT_TRUE(grunt.Visuals()->TagHelper()->HasTag("Grunt_4"));
}

TEST_F(CharacterSetUp, AnAbilityWithoutCutscenesRegistersTheDefaultCombo)
{
    auto built = Make(Path::Model, false);
    CombatCharacter& grunt = built.At(0);
    grunt.InitCharacterVisuals(*Root);
    ASSERT_NE(grunt.Visuals(), nullptr);
    // Both abilities fall back to the same cutscene, and the address is asked for once per
    // ability, hence twice in one list.
    EXPECT_EQ(Content.Requested.back(), (std::vector<std::string>{"CA_1Handed_3HitCombo", "CA_1Handed_3HitCombo"}));
    EXPECT_TRUE(grunt.Visuals()->Ability1.contains("CA_1Handed_3HitCombo"));
    EXPECT_TRUE(grunt.Visuals()->Ability2.contains("CA_1Handed_3HitCombo"));
}

// This fixture sets no board, so the actor's root at the origin is the characters' point. The
// selected first character starts at y -10, the second at y 0.
TEST_F(CharacterSetUp, AnEnemysSelectedCharacterRisesFromTenBelowItsPointAndTheOthersStandOnIt)
{
    auto built = Make(Path::Model, false);
    built.At(0).InitCharacterVisuals(*Root);
    built.At(1).InitCharacterVisuals(*Root);
    ASSERT_NE(built.At(0).Visuals(), nullptr);
    ASSERT_NE(built.At(1).Visuals(), nullptr);
    EXPECT_TRUE(Testing::Near(built.At(0).Visuals()->GetCurrentPosition(), {0.0f, -10.0f, 0.0f}));
    EXPECT_TRUE(Testing::Near(built.At(1).Visuals()->GetCurrentPosition(), {0.0f, 0.0f, 0.0f}));
}

TEST_F(CharacterSetUp, TheAvatarPathBuildsAnOptimisedCombatModelNamedByTheCharacter)
{
    auto built = Make(Path::Avatar, true);
    CombatCharacter& hero = built.At(0);
    hero.InitCharacterVisuals(*Root);
    ASSERT_EQ(Avatars.Builds.size(), 1u);
    EXPECT_TRUE(Avatars.Builds[0]->Build.Optimize);
    EXPECT_EQ(Avatars.Builds[0]->Build.Feature, State::FeatureState::Combat);
    EXPECT_EQ(Avatars.Builds[0]->Player, "Grunt");
    ASSERT_NE(hero.Visuals(), nullptr);
    EXPECT_TRUE(hero.IsAvatarBuilt());
    EXPECT_TRUE(hero.IsCharacterReady());
    EXPECT_EQ(hero.AvatarInstance(), Avatars.Builds[0].get());
    EXPECT_EQ(&hero.Visuals()->Owner().GetTransform().Parent()->Owner(), &Root->Owner());
    // The avatar's mesh does not come from the content loader, so the first content load on this
    // path is for the twist joints.
    EXPECT_EQ(Content.Requested.front(), (std::vector<std::string>{"ArmTwistJoints", "LegTwistJoints"}));
}

struct FailureCase
{
    const char* Name;
    Path Path;
    Outcome Outcome;
};

class CharacterSetUpFailure : public CharacterSetUp, public testing::WithParamInterface<FailureCase>
{
protected:
    // Must run before InitCharacterVisuals, as outcomes are read when a load or build starts. A
    // content load takes the outcome of its first address, so "ent_Grunt" decides for the template
    // and the data together.
    void Script()
    {
        if (GetParam().Path == Path::Model)
            Content.Outcomes["ent_Grunt"] = GetParam().Outcome;
        else
            Avatars.Build = GetParam().Outcome;
    }
};

TEST_P(CharacterSetUpFailure, LeavesTheCharacterReadyWithoutVisualsLoggedOnce)
{
    Script();
    Stage.Timeout = 15.0f;
    auto built = Make(GetParam().Path, GetParam().Path == Path::Avatar);
    CombatCharacter& grunt = built.At(0);
    grunt.InitCharacterVisuals(*Root);
    if (GetParam().Outcome == Outcome::Hang)
    {
        // A frame is 1/30 second, so 14 * 30 frames make 14 seconds, just short of the 15 second
        // timeout. The next 2 * 30 frames bring it to 16, past it.
        Frames(14 * 30);
        EXPECT_FALSE(grunt.IsCharacterReady());
        Frames(2 * 30);
    }
    EXPECT_TRUE(grunt.IsCharacterReady());
    // Ready here means that waiting is over, not that there is a model; the state tells the two
    // apart.
    EXPECT_EQ(grunt.GetVisualsState(), CombatCharacter::VisualsState::WithoutVisuals);
    EXPECT_EQ(grunt.Visuals(), nullptr);
    // Two more seconds would bring out a failure that is logged again on later frames.
    Frames(60);
    EXPECT_EQ(Logs.Containing("Grunt of actor").size(), 1u);

    // A load that ends after all makes nothing and gives its content back.
    Content.FinishHanging();
    // In the Fail cases nothing is pending, so finishing changes nothing there.
    Avatars.FinishPending();
    EXPECT_EQ(grunt.Visuals(), nullptr);
    EXPECT_EQ(Assembler->Made, 0);
    EXPECT_EQ(Content.Held, 0);
}

// Crosses both paths with both unsuccessful outcomes. The names become part of the test names, so
// they must be unique and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterSetUpFailure,
                         testing::Values(FailureCase{"ModelFails", Path::Model, Outcome::Fail},
                                         FailureCase{"ModelNeverEnds", Path::Model, Outcome::Hang},
                                         FailureCase{"AvatarFails", Path::Avatar, Outcome::Fail},
                                         FailureCase{"AvatarNeverEnds", Path::Avatar, Outcome::Hang}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CharacterSetUp, AModelLoadEndingAfterTheCharacterWentTouchesNothingAndReleasesItsContent)
{
    Content.Outcomes["ent_Grunt"] = Outcome::Hang;
    {
        // The inner scope destroys the actor and its characters while the load still hangs.
        auto built = Make(Path::Model, false);
        built.At(0).InitCharacterVisuals(*Root);
    }
    Content.FinishHanging();
    EXPECT_EQ(Assembler->Made, 0);
    EXPECT_EQ(Content.Held, 0);
}

TEST_F(CharacterSetUp, AnAvatarBuiltAfterTheCharacterWentIsDisposed)
{
    Avatars.Build = Outcome::Hang;
    {
        auto built = Make(Path::Avatar, true);
        built.At(0).InitCharacterVisuals(*Root);
        // Make stored a raw pointer to the friendly actor in the stage; it is cleared before the
        // actor is destroyed so that it does not dangle.
        Stage.Friendly = nullptr;
    }
    ASSERT_EQ(Avatars.Builds.size(), 1u);
    Avatars.FinishPending();
    // The avatar system's list still holds the instance, so letting go of a pointer would not be
    // enough: Dispose has to be called, and exactly once.
    EXPECT_EQ(Avatars.Disposed, 1);
    EXPECT_EQ(Content.Requested.size(), 0u); // no kits were asked for
}

TEST_F(CharacterSetUp, CleanupEndsTheModelTheRootAndTheContent)
{
    auto built = Make(Path::Model, false);
    CombatCharacter& grunt = built.At(0);
    grunt.InitCharacterVisuals(*Root);
    ASSERT_NE(grunt.Visuals(), nullptr);
    // Shows that content was really held, so the zero after cleanup means a release and not a load
    // that never happened.
    EXPECT_GT(Content.Held, 0);
    grunt.CleanupCharacter();
    Frames(1);
    EXPECT_EQ(grunt.Visuals(), nullptr);
    // Cleaning up the character also takes away the actor's visuals root, so Root must not be used
    // after this.
    EXPECT_EQ(built.Actor->VisualParentObject(), nullptr);
    EXPECT_EQ(Content.Held, 0);
}

TEST_F(CharacterSetUp, APropHangsOnItsPointAtItsLocalPlacementWithItsId)
{
    auto& model = Runtime().CreateObject("Grunt model");
    auto& hand = Runtime().CreateObject("Prop_R_Hand");
    hand.GetTransform().SetParent(&model.GetTransform());
    hand.GetTransform().LocalPosition = {1.0f, 2.0f, 0.0f};
    model.AddComponent<Avatar::Mesh::ChildTransformAttachPoints>();
    auto& sword = Runtime().CreateObject("Sword");
    Avatar::Mesh::ObjectMeshInstance instance(model);
    const CombatProp prop{._prop = {},
                          ._attachPointToAttachTo = Avatar::Mesh::AttachPoint::Prop_R_Hand,
                          ._localPosition = {0.0f, 0.5f, 0.0f},
                          ._localRotation = {0.0f, 90.0f, 0.0f},
                          ._id = "GruntSword"};
    Avatar::Mesh::IAttachable* held = prop.UpdateInstance(instance, &sword);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Id(), "GruntSword");
    EXPECT_EQ(held->AttachTransform().Parent(), &hand.GetTransform());
    // The hand stands at (1, 2, 0) and the prop's local offset is (0, 0.5, 0), which gives (1,
    // 2.5, 0).
    EXPECT_TRUE(Testing::Near(held->AttachTransform().Position(), {1.0f, 2.5f, 0.0f}));
    EXPECT_TRUE(
        Testing::SameRotation(held->AttachTransform().LocalRotation, Engine::Quaternion::Euler({0.0f, 90.0f, 0.0f})));

    // A missing prop object yields null and one log entry naming the model, instead of an empty
    // attachment.
    EXPECT_EQ(prop.UpdateInstance(instance, nullptr), nullptr);
    EXPECT_EQ(Logs.Containing("Grunt model is missing a prop reference").size(), 1u);
}

TEST_F(CharacterSetUp, AnEnemyPlayerVariantWearsThePlayersLookDressedAsTheVariant)
{
    auto built = Make(Path::Avatar, false);
    // Set after Make, which creates the entity, and before InitCharacterVisuals, which picks the
    // look.
    built.Entity->Character(0).MutableProto().MutablePlayerVariant().RefPavvVariant = "Villain";
    built.At(0).InitCharacterVisuals(*Root);
    ASSERT_EQ(Avatars.Looks.size(), 1u);
    // The scripted AsVariant returns a look with just this one part, so finding it proves that the
    // build received the variant's look and not the plain player's.
    EXPECT_EQ(Avatars.Looks[0].BodyPart, (std::vector<std::string>{"variant:Villain"}));
    EXPECT_NE(built.At(0).Visuals(), nullptr);
}

} // namespace
} // namespace Ruvadi::Combat::Presentation

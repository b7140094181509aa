// The swappable actor in a live combat playback: it borrows the role's combat model and gives it back where the fight
// had it (parent, placement, its own animation, no root-motion cancel left), so the playback's scene does not take
// the model away; an actor of the player-avatar kind whose role nobody fills waits for the player's avatar to be
// built for it, and disposes that model with itself.

#include "combat/presentation/board/SwappableCombatMeshActor.h"

#include "animation/playback/SimpleAnimationComponent.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "cinematics/actors/PlayerAvatarActor.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/RootMotionCancel.h"
#include "cinematics/tests/TestPlaybackContext.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatCutsceneInstanceContext.h"
#include "combat/presentation/board/HideUnusedMeshesAction.h"
#include "combat/presentation/board/HighlightActorAction.h"
#include "combat/presentation/board/tests/CharacterTestKit.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/tween/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using ObjectInstance = Avatar::Mesh::ObjectMeshInstance;

// Puts a swappable actor for the User role under a cutscene whose instance context the tests fill.
// A test registers its models in Context first, then instantiates the actor against m_playback and
// reads back from Context which roles were asked for.
class SwappableActor : public Testing::StageTest
{
protected:
    SwappableActor()
        : m_cutscene(Runtime().CreateObject("cs")), m_actorObject(Runtime().CreateObject("Hero")),
          m_root(Runtime().CreateObject("root")), m_playback(/*simulation=*/false, &m_root.GetTransform())
    {
        m_cutscene.AddComponent<Cinematics::Cutscene>().InstanceContext = Context;
        // The actor hangs below the cutscene object that carries the context; the actions in later
        // tests are parented under the actor for the same reason, so they share that context.
        m_actorObject.GetTransform().SetParent(&m_cutscene.GetTransform());
        Actor = &m_actorObject.AddComponent<SwappableCombatMeshActor>();
        Actor->_role = ActorRole::User;
    }

    std::shared_ptr<CombatCutsceneInstanceContext> Context = std::make_shared<CombatCutsceneInstanceContext>();
    SwappableCombatMeshActor* Actor = nullptr;
    Engine::GameObject& m_cutscene;
    Engine::GameObject& m_actorObject;
    Engine::GameObject& m_root;
    // Must stay declared after m_root: members are initialised in declaration order, and the
    // playback takes the root's transform in its constructor.
    Cinematics::Testing::TestPlaybackContext m_playback;
};

TEST_F(SwappableActor, ABorrowedModelGoesBackWhereTheFightHadIt)
{
    auto& board = Runtime().CreateObject("actor visuals");
    auto& model = Runtime().CreateObject("Grunt model");
    model.GetTransform().SetParent(&board.GetTransform());
    // A placement away from the origin, so that finding z = 3 again after Dispose proves it was
    // put back.
    model.GetTransform().LocalPosition = {1.0f, 0.0f, 3.0f};
    model.AddComponent<Engine::Animator>();
    auto& ownAnimation = model.AddComponent<Animation::Playback::SimpleAnimationComponent>();
    Context->AddReplacement(ActorRole::User, std::make_shared<ObjectInstance>(&model));

    // Borrowing moves the model under the playback's root, switches off its own animation, adds a
    // RootMotionCancel and marks the role as used. Each of these is checked here, and all but the
    // used role are undone below.
    auto instance = Actor->DoInstantiate(m_playback);
    EXPECT_EQ(instance->GetRootGameObject(), &model);
    EXPECT_EQ(model.GetTransform().Parent(), &m_root.GetTransform());
    EXPECT_FALSE(ownAnimation.Enabled());
    EXPECT_NE(model.GetComponent<Cinematics::RootMotionCancel>(), nullptr);
    EXPECT_EQ(Context->UsedMeshes(), (std::vector<ActorRole>{ActorRole::User}));

    // Dispose hands the model back to the board instead of destroying it, since the fight still
    // owns it. The results are read one frame later.
    instance->Dispose();
    Frames(1);
    EXPECT_EQ(model.GetTransform().Parent(), &board.GetTransform());
    EXPECT_FLOAT_EQ(model.GetTransform().LocalPosition.z, 3.0f);
    EXPECT_TRUE(ownAnimation.Enabled());
    EXPECT_EQ(model.GetComponent<Cinematics::RootMotionCancel>(), nullptr);
    EXPECT_FALSE(model.IsDestroyed());
}

TEST_F(SwappableActor, ARoleNobodyFillsLeavesAPlainActorWithoutAModel)
{
    // No replacement is registered for User and the actor object has no PlayerAvatarActor, so
    // there is neither a model to borrow nor an avatar to build. The instance counts as loaded all
    // the same, with a null root object.
    auto instance = Actor->DoInstantiate(m_playback);
    EXPECT_EQ(instance->GetRootGameObject(), nullptr);
    EXPECT_TRUE(instance->IsLoaded());
    EXPECT_TRUE(Avatars.Builds.empty());
}

TEST_F(SwappableActor, AnAvatarActorWaitsForThePlayersAvatarBuiltForItAndDisposesItAfter)
{
    // This component is what makes the unfilled role ask for the player's avatar; without it the
    // actor would stay empty, as in the test before.
    m_actorObject.AddComponent<Cinematics::Actors::PlayerAvatarActor>();
    // Keeps the build pending, so the time before the model arrives can be observed; FinishPending
    // completes it later.
    Avatars.Build = Testing::Outcome::Hang;
    auto instance = Actor->DoInstantiate(m_playback);
    ASSERT_EQ(Avatars.Builds.size(), 1u);
    // The id is the actor object's name, "Hero", followed by a fixed suffix.
    EXPECT_EQ(Avatars.Builds[0]->PlayerId(), "Hero_avatar_instance");
    EXPECT_TRUE(Avatars.Builds[0]->BuildInfo().Optimize);
    EXPECT_EQ(Avatars.Builds[0]->BuildInfo().Feature, State::FeatureState::None);
    EXPECT_FALSE(instance->IsLoaded());

    Avatars.FinishPending();
    EXPECT_TRUE(instance->IsLoaded());
    EXPECT_EQ(instance->GetRootGameObject(), Avatars.Builds[0]->Mesh());

    // Unlike a borrowed model, the built avatar belongs to the instance, so disposing the instance
    // disposes the avatar too.
    instance->Dispose();
    EXPECT_EQ(Avatars.Disposed, 1);
}

TEST_F(SwappableActor, HighlightAsksForItsRoleAndHighlightsItsModelOnlyInALiveCombatPlayback)
{
    auto& model = Runtime().CreateObject("Target model");
    const auto target = std::make_shared<ObjectInstance>(&model);
    Context->AddReplacement(ActorRole::Target1, target);
    auto& object = Runtime().CreateObject("Highlight");
    object.GetTransform().SetParent(&m_actorObject.GetTransform());
    auto& highlight = object.AddComponent<HighlightActorAction>();
    // The action names its own role, Target1, which differs from the User role of the actor it
    // sits under. The mesh in the event must therefore come from the context and not from the
    // actor.
    highlight._whichActorToHighlight = ActorRole::Target1;
    highlight._enableHighlight = true;
    std::vector<Cinematics::EvtObjectHighlight> sent;
    auto listening = Ruvadi::Core::StaticCh<Cinematics::EvtObjectHighlight>::Subscribe(
        [&](const Cinematics::EvtObjectHighlight& e) { sent.push_back(e); });
    Cinematics::Testing::PlainActorInstance dest(*Actor);

    // In a simulated playback the action finishes in its first step without sending anything, so a
    // preview highlights no model.
    Cinematics::Testing::TestPlaybackContext simulated(/*simulation=*/true);
    auto preview = highlight.InstantiateAction();
    preview->Fixup(simulated);
    EXPECT_EQ(Cinematics::Testing::Step(*preview, dest, 0.0f), Cinematics::ActionState::Done);
    EXPECT_TRUE(sent.empty());

    // A second instance of the same action, now fixed up with the live playback: it too is done in
    // one step, but sends the event.
    auto live = highlight.InstantiateAction();
    live->Fixup(m_playback);
    EXPECT_EQ(Cinematics::Testing::Step(*live, dest, 0.0f), Cinematics::ActionState::Done);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Mesh, target.get());
    EXPECT_TRUE(sent[0].Enabled);
    // Asking for a role to highlight it counts as use, just as borrowing its model does.
    EXPECT_EQ(Context->UsedMeshes(), (std::vector<ActorRole>{ActorRole::Target1}));
}

TEST_F(SwappableActor, HideUnusedMeshesHidesTheCharactersOfRolesNobodyAskedFor)
{
    auto& bystander = Runtime().CreateObject("Bystander");
    bystander.AddComponent<Engine::SkinnedMeshRenderer>();
    bystander.AddComponent<CharacterVisuals>();
    // Registered for UserSupport1, but nothing in this test asks for that role, so it stays out of
    // the used ones and its character is hidden.
    Context->AddReplacement(ActorRole::UserSupport1, std::make_shared<ObjectInstance>(&bystander));
    auto& object = Runtime().CreateObject("Hide");
    object.GetTransform().SetParent(&m_actorObject.GetTransform());
    auto instance = object.AddComponent<HideUnusedMeshesAction>().InstantiateAction();
    // Fixup comes before the first step, as it hands the instance the playback it runs in.
    instance->Fixup(m_playback);
    Cinematics::Testing::PlainActorInstance dest(*Actor);

    EXPECT_EQ(Cinematics::Testing::Step(*instance, dest, 0.0f), Cinematics::ActionState::Done);
    EXPECT_FALSE(bystander.GetComponent<Engine::SkinnedMeshRenderer>()->Enabled());
    // The hiding lasts until the context is disposed, which switches the renderer on again;
    // finishing the action does not.
    Context->Dispose();
    EXPECT_TRUE(bystander.GetComponent<Engine::SkinnedMeshRenderer>()->Enabled());
}

} // namespace
} // namespace Ruvadi::Combat::Presentation

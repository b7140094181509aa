/*
 * Tests the avatar entity's transform sequence, in which a hero takes the avatar's place, walks to
 * a map event and gives way to the avatar again. The fixture builds one avatar object in a
 * simulated world, and the tests start the sequence through DoTransform and advance time with Run,
 * checking states between steps. What a test registers beforehand, the hero and the approach clip,
 * decides how far the sequence gets: without the hero it stays in preload, without the clip it
 * stays before the walk. The completion callback counts only a finished sequence.
 */
#include "animation/api/AnimatedNavigation.h"
#include "animation/api/CharacterTransformVisibility.h"
#include "core/tests/LogCapture.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "map/avatar/AvatarLocomotor.h"
#include "map/avatar/AvatarMapEntity.h"
#include "map/avatar/tests/AvatarTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Ruvadi::Map::Avatar
{
namespace
{

using Testing::AvatarSystemsWorld;

class AvatarTransformTest : public testing::Test
{
protected:
    AvatarTransformTest()
    {
        AvatarSettings settings;
        // The entry names must match the names registered as content, or the clips are not found.
        settings.transformAnimSet.Entries.push_back(
            {"clip_transform", Animation::AnimationRigType::Medium, {Animation::AnimationRigType::Medium}});
        settings.approachEventAnimSet.Entries.push_back(
            {"clip_approach", Animation::AnimationRigType::Medium, {Animation::AnimationRigType::Medium}});
        settings.transformTime = 0.5f;
        m_object = &m_world.Runtime().CreateObject("MapAvatarEntity");
        m_motor = &m_object->AddComponent<AvatarLocomotor>();
        m_object->AddComponent<Animation::AnimatedNavigation>();
        // The 25 given here is the scale the hero test later expects on the hero's transform.
        m_entity = &m_object->AddComponent<AvatarMapEntity>(25.0f, settings);
        m_entity->Initialize(Protos::Gmt::PlayerAvatar{}, "me", Engine::Vector3());
        m_world.Run(0.1);
        m_world.Runtime().Content().Register("clip_transform",
                                             std::make_shared<Engine::AnimationClip>("clip_transform", 1.0f));
    }

    // Kept out of the constructor so that a test can leave the approach clip missing.
    void AddApproachClip()
    {
        m_world.Runtime().Content().Register("clip_approach",
                                             std::make_shared<Engine::AnimationClip>("clip_approach", 2.0f));
    }
    // The callback writes through the pointer during later Run calls, so the counter must outlive
    // them.
    void Transform(int* completed)
    {
        m_entity->DoTransform(Engine::Vector3(0, 0, 40), "hero1", [completed] { ++*completed; });
    }

    // Owns the runtime in which the object and components below are created; those pointers are
    // borrowed.
    AvatarSystemsWorld m_world;
    Engine::GameObject* m_object = nullptr;
    AvatarLocomotor* m_motor = nullptr;
    AvatarMapEntity* m_entity = nullptr;
};

TEST_F(AvatarTransformTest, DoTransformStopsTheLocomotorAtOnce)
{
    ASSERT_EQ(m_entity->CurrentState(), AvatarStateId::GPSUpdate);
    m_motor->OnLocationUpdated(Testing::FixAt(30, 0));
    m_world.Run(1.0);
    // Makes sure a move is under way, since otherwise the checks after Transform would pass
    // without anything being stopped.
    ASSERT_TRUE(m_motor->Data().moveTween.IsActive());
    int completed = 0;
    Transform(&completed);
    EXPECT_EQ(m_motor->CurrentState(), AvatarLocomotorState::Idle);
    EXPECT_FALSE(m_motor->Data().moveTween.IsActive());
    EXPECT_EQ(m_entity->CurrentState(), AvatarStateId::Transition_Preload);
}

TEST_F(AvatarTransformTest, TheHeroWalksToTheEventAndTheAvatarIsShownAgain)
{
    // The content name carries the ent_ prefix, while Transform asks for plain hero1.
    m_world.AddHero("ent_hero1");
    AddApproachClip();
    int completed = 0;
    Transform(&completed);
    m_world.Run(0.4);
    // Loaded: the avatar dissolves out while the hero dissolves in.
    EXPECT_EQ(m_entity->CurrentState(), AvatarStateId::Transition_Transform);
    ASSERT_NE(m_entity->Data().heroMesh, nullptr);
    Engine::GameObject* hero = m_entity->Data().heroMesh->Mesh();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->ActiveSelf());
    EXPECT_FLOAT_EQ(hero->GetTransform().LocalScale.x, 25.0f);
    // A weak token can still be asked after the hero is destroyed, when the raw pointer may no
    // longer be used.
    const std::weak_ptr<const void> heroLife = hero->LifeToken();
    m_world.Run(0.6);
    EXPECT_EQ(m_entity->CurrentState(), AvatarStateId::Transition_MoveToMapEvent);
    const auto* dissolve = m_entity->Mesh()->GetComponent<Animation::CharacterTransformVisibility>();
    ASSERT_NE(dissolve, nullptr);
    EXPECT_FLOAT_EQ(dissolve->TransformPct(), 1.0f) << "dissolved away";
    // 2.5 s leaves room for the 2 s approach clip.
    m_world.Run(2.5);
    EXPECT_EQ(m_entity->CurrentState(), AvatarStateId::Idle);
    EXPECT_NEAR(m_object->GetTransform().Position().z, 40.0f, 1e-3f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(m_entity->Data().heroMesh, nullptr);
    EXPECT_FLOAT_EQ(dissolve->TransformPct(), 0.0f) << "shown again";
    m_world.Run(0.1);
    EXPECT_TRUE(heroLife.expired());
    // It stays at the event until sent back to GPS following.
    EXPECT_EQ(m_motor->CurrentState(), AvatarLocomotorState::Idle);
    m_entity->DoGPSPatrol();
    EXPECT_EQ(m_motor->CurrentState(), AvatarLocomotorState::GPSPatrol);
}

TEST_F(AvatarTransformTest, WithoutAHeroTheSequenceStopsInPreload)
{
    // Capturing starts before the sequence so that the message is not missed.
    Core::Testing::LogCapture log;
    int completed = 0;
    Transform(&completed);
    m_world.Run(1.0);
    EXPECT_EQ(m_entity->CurrentState(), AvatarStateId::Transition_Preload);
    // Exactly one entry after a full second: the message is not repeated while the state waits.
    EXPECT_EQ(log.Containing("Avatar Transition Preload received NULL HERO ASSEMBLER").size(), 1u);
    EXPECT_EQ(completed, 0);
}

TEST_F(AvatarTransformTest, WithoutTheApproachClipTheHeroStaysBeforeTheWalk)
{
    Core::Testing::LogCapture log;
    m_world.AddHero("ent_hero1");
    int completed = 0;
    Transform(&completed);
    // The transform part ends within 1 s in the hero test, so 3 s shows the entity staying in this
    // state rather than passing through it.
    m_world.Run(3.0);
    EXPECT_EQ(m_entity->CurrentState(), AvatarStateId::Transition_MoveToMapEvent);
    EXPECT_EQ(log.Containing("Unable to load hero approach event clip").size(), 1u);
    EXPECT_EQ(completed, 0);
}

} // namespace
} // namespace Ruvadi::Map::Avatar

/*
 * Drives the clips of the monster and of the creeps, with each playback going through one helper
 * that accepts missing parts. The monster's controller gets its animator and clips together in
 * LoadInstance; until then a hit, a taunt or a defeat plays nothing. A creep finds its animator in
 * Start and, on DoDestroy, leaves its removal to a routine that waits out the destroy clip.
 */
#include "activities/riftrescue/RiftRescueMonsterAnimation.h"

#include "activities/riftrescue/RiftRescueMonsterAnimData.h"
#include "activities/riftrescue/RiftRescueRemovers.h"
#include "activities/riftrescue/RiftRescueSceneObjects.h"
#include "animation/playback/SimpleAnimationComponent.h"
#include "avatar/mesh/IMeshInstance.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

using Animation::Playback::SimpleAnimationComponent;
using Animation::Playback::SimpleAnimationComponentLayer;

void PlayOn(SimpleAnimationComponent* animator, const std::shared_ptr<const Engine::AnimationClip>& clip)
{
    // Callers pass both unchecked, so a missing model or clip ends here without a sound or an
    // error.
    if (animator != nullptr && clip != nullptr)
        animator->PlayAnimationClip(clip, nullptr, 0.0f, SimpleAnimationComponentLayer::Default);
}

} // namespace

SimpleAnimationComponent& AnimationComponentOf(Engine::GameObject& object)
{
    // Inactive children count too, so an animator on a part that is switched off is reused, not
    // doubled.
    if (auto* found = object.GetComponentInChildren<SimpleAnimationComponent>(Engine::IncludeInactive::Yes))
        return *found;
    return object.AddComponent<SimpleAnimationComponent>();
}

void RiftRescueAnimationController::LoadInstance(const Avatar::Mesh::IMeshInstance& instance,
                                                 const RiftRescueMonsterAnimData* animData)
{
    Engine::GameObject* model = instance.Mesh();
    // Without a model the earlier animator and clips stay in use.
    if (model == nullptr)
        return;
    auto* animator = model->GetComponent<SimpleAnimationComponent>();
    _animator = animator != nullptr ? animator : &model->AddComponent<SimpleAnimationComponent>();
    _animator->Init();
    // A raw pointer into the monster's asset: the asset must outlive the use of its clips here.
    _animData = animData;
    if (_animData != nullptr)
        PlayOn(_animator, _animData->IdleAnimation);
}

void RiftRescueAnimationController::PlayHitAnim()
{
    if (_animData != nullptr)
        PlayOn(_animator, _animData->HitReactAnimation);
}

void RiftRescueAnimationController::PlayAttackAnim()
{
    if (_animData != nullptr)
        PlayOn(_animator, _animData->AttackAnimation);
}

void RiftRescueAnimationController::PlayDefeated()
{
    if (_animData != nullptr)
        PlayOn(_animator, _animData->DefeatedAnimation);
}

void RiftRescueAnimationController::OnProjectileCollision(const RiftRescueCollisionData& /*collisionData*/)
{
    // After the destructible on the same touch: not on the killing touch.
    if (_riftRescueDestructibleObjectRef != nullptr && _riftRescueDestructibleObjectRef->CurrentHealth() > 0)
        PlayHitAnim();
}

void RiftRescueCreepEntity::Start()
{
    _animator = &AnimationComponentOf(Owner());
    PlayOn(_animator, _idleAnim);
}

void RiftRescueCreepEntity::DoDestroy()
{
    if (m_destroying)
        return;
    // Set before the clip starts, so a second call during it neither restarts the clip nor starts
    // another removal.
    m_destroying = true;
    // Before Start there is no animator, so a creep taken away that early goes at once even if it
    // has a destroy clip.
    if (_destroyAnim == nullptr || _animator == nullptr)
    {
        GetRuntime().Destroy(Owner());
        return;
    }
    PlayOn(_animator, _destroyAnim);
    RoutineHostOf(Owner()).StartRoutine(
        [this, waited = false]() mutable
        {
            // The first pass asks to wait for the clip's length, the second destroys the owner.
            if (!waited)
            {
                waited = true;
                return Engine::RoutineWait::ForSeconds(_destroyAnim->Length());
            }
            GetRuntime().Destroy(Owner());
            return Engine::RoutineWait::Finish();
        });
}

} // namespace Ruvadi::Activities::RiftRescue

/*
 * Steers a model's gaze from inside its animator's inverse-kinematics pass. Awake finds the head
 * joint and hooks a callback into the animator; SetLookAt merely stores the target and weights,
 * which the callback applies at the next pass. OnDestroy removes the hook, because the callback
 * holds a raw pointer to this component.
 */
#include "animation/playback/LookAt.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

#include <vector>

namespace Ruvadi::Animation::Playback
{
namespace
{

// Depth-first search in hierarchy order with an explicit stack. The root itself is never a match,
// even when it bears the name.
Engine::Transform* FindByName(Engine::Transform& root, std::string_view name)
{
    std::vector<Engine::Transform*> pending{&root};
    while (!pending.empty())
    {
        Engine::Transform* at = pending.back();
        pending.pop_back();
        if (at != &root && at->Owner().Name() == name)
            return at;
        // Pushed in reverse so that the first child is popped first: a "Head" nested under the
        // first child is found before a second child named "Head".
        const auto& children = at->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back(*child);
    }
    return nullptr;
}

} // namespace

void LookAt::Awake()
{
    _animator = Owner().GetComponent<Engine::Animator>();
    m_headBone = FindByName(Owner().GetTransform(), "Head");
    if (m_headBone == nullptr)
        m_headBone = &Owner().GetTransform();
    if (_animator != nullptr)
        _animator->OnAnimatorIK = [this](int layerIndex)
        {
            OnAnimatorIK(layerIndex);
        };
}

void LookAt::OnDestroy()
{
    // The animator (a component of the same object, so still there) may outlive the look: it must not call into a
    // component that is gone.
    if (_animator != nullptr)
        _animator->OnAnimatorIK = nullptr;
    _animator = nullptr;
}

void LookAt::SetLookAt(Engine::Vector2 target, float weight, float headWeight)
{
    _targetPosition = target;
    _weight = weight;
    _headWeight = headWeight;
}

void LookAt::OnAnimatorIK(int /*layerIndex*/)
{
    if (_animator == nullptr)
        return;
    _animator->SetLookAtWeight(_weight, BodyWeight(), _headWeight);
    // Read at each pass, so the height follows the joint as it moves. With the joint at height
    // 1.6, a stored target of (3, 5) becomes the world point (3, 1.6, 5): the second coordinate is
    // z.
    const float height = m_headBone != nullptr ? m_headBone->Position().y : 0.0f;
    _animator->SetLookAtPosition({_targetPosition.x, height, _targetPosition.y});
}

} // namespace Ruvadi::Animation::Playback

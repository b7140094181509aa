/*
 * Restores the recorded anchors of a chain's physics joints when the model's scale changes. Start
 * subscribes to the scale assist found through GetComponentInParent, walks the tree down from its
 * own transform and records the anchors; UpdateAnchors writes them back. Without a scale assist
 * the anchors are recorded but no event triggers the restore.
 */
#include "animation/playback/AnimScaleAssistCharacterJoint.h"

#include "animation/playback/AnimScaleAssistCharacterBase.h"
#include "engine/GameObject.h"
#include "engine/Joint.h"
#include "engine/Transform.h"
#include "engine/WeakRef.h"

namespace Ruvadi::Animation::Playback
{

void AnimScaleAssistCharacterJoint::Start()
{
    if (auto* base = Owner().GetComponentInParent<AnimScaleAssistCharacterBase>(Engine::IncludeInactive::Yes))
        base->ScaleChanged.push_back(
            [self = Engine::MakeWeakRef(this)]
            {
                // The listener stays in the scale assist's list, so it has to find out by itself
                // whether this component still lives.
                if (AnimScaleAssistCharacterJoint* joint = self.Get())
                    joint->UpdateAnchors();
            });
    children.clear();
    std::vector<Engine::Transform*> pending{&Owner().GetTransform()};
    while (!pending.empty())
    {
        Engine::Transform* at = pending.back();
        pending.pop_back();
        children.push_back(at);
        const auto& below = at->Children();
        // Pushed in reverse, so the first child is popped first and the list runs parent before
        // child, siblings in order.
        for (auto child = below.rbegin(); child != below.rend(); ++child)
            pending.push_back(*child);
    }
    for (Engine::Transform* child : children)
        for (Engine::Joint* joint : child->Owner().GetComponents<Engine::Joint>())
            childJoints.push_back(joint);
    _connectedAnchor.clear();
    _anchor.clear();
    for (const Engine::Joint* joint : childJoints)
    {
        _connectedAnchor.push_back(joint->ConnectedAnchor);
        _anchor.push_back(joint->Anchor);
    }
}

void AnimScaleAssistCharacterJoint::UpdateAnchors()
{
    for (std::size_t i = 0; i < childJoints.size() && i < _anchor.size(); ++i)
    {
        childJoints[i]->ConnectedAnchor = _connectedAnchor[i];
        childJoints[i]->Anchor = _anchor[i];
    }
}

} // namespace Ruvadi::Animation::Playback

/*
 * Ties a model's joints to separate props by name when the component starts. Start takes the
 * direct children of "Root", turns each joint's name into a prop name through PropKey, looks for
 * it among the children of its own grandparent and puts a parent constraint on the joint.
 */
#include "animation/playback/TentaclePropAttacher.h"

#include "core/MiscHelper.h"
#include "engine/GameObject.h"
#include "engine/ParentConstraint.h"
#include "engine/Transform.h"

#include <vector>

namespace Ruvadi::Animation::Playback
{

std::string TentaclePropAttacher::PropKey(std::string_view jointName)
{
    const std::size_t first = jointName.find('_');
    if (first == std::string_view::npos)
        return std::string(jointName);
    const std::size_t second = jointName.find('_', first + 1);
    // With no second "_" the position is npos and substr takes the whole name: "Tentacle_L_03" is
    // cut at 10 to "Tentacle_L", while "Tentacle_L" stays as it is.
    return std::string(jointName.substr(0, second));
}

void TentaclePropAttacher::Start()
{
    Engine::Transform& self = Owner().GetTransform();
    Engine::Transform* root = nullptr;
    for (Engine::Transform* child : self.Children())
        if (child->Owner().Name() == "Root")
        {
            root = child;
            break;
        }
    if (root == nullptr)
        return;
    // Without a grandparent there is no holder, so no prop is found and the constraints get no
    // source here.
    Engine::Transform* holder = self.Parent() != nullptr ? self.Parent()->Parent() : nullptr;
    const std::vector<Engine::Transform*> joints = root->Children();
    for (Engine::Transform* joint : joints)
    {
        const std::string propName = PropKey(joint->Owner().Name()) + "_Prop";
        Engine::Transform* prop = nullptr;
        if (holder != nullptr)
            for (Engine::Transform* candidate : holder->Children())
                if (candidate->Owner().Name() == propName)
                {
                    prop = candidate;
                    break;
                }
        auto& constraint = Core::MiscHelper::GetOrAddComponent<Engine::ParentConstraint>(joint->Owner());
        // Without its prop the joint keeps a constraint with no source, as the template leaves it.
        if (prop != nullptr)
            constraint.AddSource(*prop, 1.0f);
        constraint.ConstraintActive = true;
        constraint.Locked = true;
    }
}

} // namespace Ruvadi::Animation::Playback

/*
 * Attaches an effect's joints to the bones of the character it hit, matching them by name, and
 * removes them again with the effect. SetTarget has to run before Start, because Start finds the
 * character by climbing the parents of the glob's own transform. From then on the joints hang
 * under the character, outside the glob's own hierarchy, so OnDestroy goes through the joint list
 * to remove them.
 */
#include "animation/effects/Glob.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"

#include <cctype>
#include <string>

namespace Ruvadi::Animation::Effects
{

namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(Glob::LOG_GROUP, Core::LogLevel::Error);
    return s_log;
}

bool NameHoldsRoot(const std::string& name)
{
    std::string lower = name;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("root") != std::string::npos;
}

} // namespace

void Glob::SetTarget(Engine::Transform& target)
{
    Owner().GetTransform().SetParent(&target);
}

void Glob::Start()
{
    Engine::Transform* top = &Owner().GetTransform();
    // For a chain Hero / Root_Joint / Spine / glob, the climb stops at Root_Joint and the step
    // below moves on to Hero, so the search also covers a mesh that sits beside the skeleton.
    while (!NameHoldsRoot(top->Owner().Name()) && top->Parent() != nullptr)
        top = top->Parent();
    if (top->Parent() != nullptr)
        top = top->Parent();

    auto* skin = top->Owner().GetComponentInChildren<Engine::SkinnedMeshRenderer>(Engine::IncludeInactive::No);
    if (skin == nullptr)
    {
        Log().Error("Could not find SMR for {0}", top->Owner().Name());
        return;
    }
    _characterJointList.clear();
    for (Engine::Transform* bone : skin->Bones)
        _characterJointList.emplace_back(bone);
    for (const TransformRef& boneRef : _characterJointList)
    {
        Engine::Transform* bone = boneRef.Get();
        if (bone == nullptr)
            continue;
        for (const TransformRef& jointRef : _globJointList)
        {
            Engine::Transform* joint = jointRef.Get();
            if (joint == nullptr || joint->Owner().Name() != bone->Owner().Name())
                continue;
            // Zeroed after the reparenting, so the joint sits exactly on its bone. The break then
            // allows one joint per bone: of two joints with the same name, the first in the list
            // is taken.
            joint->SetParent(bone);
            joint->LocalPosition = Engine::Vector3::Zero();
            joint->LocalRotation = Engine::Quaternion::Identity();
            break;
        }
    }
}

void Glob::OnDestroy()
{
    Log().Trace("Destroying Glob {0} at {1}", Owner().Name(), GetRuntime().RealtimeSinceStartup());
    for (const TransformRef& jointRef : _globJointList)
        if (Engine::Transform* joint = jointRef.Get())
            GetRuntime().Destroy(joint->Owner());
}

std::shared_ptr<Engine::Component> Glob::Clone() const
{
    auto copy = std::make_shared<Glob>();
    // The bone list is left out, since Start rebuilds it for whichever character the copy hits.
    copy->_globJointList = _globJointList;
    return copy;
}

} // namespace Ruvadi::Animation::Effects

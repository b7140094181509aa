/*
 * Finds the PropHolder through the source transform's owner and has it hide the props at this
 * action's own attach points; the event's default attach point plays no part.
 */
#include "animation/events/DespawnAllAttachableAction.h"

#include "animation/events/PropHolder.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <utility>

namespace Ruvadi::Animation::Events
{

const std::vector<Avatar::Mesh::AttachPoint>& DespawnAllAttachableAction::DefaultAttachPoints()
{
    using Avatar::Mesh::AttachPoint;
    // Built once, on the first call; each action made without arguments takes its own copy, so the
    // shared list never changes.
    static const std::vector<AttachPoint> kPoints{AttachPoint::Prop_Spine3, AttachPoint::Prop_L_Hand,
                                                  AttachPoint::Prop_L_Shield, AttachPoint::Prop_R_Hand,
                                                  AttachPoint::Prop_R_Shield};
    return kPoints;
}

DespawnAllAttachableAction::DespawnAllAttachableAction() : _attachableAttachPoints(DefaultAttachPoints()) {}

DespawnAllAttachableAction::DespawnAllAttachableAction(std::vector<Avatar::Mesh::AttachPoint> attachableAttachPoints)
    : _attachableAttachPoints(std::move(attachableAttachPoints))
{
}

const Core::LogGroup& DespawnAllAttachableAction::Log()
{
    // The group is created on the first call and the reference kept. DespawnAttachableAction logs
    // through it too, so a change here affects both actions.
    static const Core::LogGroup& s_log = Core::LogGroup::Create("vfx.despawn_attachable_action", Core::LogLevel::Error);
    return s_log;
}

void DespawnAllAttachableAction::OnEvent(Engine::Transform* src, IAnimEventContextList* /*ctx*/,
                                         const Engine::FiredAnimationEvent* /*e*/,
                                         Avatar::Mesh::AttachPoint /*defaultAttach*/) const
{
    // A null source and an owner without a holder both end in the warning below.
    auto* holder = src != nullptr ? src->Owner().GetComponent<PropHolder>() : nullptr;
    if (holder == nullptr)
    {
        Log().Warning("source transform does not have a PropHolder");
        return;
    }
    holder->HideAllProps(_attachableAttachPoints);
}

} // namespace Ruvadi::Animation::Events

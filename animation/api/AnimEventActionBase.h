#pragma once
// What every animation-event action offers to the code that runs one: run it for a source transform, with the
// model's context list, the event that fired it and the dispatcher's default attach point. The events library
// builds the actions on it (Events::IAnimEventAction); features before that library hold and run authored actions
// through this base alone (a map entity plays its band sounds with no context, no event and attach point None).
// An action is a loaded template's shared component: it keeps no per-model state, so running it is const. Main
// thread only.
//
//     if (onEnter != nullptr)
//         onEnter->OnEvent(&Owner().GetTransform(), nullptr, nullptr, Avatar::Mesh::AttachPoint::None);

#include "avatar/mesh/AttachPoint.h"

namespace Ruvadi::Engine
{
class Transform;
struct FiredAnimationEvent;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Events
{
class IAnimEventContextList;
} // namespace Ruvadi::Animation::Events

namespace Ruvadi::Animation
{

class AnimEventActionBase
{
public:
    virtual ~AnimEventActionBase() = default;

    // src: the transform the event is for (the model's root, or an attachable's attach node); ctx: the model's
    // contexts, none when the caller has no model; e: the clip's event, none when the caller dispatched directly;
    // defaultAttach: the dispatcher's default attach point.
    virtual void OnEvent(Engine::Transform* src, Events::IAnimEventContextList* ctx,
                         const Engine::FiredAnimationEvent* e, Avatar::Mesh::AttachPoint defaultAttach) const = 0;
};

} // namespace Ruvadi::Animation

#pragma once
// The action that runs another action template's actions on the attachables a model holds under an id: each runs
// with the attachable's attach node as its source (a sound at the sword, an effect on the shield). Main thread only.

#include "animation/events/IAnimEventAction.h"
#include "boot/content/AssetReference.h"
#include "core/LogGroup.h"
#include "engine/WeakRef.h"

namespace Ruvadi::Animation::Events
{

class ActionOnAttachableAction final : public IAnimEventAction
{
public:
    // animEventAction: an action component of the template whose actions run (held weakly: the template's).
    ActionOnAttachableAction(Engine::WeakRef<const IAnimEventAction> animEventAction,
                             Boot::Content::AssetReference attachable,
                             Avatar::Mesh::AttachPoint attachableAttachPoint = Avatar::Mesh::AttachPoint::None);

    // "vfx.ActionOnAttachableAction", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    void OnEvent(Engine::Transform* src, IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                 Avatar::Mesh::AttachPoint defaultAttach) const override;

private:
    Engine::WeakRef<const IAnimEventAction> _animEventAction;
    Boot::Content::AssetReference _attachable;
    Avatar::Mesh::AttachPoint _attachableAttachPoint;
};

} // namespace Ruvadi::Animation::Events

/*
 * Fans one animation event out over a model's attachables. OnEvent checks the two authored
 * references, finds the attach point provider on the source's object, asks it for the attachables
 * under an id built from the asset GUID and attach point, and calls the live actions beside the
 * referenced one for each of them. Only the source changes on the way: the context list, event and
 * default attach point are passed on as received. Nothing is remembered between events.
 */
#include "animation/events/ActionOnAttachableAction.h"

#include "animation/events/PropData.h"
#include "avatar/mesh/IAttachPointProvider.h"
#include "avatar/mesh/IAttachable.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <string>
#include <utility>

namespace Ruvadi::Animation::Events
{

ActionOnAttachableAction::ActionOnAttachableAction(Engine::WeakRef<const IAnimEventAction> animEventAction,
                                                   Boot::Content::AssetReference attachable,
                                                   Avatar::Mesh::AttachPoint attachableAttachPoint)
    : _animEventAction(std::move(animEventAction)), _attachable(std::move(attachable)),
      _attachableAttachPoint(attachableAttachPoint)
{
}

const Core::LogGroup& ActionOnAttachableAction::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("vfx.ActionOnAttachableAction", Core::LogLevel::Error);
    return s_log;
}

void ActionOnAttachableAction::OnEvent(Engine::Transform* src, IAnimEventContextList* ctx,
                                       const Engine::FiredAnimationEvent* e,
                                       Avatar::Mesh::AttachPoint defaultAttach) const
{
    const std::string& name = ActionName();
    if (_attachable.AssetGUID.empty())
    {
        Log().Error("_attachable not assigned for object {0}. Cannot find idOfAttachable", name);
        return;
    }
    const IAnimEventAction* actions = _animEventAction.Get();
    if (actions == nullptr)
    {
        Log().Error("_animEventAction not assigned for object {0}. Cannot find action", name);
        return;
    }
    // Unlike the two authoring checks above, a null source or one without a provider ends the
    // event quietly.
    auto* provider = src != nullptr ? src->Owner().GetComponent<Avatar::Mesh::IAttachPointProvider>() : nullptr;
    if (provider == nullptr)
        return;
    const std::string id = GetAttachableId(_attachable.AssetGUID, _attachableAttachPoint);
    const Engine::GameObject& holder = actions->Owner();
    for (Avatar::Mesh::IAttachable* attachable : provider->GetAttachablesWithId(id))
    {
        // A null element costs only itself: the next attachable still gets its actions.
        if (attachable == nullptr)
        {
            Log().Error("attachable is null for object {0} and id {1}", name, id);
            continue;
        }
        // With 2 attachables and 3 live actions on the holder, 6 calls are made, attachable by
        // attachable.
        for (std::size_t i = 0; i < holder.Components().size(); ++i)
            if (const auto* action = dynamic_cast<const IAnimEventAction*>(holder.Components()[i].get());
                action != nullptr && !action->IsDestroyed())
                action->OnEvent(&attachable->AttachTransform(), ctx, e, defaultAttach);
    }
}

} // namespace Ruvadi::Animation::Events

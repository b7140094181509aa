/*
 * Resolves each pair of the tag asset to a transform of the model and tags that transform's object
 * through a RuntimeTagHelper. The overload taking a transform only looks up the provider and
 * passes it to the other one, which does the binding. With a tag manager installed, binding a
 * second model moves the tags to it, because each goes on as a unique tag.
 */
#include "boot/services/RuntimeTagAttachPointBinder.h"

#include "avatar/mesh/IAttachPointProvider.h"
#include "boot/services/RuntimeTagAttachPoints.h"
#include "boot/services/RuntimeTagHelper.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"

namespace Ruvadi::Boot::Services
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("tag.runtime_tag_attach_point_binder", Core::LogLevel::Error);
    return s_log;
}

} // namespace

void RuntimeTagAttachPointBinder::BindAttachPoints(Avatar::Mesh::IAttachPointProvider* attachPointProvider,
                                                   RuntimeTagAttachPoints* runtimeTagAttachPoints)
{
    if (attachPointProvider == nullptr || runtimeTagAttachPoints == nullptr)
        return;
    for (const auto& [tag, point] : runtimeTagAttachPoints->TagToAttachPoint())
    {
        // A point the model does not have gives null; that pair is skipped and the rest are still
        // bound.
        Engine::Transform* transform = attachPointProvider->QueryTransformComponent(point);
        if (transform == nullptr)
            continue;
        auto& object = transform->Owner();
        auto* helper = object.GetComponent<RuntimeTagHelper>();
        if (helper == nullptr)
            helper = &object.AddComponent<RuntimeTagHelper>();
        // Registers the helper before it is tagged, since the manager searches registered helpers.
        // A helper that is already registered gets no second entry.
        helper->Initialize();
        helper->AddUniqueTag(tag);
    }
}

void RuntimeTagAttachPointBinder::BindAttachPoints(Engine::Transform* rootTrans,
                                                   RuntimeTagAttachPoints* runtimeTagAttachPoints)
{
    if (rootTrans == nullptr || runtimeTagAttachPoints == nullptr)
        return;
    // Inactive objects count too, so a model that is still hidden can be bound.
    auto* provider =
        rootTrans->Owner().GetComponentInChildren<Avatar::Mesh::IAttachPointProvider>(Engine::IncludeInactive::Yes);
    if (provider == nullptr)
    {
        Log().Warning("Could not bind runtime tag attach points {0} to transform {1}", runtimeTagAttachPoints->Name(),
                      rootTrans->Owner().Name());
        return;
    }
    BindAttachPoints(provider, runtimeTagAttachPoints);
}

} // namespace Ruvadi::Boot::Services

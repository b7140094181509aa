/*
 * Turns the authored fields into a PropData and gives it to the PropHolder on the event's source,
 * or on a prop already held there. Load and IsLoaded deal only with the pool for the content's
 * guid, and OnEvent does not check either before it spawns.
 */
#include "animation/events/SpawnAttachableAction.h"

#include "animation/events/PropHolder.h"
#include "avatar/mesh/IAttachPointProvider.h"
#include "avatar/mesh/IAttachable.h"
#include "boot/services/IPoolingManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <string>
#include <utility>

namespace Ruvadi::Animation::Events
{

SpawnAttachableAction::SpawnAttachableAction(Fields fields) : m_fields(std::move(fields)) {}

const Core::LogGroup& SpawnAttachableAction::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("vfx.spawn_attachable_action", Core::LogLevel::Error);
    return s_log;
}

void SpawnAttachableAction::Load()
{
    const std::string& guid = m_fields._attachable.AssetGUID;
    auto* pooling = Core::Singleton<Boot::Services::IPoolingManager>::Get(); // none: props are made, not pooled
    if (guid.empty() || pooling == nullptr)
        return;
    // Both tests must hold to skip the request: a pool type that exists but has no object made yet
    // still leads to CreatePoolType.
    if (!(pooling->ContainsPoolType(guid) && pooling->HasInstantiatedPoolObject(guid)))
        pooling->CreatePoolType(guid, 1);
}

bool SpawnAttachableAction::IsLoaded() const
{
    const std::string& guid = m_fields._attachable.AssetGUID;
    auto* pooling = Core::Singleton<Boot::Services::IPoolingManager>::Get(); // none: nothing to wait for
    // Load requests nothing in these cases, so answering false would keep a caller that waits for
    // the pool waiting forever.
    if (guid.empty() || pooling == nullptr)
        return true;
    return pooling->HasInstantiatedPoolObject(guid);
}

PropData SpawnAttachableAction::MakePropData() const
{
    PropData prop;
    // The content guid doubles as the prop id, so two actions for the same content hand over equal
    // PropIds.
    prop.PropId = m_fields._attachable.AssetGUID;
    prop.LoadOnly = m_fields._loadOnly;
    prop.AttachPointToAttachTo = m_fields._attachPointToAttachTo;
    prop.AttachPointRotationOverride = m_fields._attachPointRotationOverride;
    prop.AddAttachPointToId = m_fields._addAttachPointToId;
    prop.FollowAttachPoint = m_fields._followAttachPoint;
    prop.Lifetime = m_fields._lifeTime;
    prop.DuplicateIdHandlingMode = m_fields._duplicateIdHandlingMode;
    return prop;
}

void SpawnAttachableAction::OnEvent(Engine::Transform* src, IAnimEventContextList* /*ctx*/,
                                    const Engine::FiredAnimationEvent* /*e*/,
                                    Avatar::Mesh::AttachPoint defaultAttach) const
{
    if (src == nullptr)
        return;
    // Spawning on a spawned prop: the first one held under that id is the source.
    if (const std::string onId =
            GetAttachableId(m_fields._attachableToSpawnOn.AssetGUID, m_fields._attachableToSpawnOnAttachPoint);
        !onId.empty())
        if (auto* provider = src->Owner().GetComponent<Avatar::Mesh::IAttachPointProvider>())
            if (const auto held = provider->GetAttachablesWithId(onId); !held.empty() && held.front() != nullptr)
                src = &held.front()->AttachTransform();
    // When a held prop was found, src is now its attach transform, and that object must carry the
    // PropHolder. With no provider or nothing held under the id, src is unchanged and the prop
    // goes to the model itself.
    auto* holder = src->Owner().GetComponent<PropHolder>();
    if (holder == nullptr)
    {
        Log().Warning("source transform does not have a PropHolder");
        return;
    }
    Log().Trace("spawn attachable called for {0} at time {1}", m_fields._attachable.AssetGUID,
                src->Owner().GetRuntime().RealtimeSinceStartup());
    // MakePropData copies _Use_Default unresolved, so the dispatcher's point has to travel beside
    // it.
    holder->AddProp(MakePropData(), defaultAttach);
}

} // namespace Ruvadi::Animation::Events

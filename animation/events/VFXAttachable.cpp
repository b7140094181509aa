#include "animation/events/VFXAttachable.h"

#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "core/Guid.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"

#include <random>

namespace Ruvadi::Animation::Events
{

Avatar::Mesh::IAttachable& VFXAttachable::WithNewId(Engine::GameObject& object)
{
    Avatar::Mesh::IAttachable* attachable = object.GetComponent<Avatar::Mesh::IAttachable>();
    if (attachable == nullptr)
        attachable = &object.AddComponent<VFXAttachable>();
    std::mt19937_64 random(object.GetRuntime().Extension<Engine::RandomSource>().NextBits());
    attachable->SetId(Core::Guid::NewGuid(random).ToString());
    return *attachable;
}

void VFXAttachable::Dispose()
{
    if (IsDestroyed())
        return;
    auto* poolObject = Owner().GetComponent<Boot::Services::PoolObject>();
    if (poolObject == nullptr)
    {
        Avatar::Mesh::SimpleAttachable::Dispose();
        return;
    }
    DetachFromProvider();
    // A copy that is back already (its own lifetime gave it back, then disposed it) stays where it is.
    if (auto* pools = Core::Singleton<Boot::Services::IPoolingManager>::Get()) // Get: no pools, the copy stays
        pools->ReturnPooledObject(*poolObject);
}

std::shared_ptr<Engine::Component> VFXAttachable::Clone() const
{
    return std::make_shared<VFXAttachable>();
}

} // namespace Ruvadi::Animation::Events

#include "animation/events/VFXAttachable.h"

#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"

namespace Ruvadi::Animation::Events
{

void VFXAttachable::Dispose()
{
    if (IsDestroyed())
        return;
    auto* poolObject = Owner().GetComponent<Boot::Services::PoolObject>();
    if (poolObject == nullptr)
    {
        SimpleAttachable::Dispose();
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

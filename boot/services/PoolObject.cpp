#include "boot/services/PoolObject.h"

#include "avatar/mesh/IAttachable.h"
#include "boot/services/IPoolingManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::Boot::Services
{
namespace
{

void DisposeAttachable(Engine::GameObject& object)
{
    if (auto* attachable = object.GetComponent<Avatar::Mesh::IAttachable>())
        attachable->Dispose();
}

} // namespace

void PoolObject::Init()
{
    if (_lifetime <= 0.0f || _cRunning)
        return;
    _cRunning = true;
    m_waited = 0.0;
}

void PoolObject::Update()
{
    if (!_cRunning || m_returning)
        return;
    m_waited += GetRuntime().DeltaSeconds();
    if (m_waited < static_cast<double>(_lifetime))
        return;
    m_returning = true;
    Engine::GameObject& object = Owner();
    if (auto* pools = Core::Singleton<IPoolingManager>::Get()) // Get: no pools: the copy is only disposed
        pools->ReturnPooledObject(*this);
    // The return may have destroyed the copy (no pool for it): only a live one is touched again.
    if (!object.IsDestroyed())
        DisposeAttachable(object);
    m_returning = false;
    _cRunning = false;
}

void PoolObject::StopWaiting()
{
    if (!_cRunning || m_returning)
        return;
    // Disabled through a parent, or destroyed while active: what it held is let go.
    if (Owner().ActiveSelf())
        DisposeAttachable(Owner());
    _cRunning = false;
}

void PoolObject::OnDisable()
{
    StopWaiting();
}

void PoolObject::OnDestroy()
{
    StopWaiting();
}

std::shared_ptr<Engine::Component> PoolObject::Clone() const
{
    return std::make_shared<PoolObject>(_poolTypeId, _lifetime);
}

} // namespace Ruvadi::Boot::Services

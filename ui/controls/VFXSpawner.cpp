#include "ui/controls/VFXSpawner.h"

#include "boot/services/IPoolingManager.h"
#include "core/Guard.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "ui/framework/api/EvtAddVFXPrefab.h"

#include <algorithm>
#include <string>

namespace Ruvadi::UI::Controls
{
namespace
{

using Boot::Services::IPoolingManager;
using Boot::Services::PoolObject;

// The caller hears about every load it asked for, whatever became of it.
void CallBack(const Framework::EvtAddVFXPrefab& evt, const std::string& spawnerId)
{
    if (!evt.loadCallback)
        return;
    (void)Core::GuardCall(
        VFXSpawner::Log(), [&] { evt.loadCallback(evt.prefab); },
        [&] { return std::string("the load callback of effect spawner ") + spawnerId + " for " + evt.prefab; });
}

// The id the pooling manager keys the template's pool by: its own, else its object's name (which CreatePoolType
// then gives it).
std::string PoolTypeIdOf(const PoolObject& poolTemplate)
{
    return poolTemplate.PoolTypeId().empty() ? poolTemplate.Owner().Name() : poolTemplate.PoolTypeId();
}

std::string LoadFailure(const std::string& spawnerId, const std::string& prefab)
{
    return std::string("UI VFX Spawner: ") + spawnerId + " could not load prefab from path " + prefab;
}

} // namespace

const Core::LogGroup& VFXSpawner::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void VFXSpawner::OnEnable()
{
    ++m_period;
    m_enabledPeriod = true;
    // The listener holds the spawner weakly: a message sent while it is being destroyed reaches nothing.
    const Engine::WeakRef<Engine::Component> self = Engine::MakeWeakRef<Engine::Component>(this);
    _channelSubscriptions.Dispose();
    _channelSubscriptions = Core::StaticCh<Framework::EvtAddVFXPrefab>::Subscribe(
        [self](const Framework::EvtAddVFXPrefab& evt)
        {
            if (auto* spawner = static_cast<VFXSpawner*>(self.Get()))
                spawner->OnAddVFXPrefab(evt);
        });
    // Without a pooling manager (a tool scene) the spawner keeps its list and spawns nothing.
    auto* pools = Core::Singleton<IPoolingManager>::Get();
    if (pools == nullptr)
        return;
    for (const auto& pool : _poolList)
        if (PoolObject* poolTemplate = pool.PoolObject.Get())
        {
            pools->CreatePoolType(*poolTemplate, pool.Amount);
            m_heldPools.push_back(PoolTypeIdOf(*poolTemplate));
        }
}

void VFXSpawner::OnAddVFXPrefab(const Framework::EvtAddVFXPrefab& evt)
{
    if (evt.spawnerID != _id || evt.prefab.empty())
        return;
    const Engine::WeakRef<Engine::Component> self = Engine::MakeWeakRef<Engine::Component>(this);
    const auto load = GetRuntime().Content().LoadAsync<Engine::GameObject>(evt.prefab);
    load.OnCompleted(
        [self, period = m_period, evt, id = _id](const Engine::AsyncOperationHandle<Engine::GameObject>& done)
        {
            if (auto* spawner = static_cast<VFXSpawner*>(self.Get()))
            {
                spawner->OnPrefabLoaded(done, period, evt);
                return;
            }
            Log().Trace("Effect spawner {0} went before {1} loaded; no pool added", id, evt.prefab);
            done.Release();
            CallBack(evt, id);
        });
}

void VFXSpawner::OnPrefabLoaded(const Engine::AsyncOperationHandle<Engine::GameObject>& done, std::uint64_t period,
                                const Framework::EvtAddVFXPrefab& evt)
{
    if (!done.IsValid() || done.Status() != Engine::AsyncOperationStatus::Succeeded || done.Result() == nullptr)
    {
        Log().Error("{0}", LoadFailure(_id, evt.prefab));
        done.Release();
        CallBack(evt, _id);
        return;
    }
    // A pool added after Dispose would outlive the spawner, and nothing would ever lower its user count.
    if (!m_enabledPeriod || period != m_period)
    {
        Log().Trace("Effect spawner {0} was disabled before {1} loaded; no pool added", _id, evt.prefab);
        done.Release();
        CallBack(evt, _id);
        return;
    }
    PoolObject* poolTemplate = done.Result()->GetComponent<PoolObject>();
    if (poolTemplate == nullptr)
    {
        done.Release();
        CallBack(evt, _id);
        return;
    }
    const bool added = Core::GuardCall(
        Log(),
        [&]
        {
            _poolList.push_back(VFXPool{.PoolObject = Engine::MakeWeakRef(poolTemplate), .Amount = evt.count});
            m_templateLoads.push_back(done);
            // Held once made: a pool that failed to come is not let go later.
            Core::Singleton<IPoolingManager>::Require().CreatePoolType(*poolTemplate, evt.count);
            m_heldPools.push_back(PoolTypeIdOf(*poolTemplate));
        },
        [&] { return LoadFailure(_id, evt.prefab); });
    // A load that backs no pool is given up at once.
    if (!added && std::find(m_templateLoads.begin(), m_templateLoads.end(), done) == m_templateLoads.end())
        done.Release();
    CallBack(evt, _id);
}

PoolObject* VFXSpawner::SpawnVFX(PoolObject* poolTemplate)
{
    if (poolTemplate == nullptr || IsDestroyed())
        return nullptr;
    // Without a pooling manager there is nothing to hand out.
    auto* pools = Core::Singleton<IPoolingManager>::Get();
    if (pools == nullptr)
        return nullptr;
    PoolObject* copy = pools->GetPooledObject(poolTemplate->Owner().Name(), poolTemplate->Lifetime());
    if (copy == nullptr)
        return nullptr;
    Engine::Transform& place = Owner().GetTransform();
    Engine::Transform& transform = copy->Owner().GetTransform();
    transform.SetParent(&place);
    transform.SetPositionAndRotation(place.Position(), transform.Rotation());
    transform.LocalScale = place.LocalScale;
    copy->Owner().SetActive(true);
    copy->Init();
    return copy;
}

void VFXSpawner::Dispose()
{
    m_enabledPeriod = false;
    if (auto* pools = Core::Singleton<IPoolingManager>::Get()) // Get: the run's end may empty it first
    {
        // A spawner that outlived its object has no copies below it left.
        if (!IsDestroyed())
        {
            for (PoolObject* copy : Owner().GetComponentsInChildren<PoolObject>(Engine::IncludeInactive::Yes))
                if (&copy->Owner() != &Owner())
                    pools->ReturnToGlobalPool(*copy);
        }
        for (const auto& poolTypeId : m_heldPools)
            pools->DeletePoolType(poolTypeId);
    }
    m_heldPools.clear();
    _poolList.clear();
    for (const auto& load : m_templateLoads)
        load.Release();
    m_templateLoads.clear();
    _channelSubscriptions.Dispose();
}

} // namespace Ruvadi::UI::Controls

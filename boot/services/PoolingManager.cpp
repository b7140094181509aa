/*
 * Gives the rest of the program one entry point to pooling and passes the calls on to a Pooler
 * that lives on an object of its own. Create installs the manager, Startup makes the pooler's
 * object, and Shutdown destroys it. The forwarding methods go through Instance(), which yields
 * null before start-up, after shutdown or once the object has been destroyed, so calls at those
 * times are harmless to make.
 */
#include "boot/services/PoolingManager.h"

#include "boot/services/PoolObject.h"
#include "boot/services/Pooler.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::Boot::Services
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.pooling_manager", Core::LogLevel::Error);
    return s_log;
}

} // namespace

PoolingManager::PoolingManager(Engine::Runtime& runtime) : m_runtime(runtime)
{
    // Registers the system by name; the pooler itself does not exist until Initialize runs.
    Core::SystemHelper::Register(*this, kSystemName);
}

PoolingManager::~PoolingManager() = default;

void PoolingManager::Create()
{
    // The runtime must be installed before this boot method is called, as the manager keeps a
    // reference to it.
    auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    Core::Singleton<IPoolingManager>::Set(std::make_shared<PoolingManager>(runtime));
}

Pooler* PoolingManager::Instance() const
{
    // The life token, not a search of the runtime's objects: every pool operation asks this.
    if (_poolerInstance == nullptr || m_poolerLife.expired() || _poolerInstance->IsDestroyed())
        return nullptr;
    return _poolerInstance->GetComponent<Pooler>();
}

void PoolingManager::Initialize()
{
    // The persistent scene holds the object, so the pools are not tied to an ordinary scene.
    auto& object = m_runtime.CreateObject(kPoolerObjectName, &m_runtime.PersistentScene());
    object.AddComponent<Pooler>();
    _poolerInstance = &object;
    // Taken together with the pointer: Instance() relies on both describing the same object.
    m_poolerLife = object.LifeToken();
}

Core::RepeatCall PoolingManager::Startup(float /*deltaTime*/)
{
    Initialize();
    return Core::RepeatCall::Done;
}

Core::RepeatCall PoolingManager::Shutdown(float /*deltaTime*/)
{
    // The object may already be gone, so it is destroyed only if Instance() still finds the
    // pooler.
    if (Instance() != nullptr)
        m_runtime.Destroy(*_poolerInstance);
    // From here on Instance() gives null: creations are ignored and copies given back are
    // destroyed.
    _poolerInstance = nullptr;
    m_poolerLife.reset();
    Log().Trace("Pooling Manager shutdown");
    return Core::RepeatCall::Done;
}

void PoolingManager::Dispose()
{
    Log().Trace("Pooling Manager disposed");
}

void PoolingManager::CreatePoolType(PoolObject& poolObject, std::int32_t count)
{
    // Without a pooler the request is dropped, not kept for later, so pools have to be created
    // after Startup.
    if (auto* pooler = Instance())
        pooler->CreatePoolType(poolObject, count);
}

void PoolingManager::CreatePoolType(std::string_view assetGUID, std::int32_t count)
{
    if (auto* pooler = Instance())
        pooler->CreatePoolType(assetGUID, count);
}

void PoolingManager::DeletePoolType(PoolObject& poolObject)
{
    if (auto* pooler = Instance())
        pooler->DeletePoolType(poolObject);
}

void PoolingManager::DeletePoolType(std::string_view assetGUID)
{
    if (auto* pooler = Instance())
        pooler->DeletePoolType(assetGUID);
}

PoolObject* PoolingManager::GetPooledObject(std::string_view poolTypeId, float lifetime)
{
    Log().Trace("spawning pooled object {0} @ time {1}", poolTypeId, m_runtime.RealtimeSinceStartup());
    auto* pooler = Instance();
    // Null can mean no pooler, no pool of that id, or a pool that could not make a copy; callers
    // must be ready for it.
    return pooler != nullptr ? pooler->GetPooledObject(poolTypeId, lifetime) : nullptr;
}

void PoolingManager::ReturnPooledObject(PoolObject& poolObject)
{
    Log().Trace("returning pooled object {0} @ time {1}", poolObject.PoolTypeId(), m_runtime.RealtimeSinceStartup());
    if (auto* pooler = Instance())
    {
        pooler->ReturnPooledObject(poolObject);
        return;
    }
    // With no pooler to take it the object is destroyed, so it does not stay in the scene.
    Log().Warning("PoolerInstance null during {0}. Destroying particle", poolObject.Owner().Name());
    m_runtime.Destroy(poolObject.Owner());
}

bool PoolingManager::ContainsPoolType(const PoolObject& poolObject) const
{
    const auto* pooler = Instance();
    // Just the id is compared: true says that a pool of that id exists, not that this object came
    // from it.
    return pooler != nullptr && pooler->ContainsPoolType(poolObject.PoolTypeId());
}

bool PoolingManager::ContainsPoolType(std::string_view assetGUID) const
{
    const auto* pooler = Instance();
    return pooler != nullptr && pooler->ContainsPoolType(assetGUID);
}

bool PoolingManager::HasInstantiatedPoolObject(std::string_view assetGUID)
{
    auto* pooler = Instance();
    // Not a plain query: an empty pool is asked to grow and an unknown id gets a pool. The first
    // call for a new id answers false, and a later one turns true once a copy is idle.
    return pooler != nullptr && pooler->GetInstantiatedPoolCount(assetGUID) >= 1;
}

void PoolingManager::ExpandPoolSize(PoolObject& poolObject, std::int32_t count)
{
    if (auto* pooler = Instance())
        pooler->ExpandPoolSize(poolObject, count);
}

void PoolingManager::ReturnToGlobalPool(PoolObject& poolObject)
{
    if (auto* pooler = Instance())
        pooler->ReturnToGlobalPool(poolObject);
}

} // namespace Ruvadi::Boot::Services

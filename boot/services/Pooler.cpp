/*
 * Hands out copies of template objects and takes them back for reuse, looked up by pool type id. A
 * creation call finds or makes the pool, sets its template (at once for an object, on load
 * completion for an asset) and starts a filler routine that queues inactive copies.
 * GetPooledObject takes from that queue or makes a copy on the spot, and ReturnPooledObject puts a
 * copy back under the pooler and into the queue. The filler and the on-demand path share one
 * countdown, so together they reach the target size. Creations are counted against deletions.
 */
#include "boot/services/Pooler.h"

#include "avatar/mesh/IMeshAssembler.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "boot/services/PoolObject.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ObjectCloner.h"
#include "engine/Runtime.h"

namespace Ruvadi::Boot::Services
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("Pooler.Global", Core::LogLevel::Error);
    return s_log;
}

// The object shares the component: queues hold it weakly, so a copy destroyed while idle is seen as gone.
std::shared_ptr<PoolObject> SharedOf(PoolObject& poolObject)
{
    auto shared = poolObject.Owner().GetComponentShared<PoolObject>();
    // An owner may answer with a different PoolObject than the one asked about; the result is then
    // null and the caller stores nothing usable.
    return shared.get() == &poolObject ? shared : nullptr;
}

} // namespace

Pooler* Pooler::SharedInstance(Engine::Runtime& runtime)
{
    const auto* shared = runtime.FindExtension<SharedPooler>();
    return shared != nullptr ? shared->SharedInstance : nullptr;
}

void Pooler::Awake()
{
    auto& shared = GetRuntime().Extension<SharedPooler>();
    // A pooler already in use skips this block, so being enabled again leaves its pools alone.
    if (shared.SharedInstance == nullptr)
    {
        shared.SharedInstance = this;
        _pools.clear();
    }
}

void Pooler::OnEnable()
{
    // A pooler passed over in Awake gets another chance here, once the place has become vacant.
    Awake();
}

void Pooler::OnDestroy()
{
    // The idle copies are the pooler's children and go with it.
    for (auto& [id, pool] : _pools)
        pool->Forget();
    _pools.clear();
    // The place is cleared only by its holder, so destroying a second pooler does not unhook the
    // one in use.
    if (auto* shared = GetRuntime().FindExtension<SharedPooler>(); shared != nullptr && shared->SharedInstance == this)
        shared->SharedInstance = nullptr;
    RoutineHost::OnDestroy();
}

// ---- Pool

PoolObject* Pooler::Pool::Template() const
{
    // The pool does not keep its template alive. A destroyed object can still be in memory, hence
    // the second test; null makes the filler wait and MakeCopy give up.
    const auto held = _template.lock();
    return held && !held->Owner().IsDestroyed() ? held.get() : nullptr;
}

int Pooler::Pool::AvailableInstances() const
{
    // Walks the queue and counts live idle copies, so the result can be below the queue's length.
    // Copies handed out are not in it.
    int count = 0;
    for (const auto& weak : _poolQueue)
        if (const auto copy = weak.lock(); copy && !copy->Owner().IsDestroyed())
            ++count;
    return count;
}

PoolObject* Pooler::Pool::GetInstance()
{
    // Copies destroyed by someone else while idle are passed over.
    while (!_poolQueue.empty())
    {
        const auto copy = _poolQueue.front().lock();
        _poolQueue.pop_front();
        if (!copy)
            continue;
        // Leaving the idle set is what lets this copy be given back later; HasCopy would otherwise
        // turn it away.
        m_idle.erase(copy.get());
        if (!copy->Owner().IsDestroyed())
            return copy.get();
    }
    return nullptr;
}

bool Pooler::Pool::HasCopy(const PoolObject& poolObject) const
{
    return m_idle.contains(&poolObject);
}

void Pooler::Pool::ReturnPoolObject(PoolObject& poolObject)
{
    // The insert doubles as the test for a repeat: a copy already in the idle set is not queued a
    // second time.
    if (auto shared = SharedOf(poolObject); shared && m_idle.insert(shared.get()).second)
        _poolQueue.push_back(shared);
}

PoolObject* Pooler::Pool::MakeCopy(Engine::Transform* parent, bool forFill) const
{
    PoolObject* source = Template();
    if (source == nullptr)
        return nullptr;
    auto& runtime = m_pooler->GetRuntime();
    Engine::GameObject& templateObject = source->Owner();
    PoolObject* copy = nullptr;
    // A template with an assembler is built by it under the pooler, and the parent argument goes
    // unused; other templates are cloned under the parent given.
    if (auto* assembler = templateObject.GetComponent<Avatar::Mesh::IMeshAssembler>())
    {
        const auto instance = assembler->CreateInstance(
            Avatar::Mesh::AbstractMeshData({}, Engine::Quaternion::Identity(), &m_pooler->Owner().GetTransform()), {});
        Engine::GameObject* mesh = instance ? instance->Mesh() : nullptr;
        if (mesh == nullptr)
            return nullptr;
        copy = mesh->GetComponent<PoolObject>();
        // A PoolObject already on the mesh keeps its own lifetime. A new one gets -1 from the
        // filler (no timed return) and the default of 1 second when made on demand.
        if (copy == nullptr)
            copy = &mesh->AddComponent<PoolObject>(std::string(), forFill ? -1.0f : PoolObject::kDefaultLifetime);
    }
    else
    {
        Engine::GameObject& made = Engine::ObjectCloner::Clone(runtime, templateObject, parent);
        copy = made.GetComponent<PoolObject>();
        if (copy == nullptr)
            copy = &made.AddComponent<PoolObject>(std::string(), -1.0f);
    }
    return copy;
}

void Pooler::Pool::LoadQueue(std::int32_t amount)
{
    // The countdown is shared with GetPooledObject, which lowers it while the filler runs.
    auto remaining = std::make_shared<std::int32_t>(amount);
    m_fillRemaining = remaining;
    _queueFiller = m_pooler->StartRoutine(
        [this, remaining]
        {
            _cRunning = true;
            // An asset's template may still be loading, so the filler looks again next frame
            // without using up its count. This comes before the count test, so even a fill of 0
            // stays running until there is a template.
            if (Template() == nullptr)
                return Engine::RoutineWait::NextFrame();
            if (*remaining <= 0)
            {
                _cRunning = false;
                _queueFiller = 0;
                return Engine::RoutineWait::Finish();
            }
            // Counted down before the attempt, so a failed copy is not retried by this fill. It is
            // not added to _numInstantiated either, so the next ExpandPool makes up for it.
            --*remaining;
            if (PoolObject* copy = MakeCopy(&m_pooler->Owner().GetTransform(), true))
            {
                // Copies of an asset template need the asset's id, since ReturnPooledObject finds
                // the pool by it.
                if (!_assetGUID.empty())
                    copy->SetPoolTypeId(_assetGUID);
                copy->Owner().SetActive(false);
                ReturnPoolObject(*copy);
                ++_numInstantiated;
            }
            return Engine::RoutineWait::NextFrame();
        });
    // A refused start leaves the pool marked as not filling, so a later ExpandPool can start a
    // filler.
    if (_queueFiller == RoutineHost::kRefused)
        _cRunning = false;
}

void Pooler::Pool::ExpandPool(std::int32_t amount)
{
    // While a filler runs the request is dropped and the target stays as it was.
    if (_cRunning)
        return;
    _targetSize += amount;
    // Works from the totals, not from the amount: with a target of 5, 3 copies filled and 2 made
    // in place of the filler, expanding by 2 gives 7 - 3 - 2 = 2 more.
    LoadQueue(_targetSize - _numInstantiated - m_madeInPlaceOfFiller);
}

void Pooler::Pool::CleanQueue()
{
    // Destroys idle copies only. One still in use is destroyed when it is given back and no pool
    // has its id.
    auto& runtime = m_pooler->GetRuntime();
    for (const auto& weak : _poolQueue)
        if (const auto copy = weak.lock(); copy && !copy->Owner().IsDestroyed())
            runtime.Destroy(copy->Owner());
    Forget();
}

void Pooler::Pool::Forget()
{
    // The filler's routine holds a pointer to this pool, so it must stop before the pool is freed.
    if (_queueFiller != 0)
        m_pooler->StopRoutine(_queueFiller);
    _queueFiller = 0;
    _cRunning = false;
    _poolQueue.clear();
    m_idle.clear();
    if (_assetList)
        _assetList->Unload();
}

// ---- Pooler

Pooler::Pool* Pooler::Find(std::string_view poolTypeId)
{
    const auto found = _pools.find(poolTypeId);
    return found != _pools.end() ? found->second.get() : nullptr;
}

const Pooler::Pool* Pooler::FindPool(std::string_view poolTypeId) const
{
    const auto found = _pools.find(poolTypeId);
    return found != _pools.end() ? found->second.get() : nullptr;
}

bool Pooler::ContainsPoolType(std::string_view poolTypeId) const
{
    return FindPool(poolTypeId) != nullptr;
}

void Pooler::CreatePoolType(PoolObject& poolObject, std::int32_t count)
{
    // An unnamed template goes by its object's name, so two such templates with equal names share
    // one pool, and the first one's template stays in use.
    if (poolObject.PoolTypeId().empty())
        poolObject.SetPoolTypeId(poolObject.Owner().Name());
    Pool* made = Make(poolObject.PoolTypeId(), count);
    if (made == nullptr)
        return;
    made->_template = SharedOf(poolObject);
    made->LoadQueue(count);
}

Pooler::Pool* Pooler::Make(std::string_view poolTypeId, std::int32_t count)
{
    if (Pool* pool = Find(poolTypeId))
    {
        // Each creation of an existing id adds one to the count that Delete takes down. Null tells
        // the caller that template and filler are already taken care of.
        ++pool->PoolRefCount;
        pool->ExpandPool(count);
        return nullptr;
    }
    auto pool = std::make_unique<Pool>();
    pool->m_pooler = this;
    pool->PoolRefCount = 1;
    pool->_targetSize = count;
    return _pools.emplace(std::string(poolTypeId), std::move(pool)).first->second.get();
}

void Pooler::CreatePoolType(std::string_view assetGUID, std::int32_t count)
{
    if (assetGUID.empty())
    {
        Log().Warning("No asset GUID provided in create pool type");
        return;
    }
    Pool* pool = Make(assetGUID, count);
    if (pool == nullptr)
        return;
    Pool& made = *pool;
    made._assetGUID = std::string(assetGUID);
    auto* loader = Core::Singleton<Content::IAssetLoader>::Get(); // Get: none, the pool waits for its template
    if (loader == nullptr)
        return;
    made._assetList = loader->CreateList();
    made._assetList->AddAsset(assetGUID);
    const auto load = made._assetList->Load();
    // Held weakly, so the pending callback does not keep the list alive after the pool lets go of
    // it.
    const std::weak_ptr<Content::IAssetList> list = made._assetList;
    load.OnCompleted(
        [&made, list, guid = std::string(assetGUID)](const Engine::AsyncOperation& done)
        {
            const auto held = list.lock();
            // The pool may have been deleted while its template loaded: then its list is gone too.
            if (!held || done.Status() != Engine::AsyncOperationStatus::Succeeded)
                return;
            auto* object = dynamic_cast<Engine::GameObject*>(held->GetObject(guid));
            if (object == nullptr)
                return;
            if (object->GetComponent<PoolObject>() == nullptr)
            {
                Log().Trace("Adding pool object component to {0} with infinite lifetime", object->Name());
                object->AddComponent<PoolObject>(guid, -1.0f);
            }
            made._template = object->GetComponentShared<PoolObject>();
        });
    // Started without waiting for the load; the filler idles until the callback sets the template.
    made.LoadQueue(count);
}

void Pooler::Delete(std::string_view poolTypeId)
{
    const auto found = _pools.find(poolTypeId);
    if (found == _pools.end())
        return;
    // Two creations need two deletions: the first brings the count from 2 to 1 and returns, the
    // second reaches 0 and removes the pool.
    if (--found->second->PoolRefCount >= 1)
        return;
    found->second->CleanQueue();
    _pools.erase(found);
}

void Pooler::DeletePoolType(PoolObject& poolObject)
{
    Delete(poolObject.PoolTypeId());
}

void Pooler::DeletePoolType(std::string_view assetGUID)
{
    Delete(assetGUID);
}

PoolObject* Pooler::GetPooledObject(std::string_view poolTypeId, float lifetime)
{
    Pool* pool = Find(poolTypeId);
    if (pool == nullptr)
    {
        // Null leaves it to the caller to instantiate the object itself.
        Log().Error("No such Pool Object {0} in the Pool, but you are calling it! Did you set the Pooled Object and "
                    "amount in Entity? For now the action will revert to instantiation..",
                    poolTypeId);
        return nullptr;
    }
    PoolObject* copy = pool->GetInstance();
    if (copy == nullptr)
    {
        // Made on demand: through the assembler under the pooler, else a copy at the scene root.
        copy = pool->MakeCopy(nullptr, false);
        if (copy == nullptr)
            return nullptr;
        copy->SetPoolTypeId(std::string(poolTypeId));
        // It joins the pool when given back, so while the filler still runs it takes the place of one of the filler's
        // copies: a pool emptied at once on creation still ends with its target size, not twice that.
        if (pool->_cRunning && pool->m_fillRemaining && *pool->m_fillRemaining > 0)
        {
            // With a target of 5 and two copies taken before the filler made any, the countdown
            // falls to 3 and the in-place count rises to 2.
            --*pool->m_fillRemaining;
            ++pool->m_madeInPlaceOfFiller;
        }
    }
    // -1 or below keeps the lifetime the copy already has; 0 is stored and turns the timed return
    // off. A copy from the queue is still inactive here, and waking it is up to the caller.
    if (lifetime > -1.0f)
        copy->SetLifetime(lifetime);
    return copy;
}

void Pooler::ReturnToGlobalPool(PoolObject& poolObject)
{
    auto& transform = poolObject.Owner().GetTransform();
    // Parent first, then the local values, so that they end up relative to the pooler. This
    // neither queues nor deactivates the object.
    transform.SetParent(&Owner().GetTransform());
    transform.LocalScale = Engine::Vector3{1.0f, 1.0f, 1.0f};
    transform.LocalPosition = Engine::Vector3{};
    transform.LocalRotation = Engine::Quaternion::Identity();
}

void Pooler::ReturnPooledObject(PoolObject& poolObject)
{
    Pool* pool = Find(poolObject.PoolTypeId());
    if (pool == nullptr)
    {
        Log().Warning("No pool for object {0}. Destroying particle pooltypeid {1}", poolObject.Owner().Name(),
                      poolObject.PoolTypeId());
        GetRuntime().Destroy(poolObject.Owner());
        return;
    }
    if (pool->HasCopy(poolObject))
        return;
    ReturnToGlobalPool(poolObject);
    // Queued before it is switched off, so a second return set off by the deactivation finds it
    // idle and ends above.
    pool->ReturnPoolObject(poolObject);
    poolObject.Owner().SetActive(false);
}

int Pooler::GetInstantiatedPoolCount(std::string_view assetGUID)
{
    if (Pool* pool = Find(assetGUID))
    {
        // Counts idle copies, not those ever made. Asking an empty pool makes it grow by one,
        // unless a filler is already at work.
        if (pool->AvailableInstances() == 0)
            pool->ExpandPool(1);
        return pool->AvailableInstances();
    }
    Log().Error("No pool for {0}", assetGUID);
    // An unknown id is taken as an asset to pool: this call answers 0, and later ones can find the
    // copy once it is made. The creation counts as one for Delete.
    CreatePoolType(assetGUID, 1);
    return 0;
}

void Pooler::ExpandPoolSize(PoolObject& poolObject, std::int32_t count)
{
    Pool* pool = Find(poolObject.PoolTypeId());
    if (pool == nullptr)
    {
        Log().Error("The pool you are trying to expand does not exist.");
        return;
    }
    pool->ExpandPool(count);
}

} // namespace Ruvadi::Boot::Services

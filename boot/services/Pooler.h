#pragma once
// The pools themselves: a component on the persistent object "[PoolerInstance]" that owns one Pool per pool type
// id and every idle copy (idle copies are its inactive children). Pools fill themselves ahead of use, one copy per
// frame, from a template object or from a template loaded by content address; idle copies are reused first in,
// first out. The first pooler made (or enabled) while none is in use becomes the one in use; it stops being so when
// destroyed. Driven by the pooling manager; main thread only.

#include "engine/RoutineHost.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Content
{
class IAssetList;
}

namespace Ruvadi::Boot::Services
{

class PoolObject;
class Pooler;

// The pooler in use, one per runtime (a runtime extension).
struct SharedPooler
{
    explicit SharedPooler(Engine::Runtime& /*runtime*/) {}
    Pooler* SharedInstance = nullptr;
};

class Pooler final : public Engine::RoutineHost
{
public:
    class Pool
    {
    public:
        [[nodiscard]] int AvailableInstances() const;
        // The oldest idle copy, or null.
        [[nodiscard]] PoolObject* GetInstance();
        [[nodiscard]] bool HasCopy(const PoolObject& poolObject) const;
        void ReturnPoolObject(PoolObject& poolObject);
        void ExpandPool(std::int32_t amount);
        void CleanQueue();
        void LoadQueue(std::int32_t amount);

        [[nodiscard]] std::int32_t TargetSize() const { return _targetSize; }
        [[nodiscard]] std::int32_t NumInstantiated() const { return _numInstantiated; }
        // Copies made on demand while the filler ran, each in place of one the filler would still have made.
        [[nodiscard]] std::int32_t MadeInPlaceOfTheFiller() const { return m_madeInPlaceOfFiller; }
        [[nodiscard]] bool IsFilling() const { return _cRunning; }
        [[nodiscard]] PoolObject* Template() const;
        std::int32_t PoolRefCount = 0;

    private:
        friend class Pooler;
        // Stops the filler, empties the queue and unloads the template's list; the idle copies are left alone.
        void Forget();
        // A copy made from the template; forFill: made by the filler (a new PoolObject gets lifetime -1).
        [[nodiscard]] PoolObject* MakeCopy(Engine::Transform* parent, bool forFill) const;

        Pooler* m_pooler = nullptr;
        std::deque<std::weak_ptr<PoolObject>> _poolQueue;
        // The copies in the queue, for the test of a copy given back twice without a walk of the queue.
        std::unordered_set<const PoolObject*> m_idle;
        std::int32_t _targetSize = 0;
        std::int32_t _numInstantiated = 0;
        std::int32_t m_madeInPlaceOfFiller = 0;
        std::shared_ptr<std::int32_t> m_fillRemaining; // the running filler's count of copies still to make
        std::weak_ptr<PoolObject> _template;
        std::string _assetGUID;
        std::shared_ptr<Content::IAssetList> _assetList;
        Engine::RoutineId _queueFiller = 0;
        bool _cRunning = false;
    };

    [[nodiscard]] static Pooler* SharedInstance(Engine::Runtime& runtime);

    void CreatePoolType(PoolObject& poolObject, std::int32_t count);
    void CreatePoolType(std::string_view assetGUID, std::int32_t count);
    void DeletePoolType(PoolObject& poolObject);
    void DeletePoolType(std::string_view assetGUID);
    [[nodiscard]] PoolObject* GetPooledObject(std::string_view poolTypeId, float lifetime);
    void ReturnPooledObject(PoolObject& poolObject);
    [[nodiscard]] bool ContainsPoolType(std::string_view poolTypeId) const;
    [[nodiscard]] int GetInstantiatedPoolCount(std::string_view assetGUID);
    void ExpandPoolSize(PoolObject& poolObject, std::int32_t count);
    void ReturnToGlobalPool(PoolObject& poolObject);

    [[nodiscard]] const Pool* FindPool(std::string_view poolTypeId) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    [[nodiscard]] Pool* Find(std::string_view poolTypeId);
    // A new pool of the id (null when one exists: that one gains a creation and is expanded by count).
    [[nodiscard]] Pool* Make(std::string_view poolTypeId, std::int32_t count);
    void Delete(std::string_view poolTypeId);

    std::map<std::string, std::unique_ptr<Pool>, std::less<>> _pools;
};

} // namespace Ruvadi::Boot::Services

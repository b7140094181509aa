#pragma once
// Pools of ready-made, inactive copies of frequently spawned scene objects (effects, projectiles, props, list
// items): features create a pool type at load, take copies, give them back (or let their lifetime do it) and delete
// the pool type when they unload. Pools are keyed by a pool type id: a template object's name, or the content
// address (asset GUID) of a template the pool loads itself. Installed under IPoolingManager; main thread only.
//
//     pools.CreatePoolType(templateObject, 8);
//     PoolObject* copy = pools.GetPooledObject("spark", -1.0f);   // place it, activate it, then copy->Init()
//     pools.ReturnPooledObject(*copy);

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Boot::Services
{

class PoolObject;

class IPoolingManager
{
public:
    virtual ~IPoolingManager() = default;
    virtual void Initialize() = 0;
    virtual void CreatePoolType(PoolObject& poolObject, std::int32_t count) = 0;
    virtual void CreatePoolType(std::string_view assetGUID, std::int32_t count) = 0;
    virtual void DeletePoolType(PoolObject& poolObject) = 0;
    virtual void DeletePoolType(std::string_view assetGUID) = 0;
    // A copy, or null (no pooler, no such pool, no template yet). lifetime above -1 replaces the copy's own.
    [[nodiscard]] virtual PoolObject* GetPooledObject(std::string_view poolTypeId, float lifetime) = 0;
    virtual void ReturnPooledObject(PoolObject& poolObject) = 0;
    [[nodiscard]] virtual bool ContainsPoolType(const PoolObject& poolObject) const = 0;
    [[nodiscard]] virtual bool ContainsPoolType(std::string_view assetGUID) const = 0;
    // At least one idle copy is ready; a missing pool is created with one copy to come.
    [[nodiscard]] virtual bool HasInstantiatedPoolObject(std::string_view assetGUID) = 0;
    virtual void ExpandPoolSize(PoolObject& poolObject, std::int32_t count) = 0;
    virtual void ReturnToGlobalPool(PoolObject& poolObject) = 0;
};

} // namespace Ruvadi::Boot::Services

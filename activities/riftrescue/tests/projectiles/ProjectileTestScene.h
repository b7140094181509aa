#pragma once
// A headless runtime for the rift rescue's projectile and scene-object tests: one physics step per frame of 0.02 s,
// a fake of the pools that records what is given back, a rift rescue manager with no gameplay scene running,
// projectiles built as the content builds them (sphere collider, standard handler, both removers, a pool entry) and
// hittable objects.

#include "activities/riftrescue/RiftRescueCollisionHandlers.h"
#include "activities/riftrescue/RiftRescueObject.h"
#include "activities/riftrescue/RiftRescueProjectile.h"
#include "activities/riftrescue/RiftRescueRemovers.h"
#include "activities/riftrescue/tests/monster/MonsterTestKit.h"
#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "core/Singleton.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Ruvadi::Activities::RiftRescue::Testing
{

class FakePools final : public Boot::Services::IPoolingManager
{
public:
    void Initialize() override {}
    void CreatePoolType(Boot::Services::PoolObject& poolObject, std::int32_t count) override
    {
        Created[poolObject.PoolTypeId()] = count;
    }
    void CreatePoolType(std::string_view assetGUID, std::int32_t count) override
    {
        Created[std::string(assetGUID)] = count;
    }
    void DeletePoolType(Boot::Services::PoolObject& /*poolObject*/) override {}
    void DeletePoolType(std::string_view /*assetGUID*/) override {}
    Boot::Services::PoolObject* GetPooledObject(std::string_view poolTypeId, float /*lifetime*/) override
    {
        Taken.emplace_back(poolTypeId);
        const auto found = Ready.find(std::string(poolTypeId));
        return found != Ready.end() ? found->second : nullptr;
    }
    void ReturnPooledObject(Boot::Services::PoolObject& poolObject) override
    {
        Returned.push_back(&poolObject);
        poolObject.Owner().SetActive(false);
    }
    bool ContainsPoolType(const Boot::Services::PoolObject& poolObject) const override
    {
        return Created.contains(poolObject.PoolTypeId());
    }
    bool ContainsPoolType(std::string_view assetGUID) const override
    {
        return Created.contains(std::string(assetGUID));
    }
    bool HasInstantiatedPoolObject(std::string_view /*assetGUID*/) override { return false; }
    void ExpandPoolSize(Boot::Services::PoolObject& /*poolObject*/, std::int32_t /*count*/) override {}
    void ReturnToGlobalPool(Boot::Services::PoolObject& poolObject) override { ReturnPooledObject(poolObject); }

    std::map<std::string, std::int32_t> Created;
    std::map<std::string, Boot::Services::PoolObject*> Ready; // what GetPooledObject hands out, by id
    std::vector<std::string> Taken;
    std::vector<Boot::Services::PoolObject*> Returned;
};

class ProjectileTestScene : public Engine::TestRuntime
{
protected:
    static constexpr double kStep = 0.02;

    void SetUp() override
    {
        TestRuntime::SetUp();
        Frame(0.0); // the first frame has no length
    }
    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            Frame(kStep);
    }

    // A projectile as the content builds it, at the origin, of radius 0.25 and speed 20 (0.4 a step).
    RiftRescueProjectile& Projectile(const char* name = "Projectile", float radius = 0.25f)
    {
        auto& object = Runtime->CreateObject(name);
        object.AddComponent<Engine::SphereCollider>().Radius = radius;
        auto& pool = object.AddComponent<Boot::Services::PoolObject>("RiftRescueProjectile", 0.0f);
        object.AddComponent<RiftRescueStandardProjectileCollisionHandler>();
        object.AddComponent<RiftRescueDestroyAfterTime>()._pooledObject = &pool;
        object.AddComponent<RiftRescueDestroyAfterVFX>()._poolObject = &pool;
        auto& projectile = object.AddComponent<RiftRescueProjectile>();
        projectile.SetSpeed(20.0f);
        return projectile;
    }
    // A hittable ball (radius) at a point.
    Engine::GameObject& Hittable(const char* name, Engine::Vector3 at, float radius, ProjectileReactionType reaction,
                                 ObjectType type)
    {
        auto& object = Runtime->CreateObject(name);
        object.GetTransform().LocalPosition = at;
        object.AddComponent<Engine::SphereCollider>().Radius = radius;
        object.AddComponent<RiftRescueObject>(reaction, type);
        return object;
    }
    static RiftRescueCastTargetingData Aim(Engine::Vector3 from, Engine::Vector3 direction, float maxZ = 50.0f,
                                           float minZ = -50.0f)
    {
        return {.WorldSpaceTargetingRay = Engine::Ray{.Origin = from, .Direction = direction.Normalized()},
                .MaxZDistance = maxZ,
                .MinZDistance = minZ};
    }
    // Casts and records every result the flight reports.
    void Cast(RiftRescueProjectile& projectile, const RiftRescueCastTargetingData& aim)
    {
        projectile.Cast(aim, [this](const RiftRescueShotResult& result) { Results.push_back(result); });
    }

    FakePools Pools;
    std::vector<RiftRescueShotResult> Results;

private:
    Core::Singleton<Boot::Services::IPoolingManager>::Restore m_poolSwap =
        Core::Singleton<Boot::Services::IPoolingManager>::Temp(Pools);
    ValuesManager m_rescue;
    Core::Singleton<IRiftRescueManager>::Restore m_rescueSwap = Core::Singleton<IRiftRescueManager>::Temp(m_rescue);
};

} // namespace Ruvadi::Activities::RiftRescue::Testing

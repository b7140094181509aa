/*
 * Builds a small running game around the emitter under test, so a test can fire a shot and step
 * the frames by hand. The fixture swaps its runtime and counting pools into the singletons, makes
 * the projectile template, lists it under its id, and ticks once before the test body starts.
 * Straight and Spread turn shot data into emitters that take projectiles through the counting
 * pools and run their routines on the fixture's host. Members are declared in dependency order,
 * since construction follows that order and teardown reverses it.
 */
#pragma once
// A rift rescue emitter's world for its tests: a runtime on a manual clock with the real pooling manager behind a
// counting front, the content's projectile template, an asset list that holds it, and the host that runs the
// volleys.
// Test-only; main thread.

#include "activities/riftrescue/RiftRescueGameplayContent.h"
#include "activities/riftrescue/RiftRescueObject.h"
#include "activities/riftrescue/RiftRescueProjectile.h"
#include "activities/riftrescue/RiftRescueSpreadEmitter.h"
#include "activities/riftrescue/RiftRescueStraightEmitter.h"
#include "boot/content/IAssetList.h"
#include "boot/services/PoolObject.h"
#include "boot/services/PoolingManager.h"
#include "core/Singleton.h"
#include "engine/Collider.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Ruvadi::Activities::RiftRescue::Testing
{

inline constexpr std::string_view kProjectileId = "RiftRescueProjectile";

// The real pools, counting what the emitters ask of them.
class CountingPools final : public Boot::Services::IPoolingManager
{
public:
    explicit CountingPools(Boot::Services::PoolingManager& real) : m_real(real) {}
    void Initialize() override { m_real.Initialize(); }
    void CreatePoolType(Boot::Services::PoolObject& poolObject, std::int32_t count) override
    {
        // Plain assignment, so creating the same type again replaces the recorded size instead of
        // adding to it. The string overload below records nothing.
        Created[poolObject.PoolTypeId()] = count;
        m_real.CreatePoolType(poolObject, count);
    }
    void CreatePoolType(std::string_view assetGUID, std::int32_t count) override
    {
        m_real.CreatePoolType(assetGUID, count);
    }
    void DeletePoolType(Boot::Services::PoolObject& poolObject) override
    {
        ++Deleted;
        m_real.DeletePoolType(poolObject);
    }
    void DeletePoolType(std::string_view assetGUID) override { m_real.DeletePoolType(assetGUID); }
    [[nodiscard]] Boot::Services::PoolObject* GetPooledObject(std::string_view poolTypeId, float lifetime) override
    {
        // Counted before the real pool is asked, so a request that yields nothing still counts,
        // and OnTake runs before the object is handed out.
        ++Taken;
        if (OnTake)
            OnTake();
        return m_real.GetPooledObject(poolTypeId, lifetime);
    }
    void ReturnPooledObject(Boot::Services::PoolObject& poolObject) override { m_real.ReturnPooledObject(poolObject); }
    [[nodiscard]] bool ContainsPoolType(const Boot::Services::PoolObject& poolObject) const override
    {
        return m_real.ContainsPoolType(poolObject);
    }
    [[nodiscard]] bool ContainsPoolType(std::string_view assetGUID) const override
    {
        return m_real.ContainsPoolType(assetGUID);
    }
    [[nodiscard]] bool HasInstantiatedPoolObject(std::string_view assetGUID) override
    {
        return m_real.HasInstantiatedPoolObject(assetGUID);
    }
    void ExpandPoolSize(Boot::Services::PoolObject& poolObject, std::int32_t count) override
    {
        // Growth adds to the recorded size: a pool made with 3 and expanded by 2 reads 5. An id
        // not yet in the map starts from 0.
        Created[poolObject.PoolTypeId()] += count;
        m_real.ExpandPoolSize(poolObject, count);
    }
    void ReturnToGlobalPool(Boot::Services::PoolObject& poolObject) override { m_real.ReturnToGlobalPool(poolObject); }

    std::map<std::string, std::int32_t> Created; // pool size asked for, by pool type id
    int Taken = 0;
    int Deleted = 0;
    // Optional hook called on each GetPooledObject; left empty it is skipped. A test that captures
    // locals in it must not take from the pool after they go out of scope.
    std::function<void()> OnTake;

private:
    Boot::Services::PoolingManager& m_real;
};

// A loaded list of objects by address.
class HeldAssets final : public Boot::Content::IAssetList
{
public:
    std::map<std::string, Engine::Object*, std::less<>> Objects;

    void AddAsset(const Boot::Content::AssetReference&) override {}
    void AddAsset(std::string_view) override {}
    Engine::AsyncOperation Load() override { return {}; }
    void Unload() override {}
    [[nodiscard]] std::int32_t AssetCount() const override { return static_cast<std::int32_t>(Objects.size()); }
    [[nodiscard]] Engine::AsyncOperationHandle<std::int64_t> CalcDownloadSize() override { return {}; }
    Engine::AsyncOperation Download() override { return {}; }
    // Reports loaded from the start, so a caller that checks need not wait for Load, which does
    // nothing here.
    [[nodiscard]] bool IsLoaded() const override { return true; }
    [[nodiscard]] bool IsLoading() const override { return false; }
    [[nodiscard]] Engine::Object* GetObject(const Boot::Content::AssetReference& asset) override
    {
        return GetObject(std::string_view(asset.AssetGUID));
    }
    [[nodiscard]] Engine::Object* GetObject(std::string_view address) override
    {
        const auto found = Objects.find(address);
        return found != Objects.end() ? found->second : nullptr;
    }
    void Dispose() override {}
};

// Runs its call in the first Update it gets.
class OnceInUpdate final : public Engine::Component
{
public:
    std::function<void()> Call;

protected:
    void Update() override
    {
        // The exchange empties Call before running it, so later updates do nothing and a Call set
        // from inside the callback survives for the next one.
        if (auto call = std::exchange(Call, nullptr))
            call();
    }
};

class EmitterTestScene : public testing::Test
{
protected:
    static constexpr double kFrameSeconds = 1.0 / 30;

    EmitterTestScene()
        : m_runtime(std::make_shared<Engine::Runtime>(m_clock, NoFirstScene(), Engine::DeviceInfo{})),
          m_runtimeSwap(Core::Singleton<Engine::Runtime>::Temp(m_runtime)),
          m_realPools(std::make_shared<Boot::Services::PoolingManager>(*m_runtime)), Pools(*m_realPools),
          m_poolsSwap(Core::Singleton<Boot::Services::IPoolingManager>::Temp(Pools))
    {
        (void)m_realPools->Startup(0.0f);
        auto& hostObject = m_runtime->CreateObject("EmitterHost");
        m_host = &hostObject.AddComponent<Engine::RoutineHost>();
        m_template = &MakeProjectileTemplate();
        // Registers the same object that Straight and Spread use directly, so the factory finds it
        // by the id Shot writes into its address.
        Assets.Objects[std::string(kProjectileId)] = &m_template->Owner();
        // Spends the first tick here, so the new objects have been through one before the test's
        // own frames are counted.
        Frame();
    }
    // Runs before the members are destroyed, so the pools shut down while the runtime and both
    // singleton swaps are still in place.
    ~EmitterTestScene() override { (void)m_realPools->Shutdown(0.0f); }

    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    RiftRescueProjectile& MakeProjectileTemplate()
    {
        return *RiftRescueGameplayContent::BuildProjectile(*m_runtime).GetComponent<RiftRescueProjectile>();
    }

    void Frame(double seconds = kFrameSeconds)
    {
        // The clock moves first, so the tick sees the new time. Thirty default frames make one
        // second.
        m_clock->Advance(seconds);
        m_runtime->Tick();
    }

    // A shot of the straight kind at speed 12 from the projectile template.
    static RiftRescueProjectileEmitterData Shot(int volleys, float interval, int poolSize)
    {
        RiftRescueProjectileEmitterData shot;
        shot.ShotItem.RefRrscShotConfig = "RRSC_Test";
        shot.ShotItem.Tier = 1;
        shot.ShotTier.Address = std::string(kProjectileId);
        shot.ShotTier.PoolSize = poolSize;
        auto& emitter = shot.ShotTier.Emitter.Mutable();
        emitter.VollyCount = volleys;
        emitter.VollyInterval = interval;
        emitter.Speed = 12.0f;
        // Called for its effect alone: it makes straight the kind that is set, which Spread later
        // replaces by setting its own.
        emitter.MutableStraightEmitter();
        return shot;
    }
    // From the origin along +z, ending 2 units on (about nine physics steps).
    static RiftRescueCastTargetingData AimAhead(float maxZ = 2.0f)
    {
        // At speed 12 the 2 units take 2 / 12, about 0.167 s, or five default frames. MinZDistance
        // lies behind the origin, which keeps a start at z 0 inside the range.
        return {.WorldSpaceTargetingRay = Engine::Ray{.Origin = {0, 0, 0}, .Direction = {0, 0, 1}},
                .MaxZDistance = maxZ,
                .MinZDistance = -1.0f};
    }
    // Fires the shot from the next frame's Update, where the input that releases a pull runs.
    void ShootDuringNextFrame(IRiftRescueProjectileEmitter& emitter, RiftRescueCastTargetingData aim)
    {
        auto& shooter = m_runtime->CreateObject("Shooter").AddComponent<OnceInUpdate>();
        // Holds the emitter by reference and the aim by copy, so the emitter has to stay alive
        // until that frame has run.
        shooter.Call = [&emitter, aim]
        {
            emitter.Shoot(aim);
        };
    }
    // Pools is a plain pointer and Routines a weak one, so neither keeps its object alive; a
    // test's local emitter goes out of scope before the fixture does.
    RiftRescueBaseEmitter::Host HostOf() { return {.Pools = &Pools, .Routines = Engine::MakeWeakRef(m_host)}; }
    std::unique_ptr<RiftRescueStraightEmitter> Straight(RiftRescueProjectileEmitterData shot)
    {
        return std::make_unique<RiftRescueStraightEmitter>(std::move(shot), *m_template, HostOf());
    }
    std::unique_ptr<RiftRescueSpreadEmitter> Spread(RiftRescueProjectileEmitterData shot, int count, float angle)
    {
        auto& spread = shot.ShotTier.Emitter.Mutable().MutableSpreadEmitter();
        spread.ProjectilesToShoot = count;
        spread.SpreadAngle = angle;
        return std::make_unique<RiftRescueSpreadEmitter>(std::move(shot), *m_template, HostOf());
    }
    // The runtime owns the object. A sphere at z 3 with radius 1.5 has its near face at z 1.5,
    // inside the 2 units AimAhead allows.
    Engine::GameObject& Hittable(const char* name, Engine::Vector3 at, float radius, ProjectileReactionType reaction,
                                 ObjectType type)
    {
        auto& object = m_runtime->CreateObject(name);
        object.GetTransform().LocalPosition = at;
        object.AddComponent<Engine::SphereCollider>().Radius = radius;
        object.AddComponent<RiftRescueObject>(reaction, type);
        return object;
    }
    [[nodiscard]] Engine::RoutineHost& Host() const { return *m_host; }
    [[nodiscard]] Engine::Runtime& Runtime() const { return *m_runtime; }

private:
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
    std::shared_ptr<Boot::Services::PoolingManager> m_realPools;

protected:
    // Declared after m_realPools, which it refers to, and before m_poolsSwap, which puts it into
    // the singleton; the swap is therefore undone before Pools goes away.
    CountingPools Pools;
    HeldAssets Assets;

private:
    Core::Singleton<Boot::Services::IPoolingManager>::Restore m_poolsSwap;
    Engine::RoutineHost* m_host = nullptr;
    RiftRescueProjectile* m_template = nullptr;
};

} // namespace Ruvadi::Activities::RiftRescue::Testing

#pragma once
// The system "pooling_manager" (IPoolingManager): makes the pooler on the persistent object "[PoolerInstance]" at
// its start-up and forwards every pool operation to it; without a pooler, queries answer false and copies given
// back are destroyed. Created at boot; main thread only.

#include "boot/services/IPoolingManager.h"
#include "core/ISystem.h"

#include <memory>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Services
{

class Pooler;

class PoolingManager final : public IPoolingManager, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "pooling_manager";
    static constexpr const char* kPoolerObjectName = "[PoolerInstance]";

    // The runtime is borrowed and outlives the manager.
    explicit PoolingManager(Engine::Runtime& runtime);
    ~PoolingManager() override;
    // Boot method: installs the manager under IPoolingManager.
    static void Create();

    void Initialize() override;
    void CreatePoolType(PoolObject& poolObject, std::int32_t count) override;
    void CreatePoolType(std::string_view assetGUID, std::int32_t count) override;
    void DeletePoolType(PoolObject& poolObject) override;
    void DeletePoolType(std::string_view assetGUID) override;
    [[nodiscard]] PoolObject* GetPooledObject(std::string_view poolTypeId, float lifetime) override;
    void ReturnPooledObject(PoolObject& poolObject) override;
    [[nodiscard]] bool ContainsPoolType(const PoolObject& poolObject) const override;
    [[nodiscard]] bool ContainsPoolType(std::string_view assetGUID) const override;
    [[nodiscard]] bool HasInstantiatedPoolObject(std::string_view assetGUID) override;
    void ExpandPoolSize(PoolObject& poolObject, std::int32_t count) override;
    void ReturnToGlobalPool(PoolObject& poolObject) override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    void Dispose() override;

    // The pooler in use (the one this manager made, while it lives).
    [[nodiscard]] Pooler* Instance() const;

private:
    Engine::Runtime& m_runtime;
    Engine::GameObject* _poolerInstance = nullptr;
    std::weak_ptr<const void> m_poolerLife; // expires when the pooler's object is freed
};

} // namespace Ruvadi::Boot::Services

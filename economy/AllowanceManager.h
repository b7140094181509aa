#pragma once
// The one IAllowanceManager: sends the tracker update (851) and the collection (853) through the game RPC client
// and reports each reply's outcome to its caller. No state between calls: several may be in flight, each with its
// own callbacks. System "allowance_manager" (after "gmt_manager" and "inventory_manager"); log group
// "manager.allowance". Main thread only.

#include "core/ISystem.h"
#include "economy/api/IAllowanceManager.h"

namespace Ruvadi::Economy
{

class AllowanceManager final : public IAllowanceManager, public Core::ISystem
{
public:
    AllowanceManager();
    AllowanceManager(const AllowanceManager&) = delete;
    AllowanceManager& operator=(const AllowanceManager&) = delete;

    // Traces "Allowance Manager Created" and installs a manager as Singleton<IAllowanceManager>.
    static void Create();

    void UpdateAllowanceTrackerById(std::string_view configId, UpdateSuccess onSuccess, Failure onFailure) override;
    void CollectAllowanceById(std::string_view trackerId, CollectSuccess onSuccess, Failure onFailure) override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
};

} // namespace Ruvadi::Economy

#pragma once
// The one IAllowanceManager: sends the tracker updates (851 by id, 850 all) and the collections (853 by id, 852 all)
// through the game RPC client and reports each reply's outcome to its caller; a call that fails on the way runs the
// failure callback after its Error line. No state between calls: several may be in flight, each with its
// own callbacks. System "allowance_manager" (after "gmt_manager" and "inventory_manager"); log group
// "manager.allowance". Main thread only.

#include "core/ISystem.h"
#include "economy/api/IAllowanceManager.h"

namespace Ruvadi::Economy::Rewards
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
    void UpdateAllAllowanceTrackers(UpdateAllSuccess onSuccess, Failure onFailure) override;
    void CollectAllowanceById(std::string_view trackerId, CollectSuccess onSuccess, Failure onFailure) override;
    void CollectAllAllowances(CollectAllSuccess onSuccess, Failure onFailure) override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
};

} // namespace Ruvadi::Economy::Rewards

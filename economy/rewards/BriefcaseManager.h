#pragma once
// The one IBriefcaseManager: the open request (OPEN_BRIEFCASE) through the game RPC client, the affordable count and
// the tier from the templates and the inventory at the moment of asking. No state between calls. System
// "briefcase_manager" (after "gmt_manager" and "inventory_manager"); log group "manager.briefcase". Main thread.

#include "core/ISystem.h"
#include "economy/rewards/IBriefcaseManager.h"

namespace Ruvadi::Economy::Rewards
{

class BriefcaseManager final : public IBriefcaseManager, public Core::ISystem
{
public:
    BriefcaseManager();
    BriefcaseManager(const BriefcaseManager&) = delete;
    BriefcaseManager& operator=(const BriefcaseManager&) = delete;

    // Traces "Briefcase Manager Created" and installs a manager as Singleton<IBriefcaseManager>.
    static void Create();

    void OpenBriefcase(std::string_view briefcaseId, int qty, std::function<void()> onResponse) override;
    [[nodiscard]] int GetMaxBriefcaseCountCanAfford(std::string_view briefcaseId) const override;
    [[nodiscard]] int GetBriefcaseRarityValue(std::string_view briefcaseId) const override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
};

} // namespace Ruvadi::Economy::Rewards

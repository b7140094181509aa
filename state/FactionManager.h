#pragma once
// The one IFactionManager: after start-up and each template delivery, replaces its two sets (every faction's name,
// every rift rescue's faction reward) with new ones, so that a set handed out earlier keeps its content. System
// "faction_manager" (after "gmt_manager"); installed as Singleton<IFactionManager>. Main thread only.

#include "core/ChList.h"
#include "core/ISystem.h"
#include "state/api/IFactionManager.h"

namespace Ruvadi::State
{

class FactionManager final : public IFactionManager, public Core::ISystem
{
public:
    FactionManager();
    FactionManager(const FactionManager&) = delete;
    FactionManager& operator=(const FactionManager&) = delete;

    static void Create();

    [[nodiscard]] std::shared_ptr<const KeySet> GetAllFactionKeysSet() const override { return _factionsKeySet; }
    [[nodiscard]] std::shared_ptr<const KeySet> GetAllRiftRescueFactions() const override
    {
        return _riftRescueFactionsKeySet;
    }

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

private:
    void Rebuild();

    std::shared_ptr<const KeySet> _factionsKeySet = std::make_shared<const KeySet>();
    std::shared_ptr<const KeySet> _riftRescueFactionsKeySet = std::make_shared<const KeySet>();
    Core::ChList _factionIncomingChannels;
};

} // namespace Ruvadi::State

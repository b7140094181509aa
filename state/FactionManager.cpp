/*
 * Derives two name sets from the loaded templates and rebuilds both whole instead of updating
 * them. Startup and each template delivery lead to Rebuild, while Dispose puts empty sets in
 * place. The members holding the sets are therefore non-null before the first start as well as
 * after a shutdown.
 */
#include "state/FactionManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "protocol/heroes/Faction.msg.h"
#include "protocol/heroes/RiftRescue.msg.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/IGmtManager.h"

#include <memory>

namespace Ruvadi::State
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.faction_manager", Core::LogLevel::Error);
    return s_log;
}

} // namespace

FactionManager::FactionManager()
{
    Core::SystemHelper::Register(*this, "faction_manager");
    Core::SystemHelper::AddDependency(*this, "gmt_manager");
}

void FactionManager::Create()
{
    Core::Singleton<IFactionManager>::Set(std::make_shared<FactionManager>());
    Log().Trace("created");
}

Core::RepeatCall FactionManager::Startup(float /*deltaTime*/)
{
    // One subscription, whatever the number of starts: a restart replaces the handle's old one.
    _factionIncomingChannels.Dispose();
    _factionIncomingChannels = Core::StaticCh<EvtGmtReceived>::Subscribe([this](const EvtGmtReceived&) { Rebuild(); });
    // Fills the sets from the templates already there, without waiting for the next delivery.
    Rebuild();
    return Core::RepeatCall::Done;
}

void FactionManager::BeforeShutdown()
{
    // From here a delivery no longer triggers Rebuild, but the sets stay readable until Shutdown
    // empties them.
    _factionIncomingChannels.Dispose();
}

Core::RepeatCall FactionManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void FactionManager::Dispose()
{
    _factionsKeySet = std::make_shared<const KeySet>();
    _riftRescueFactionsKeySet = std::make_shared<const KeySet>();
    _factionIncomingChannels.Dispose();
}

void FactionManager::Rebuild()
{
    Log().Trace("Initializing.");
    const auto& templates = Core::Singleton<IGmtManager>::Require();
    auto factions = std::make_shared<KeySet>();
    // The set is keyed by name, not by template id. For a name already present insert reports
    // false, the set keeps its one entry and the loop goes on after logging.
    for (const auto& [id, faction] : templates.GetAll<Ruvadi::Gmt::FactionProto>())
        if (!factions->insert(faction.Name).second)
            Log().Error("{0} was already present in the Faction Key Set.", faction.Name);
    auto rescued = std::make_shared<KeySet>();
    // A rescue that rewards a character reads its faction reward as "".
    for (const auto& [id, rescue] : templates.GetAll<Ruvadi::Gmt::RiftRescueProto>())
        rescued->insert(rescue.RefFacFaction());
    // Both sets are complete before either member changes, so an exception while building leaves
    // the earlier pair in place.
    _factionsKeySet = std::move(factions);
    _riftRescueFactionsKeySet = std::move(rescued);
}

} // namespace Ruvadi::State

#pragma once
// What the manager tests share beside the fakes of StateTestFakes.h: the template envelopes and inventory entries
// they fill the real template and inventory managers with, and those managers installed for one test. Free of the
// test framework, so the benchmarks use it too.

#include "core/Singleton.h"
#include "core/tests/RecordingSystems.h"
#include "platform/network/IGameRpc.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/GmtManager.h"
#include "state/InventoryManager.h"
#include "state/tests/StateTestFakes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::State::Testing
{

inline Protos::Gmt::RuvadiGMTProto Envelope(std::string id,
                                            const std::function<void(Protos::Gmt::RuvadiGMTProto&)>& fill)
{
    Protos::Gmt::RuvadiGMTProto envelope;
    envelope.TemplateId = std::move(id);
    fill(envelope);
    return envelope;
}

// The combat constants "Default" of the tests: 100 health plus 10 a level, split 0.8 to health and 0.2 to shields,
// both teams at full strength, 10 attack and defense a level; one damage multiplier, 3 rounds of 2 actions.
inline Protos::Gmt::RuvadiGMTProto DefaultCombatConstants()
{
    return Envelope("CCOCC_Default",
                    [](Protos::Gmt::RuvadiGMTProto& e)
                    {
                        auto& k = e.MutableCombatConstants();
                        k.BaseMaxHP = 100;
                        k.MaxHPPerLevel = 10;
                        k.BaseMaxHPExponent = 1;
                        k.PercentOfHPIsHealth = 0.8f;
                        k.PercentOfHPIsShields = 0.2f;
                        k.BaseStatPctTeamA = 1;
                        k.BaseStatPctTeamB = 1;
                        k.AtkDefPerLevel = 10;
                        k.BaseAttkDefExponent = 1;
                        k.DamageMultiplier = 1;
                        k.TargetRounds = 3;
                        k.TargetActionsPerRound = 2;
                    });
}

inline Corvane::Platform::Internal::Protos::InventoryItemProto
Entry(const Protos::Inventory::RuvadiInventoryItemProto& item)
{
    Corvane::Platform::Internal::Protos::InventoryItemProto entry;
    entry.SetItem(item.ToByteArray());
    return entry;
}

// The real template and inventory managers, installed for one test, with the records a test gives: templates
// replace the whole set; each Apply is one delta on the next inventory time.
class ManagerStage
{
    // First of all members: the managers register their systems as they are made.
    Core::Testing::RecordingSystems m_systems;
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap =
        Core::Singleton<Core::ISystemManager>::Temp(m_systems);

public:
    ManagerStage()
    {
        m_gmtSwap = Core::Singleton<IGmtManager>::Temp(Gmt);
        m_inventorySwap = Core::Singleton<IInventoryManager>::Temp(Inventory);
        m_rpcSwap = Core::Singleton<Platform::Network::IGameRpc>::Temp(Rpc);
        (void)Inventory->Startup(0); // done at once
    }
    ~ManagerStage() { Inventory->Dispose(); }
    ManagerStage(const ManagerStage&) = delete;
    ManagerStage& operator=(const ManagerStage&) = delete;

    void SetTemplates(std::vector<Protos::Gmt::RuvadiGMTProto> templates) { Gmt->SetTemplates(std::move(templates)); }
    // false when the inventory refused the delta.
    bool Apply(std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> items)
    {
        Corvane::Platform::Internal::Protos::InventoryDeltaProto delta;
        delta.OriginalTimestamp = m_time;
        delta.NewTimestamp = ++m_time;
        delta.InventoryItem = std::move(items);
        return Inventory->ProcessDelta(delta).HasValue();
    }

    std::shared_ptr<GmtManager> Gmt = std::make_shared<GmtManager>(std::string());
    std::shared_ptr<InventoryManager> Inventory = std::make_shared<InventoryManager>();
    ScriptedRpc Rpc;

private:
    std::int64_t m_time = 0;
    Core::Singleton<IGmtManager>::Restore m_gmtSwap;
    Core::Singleton<IInventoryManager>::Restore m_inventorySwap;
    Core::Singleton<Platform::Network::IGameRpc>::Restore m_rpcSwap;
};

} // namespace Ruvadi::State::Testing

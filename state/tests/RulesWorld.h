#pragma once
// The player's world that the rule tests evaluate against: the real template, inventory, roster, quest-giver,
// reality, condition and expression managers in the locator, a player with a level, a scripted RPC client and a
// campaign table. Templates and records are set per test; main thread.

#include "core/Singleton.h"
#include "core/tests/RecordingSystems.h"
#include "progression/api/TableCampaignManager.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/platform/Inventory.msg.h"
#include "state/AltRealitiesManager.h"
#include "state/GmtManager.h"
#include "state/InventoryManager.h"
#include "state/QuestGiverManager.h"
#include "state/RosterManager.h"
#include "state/rules/ConditionalManager.h"
#include "state/rules/NumExpressionManager.h"
#include "state/rules/ValueCurveManager.h"
#include "state/tests/StateTestFakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::State::Testing
{

using Protos::Gmt::RuvadiGMTProto;
using Protos::Inventory::RuvadiInventoryItemProto;

inline RuvadiGMTProto Envelope(std::string id, const std::function<void(RuvadiGMTProto&)>& fill)
{
    RuvadiGMTProto envelope;
    envelope.TemplateId = std::move(id);
    fill(envelope);
    return envelope;
}

inline RuvadiInventoryItemProto Record(const std::function<void(RuvadiInventoryItemProto&)>& fill)
{
    RuvadiInventoryItemProto item;
    fill(item);
    return item;
}

class RulesWorld : public testing::Test
{
protected:
    void SetUp() override
    {
        m_systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(m_systems);
        m_gmt = std::make_shared<GmtManager>(std::string());
        m_inventory = std::make_shared<InventoryManager>();
        m_gmtSwap = Core::Singleton<IGmtManager>::Temp(m_gmt);
        m_inventorySwap = Core::Singleton<IInventoryManager>::Temp(m_inventory);
        m_playerSwap = Core::Singleton<IPlayerManager>::Temp(Player);
        m_rpcSwap = Core::Singleton<Network::IGameRpc>::Temp(Rpc);
        m_curvesSwap = Core::Singleton<Rules::IValueCurveManager>::Temp(std::make_shared<Rules::ValueCurveManager>());
        m_conditionsSwap = Core::Singleton<IConditionalManager>::Temp(Conditions);
        m_expressionsSwap = Core::Singleton<Rules::INumExpressionManager>::Temp(Expressions);
        // A system registers itself when made: after the recording system manager is in place.
        Quests = std::make_shared<QuestGiverManager>();
        m_questsSwap = Core::Singleton<IQuestGiverManager>::Temp(Quests);
        m_realitiesSwap = Core::Singleton<IAltRealitiesManager>::Temp(Realities);
        m_campaignsSwap = Core::Singleton<Progression::ICampaignManager>::Temp(Campaigns);
        ASSERT_EQ(m_inventory->Startup(0), Core::RepeatCall::Done);
        Roster = std::make_shared<RosterManager>();
        m_rosterSwap = Core::Singleton<IRosterManager>::Temp(Roster);
        ASSERT_EQ(Roster->Startup(0), Core::RepeatCall::Done);
    }

    void TearDown() override
    {
        Roster->Dispose();
        m_inventory->Dispose();
    }

    // Replaces the template set and lets the roster rebuild from it.
    void SetTemplates(std::vector<RuvadiGMTProto> templates)
    {
        m_gmt->SetTemplates(std::move(templates));
        ASSERT_EQ(Roster->Startup(0), Core::RepeatCall::Done);
    }

    // Applies records as one delta on top of what the inventory holds.
    void Hold(const std::vector<RuvadiInventoryItemProto>& records)
    {
        Corvane::Platform::Internal::Protos::InventoryDeltaProto delta;
        delta.OriginalTimestamp = m_time;
        delta.NewTimestamp = ++m_time;
        for (const auto& record : records)
        {
            Corvane::Platform::Internal::Protos::InventoryItemProto entry;
            entry.SetItem(record.ToByteArray());
            delta.InventoryItem.push_back(std::move(entry));
        }
        ASSERT_TRUE(m_inventory->ProcessDelta(delta));
    }

    [[nodiscard]] const IGmtManager& Templates() const { return *m_gmt; }

    FixedLevelPlayer Player;
    ScriptedRpc Rpc;
    Rules::ConditionalManager Conditions;
    Rules::NumExpressionManager Expressions;
    std::shared_ptr<QuestGiverManager> Quests;
    double Radius = 0; // metres: the main map view's game area
    AltRealitiesManager Realities{[this]
                                  {
                                      return Radius;
                                  }};
    Progression::TableCampaignManager Campaigns{{{"Story", "M2", 1, 3, 0, true, true, false}}};
    std::shared_ptr<RosterManager> Roster;

private:
    Core::Testing::RecordingSystems m_systems;
    std::shared_ptr<GmtManager> m_gmt;
    std::shared_ptr<InventoryManager> m_inventory;
    std::int64_t m_time = 0;
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap;
    Core::Singleton<IGmtManager>::Restore m_gmtSwap;
    Core::Singleton<IInventoryManager>::Restore m_inventorySwap;
    Core::Singleton<IPlayerManager>::Restore m_playerSwap;
    Core::Singleton<Network::IGameRpc>::Restore m_rpcSwap;
    Core::Singleton<Rules::IValueCurveManager>::Restore m_curvesSwap;
    Core::Singleton<IConditionalManager>::Restore m_conditionsSwap;
    Core::Singleton<Rules::INumExpressionManager>::Restore m_expressionsSwap;
    Core::Singleton<IQuestGiverManager>::Restore m_questsSwap;
    Core::Singleton<IAltRealitiesManager>::Restore m_realitiesSwap;
    Core::Singleton<Progression::ICampaignManager>::Restore m_campaignsSwap;
    Core::Singleton<IRosterManager>::Restore m_rosterSwap;
};

} // namespace Ruvadi::State::Testing

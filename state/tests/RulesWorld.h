#pragma once
// The player's world that the rule tests evaluate against: the real template, inventory, roster, quest-giver,
// reality, condition and expression managers in the locator, a player with a level, a scripted RPC client and a
// campaign table. Templates and records are set per test; main thread.

#include "core/Singleton.h"
#include "core/tests/RecordingSystems.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/platform/Inventory.msg.h"
#include "standin/TableCampaignManager.h"
#include "state/AltRealitiesManager.h"
#include "state/GmtManager.h"
#include "state/InventoryManager.h"
#include "state/QuestGiverManager.h"
#include "state/RosterManager.h"
#include "state/rules/ConditionalManager.h"
#include "state/rules/NumExpressionManager.h"
#include "state/rules/ValueCurveManager.h"
#include "state/tests/ManagerTestKit.h"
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
        m_playerSwap = Core::Singleton<IPlayerManager>::Temp(Player);
        m_curvesSwap = Core::Singleton<Rules::IValueCurveManager>::Temp(std::make_shared<Rules::ValueCurveManager>());
        m_conditionsSwap = Core::Singleton<IConditionalManager>::Temp(Conditions);
        m_expressionsSwap = Core::Singleton<Rules::INumExpressionManager>::Temp(Expressions);
        // A system registers itself when made: after the recording system manager is in place.
        Quests = std::make_shared<QuestGiverManager>();
        m_questsSwap = Core::Singleton<IQuestGiverManager>::Temp(Quests);
        m_realitiesSwap = Core::Singleton<IAltRealitiesManager>::Temp(Realities);
        m_campaignsSwap = Core::Singleton<Progression::ICampaignManager>::Temp(Campaigns);
        Roster = std::make_shared<RosterManager>();
        m_rosterSwap = Core::Singleton<IRosterManager>::Temp(Roster);
        ASSERT_EQ(Roster->Startup(0), Core::RepeatCall::Done);
    }

    void TearDown() override { Roster->Dispose(); }

    // Replaces the template set and lets the roster rebuild from it.
    void SetTemplates(std::vector<RuvadiGMTProto> templates)
    {
        Stage.SetTemplates(std::move(templates));
        ASSERT_EQ(Roster->Startup(0), Core::RepeatCall::Done);
    }

    // Applies records as one delta on top of what the inventory holds.
    void Hold(const std::vector<RuvadiInventoryItemProto>& records)
    {
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
        for (const auto& record : records)
            entries.push_back(Entry(record));
        ASSERT_TRUE(Stage.Apply(std::move(entries)));
    }

    [[nodiscard]] const IGmtManager& Templates() const { return *Stage.Gmt; }

    // The template and inventory managers, the recording system manager and the scripted RPC client, installed
    // first and gone last.
    ManagerStage Stage;
    FixedLevelPlayer Player;
    ScriptedRpc& Rpc = Stage.Rpc;
    Rules::ConditionalManager Conditions;
    Rules::NumExpressionManager Expressions;
    std::shared_ptr<QuestGiverManager> Quests;
    double Radius = 0; // metres: the main map view's game area
    AltRealitiesManager Realities{[this]
                                  {
                                      return Radius;
                                  }};
    App::TableCampaignManager Campaigns{{{"Story", "M2", 1, 3, 0, true, true, false}}};
    std::shared_ptr<RosterManager> Roster;

private:
    Core::Singleton<IPlayerManager>::Restore m_playerSwap;
    Core::Singleton<Rules::IValueCurveManager>::Restore m_curvesSwap;
    Core::Singleton<IConditionalManager>::Restore m_conditionsSwap;
    Core::Singleton<Rules::INumExpressionManager>::Restore m_expressionsSwap;
    Core::Singleton<IQuestGiverManager>::Restore m_questsSwap;
    Core::Singleton<IAltRealitiesManager>::Restore m_realitiesSwap;
    Core::Singleton<Progression::ICampaignManager>::Restore m_campaignsSwap;
    Core::Singleton<IRosterManager>::Restore m_rosterSwap;
};

} // namespace Ruvadi::State::Testing

/*
 * Checks the alternate reality rules and the faction key sets against managers fed with hand-built
 * templates. Both fixtures stand on RulesWorld, where SetTemplates supplies the templates, Hold
 * the inventory records and Rpc the scripted replies. The reality tests set up that world and then
 * query or switch, with callbacks and the switch event writing to one list so that their order can
 * be compared. The faction tests start a manager, send EvtGmtReceived to make it rebuild, and read
 * both the resulting sets and its trace lines.
 */
#include "activities/api/EvtRealitySwitched.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "protocol/gamerpc/AltRealityRpc.msg.h"
#include "state/AltRealitiesManager.h"
#include "state/FactionManager.h"
#include "state/api/EvtGmtReceived.h"
#include "state/tests/RulesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::State::Testing
{
namespace
{

namespace Rpc = Protos::Rpc;
using Keys = std::vector<std::string>;

// The faction manager's trace lines tell its rebuilds.
const Core::LogGroup& s_factionLog = Core::LogGroup::Create("manager.faction_manager", Core::LogLevel::Trace);

// The template id carries the ARP_ prefix, while the manager's results use the bare name. An empty
// condition makes the reality available, as "Open" shows below.
RuvadiGMTProto Reality(const std::string& name, bool starting, const std::string& condition = {})
{
    return Envelope("ARP_" + name,
                    [&](RuvadiGMTProto& e)
                    {
                        e.MutableAltReality().IsStartingReality = starting;
                        e.MutableAltReality().RefCondAvailabilityCond = condition;
                    });
}

RuvadiInventoryItemProto RealityRecord(const std::string& id)
{
    return Record([&](RuvadiInventoryItemProto& item) { item.MutablePlayerAltReality().RefArpCurrentRealityId = id; });
}

// The event goes into the same list as the callbacks, so a test sees which came first.
class RealitiesTest : public RulesWorld
{
protected:
    void SetUp() override
    {
        RulesWorld::SetUp();
        m_events = Core::StaticCh<Activities::EvtRealitySwitched>::Subscribe(
            [this](const Activities::EvtRealitySwitched&) { Calls.push_back("event"); });
    }

    std::vector<std::string> Calls;

private:
    Core::ChList m_events;
};

TEST_F(RealitiesTest, TheCurrentRealityIsTheRecordsElseTheFirstStartingOne)
{
    // Beta and Gamma are both starting realities; Beta wins because it is listed first.
    SetTemplates({Reality("Alpha", false), Reality("Beta", true), Reality("Gamma", true)});
    EXPECT_EQ(Realities.CurrentRealityId(), "Beta") << "no record";
    Hold({RealityRecord("")});
    EXPECT_EQ(Realities.CurrentRealityId(), "Beta") << "a record that names none";
    Hold({RealityRecord("Gamma")});
    EXPECT_EQ(Realities.CurrentRealityId(), "Gamma");
    // With no starting reality among the templates and no id in the record, there is nothing to
    // fall back on and the id is empty.
    SetTemplates({Reality("Alpha", false)});
    Hold({RealityRecord("")});
    EXPECT_EQ(Realities.CurrentRealityId(), "");
}

TEST_F(RealitiesTest, AvailableRealitiesAreThoseWhoseConditionHolds)
{
    // Prime's condition is false and Mirror's is true. Gone names a condition that has no
    // template, which counts as not met.
    SetTemplates({Reality("Prime", true, "Never"), Reality("Mirror", false, "Always"), Reality("Open", false),
                  Reality("Gone", false, "NoSuchCondition"),
                  Envelope("COND_Never", [](RuvadiGMTProto& e) { e.MutableConditional().MutableFalseValue(); }),
                  Envelope("COND_Always", [](RuvadiGMTProto& e) { e.MutableConditional().MutableTrueValue(); })});
    Keys ids;
    for (const auto& [id, reality] : Realities.AvailableRealityData())
        ids.push_back(id);
    EXPECT_EQ(ids, (Keys{"Mirror", "Open"})) << "template order; the current one is left out when it is unavailable";
}

TEST_F(RealitiesTest, ASwitchSendsTheTargetAndTheTruncatedRadiusAndTheEventOnlyOnSuccess)
{
    // The radius is cut toward zero, 500.9 giving 500. A value beyond the int range is held at
    // 2147483647, and not-a-number is sent as 0.
    const std::vector<std::pair<double, int>> radii = {
        {500.9, 500}, {0.4, 0}, {1e12, 2147483647}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& [radius, sent] : radii)
    {
        Radius = radius;
        Rpc.Requests.clear();
        // Both callbacks may be empty; the request still goes out.
        Realities.SwitchReality("Mirror", {}, {});
        ASSERT_EQ(Rpc.Requests.size(), 1u);
        // Before "::" only namespaces and types are looked up, so this is the namespace alias,
        // although the fixture has a member of the same name.
        const auto request = Rpc::SwitchRealityRequestProto::ParseFrom(Rpc.Requests[0].Bytes);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->TargetRealityId, "Mirror");
        EXPECT_EQ(request->EntityViewRadiusM, sent) << radius;
    }

    Rpc::SwitchRealityResponseProto reply;
    reply.Result = Protos::StatusCode::SUCCESS;
    Rpc.NextReply = reply.ToByteArray();
    Calls.clear();
    Realities.SwitchReality(
        "Mirror", [this] { Calls.push_back("success"); }, [this] { Calls.push_back("failure"); });
    // The caller's success callback runs before the event is sent.
    EXPECT_EQ(Calls, (Keys{"success", "event"}));

    // The call itself succeeds here, but its result is not SUCCESS, so only the failure callback
    // is heard.
    reply.Result = Protos::StatusCode::ERR;
    Rpc.NextReply = reply.ToByteArray();
    Calls.clear();
    Realities.SwitchReality(
        "Nowhere", [this] { Calls.push_back("success"); }, [this] { Calls.push_back("failure"); });
    EXPECT_EQ(Calls, (Keys{"failure"}));

    Rpc.NextFails = true;
    Calls.clear();
    Realities.SwitchReality(
        "Mirror", [this] { Calls.push_back("success"); }, [this] { Calls.push_back("failure"); });
    EXPECT_EQ(Calls, (Keys{"failure"})) << "a failed call sends no event";
}

RuvadiGMTProto Faction(const std::string& id, const std::string& name)
{
    return Envelope("FAC_" + id, [&](RuvadiGMTProto& e) { e.MutableFaction().Name = name; });
}

// Sets one of the two rewards: the faction if it is not empty, else the character.
RuvadiGMTProto Rescue(const std::string& id, const std::string& faction, const std::string& character)
{
    return Envelope("RR_" + id,
                    [&](RuvadiGMTProto& e)
                    {
                        if (!faction.empty())
                            e.MutableRiftRescue().SetRefFacFaction(faction);
                        else
                            e.MutableRiftRescue().SetRefCiRewardCharacter(character);
                    });
}

class FactionManagerTest : public RulesWorld
{
protected:
    void SetUp() override
    {
        RulesWorld::SetUp();
        Factions = std::make_shared<FactionManager>();
    }
    void TearDown() override
    {
        // The manager is disposed while the world it was started in still stands.
        Factions->Dispose();
        RulesWorld::TearDown();
    }

    std::shared_ptr<FactionManager> Factions;
};

using Set = IFactionManager::KeySet;

TEST_F(FactionManagerTest, CollectsFactionsAndRescueRewardsOnEveryDeliveryWithOneSubscription)
{
    // Guild occurs twice and is kept once, with one trace line for the repeat. R2 rewards a
    // character, so it adds an empty key to the rescue factions.
    SetTemplates({Faction("A", "Guild"), Faction("B", "Syndicate"), Faction("C", "Guild"), Rescue("R1", "Guild", ""),
                  Rescue("R2", "", "Ace")});
    // The capture has to exist before Startup, because the first collection and its trace lines
    // happen inside that call.
    Core::Testing::LogCapture capture;
    ASSERT_EQ(Factions->Startup(0), Core::RepeatCall::Done);
    EXPECT_EQ(*Factions->GetAllFactionKeysSet(), (Set{"Guild", "Syndicate"}));
    EXPECT_EQ(*Factions->GetAllRiftRescueFactions(), (Set{"Guild", ""}));
    EXPECT_EQ(capture.Containing("Guild was already present in the Faction Key Set.").size(), 1u);

    const auto before = Factions->GetAllFactionKeysSet();
    SetTemplates({Faction("D", "Order")});
    Core::StaticCh<EvtGmtReceived>::Send(EvtGmtReceived{});
    EXPECT_EQ(*Factions->GetAllFactionKeysSet(), (Set{"Order"}));
    EXPECT_EQ(*before, (Set{"Guild", "Syndicate"})) << "a set obtained before the delivery keeps its content";
    EXPECT_TRUE(Factions->GetAllRiftRescueFactions()->empty());

    // A restart keeps one subscription: one rebuild per delivery, seen as one "Initializing." line.
    ASSERT_EQ(Factions->Startup(0), Core::RepeatCall::Done);
    SetTemplates({Faction("E", "Circle")});
    {
        // A new capture in its own scope counts the lines of this one delivery alone.
        Core::Testing::LogCapture rebuilds;
        Core::StaticCh<EvtGmtReceived>::Send(EvtGmtReceived{});
        EXPECT_EQ(rebuilds.Containing("Initializing.").size(), 1u);
    }
    EXPECT_EQ(*Factions->GetAllFactionKeysSet(), (Set{"Circle"}));

    Factions->BeforeShutdown();
    EXPECT_EQ(Factions->Shutdown(0), Core::RepeatCall::Done);
    // After shutdown the getter still returns a set that can be read, now an empty one.
    EXPECT_TRUE(Factions->GetAllFactionKeysSet()->empty());
    Core::Testing::LogCapture after;
    Core::StaticCh<EvtGmtReceived>::Send(EvtGmtReceived{});
    EXPECT_TRUE(after.Containing("Initializing.").empty()) << "the subscription is gone";
}

} // namespace
} // namespace Ruvadi::State::Testing

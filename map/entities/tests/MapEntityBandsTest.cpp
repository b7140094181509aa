// Distance bands: the band rule over a threshold list (40, 120 and 300 m), a missing template giving FAR, and the
// band switch that turns an entity's child objects on and off per band.

#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/tests/TestRuntime.h"
#include "map/api/MapEntityInteractionState.h"
#include "map/entities/MapEntityThresholdRule.h"
#include "map/entities/MapHelper.h"
#include "map/entities/VisibilityThresholdStateMachine.h"
#include "map/entities/tests/MapEntitiesTestKit.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace Ruvadi::Map::Entities
{
namespace
{

using namespace Testing;
using Band = MapEntityInteractionState;

// Tests the two halves of distance bands apart from each other. The rule tests build thresholds in
// memory, hand them to Closest and turn the result into a band with StateOf; one test instead goes
// through MapHelper and a temporary template store. The switch tests fill the machine's visibility
// map by hand, call UpdateState directly and read ActiveSelf on two child objects. No distance
// enters that second half, so a failure there points at the switching and not at the rule.
std::vector<Protos::Gmt::MapEntityThresholdSettings> Thresholds(std::initializer_list<std::pair<Band, int>> bands)
{
    std::vector<Protos::Gmt::MapEntityThresholdSettings> list;
    for (const auto& [band, range] : bands)
    {
        auto& threshold = list.emplace_back();
        threshold.MapEntityInteractionState = band;
        threshold.ExclusiveMaximumRange = range;
    }
    return list;
}

struct RuleCase
{
    const char* Name;
    float Distance;
    Band Expected;
};

class BandRule : public testing::TestWithParam<RuleCase>
{
};

TEST_P(BandRule, IsTheSmallestRangeStrictlyAboveTheDistance)
{
    // Listed out of range order: the rule picks by range, not by position.
    const auto thresholds = Thresholds({{Band::MID_2, 300}, {Band::NEAR, 40}, {Band::MID_1, 120}});
    // At 40.0 the range 40 is not strictly above the distance, so 120 is the smallest one left and
    // MID_1 results. At 300.0 no range qualifies, and StateOf turns that result into FAR.
    EXPECT_EQ(MapEntityThresholdRule::StateOf(MapEntityThresholdRule::Closest(thresholds, GetParam().Distance)),
              GetParam().Expected);
}

// A NaN compares false with every range, so no threshold qualifies and it ends as FAR. The
// lambda's result becomes part of the test's name, which gtest requires to be unique and made of
// letters, digits and underscores, so the Name of a new case has to follow that.
INSTANTIATE_TEST_SUITE_P(
    Distances, BandRule,
    testing::Values(RuleCase{"AtThePlayer", 0.0f, Band::NEAR}, RuleCase{"JustInsideNear", 39.9f, Band::NEAR},
                    RuleCase{"OnTheNearEdge", 40.0f, Band::MID_1}, RuleCase{"OnTheMidEdge", 120.0f, Band::MID_2},
                    RuleCase{"JustInsideTheLast", 299.9f, Band::MID_2}, RuleCase{"OnTheLastEdge", 300.0f, Band::FAR},
                    RuleCase{"FarBeyond", 1000.0f, Band::FAR},
                    RuleCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), Band::FAR}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(BandRuleEdges, EqualRangesTakeTheFirstAndNoThresholdsGiveFar)
{
    // Both ranges are 100 and both lie above 50, so only the list order can decide: a rule that
    // let a later equal range win would give MID_1.
    const auto same = Thresholds({{Band::MID_3, 100}, {Band::MID_1, 100}});
    EXPECT_EQ(MapEntityThresholdRule::StateOf(MapEntityThresholdRule::Closest(same, 50.0f)), Band::MID_3);
    EXPECT_EQ(MapEntityThresholdRule::StateOf(MapEntityThresholdRule::Closest({}, 0.0f)), Band::FAR);
}

TEST(BandRuleEdges, MissingSettingsAreFarWithOneError)
{
    State::Rules::GmtStore store;
    // The slot has to be a named local declared after the store: locals go in reverse order, so
    // the singleton is put back before the store it points to is destroyed.
    const auto storeSlot = Core::Singleton<State::IGmtManager>::Temp(store);
    Core::Testing::LogCapture log;

    const auto found = MapHelper::GetClosestToPlayerThresholdSetting(10.0f, "MEIS_missing");

    EXPECT_EQ(MapEntityThresholdRule::StateOf(found), Band::FAR);
    EXPECT_EQ(log.Containing("No interaction settings GMT found for id MEIS_missing").size(), 1U);
}

// The switch on an entity with a marker shown only NEAR and a label shown MID_1 and MID_2.
class BandSwitch : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use Runtime.
        TestRuntime::SetUp();
        Entity = &Runtime->CreateObject("entity");
        Marker = &Runtime->CreateObject("marker");
        Label = &Runtime->CreateObject("label");
        Marker->GetTransform().SetParent(&Entity->GetTransform());
        Label->GetTransform().SetParent(&Entity->GetTransform());
        Bands = &Entity->AddComponent<VisibilityThresholdStateMachine>();
        auto entry = [this](Band band, bool marker, bool label)
        {
            return VisibilityTheshold_Gameobject_Map{band, {{marker, Marker}, {label, Label}}};
        };
        // Each entry states the wanted state of both objects, so entering a band also turns off
        // what the last one showed: NEAR to MID_1 switches the marker off and the label on.
        Bands->_gameobjectVisibilityMap = {entry(Band::FAR, false, false), entry(Band::NEAR, true, false),
                                           entry(Band::MID_1, false, true), entry(Band::MID_2, false, true)};
    }

    // These pointers are borrowed from the runtime; once a test has destroyed an object, it must
    // not use the matching pointer again.
    Engine::GameObject* Entity = nullptr;
    Engine::GameObject* Marker = nullptr;
    Engine::GameObject* Label = nullptr;
    VisibilityThresholdStateMachine* Bands = nullptr;
};

TEST_F(BandSwitch, StartsFarAndAppliesEachBandsListOnEntering)
{
    EXPECT_EQ(Bands->CurrentState(), Band::FAR);

    struct Step
    {
        Band To;
        bool Marker;
        bool Label;
    };
    // MID_3 has no entry: its objects keep what the band before set.
    const Step steps[] = {{Band::NEAR, true, false}, {Band::MID_1, false, true}, {Band::MID_3, false, true},
                          {Band::NEAR, true, false}, {Band::MID_3, true, false}, {Band::FAR, false, false}};
    // MID_3 is entered once after MID_1 and once after NEAR, with opposite expectations, so a
    // switch that fell back to one fixed state there would fail one of the two steps.
    for (const auto& step : steps)
    {
        Bands->UpdateState(step.To);
        EXPECT_EQ(Bands->CurrentState(), step.To);
        EXPECT_EQ(Marker->ActiveSelf(), step.Marker) << static_cast<int>(step.To);
        EXPECT_EQ(Label->ActiveSelf(), step.Label) << static_cast<int>(step.To);
    }
}

TEST_F(BandSwitch, TheSameBandAgainReappliesItsList)
{
    Bands->UpdateState(Band::NEAR);
    Marker->SetActive(false); // something else turned it off

    // The band does not change here, so a shortcut that returned early for an equal band would
    // leave the marker off.
    Bands->UpdateState(Band::NEAR);

    EXPECT_TRUE(Marker->ActiveSelf());
}

TEST_F(BandSwitch, IsIgnoredOnceDestroyedAndATargetThatIsGoneIsPassedOver)
{
    // The visibility map still lists the label after this, so both updates below have to get past
    // an entry whose target is gone and still reach the marker.
    Runtime->Destroy(*Label);
    Bands->UpdateState(Band::NEAR);
    EXPECT_TRUE(Marker->ActiveSelf());

    Bands->UpdateState(Band::MID_1); // the label is gone: only the marker changes
    EXPECT_FALSE(Marker->ActiveSelf());

    // The shared handle keeps the component's memory alive after its object is destroyed, which is
    // what makes the calls on it below legal.
    auto kept = Entity->GetComponentShared<VisibilityThresholdStateMachine>();
    Runtime->Destroy(*Entity);
    ASSERT_TRUE(kept->IsDestroyed());
    kept->UpdateState(Band::NEAR); // neither crashes nor switches
    // MID_1 is the last band applied before the destruction; NEAR here would mean the late call
    // got through.
    EXPECT_EQ(kept->CurrentState(), Band::MID_1);
}

TEST(BandSwitchBeforeSetUp, IsIgnoredBeforeTheMachineExists)
{
    VisibilityThresholdStateMachine loose; // on no object: never set up
    loose.UpdateState(Band::NEAR);
    EXPECT_EQ(loose.CurrentState(), Band::FAR);
}

} // namespace
} // namespace Ruvadi::Map::Entities

// The slider element: its first record, told to the control in the first pass, its operations with the range check,
// and the gated report of a value the player chose.

#include "ui/framework/elements/SliderElement.h"

#include "ui/framework/tests/ElementOperationTable.h"
#include "ui/framework/tests/ElementProbe.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Testing::ElementFixture;
using Testing::GateTutorials;
using Testing::Notified;
using Strings = std::vector<std::string>;

// The range 0 to 10 set here is what the ignored SetMinAndMax rows below expect to find unchanged.
// Without a second argument the slider gets an empty function as its listener.
std::shared_ptr<SliderElement> MakeVolume(ElementFixture& fixture, std::function<void(float)> onValueChanged = {})
{
    return fixture.Make<SliderElement>("slider_volume", 0.0f, 10.0f, std::move(onValueChanged));
}

TEST(SliderElement, TellsTheControlOfItsRangeInTheFirstPassWithNoValueSet)
{
    ElementFixture fixture;
    std::vector<float> chosen;
    auto slider = MakeVolume(fixture, [&chosen](float value) { chosen.push_back(value); });
    const auto first = Testing::RunFirstPass(fixture, slider);
    // Comparing the whole list also fails on a second notification. It is an ASSERT because the
    // next line takes the front element, which must exist.
    ASSERT_EQ(first.Kinds, Strings{"deferred"});
    const SliderElementData& seen = first.Notifications.front().Data;
    EXPECT_EQ(seen._elementId, "slider_volume");
    EXPECT_EQ(seen._min, 0.0f);
    EXPECT_EQ(seen._max, 10.0f);
    // -1 lies outside the range 0 to 10, so it cannot be mistaken for a value on the slider; here
    // it means that no value was set.
    EXPECT_EQ(seen._overridenValue, -1.0f);
    ASSERT_TRUE(static_cast<bool>(seen._onValueChanged));
    // The record carries the listener itself, so calling it through the record must land in the
    // vector captured above, without passing through OnInteraction.
    seen._onValueChanged(2.5f);
    EXPECT_EQ(chosen, std::vector<float>{2.5f});
}

TEST(SliderElement, EachOperationWritesItsFieldAndNotifiesAsItsKindSays)
{
    // Shared by two lambdas of the SetOnValueChanged row: the operation installs a listener that
    // appends to it, and the check reads what was appended.
    auto chosen = std::make_shared<std::vector<float>>();
    using Row = Testing::OperationRow<SliderElement>;
    using Data = SliderElementData;
    // Builds the check for a row from the bounds it expects. The bounds are captured by value
    // because the returned lambda runs after this call has ended.
    const auto range = [](float min, float max)
    {
        return [min, max](SliderElement&, const Data& data)
        {
            EXPECT_EQ(data._min, min);
            EXPECT_EQ(data._max, max);
        };
    };
    // Every ordered comparison with NaN is false, so a test of min > max alone would let it
    // through; the row that uses it expects the old range 0 to 10 and no notification.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Testing::RunOperationTable<SliderElement>(
        [](ElementFixture& fixture) { return MakeVolume(fixture); },
        std::vector<Row>{
            {"SetMinAndMax", [](SliderElement& e) { e.SetMinAndMax(2.0f, 8.0f); }, Notified::Deferred,
             range(2.0f, 8.0f)},
            {"SetMinAndMax with min equal to max", [](SliderElement& e) { e.SetMinAndMax(1.0f, 1.0f); },
             Notified::Deferred, range(1.0f, 1.0f)},
            {"SetMinAndMax with min above max is ignored", [](SliderElement& e) { e.SetMinAndMax(5.0f, 1.0f); },
             Notified::None, range(0.0f, 10.0f)},
            {"SetMinAndMax with a NaN bound is ignored", [nan](SliderElement& e) { e.SetMinAndMax(nan, 1.0f); },
             Notified::None, range(0.0f, 10.0f)},
            {"SetOnValueChanged",
             [chosen](SliderElement& e) { e.SetOnValueChanged([chosen](float value) { chosen->push_back(value); }); },
             Notified::None,
             [chosen](SliderElement&, const Data& data)
             {
                 // The vector outlives a single check, so it is emptied first and the comparison
                 // below sees this call's value alone.
                 chosen->clear();
                 // A failed ASSERT in a lambda leaves that lambda and not the whole test, which is
                 // enough to skip the call of an empty function.
                 ASSERT_TRUE(static_cast<bool>(data._onValueChanged));
                 data._onValueChanged(7.0f);
                 EXPECT_EQ(*chosen, std::vector<float>{7.0f});
             }},
            {"SetValue", [](SliderElement& e) { e.SetValue(4.5f); }, Notified::Deferred,
             [](SliderElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._overridenValue, 4.5f);
             }},
        });
}

TEST(SliderElement, AChosenValueGoesThroughTheGateToTheListenerBetweenTheTriggers)
{
    Testing::RunGateCases<SliderElement>([](ElementFixture& fixture) { return MakeVolume(fixture); },
                                         [](SliderElement& slider, std::function<void()> note)
                                         {
                                             slider.SetOnValueChanged(
                                                 [note](float value)
                                                 {
                                                     // The listener must get the very number given to
                                                     // OnInteraction below; note then tells the gate
                                                     // cases that the listener ran.
                                                     EXPECT_EQ(value, 3.5f);
                                                     note();
                                                 });
                                         },
                                         [](SliderElement& slider) { slider.OnInteraction(3.5f); }, "slider_volume/-1",
                                         "Test_Controller.slider_volume");
}

} // namespace
} // namespace Ruvadi::UI::Framework

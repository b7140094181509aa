// The rect element: its first record, told to the control in the first pass, and its operations, one of them
// immediate or deferred as its caller asks.

#include "ui/framework/elements/RectElement.h"

#include "ui/framework/tests/ElementOperationTable.h"
#include "ui/framework/tests/ElementProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Testing::ElementFixture;
using Testing::Notified;
using Strings = std::vector<std::string>;

TEST(RectElement, TellsTheControlOfItsFirstValuesLeavingSizeAndRotationAlone)
{
    for (const bool active : {true, false})
    {
        SCOPED_TRACE(active);
        ElementFixture fixture;
        auto rect = fixture.Make<RectElement>("rect_details", active);
        const auto first = Testing::RunFirstPass(fixture, rect);
        ASSERT_EQ(first.Kinds, Strings{"deferred"});
        const RectElementData& seen = first.Notifications.front().Data;
        EXPECT_EQ(seen.ElementId(), "rect_details");
        EXPECT_EQ(seen._isActive, active);
        EXPECT_EQ(rect->Visible(), active);
        EXPECT_EQ(seen._rectSize, Engine::Vector2(999999.0f, 999999.0f));
        EXPECT_EQ(seen._rectRotation, Engine::Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    }
}

TEST(RectElement, EachOperationWritesItsFieldAndNotifiesAsItsKindSays)
{
    const Engine::Quaternion turned(0.0f, 0.0f, 0.70710677f, 0.70710677f);
    using Row = Testing::OperationRow<RectElement>;
    using Data = RectElementData;
    Testing::RunOperationTable<RectElement>(
        [](ElementFixture& fixture) { return fixture.Make<RectElement>("rect_details", true); },
        std::vector<Row>{
            {"SetActive at once", [](RectElement& e) { e.SetActive(false, true); }, Notified::Immediate,
             [](RectElement& e, const Data& seen)
             {
                 EXPECT_FALSE(seen._isActive);
                 EXPECT_FALSE(e.Visible());
             }},
            {"SetActive in the next pass", [](RectElement& e) { e.SetActive(false, false); }, Notified::Deferred,
             [](RectElement& e, const Data& seen)
             {
                 EXPECT_FALSE(seen._isActive);
                 EXPECT_FALSE(e.Visible());
             }},
            {"SetRectTransformSize",
             [](RectElement& e) {
                 e.SetRectTransformSize({320.0f, 48.0f});
             },
             Notified::Deferred,
             [](RectElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._rectSize, Engine::Vector2(320.0f, 48.0f));
             }},
            {"SetRectTransformRotation", [&](RectElement& e) { e.SetRectTransformRotation(turned); },
             Notified::Deferred,
             [&](RectElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._rectRotation, turned);
             }},
        });
}

} // namespace
} // namespace Ruvadi::UI::Framework

// The tab view element: its first record, told to the control in the first pass, its operations, and the report of
// the tab shown, which tells the listener of a change of tab only.

#include "ui/framework/elements/TabViewElement.h"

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
using Testing::GateTutorials;
using Testing::Notified;
using Strings = std::vector<std::string>;

TEST(TabViewElement, TellsTheControlOfItsStartingTabInTheFirstPass)
{
    ElementFixture fixture;
    // The starting tab is 2 and not 0, the value a view made without one gets, so a lost
    // constructor argument would show.
    auto tabs = fixture.Make<TabViewElement>("tabs_store", 2);
    const auto first = Testing::RunFirstPass(fixture, tabs);
    ASSERT_EQ(first.Kinds, Strings{"deferred"});
    EXPECT_EQ(first.Notifications.front().Data.JumpToPageIndex, 2);

    // The default is read straight from the element's record, so this second view needs no pass.
    auto plain = fixture.Make<TabViewElement>("tabs_plain");
    EXPECT_EQ(plain->GetData().JumpToPageIndex, 0);
}

TEST(TabViewElement, EachOperationWritesItsFieldAndNotifiesAsItsKindSays)
{
    using Row = Testing::OperationRow<TabViewElement>;
    Testing::RunOperationTable<TabViewElement>(
        [](ElementFixture& fixture) { return fixture.Make<TabViewElement>("tabs_store", 0); },
        std::vector<Row>{
            {"JumpToTab", [](TabViewElement& e) { e.JumpToTab(3); }, Notified::Deferred,
             [](TabViewElement&, const TabViewElementData& seen)
             {
                 // The view was made on tab 0, so a 3 here can come from JumpToTab alone.
                 EXPECT_EQ(seen.JumpToPageIndex, 3);
             }},
            {"SetOnTabChanged", [](TabViewElement& e) { e.SetOnTabChanged([](int) {}); }, Notified::None, {}},
        });
}

TEST(TabViewElement, ATabShownTellsTheListenerOnlyOfAChangeWithoutGateOrTriggers)
{
    // Shown holds the tabs reported by the control, in order; Heard holds what the listener must
    // receive for them. Shown must not be empty, since its last entry is read below.
    struct TabCase
    {
        const char* Name;
        std::vector<int> Shown;
        std::vector<int> Heard;
    };
    // Each case starts on tab 1. The comparison is with the tab stored last, not with the starting
    // tab: for {2, 1} the 2 differs from 1 and the 1 then differs from 2, so both are heard, while
    // the second 2 of {2, 2} is not.
    const std::vector<TabCase> cases = {
        {"the current tab", {1}, {}},
        {"another tab", {2}, {2}},
        {"another tab twice", {2, 2}, {2}},
        {"there and back", {2, 1}, {2, 1}},
    };
    for (const TabCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ElementFixture fixture;
        std::vector<int> heard;
        auto tabs = fixture.Make<TabViewElement>("tabs_store", 1);
        tabs->SetOnTabChanged([&heard](int index) { heard.push_back(index); });
        auto& probe = fixture.Probe(tabs);
        fixture.Pass();
        // The first pass has delivered the starting record; clearing it leaves the probe to show
        // what the reports below cause.
        probe.Clear();
        // With the gate set to drop, a report that went through it would not reach the listener,
        // so the cases that expect a tab in Heard would fail.
        fixture.Tutorials().Given = GateTutorials::Answer::Drop;

        for (const int index : c.Shown)
            tabs->OnInteraction(index);
        // A deferred notification would arrive in this pass, so the empty probe below means that
        // none was queued.
        fixture.Pass();
        EXPECT_EQ(heard, c.Heard);
        EXPECT_EQ(tabs->GetData().JumpToPageIndex, c.Shown.back());
        EXPECT_TRUE(probe.Notifications.empty()) << "the control shows the tab already";
        EXPECT_TRUE(fixture.TriggerLines().empty());
        EXPECT_TRUE(fixture.Tutorials().Asked.empty());
    }
}

TEST(TabViewElement, ATabShownWithoutAListenerIsStored)
{
    ElementFixture fixture;
    auto tabs = fixture.Make<TabViewElement>("tabs_store", 1);
    // No listener was set, so the report has to store the tab without calling one.
    tabs->OnInteraction(4);
    EXPECT_EQ(tabs->GetData().JumpToPageIndex, 4);
}

} // namespace
} // namespace Ruvadi::UI::Framework

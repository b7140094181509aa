// The count-down element: its first record, told to the control in the first pass, its operations, and the two
// ways the control reports the end: the plain end call and the gated interaction.

#include "ui/framework/elements/CountDownElement.h"

#include "ui/framework/tests/ElementOperationTable.h"
#include "ui/framework/tests/ElementProbe.h"

#include <gtest/gtest.h>

#include <cstdint>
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

constexpr std::int64_t kOfferEndMs = 1767052800000; // an absolute time, in milliseconds of UTC time

// Every test uses the same id and end time. Without an end action the timer gets an empty
// function.
std::shared_ptr<CountDownElement> MakeTimer(ElementFixture& fixture, std::function<void()> endAction = {})
{
    return fixture.Make<CountDownElement>("timer_offer", kOfferEndMs, std::move(endAction));
}

TEST(CountDownElement, TellsTheControlOfItsEndTimeInTheFirstPass)
{
    ElementFixture fixture;
    auto timer = MakeTimer(fixture);
    const auto first = Testing::RunFirstPass(fixture, timer);
    // The comparison is with the whole list, so one deferred notification is expected and a second
    // one of whatever kind would fail. This also makes front() below valid.
    ASSERT_EQ(first.Kinds, Strings{"deferred"});
    const CountDownElementData& seen = first.Notifications.front().Data;
    EXPECT_EQ(seen.ElementId(), "timer_offer");
    EXPECT_TRUE(seen._isActive);
    // These are the values of a timer on which no operation has been called yet, so the operation
    // table below has to move away from them to show an effect.
    EXPECT_EQ(seen._color, Engine::Color::Clear());
    EXPECT_EQ(seen._style, Engine::FontStyles::Normal);
    EXPECT_EQ(seen._endTime, kOfferEndMs) << "the time given, as it is";
    EXPECT_FALSE(seen._showDays);
}

TEST(CountDownElement, EachOperationWritesItsFieldAndNotifiesAsItsKindSays)
{
    // Captured by reference in the colour row, so it has to live until the table has run.
    const Engine::Color warning(1.0f, 0.3f, 0.1f, 1.0f);
    using Row = Testing::OperationRow<CountDownElement>;
    using Data = CountDownElementData;
    // Each row gives an operation, the kind of notification it should cause and a check of the
    // record the control saw. SetEndTimeAction expects none and has no check: the action stays in
    // the element and there is no new record to look at.
    Testing::RunOperationTable<CountDownElement>(
        [](ElementFixture& fixture) { return MakeTimer(fixture); },
        std::vector<Row>{
            {"SetActive", [](CountDownElement& e) { e.SetActive(false); }, Notified::Deferred,
             [](CountDownElement& e, const Data& seen)
             {
                 EXPECT_FALSE(seen._isActive);
                 // The element's own answer has to follow the record, not only what the control
                 // was told.
                 EXPECT_FALSE(e.Visible());
             }},
            {"SetEndTime", [](CountDownElement& e) { e.SetEndTime(kOfferEndMs + 60000); }, Notified::Deferred,
             [](CountDownElement&, const Data& seen)
             {
                 // One minute later than the first end time, so a record that kept the old value
                 // would fail.
                 EXPECT_EQ(seen._endTime, kOfferEndMs + 60000);
             }},
            {"SetEndTimeAction", [](CountDownElement& e) { e.SetEndTimeAction([] {}); }, Notified::None, {}},
            {"SetDaysVisible", [](CountDownElement& e) { e.SetDaysVisible(true); }, Notified::Deferred,
             [](CountDownElement&, const Data& seen)
             {
                 EXPECT_TRUE(seen._showDays);
             }},
            {"SetColor", [&](CountDownElement& e) { e.SetColor(warning); }, Notified::Deferred,
             [&](CountDownElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._color, warning);
             }},
            {"SetStyle", [](CountDownElement& e) { e.SetStyle(Engine::FontStyles::Bold); }, Notified::Deferred,
             [](CountDownElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._style, Engine::FontStyles::Bold);
             }},
        });
}

// Answer matters only for an interaction, because the plain end call does not ask the gate.
struct EndCase
{
    const char* Name;
    bool Interaction; // the gated interaction, else the plain end call
    GateTutorials::Answer Answer;
    bool ActionSet;
    int Ends;      // runs of the end action
    Strings Lines; // the UI interaction triggers
    Strings Asked; // the gates asked
};

// The first case has the gate set to drop and still runs the action, with no trigger lines and no
// gate asked. The last case asks the gate, is dropped, and so neither runs the action nor writes a
// trigger line.
TEST(CountDownElement, RunsTheEndActionAtTheEndAndThroughTheGateOnAnInteraction)
{
    using Answer = GateTutorials::Answer;
    // The lines around an interaction are written whenever the gate lets it through, also when no
    // action is set.
    const Strings around = {"before Test_Controller.timer_offer", "after Test_Controller.timer_offer"};
    const Strings gate = {"timer_offer/-1"};
    const std::vector<EndCase> cases = {
        {"the end call", false, Answer::Drop, true, 1, {}, {}},
        {"the end call without an action", false, Answer::Drop, false, 0, {}, {}},
        {"an interaction", true, Answer::RunAtOnce, true, 1, around, gate},
        {"an interaction without an action", true, Answer::RunAtOnce, false, 0, around, gate},
        {"an interaction while another step resolves", true, Answer::Drop, true, 0, {}, gate},
    };
    for (const EndCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ElementFixture fixture;
        int ends = 0;
        // The action from construction adds 100 and the replacement adds 1, so the total tells
        // them apart: 1 is the new action alone, while 101 would mean that the old one ran too.
        auto timer = MakeTimer(fixture, [&ends] { ends += 100; });
        if (c.ActionSet)
            timer->SetEndTimeAction([&ends] { ++ends; });
        else
            timer->SetEndTimeAction({});
        // Set before the call below, since the gate answers during it.
        fixture.Tutorials().Given = c.Answer;
        if (c.Interaction)
            timer->OnInteraction();
        else
            timer->OnEndTimeReached();
        EXPECT_EQ(ends, c.Ends);
        EXPECT_EQ(fixture.TriggerLines(), c.Lines);
        EXPECT_EQ(fixture.Tutorials().Asked, c.Asked);
    }
}

// Covers what the cases above cannot, because each of them replaces the action from construction
// before the timer ends.
TEST(CountDownElement, RunsTheEndActionGivenAtConstruction)
{
    ElementFixture fixture;
    int ends = 0;
    auto timer = MakeTimer(fixture, [&ends] { ++ends; });
    timer->OnEndTimeReached();
    EXPECT_EQ(ends, 1);
}

} // namespace
} // namespace Ruvadi::UI::Framework

/*
 * Checks the list of callbacks that CompletionActions keeps and runs: order, repeated runs, owner
 * tags, copies, and what happens when an action throws or changes the list it is in. Record()
 * makes actions that write their name into Calls, so each test compares Calls with the expected
 * sequence. Errors from throwing actions are looked up in the captured log.
 */
#include "boot/CompletionActions.h"

#include "core/LogGroup.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Boot
{
namespace
{

// Passed to RunAll as the group that failures are logged to; the level is Error so that those
// lines get through.
const Core::LogGroup& Runner()
{
    return Core::LogGroup::Create("test.completion_actions", Core::LogLevel::Error);
}

class CompletionActionsTest : public testing::Test
{
protected:
    // The action keeps a pointer to the fixture and its own copy of the name, so it may be copied
    // freely but must not run after the test ends.
    CompletionActions::Action Record(std::string name)
    {
        return [this, name = std::move(name)]
        {
            Calls.push_back(name);
        };
    }

    Core::Testing::LogCapture m_log;
    std::vector<std::string> Calls;
};

TEST_F(CompletionActionsTest, RunsEveryActionOnceInTheOrderAdded)
{
    CompletionActions actions(Record("first"));
    actions.Add(Record("second"));
    actions.Add(Record("third"));
    actions.RunAll(Runner(), "Map");
    EXPECT_EQ(Calls, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_TRUE(m_log.Lines.empty());
}

TEST_F(CompletionActionsTest, KeepsItsActionsSoALaterRunCallsThemAgain)
{
    CompletionActions actions;
    actions.Add(Record("a"));
    actions.Add(Record("b"));
    actions.RunAll(Runner(), "Map");
    actions.RunAll(Runner(), "Map");
    EXPECT_EQ(Calls, (std::vector<std::string>{"a", "b", "a", "b"}));
}

// Places are counted from 1: "a" is 1, the runtime_error 2, the thrown int 3 and "d" 4. The int
// shows that exceptions not derived from std::exception must be caught too, or "d" would never
// run.
TEST_F(CompletionActionsTest, AThrowingActionIsLoggedWithItsPlaceAndTheRestStillRun)
{
    CompletionActions actions(Record("a"));
    actions.Add([] { throw std::runtime_error("no screen"); });
    actions.Add([] { throw 42; });
    actions.Add(Record("d"));
    actions.RunAll(Runner(), "Map, Hud");
    EXPECT_EQ(Calls, (std::vector<std::string>{"a", "d"}));
    const auto second = m_log.Containing("during completion action 2 of Map, Hud");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0].find("no screen"), std::string::npos);
    EXPECT_EQ(m_log.Containing("during completion action 3 of Map, Hud").size(), 1u);
    // Exactly two lines in all: actions that succeed log nothing.
    EXPECT_EQ(m_log.Containing("during completion action").size(), 2u);
}

TEST_F(CompletionActionsTest, HasAnyAndClearReadAndEmptyTheList)
{
    CompletionActions actions;
    EXPECT_FALSE(actions.HasAny());
    actions.Add({}); // an empty action is no action
    actions.RunAll(Runner(), "Map");
    EXPECT_FALSE(actions.HasAny());
    EXPECT_EQ(actions.Count(), 0u);
    // The constructor follows the same rule as Add: an empty action is not stored.
    EXPECT_FALSE(CompletionActions(CompletionActions::Action{}).HasAny());

    actions.Add(Record("a"));
    actions.Add(Record("b"));
    EXPECT_TRUE(actions.HasAny());
    EXPECT_EQ(actions.Count(), 2u);
    actions.Clear();
    EXPECT_FALSE(actions.HasAny());
    actions.RunAll(Runner(), "Map");
    EXPECT_TRUE(Calls.empty());

    actions.Add(Record("after"));
    actions.RunAll(Runner(), "Map");
    EXPECT_EQ(Calls, std::vector<std::string>{"after"});
}

TEST_F(CompletionActionsTest, AnOwnersTagTellsItsActionsFromTheOthersUntilTheListIsCleared)
{
    // Serve only as two distinct addresses. The equal values show that owners are compared by
    // address and not by content.
    const int manager = 0;
    const int caller = 0;
    CompletionActions actions(Record("caller's, untagged"));
    EXPECT_FALSE(actions.HasFrom(&manager));
    EXPECT_FALSE(actions.HasFrom(nullptr)); // untagged actions belong to nobody

    actions.Add(Record("manager's"), &manager);
    actions.Add({}, &caller); // an empty action adds no tag either
    EXPECT_TRUE(actions.HasFrom(&manager));
    EXPECT_FALSE(actions.HasFrom(&caller));
    EXPECT_FALSE(actions.HasFrom(nullptr));

    // A copy keeps the tags; the tags change nothing of the run.
    const CompletionActions copy = actions;
    EXPECT_TRUE(copy.HasFrom(&manager));
    copy.RunAll(Runner(), "Map");
    EXPECT_EQ(Calls, (std::vector<std::string>{"caller's, untagged", "manager's"}));

    // Removing one owner's actions leaves the others in their order.
    actions.Add(Record("caller's, later"));
    actions.RemoveFrom(&manager);
    actions.RemoveFrom(nullptr); // removes nothing: untagged actions belong to nobody
    EXPECT_FALSE(actions.HasFrom(&manager));
    // Drops what the copy's run recorded, so the next check sees this run alone.
    Calls.clear();
    actions.RunAll(Runner(), "Map");
    EXPECT_EQ(Calls, (std::vector<std::string>{"caller's, untagged", "caller's, later"}));
}

TEST_F(CompletionActionsTest, ARunCallsTheActionsPresentWhenItStarts)
{
    // An action that empties its own list and adds to it: this run still calls the later action, and only the
    // added one is left for the next run.
    CompletionActions actions;
    actions.Add(
        [this, &actions]
        {
            Calls.push_back("clearing");
            // Removes the very action that is running. RunAll must therefore neither walk the live
            // list nor depend on it to keep the running callable alive.
            actions.Clear();
            actions.Add(Record("added"));
        });
    actions.Add(Record("second"));
    actions.RunAll(Runner(), "Map");
    EXPECT_EQ(Calls, (std::vector<std::string>{"clearing", "second"}));
    // The run must not write its starting list back afterwards, or "clearing" and "second" would
    // return.
    ASSERT_EQ(actions.Count(), 1u);
    Calls.clear();
    actions.RunAll(Runner(), "Map");
    EXPECT_EQ(Calls, std::vector<std::string>{"added"});
}

// Changes on both sides after the copy: adding to the copy and clearing the original must not
// reach the other list.
TEST_F(CompletionActionsTest, ACopyRunsAndChangesIndependently)
{
    CompletionActions original(Record("a"));
    CompletionActions copy = original;
    copy.Add(Record("b"));
    original.Clear();
    copy.RunAll(Runner(), "Map");
    EXPECT_EQ(Calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(original.HasAny());
}

} // namespace
} // namespace Ruvadi::Boot

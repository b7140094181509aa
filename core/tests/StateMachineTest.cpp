/*
 * Checks how a state machine moves between states with SetState, PushState and PopState, and what
 * it announces. RecordingState appends lines such as "A.Enter" to a vector owned by the test, so
 * one comparison covers both which callbacks ran and in what order. The fixture registers A and B
 * in a machine with the default stack policy and collects the ids its change event sends. Tests of
 * the EachStateOnce policy build a machine of their own.
 */
#include "core/StateMachine.h"

#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

namespace Ruvadi::Core
{
namespace
{

// None is also what the machine reports when its stack is empty. Missing is never registered and
// serves as the unknown id.
enum class Mode
{
    None = 0,
    A = 1,
    B = 2,
    Missing = 9,
};

// Has no default label, so compilers that warn about unhandled enumerators can point here when a
// mode is added. The "?" is reached only by a value that matches no enumerator.
const char* ToString(Mode mode)
{
    switch (mode)
    {
    case Mode::None:
        return "None";
    case Mode::A:
        return "A";
    case Mode::B:
        return "B";
    case Mode::Missing:
        return "Missing";
    }
    return "?";
}

// Keeps a reference to the vector, which must therefore outlive the state and the machine that
// owns it.
class RecordingState final : public State<Mode>
{
public:
    RecordingState(Mode id, std::vector<std::string>& calls) : State(id), m_calls(calls) {}
    void Enter() override { Record("Enter"); }
    void Exit() override { Record("Exit"); }
    void Activate() override { Record("Activate"); }
    void Deactivate() override { Record("Deactivate"); }
    void Update(float) override { Record("Update"); }

private:
    void Record(const char* what) { m_calls.push_back(std::string(ToString(Id)) + "." + what); }
    std::vector<std::string>& m_calls;
};

class StateMachineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_machine.AddState(std::make_unique<RecordingState>(Mode::A, m_calls));
        m_machine.AddState(std::make_unique<RecordingState>(Mode::B, m_calls));
    }

    Testing::LogCapture m_log;
    std::vector<std::string> m_calls;
    std::vector<Mode> m_changes;
    StateMachine<Mode> m_machine;
    // Must stay below m_machine, whose event its initializer uses. Members are destroyed in
    // reverse order, so the subscription goes before the machine and before m_changes, which the
    // callback writes to.
    StateChangedEvent<Mode>::Subscription m_subscription =
        m_machine.OnStateChanged.Subscribe([this](Mode id) { m_changes.push_back(id); });
};

// SetState calls Exit on A but leaves it below B, so the pop wakes it with Activate and not with a
// second Enter. The change event reports the return as well, hence the second A in m_changes.
TEST_F(StateMachineTest, SetStateExitsTheCurrentStateButKeepsItOnTheStack)
{
    m_machine.SetState(Mode::A);
    m_machine.SetState(Mode::B);
    EXPECT_EQ(m_machine.StackDepth(), 2u);
    EXPECT_EQ(m_machine.CurrentStateId(), Mode::B);
    m_machine.PopState();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"A.Enter", "A.Exit", "B.Enter", "B.Exit", "A.Activate"}));
    EXPECT_EQ(m_changes, (std::vector<Mode>{Mode::A, Mode::B, Mode::A}));
}

// Under this policy a state has at most one entry. With the stack at A, B, setting A drops the
// lower A and gives B, A; setting B then gives A, B again. The depth is thus 2 after 1000 rounds,
// where the default policy would have kept 2000 entries.
TEST(StateMachineEachStateOnce, ASwitchToAStateBelowDropsItsOlderEntryWithoutCallingIt)
{
    std::vector<std::string> calls;
    StateMachine<Mode> machine(nullptr, StackPolicy::EachStateOnce);
    machine.AddState(std::make_unique<RecordingState>(Mode::A, calls));
    machine.AddState(std::make_unique<RecordingState>(Mode::B, calls));
    machine.AddState(std::make_unique<RecordingState>(Mode::None, calls));
    for (int round = 0; round < 1000; ++round)
    {
        machine.SetState(Mode::A);
        machine.SetState(Mode::B);
    }
    EXPECT_EQ(machine.StackDepth(), 2u) << "the stack stays as deep as the states it holds";
    // Forgets the calls of the rounds, so that only the switch to None and the two pops are
    // compared. They take the stack from A, B, None down to A.
    calls.clear();
    machine.SetState(Mode::None);
    machine.PopState();
    machine.PopState();
    // The pops return in the order of the latest entries: None goes, B is re-activated, then A.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"B.Exit", "None.Enter", "None.Exit", "B.Activate", "B.Exit", "A.Activate"}));
    EXPECT_EQ(machine.StackDepth(), 1u);
}

// OnStateEntered reports SetState and PushState but not the pop back to A, whereas OnStateChanged
// does report such a return in the fixture's tests.
TEST(StateMachineEachStateOnce, EntriesAreAnnouncedButReturnsAreNot)
{
    std::vector<std::string> calls;
    std::vector<Mode> entered;
    StateMachine<Mode> machine(nullptr, StackPolicy::EachStateOnce);
    machine.AddState(std::make_unique<RecordingState>(Mode::A, calls));
    machine.AddState(std::make_unique<RecordingState>(Mode::B, calls));
    // The result is kept in a variable to hold the subscription for the whole test. It is declared
    // after the vector its callback fills, so it is destroyed first.
    auto listening = machine.OnStateEntered.Subscribe([&](Mode id) { entered.push_back(id); });
    machine.SetState(Mode::A);
    machine.PushState(Mode::B);
    machine.PopState();
    EXPECT_EQ(entered, (std::vector<Mode>{Mode::A, Mode::B}));
}

// The default policy never drops older entries: 10 rounds of two switches leave 20.
TEST(StateMachineGrows, KeepsEverySwitchOnTheStack)
{
    std::vector<std::string> calls;
    StateMachine<Mode> machine;
    machine.AddState(std::make_unique<RecordingState>(Mode::A, calls));
    machine.AddState(std::make_unique<RecordingState>(Mode::B, calls));
    for (int round = 0; round < 10; ++round)
    {
        machine.SetState(Mode::A);
        machine.SetState(Mode::B);
    }
    EXPECT_EQ(machine.StackDepth(), 20u);
}

// Setting the current id again is not skipped: A is exited, entered anew and stacked a second
// time, which makes the depth 2.
TEST_F(StateMachineTest, SetStateOfTheCurrentIdExitsAndEntersItAgain)
{
    m_machine.SetState(Mode::A);
    m_machine.SetState(Mode::A);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"A.Enter", "A.Exit", "A.Enter"}));
    EXPECT_EQ(m_machine.StackDepth(), 2u);
}

// Unlike SetState, a push calls Deactivate on the state below instead of Exit. The way back is
// Activate in both cases.
TEST_F(StateMachineTest, PushThenPopDeactivatesAndActivatesTheStateBelow)
{
    m_machine.PushState(Mode::A);
    m_machine.PushState(Mode::B);
    m_machine.PopState();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"A.Enter", "A.Deactivate", "B.Enter", "B.Exit", "A.Activate"}));
    EXPECT_EQ(m_changes, (std::vector<Mode>{Mode::A, Mode::B, Mode::A}));
}

// A pop on an empty stack does nothing. Popping the only state runs its Exit, but no state is left
// to announce, so m_changes keeps just the first A.
TEST_F(StateMachineTest, PoppingTheLastStateExitsItWithoutAnEvent)
{
    m_machine.PopState();
    EXPECT_TRUE(m_calls.empty());
    m_machine.PushState(Mode::A);
    m_machine.PopState();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"A.Enter", "A.Exit"}));
    EXPECT_EQ(m_changes, (std::vector<Mode>{Mode::A}));
    EXPECT_EQ(m_machine.CurrentStateId(), Mode::None);
    EXPECT_EQ(m_machine.CurrentState(), nullptr);
}

TEST_F(StateMachineTest, ClearStateCallsNothingAndStopsUpdates)
{
    m_machine.SetState(Mode::A);
    m_machine.Update(0.1f);
    // Drops the current state without Exit or Deactivate, so the second Update reaches nobody.
    m_machine.ClearState();
    m_machine.Update(0.1f);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"A.Enter", "A.Update"}));
    m_machine.Reset();
    EXPECT_EQ(m_machine.GetStateById(Mode::A), nullptr);
}

// The id is looked up before the current state is touched: A gets neither Exit nor Deactivate.
// SetState and PushState log one line each, which makes two.
TEST_F(StateMachineTest, UnknownIdsChangeNothingAndAreLogged)
{
    m_machine.SetState(Mode::A);
    m_machine.SetState(Mode::Missing);
    m_machine.PushState(Mode::Missing);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"A.Enter"}));
    EXPECT_EQ(m_machine.CurrentStateId(), Mode::A);
    EXPECT_EQ(m_log.Containing("State Missing not found!").size(), 2u);
}

TEST_F(StateMachineTest, KeepsTheFirstStateOfADuplicateId)
{
    std::vector<std::string> otherCalls;
    // SetUp has already registered an A, so this one is refused. Its separate vector shows which
    // of the two objects the machine calls.
    m_machine.AddState(std::make_unique<RecordingState>(Mode::A, otherCalls));
    m_machine.SetState(Mode::A);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"A.Enter"}));
    EXPECT_TRUE(otherCalls.empty());
    EXPECT_EQ(m_log.Containing("same key").size(), 1u);
}

// An id type with no name table: the line names the declared member.
enum class Plain
{
    Start = 0,
    Lost = 4,
};

// Plain has no ToString, yet the log must give the member name Lost and not its number 4.
TEST(StateMachineWithoutNames, NamesAnUnknownIdByItsDeclaredMember)
{
    Testing::LogCapture log;
    StateMachine<Plain> machine;
    machine.SetState(Plain::Lost);
    EXPECT_EQ(log.Containing("State Lost not found!").size(), 1u);
    EXPECT_TRUE(log.Containing("State 4 not found!").empty());
}

} // namespace
} // namespace Ruvadi::Core

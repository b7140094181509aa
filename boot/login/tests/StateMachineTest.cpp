/*
 * Tests the stack of states by running short lists of operations and comparing the calls the
 * states received, in order, with the expected ones. Each JournalState writes into one journal
 * shared by the test, so the order between different states is visible too. A table covers set,
 * push, pop and clear, and a separate test covers forgetting a state.
 */
#include "boot/login/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::StateMachine
{
namespace
{

// A state that writes each call into a shared journal as "name.Call".
class JournalState final : public State
{
public:
    // The journal is held by reference, so it must be declared before the states and outlive them.
    JournalState(std::string name, std::vector<std::string>& journal) : m_name(std::move(name)), m_journal(journal) {}
    void Enter() override { m_journal.push_back(m_name + ".Enter"); }
    void Exit() override { m_journal.push_back(m_name + ".Exit"); }
    void Activate() override { m_journal.push_back(m_name + ".Activate"); }
    void Deactivate() override { m_journal.push_back(m_name + ".Deactivate"); }
    std::string_view Name() const override { return m_name; }

private:
    std::string m_name;
    std::vector<std::string>& m_journal;
};

// The operations a case can ask for; the test maps each to one call on the machine. Pop and Clear
// take no state, and their index is not used.
enum class Op
{
    Set,
    Push,
    Pop,
    Clear,
};

struct MachineCase
{
    const char* Name;
    std::vector<std::pair<Op, int>> Ops; // the state index (-1: none)
    std::vector<std::string> Journal;
    std::vector<std::string> Stack; // bottom first
};

class StackMachine : public testing::TestWithParam<MachineCase>
{
};

// Replays a case's operations on a new machine, then compares both the calls made and the states
// left on the stack.
TEST_P(StackMachine, CallsTheStatesAsItsStackChanges)
{
    std::vector<std::string> journal;
    JournalState a("A", journal), b("B", journal), c("C", journal);
    State* states[] = {&a, &b, &c};
    StateMachine machine;
    for (const auto& [op, index] : GetParam().Ops)
    {
        // An index of -1 becomes a null state, which is how the "NoneIsIgnored" case passes none
        // to Push and Set.
        State* state = index >= 0 ? states[index] : nullptr;
        switch (op)
        {
        case Op::Set:
            machine.SetState(state);
            break;
        case Op::Push:
            machine.PushState(state);
            break;
        case Op::Pop:
            machine.PopState();
            break;
        case Op::Clear:
            machine.ClearState();
            break;
        }
    }
    EXPECT_EQ(journal, GetParam().Journal);
    std::vector<std::string> stack;
    for (const auto* state : machine.Stack())
        stack.emplace_back(state->Name());
    EXPECT_EQ(stack, GetParam().Stack);
    // There is a current state exactly when the stack is not empty.
    EXPECT_EQ(machine.CurrentState() == nullptr, stack.empty());
}

// Push deactivates the covered state, while Set exits it but leaves it on the stack. After Set A
// and Set B, a pop therefore exits B and calls A.Activate, with no second A.Enter. Clear empties
// the stack silently, so pushing C afterwards gives just C.Enter.
INSTANTIATE_TEST_SUITE_P(
    Cases, StackMachine,
    testing::Values(MachineCase{"PushCoversThenPopUncovers",
                                {{Op::Push, 0}, {Op::Push, 1}, {Op::Pop, -1}},
                                {"A.Enter", "A.Deactivate", "B.Enter", "B.Exit", "A.Activate"},
                                {"A"}},
                    MachineCase{"SetExitsButKeepsTheOldTop",
                                {{Op::Set, 0}, {Op::Set, 1}, {Op::Pop, -1}},
                                {"A.Enter", "A.Exit", "B.Enter", "B.Exit", "A.Activate"},
                                {"A"}},
                    MachineCase{"PopOnAnEmptyStackDoesNothing", {{Op::Pop, -1}}, {}, {}},
                    MachineCase{"PoppingTheLastExitsIt", {{Op::Push, 0}, {Op::Pop, -1}}, {"A.Enter", "A.Exit"}, {}},
                    MachineCase{"NoneIsIgnored", {{Op::Push, 0}, {Op::Push, -1}, {Op::Set, -1}}, {"A.Enter"}, {"A"}},
                    MachineCase{"ClearCallsNoState",
                                {{Op::Push, 0}, {Op::Push, 1}, {Op::Clear, -1}, {Op::Push, 2}},
                                {"A.Enter", "A.Deactivate", "B.Enter", "C.Enter"},
                                {"C"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Unlike a pop, forgetting the top calls neither B.Exit nor A.Activate, though A becomes the
// current state again. The journal ends with B.Enter.
TEST(StackMachine, AForgottenStateLeavesTheStackUncalled)
{
    std::vector<std::string> journal;
    JournalState a("A", journal), b("B", journal);
    StateMachine machine;
    machine.PushState(&a);
    machine.PushState(&b);
    machine.Forget(&b);
    EXPECT_EQ(machine.CurrentState(), &a);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Enter", "A.Deactivate", "B.Enter"}));
}

} // namespace
} // namespace Corvane::StateMachine

/*
 * Checks the scheduler's linked list of routines: adding at both ends, removal, splicing one list
 * into another, and ownership. The list takes plain references yet shares ownership of what it
 * links, so the routines are created with make_shared. Tests compare addresses to see which
 * routine stands where.
 */
#include "economy/storescreens/helpers/Scheduler.h"
#include "economy/storescreens/helpers/tests/SchedulerTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Corvane::Helper::Scheduler
{
namespace
{

using List = Scheduler::ActiveRoutineList;

class ActiveRoutineListTest : public Testing::SchedulerFixture
{
protected:
    Scheduler::ActiveRoutine& Make()
    {
        auto routine = std::make_shared<Scheduler::ActiveRoutine>(Sched, nullptr, nullptr, SchedulerFlags::NONE);
        m_made.push_back(routine);
        return *routine;
    }

private:
    // A second owner for each routine from Make, so the references the tests hold stay valid after
    // the list lets go of them.
    std::vector<std::shared_ptr<Scheduler::ActiveRoutine>> m_made;
};

TEST_F(ActiveRoutineListTest, AppendPrependAndRemoveKeepFirstAndLast)
{
    List list;
    EXPECT_TRUE(list.IsEmpty());
    auto& a = Make();
    auto& b = Make();
    auto& c = Make();
    list.Append(b);
    list.Prepend(a);
    list.Append(c);
    EXPECT_EQ(list.First(), &a);
    EXPECT_EQ(list.Last(), &c);
    list.Remove(a);
    EXPECT_EQ(list.First(), &b);
    EXPECT_EQ(list.RemoveAndGetNext(b), &c);
    EXPECT_EQ(list.First(), &c);
    EXPECT_EQ(list.Last(), &c);
    list.Remove(c);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Last(), nullptr);
}

TEST_F(ActiveRoutineListTest, SplicingMovesTheOtherListInOrderAndEmptiesIt)
{
    List front, back, target;
    auto& a = Make();
    auto& b = Make();
    auto& c = Make();
    auto& d = Make();
    target.Append(b);
    front.Append(a);
    back.Append(c);
    back.Append(d);
    target.Prepend(front);
    target.Append(back);
    EXPECT_TRUE(front.IsEmpty());
    EXPECT_TRUE(back.IsEmpty());
    EXPECT_EQ(target.First(), &a);
    EXPECT_EQ(target.Last(), &d);
    // Taking the routines off one by one follows the links, including both joints of the splices
    // (a to b, b to c), which looking at first and last alone would miss.
    EXPECT_EQ(target.RemoveAndGetNext(a), &b);
    EXPECT_EQ(target.RemoveAndGetNext(b), &c);
    EXPECT_EQ(target.RemoveAndGetNext(c), &d);
    List empty;
    // Only d is left by now; splicing in an empty list at either end must leave first and last as
    // they are.
    target.Append(empty);
    target.Prepend(empty);
    EXPECT_EQ(target.First(), &d);
    EXPECT_EQ(target.Last(), &d);
}

TEST_F(ActiveRoutineListTest, SplicingIntoAnEmptyListTakesTheOtherWhole)
{
    List from, into;
    auto& a = Make();
    auto& b = Make();
    from.Append(a);
    from.Append(b);
    into.Prepend(from);
    EXPECT_EQ(into.First(), &a);
    EXPECT_EQ(into.Last(), &b);
    EXPECT_TRUE(from.IsEmpty());
}

TEST_F(ActiveRoutineListTest, ALinkedRoutineIsKeptAliveByTheList)
{
    List list;
    std::weak_ptr<Scheduler::ActiveRoutine> watched;
    {
        // Created here and not with Make, whose stored pointer would keep the routine alive and
        // hide whether the list owns it.
        auto routine = std::make_shared<Scheduler::ActiveRoutine>(Sched, nullptr, nullptr, SchedulerFlags::NONE);
        watched = routine;
        list.Append(*routine);
    }
    ASSERT_FALSE(watched.expired());
    // The temporary from lock() owns the routine until the statement ends, so the routine outlives
    // the call to Remove and goes right after it.
    list.Remove(*watched.lock());
    EXPECT_TRUE(watched.expired());
}

} // namespace
} // namespace Corvane::Helper::Scheduler

// The list element: its first record, each operation's field and notification with the one-shot requests seen only
// during their notification, the count check of rows against ids, and its two interactions.

#include "ui/framework/elements/ListElement.h"

#include "core/tests/LogCapture.h"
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

// The smallest row the list accepts. Its id plays no part in matching: rows named row_0 and row_1
// go with ids such as ch_ruvadi, since only the counts are compared.
class Row final : public ISubController
{
public:
    explicit Row(std::string id) : m_id(std::move(id)) {}
    void Dispose() override {}
    [[nodiscard]] const std::string& Id() const override { return m_id; }

private:
    std::string m_id;
};

// Rows(2) gives row_0 and row_1. Rows(0) gives a list that exists but is empty, which the count
// test keeps apart from a null one.
SubControllerList Rows(int count)
{
    auto rows = std::make_shared<std::vector<std::shared_ptr<ISubController>>>();
    for (int i = 0; i < count; ++i)
        rows->push_back(std::make_shared<Row>("row_" + std::to_string(i)));
    return rows;
}

// Each call makes a new list, and the tests compare id lists by pointer. To check that the element
// kept a list, hold on to the result instead of calling this again with the same strings.
IdList Ids(Strings ids)
{
    return std::make_shared<const Strings>(std::move(ids));
}

// Passed as the maker to the shared operation and gate runners too, so the id list_heroes here
// must match the paths those tests expect.
std::shared_ptr<ListElement> MakeHeroes(ElementFixture& fixture)
{
    return fixture.Make<ListElement>("list_heroes");
}

TEST(ListElement, StartsEmptyWithNoJumpAndTellsTheControlNothing)
{
    ElementFixture fixture;
    auto list = MakeHeroes(fixture);
    EXPECT_TRUE(Testing::RunFirstPass(fixture, list).Kinds.empty());

    const ListElementData data = list->GetData();
    EXPECT_EQ(data._elementId, "list_heroes");
    EXPECT_EQ(data._count, 0);
    EXPECT_FALSE(data._listEdited);
    EXPECT_TRUE(data._isActive);
    EXPECT_TRUE(list->Visible());
    EXPECT_FALSE(data._orderHasChanged);
    EXPECT_FALSE(static_cast<bool>(data._onRefreshAction));
    EXPECT_FALSE(data._doneRefreshing);
    // The id list starts empty but not null, so a reader may look into it before any data is set.
    // The assertion stops the test before the dereference below.
    ASSERT_NE(data._idList, nullptr);
    EXPECT_TRUE(data._idList->empty());
    // No jump is -1 because 0 is a real target, the first row.
    EXPECT_EQ(data._jumpToIndex, -1);
    EXPECT_EQ(data._refreshValue, 0);
    EXPECT_FALSE(data._clearList);
}

// Each row of the table holds a name, the operation, the kind of notification, a check of the
// record seen at that time and, where given, a check of the record afterwards. The second check is
// what separates a request that is gone again from a value that stays.
TEST(ListElement, EachOperationWritesItsFieldAndNotifiesAsItsKindSays)
{
    const IdList two = Ids({"ch_ruvadi", "ch_mirrin"});
    const IdList three = Ids({"ch_ruvadi", "ch_mirrin", "ch_tovan"});
    auto ran = std::make_shared<int>(0);
    using Data = ListElementData;
    using OpRow = Testing::OperationRow<ListElement>;
    // The one-shot fields at rest. An operation that raises one must have lowered it by the time
    // it returns, or the next notification, sent for another reason, would repeat the request to
    // the control.
    const auto noPulse = [](const Data& after)
    {
        EXPECT_FALSE(after._listEdited);
        EXPECT_FALSE(after._orderHasChanged);
        EXPECT_FALSE(after._clearList);
        EXPECT_EQ(after._jumpToIndex, -1);
    };
    // Deferred operations wait for the frame's pass, immediate ones notify inside the call, and a
    // pulse does so too but takes its request back afterwards. None means the value is stored
    // without telling the control.
    Testing::RunOperationTable<ListElement>(
        MakeHeroes,
        std::vector<OpRow>{
            {"SetActive", [](ListElement& e) { e.SetActive(false); }, Notified::Deferred,
             [](ListElement& e, const Data& seen)
             {
                 EXPECT_FALSE(seen._isActive);
                 // Visible follows the record's _isActive, so hiding needs no second setter.
                 EXPECT_FALSE(e.Visible());
             }},
            {"SetListData", [](ListElement& e) { e.SetListData(Rows(3)); }, Notified::Pulse,
             [](ListElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._count, 3);
                 EXPECT_TRUE(seen._listEdited);
                 // Without an id argument the earlier ids are left alone, which differs from
                 // passing null explicitly.
                 EXPECT_TRUE(seen._idList->empty()) << "the ids stay";
             },
             [&](const Data& after)
             {
                 EXPECT_EQ(after._count, 3);
                 noPulse(after);
             }},
            {"SetListData with ids", [&](ListElement& e) { e.SetListData(Rows(3), three); }, Notified::Pulse,
             [&](ListElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._count, 3);
                 EXPECT_TRUE(seen._listEdited);
                 // The element shares the given list rather than making its own: the pointers are
                 // equal, not just the strings.
                 EXPECT_EQ(seen._idList, three);
             },
             [&](const Data& after)
             {
                 EXPECT_EQ(after._count, 3);
                 EXPECT_EQ(after._idList, three);
                 noPulse(after);
             }},
            {"SetListData with no id list", [](ListElement& e) { e.SetListData(Rows(3), nullptr); }, Notified::Pulse,
             [](ListElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._count, 3);
                 EXPECT_TRUE(seen._listEdited);
                 // Null here means no ids: it replaces the earlier list and is not counted against
                 // the 3 rows, where a list of 2 ids would be refused. Readers must therefore
                 // expect a null _idList after this call.
                 EXPECT_EQ(seen._idList, nullptr);
             },
             noPulse},
            {"ReorderList", [&](ListElement& e) { e.ReorderList(two); }, Notified::Pulse,
             [&](ListElement&, const Data& seen)
             {
                 EXPECT_TRUE(seen._orderHasChanged);
                 // A new order is not an edit of the rows, so the control can tell moving rows
                 // from rebuilding them.
                 EXPECT_FALSE(seen._listEdited);
                 EXPECT_EQ(seen._idList, two);
             },
             [&](const Data& after)
             {
                 EXPECT_EQ(after._idList, two);
                 noPulse(after);
             }},
            {"ForceClearList", [](ListElement& e) { e.ForceClearList(); }, Notified::Pulse,
             [](ListElement&, const Data& seen) { EXPECT_TRUE(seen._clearList); }, noPulse},
            {"RefreshList", [](ListElement& e) { e.RefreshList(); }, Notified::Immediate,
             [](ListElement&, const Data& seen)
             {
                 // The record starts at 0, so one request shows as 1.
                 EXPECT_EQ(seen._refreshValue, 1);
             }},
            {"SetRefreshAction", [ran](ListElement& e) { e.SetRefreshAction([ran] { ++*ran; }); }, Notified::None,
             [ran](ListElement&, const Data& data)
             {
                 *ran = 0;
                 // The shared counter was just set to 0, so the check gives the same result
                 // however often it runs. The assertion comes first because calling an empty
                 // std::function throws.
                 ASSERT_TRUE(static_cast<bool>(data._onRefreshAction));
                 data._onRefreshAction();
                 EXPECT_EQ(*ran, 1);
             }},
            {"FinishRefreshing", [](ListElement& e) { e.FinishRefreshing(); }, Notified::Immediate,
             [](ListElement&, const Data& seen) { EXPECT_TRUE(seen._doneRefreshing); },
             [](const Data& after)
             {
                 EXPECT_TRUE(after._doneRefreshing) << "the element does not reset it";
             }},
            {"JumpToIndex", [](ListElement& e) { e.JumpToIndex(5); }, Notified::Pulse,
             [](ListElement&, const Data& seen) { EXPECT_EQ(seen._jumpToIndex, 5); }, noPulse},
            {"SetOnSnappedItemAction",
             [](ListElement& e) { e.SetOnSnappedItemAction([](int) {}); },
             Notified::None,
             {}},
        });
}

// With two rows, index 0 exists while 5 and 9 do not. All three reach the control unchanged, so
// the element does not check the range and the control has to deal with an index past the end.
TEST(ListElement, AJumpIsSeenOnlyDuringItsNotificationWhateverTheRowCount)
{
    for (const int index : {0, 5, 9})
    {
        SCOPED_TRACE(index);
        ElementFixture fixture;
        auto list = MakeHeroes(fixture);
        list->SetListData(Rows(2));
        auto& probe = fixture.Probe(list);
        list->JumpToIndex(index);
        // No pass has run, so this notification came from within the call.
        ASSERT_EQ(probe.Kinds(), Strings{"immediate"});
        // The probe keeps the record as it was when notified, which is why 5 can still be read
        // here while the element is already back at -1.
        EXPECT_EQ(probe.Notifications.front().Data._jumpToIndex, index);
        EXPECT_EQ(list->GetData()._jumpToIndex, -1);
    }
}

// Both overloads count a missing list as 0 rows, and setting it is still an edit the control hears
// of.
TEST(ListElement, CountsTheRowsOfTheListItIsGivenAndNoneForAMissingList)
{
    struct CountCase
    {
        const char* Name;
        SubControllerList Data;
        // Picks the overload: true passes a null id list along, false leaves the ids out.
        bool WithIds;
        std::int32_t Count;
    };
    const std::vector<CountCase> cases = {
        {"three rows", Rows(3), false, 3},
        {"no list", nullptr, false, 0},
        {"an empty list", Rows(0), false, 0},
        {"no list and no ids", nullptr, true, 0},
    };
    for (const CountCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ElementFixture fixture;
        auto list = MakeHeroes(fixture);
        // Starting from two rows makes a count of 0 a real change instead of the initial value.
        // The probe is attached afterwards, so this call is not recorded.
        list->SetListData(Rows(2));
        auto& probe = fixture.Probe(list);
        if (c.WithIds)
            list->SetListData(c.Data, nullptr);
        else
            list->SetListData(c.Data);
        ASSERT_EQ(probe.Kinds(), Strings{"immediate"});
        EXPECT_EQ(probe.Notifications.front().Data._count, c.Count);
        EXPECT_TRUE(probe.Notifications.front().Data._listEdited);
        EXPECT_EQ(list->GetData()._count, c.Count);
        EXPECT_FALSE(list->GetData()._listEdited);
    }
}

// Data the element must refuse, with the exact message it logs. Ids are given in each case, since
// without them there is nothing to compare.
struct MismatchCase
{
    const char* Name;
    int Rows; // -1: no list
    Strings Ids;
    const char* Message;
};

TEST(ListElement, RowsAndIdsOfDifferentCountsAreRefusedWithAnErrorAndChangeNothing)
{
    const std::vector<MismatchCase> cases = {
        {"fewer ids", 3, {"a", "b"}, "Character id list has count 2 and data list has count 3. The counts must match."},
        {"more ids", 1, {"a", "b"}, "Character id list has count 2 and data list has count 1. The counts must match."},
        {"ids without a list",
         -1,
         {"a"},
         "Character id list has count 1 and data list has count 0. The counts must match."},
    };
    for (const MismatchCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Core::Testing::LogCapture log;
        ElementFixture fixture;
        auto list = MakeHeroes(fixture);
        const IdList before = Ids({"ch_ruvadi", "ch_mirrin"});
        // Two rows with two ids are accepted and form the state that has to survive the refused
        // call.
        list->SetListData(Rows(2), before);
        auto& probe = fixture.Probe(list);

        // A negative row count must become null here, because Rows(-1) would give an empty list
        // instead. Null counts as 0 rows, so a single id is already one too many.
        list->SetListData(c.Rows < 0 ? nullptr : Rows(c.Rows), Ids(c.Ids));
        // Runs a frame so that a deferred notification would show up as well as an immediate one.
        fixture.Pass();
        EXPECT_TRUE(probe.Notifications.empty());
        EXPECT_EQ(log.Containing(c.Message).size(), 1U);
        EXPECT_EQ(list->GetData()._count, 2);
        // Compared by pointer: the refused ids have not replaced the earlier list, even for a
        // moment that outlasts the call.
        EXPECT_EQ(list->GetData()._idList, before);
    }
}

// Covers a list with a refresh action and one without. The triggers are written in both cases, so
// a missing action must not end the interaction early.
TEST(ListElement, APullToRefreshRunsTheRefreshActionBetweenTheTriggersWithoutTheGate)
{
    for (const bool actionSet : {true, false})
    {
        SCOPED_TRACE(actionSet);
        ElementFixture fixture;
        int refreshes = 0;
        auto list = MakeHeroes(fixture);
        if (actionSet)
            list->SetRefreshAction([&refreshes] { ++refreshes; });
        // The gate would answer with Drop if it were consulted. The action running and Asked
        // staying empty show that this interaction goes around it.
        fixture.Tutorials().Given = GateTutorials::Answer::Drop;
        list->OnInteraction();
        EXPECT_EQ(refreshes, actionSet ? 1 : 0);
        EXPECT_EQ(fixture.TriggerLines(),
                  (Strings{"before Test_Controller.list_heroes", "after Test_Controller.list_heroes"}));
        EXPECT_TRUE(fixture.Tutorials().Asked.empty());
    }
}

// Unlike the pull to refresh, this interaction carries an index, and the gate is asked with that
// index in the path: row 4 gives list_heroes/4, while the triggers use the element's path without
// it.
TEST(ListElement, ASnappedRowGoesThroughTheGateWithItsIndex)
{
    Testing::RunGateCases<ListElement>(
        MakeHeroes,
        [](ListElement& list, std::function<void()> note)
        {
            // The runner hands in note to learn whether the action ran. It is captured by value
            // because the stored action outlives this call.
            list.SetOnSnappedItemAction(
                [note](int index)
                {
                    EXPECT_EQ(index, 4);
                    note();
                });
        },
        [](ListElement& list) { list.OnInteraction(4); }, "list_heroes/4", "Test_Controller.list_heroes");
}

} // namespace
} // namespace Ruvadi::UI::Framework

// The grid list: its rows and cells for the column and row limits, the layout frozen after the frame of a rebuild,
// the refresh that rebuilds it once, and a new id order that re-registers the items by position.

#include "ui/controls/GridListUIControl.h"

#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/controls/tests/ListTestKit.h"
#include "ui/framework/api/UIControlType.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::Testing::GroupLog;
using Testing::ListRecord;
using Testing::ListScene;

// Drives a GridListUIControl through the records written to its list element and checks the
// objects it makes. Control() configures a view with layout components on the content, a row
// template and a cell template; Registered() then binds it and builds the first grid. Later writes
// go through m_list.Element and take effect at once, while freezing the layout needs a further
// frame, run by LateFrame(). The control keeps two lists, one of all objects made and one of the
// items alone, and the tests compare them.
class GridList : public testing::Test
{
protected:
    GridListUIControl& Control(int columns, int rows)
    {
        auto& control = m_list.View<GridListUIControl>();
        // This group and the fitter below are the components that the control switches off after a
        // rebuild; the layout tests look them up on the content.
        m_list.Content->Owner().AddComponent<Engine::VerticalLayoutGroup>();
        m_list.Content->Owner().AddComponent<Engine::ContentSizeFitter>().SetVerticalFit(
            Engine::ContentSizeFitter::FitMode::PreferredSize);
        // Row and cell templates, the prefix and the limits must all be set before registration,
        // which builds the grid from them.
        control.SetRowPrefab(
            std::make_shared<Engine::ObjectTemplate>("GridRow",
                                                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                     {
                                                         auto& row = runtime.CreateObject("GridRow");
                                                         row.AddComponent<Engine::RectTransform>();
                                                         row.AddComponent<Engine::HorizontalLayoutGroup>();
                                                         return row;
                                                     }));
        control.SetPrefab(m_list.RowTemplate("Cell"));
        control.SetSubControllerPrefix("item_");
        control.SetMaxColumns(columns);
        control.SetMaxRows(rows);
        return control;
    }
    // The number of cells under each row object of the content.
    std::vector<int> CellsPerRow() const
    {
        std::vector<int> cells;
        for (const auto* row : m_list.Content->Owner().GetTransform().Children())
            cells.push_back(ListScene::LiveChildren(row->Owner()));
        return cells;
    }
    // Runs one frame, in which the control freezes its layout. The clock moves first, so that the
    // frame has a length.
    void LateFrame()
    {
        m_list.Scene.Clock().Advance(0.02);
        m_list.Scene.Runtime().Tick();
    }

    ListScene m_list;
};

struct GridCase
{
    const char* Name;
    // Zero or a negative value means no limit, for the columns as for the rows.
    int Columns = 0;
    int Rows = 0;
    int Items = 0;
    std::vector<int> Cells; // per row object
    // Rows plus shown items: 3 columns and 7 items make 3 rows, so 3 + 7 = 10.
    std::size_t Objects = 0;
};

// Lets GoogleTest print the case name in a failure; it is found through the namespace of GridCase.
void PrintTo(const GridCase& c, std::ostream* os)
{
    *os << c.Name;
}

// GridList is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class GridShapes : public GridList, public testing::WithParamInterface<GridCase>
{
};

TEST_P(GridShapes, RowsHoldUpToTheColumnsAndItemsBeyondTheRowsAreNotShown)
{
    const auto& c = GetParam();
    auto& control = m_list.Registered(Control(c.Columns, c.Rows), ListRecord(c.Items));

    EXPECT_EQ(CellsPerRow(), c.Cells);
    EXPECT_EQ(control.InstantiatedObjects().size(), c.Objects) << "rows and items together";
    std::size_t shown = 0;
    for (int cells : c.Cells)
        shown += static_cast<std::size_t>(cells);
    // Stops here on a wrong count, since the loop below compares only as many ids as there are
    // items.
    ASSERT_EQ(control.ItemObjects().size(), shown);
    const auto probes = Testing::Probes(control.ItemObjects());
    // Numbering runs on through the grid and does not restart in a row: with three columns, item_3
    // is the first cell of the second row.
    for (std::size_t i = 0; i < probes.size(); ++i)
        EXPECT_EQ(probes[i]->Id(), "Roster_Controller.list_heroes.item_" + std::to_string(i) + ".txt_name");
}

// With 3 columns and 2 rows there is room for 6 of 7 items, so 2 + 6 = 8 objects. Without a column
// limit one row takes everything, which leaves a row limit of 2 nothing to cut: 1 + 7 = 8. An
// empty list makes no row, not even an empty one.
INSTANTIATE_TEST_SUITE_P(Limits, GridShapes,
                         testing::Values(GridCase{"ThreeColumnsAsManyRowsAsNeeded", 3, 0, 7, {3, 3, 1}, 10},
                                         GridCase{"ThreeColumnsTwoRowsShowSix", 3, 2, 7, {3, 3}, 8},
                                         GridCase{"NoColumnLimitPutsAllInOneRow", 0, 0, 7, {7}, 8},
                                         GridCase{"NoColumnLimitIgnoresTheRowLimit", 0, 2, 7, {7}, 8},
                                         GridCase{"NoItemsMakeNoRow", 3, 0, 0, {}, 0},
                                         GridCase{"NoItemsAndNoLimitsMakeNoRow", 0, 0, 0, {}, 0},
                                         GridCase{"NegativeLimitsCountAsNone", -2, -1, 4, {4}, 5}),
                         [](const testing::TestParamInfo<GridCase>& info) { return std::string(info.param.Name); });

TEST_F(GridList, ARowWithItsOwnScrollViewTakesItsCellsInItsContent)
{
    auto& control = Control(2, 0);
    // Replaces the plain row template from Control() before registration builds the rows.
    control.SetRowPrefab(
        std::make_shared<Engine::ObjectTemplate>("ScrollingRow",
                                                 [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                 {
                                                     auto& row = runtime.CreateObject("ScrollingRow");
                                                     row.AddComponent<Engine::RectTransform>();
                                                     auto& view = row.AddComponent<Engine::ScrollRect>();
                                                     auto& inner = runtime.CreateObject("RowContent");
                                                     inner.GetTransform().SetParent(&row.GetTransform());
                                                     // The control must find the cells' parent through
                                                     // this content pointer; otherwise they would land
                                                     // beside RowContent, directly under the row.
                                                     view.SetContent(&inner.AddComponent<Engine::RectTransform>());
                                                     return row;
                                                 }));
    // Three items in two columns make two rows, of two cells and one.
    m_list.Registered(control, ListRecord(3));

    const auto& rows = m_list.Content->Owner().GetTransform().Children();
    ASSERT_EQ(rows.size(), 2U);
    const Engine::Transform* inner = rows[0]->Find("RowContent");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(ListScene::LiveChildren(inner->Owner()), 2);
    EXPECT_EQ(ListScene::LiveChildren(rows[0]->Owner()), 1) << "only the row's own content";
}

TEST_F(GridList, TheLayoutIsComputedInTheFrameOfARebuildAndThenFrozen)
{
    auto& control = m_list.Registered(Control(3, 0), ListRecord(4));
    // The content object outlives a rebuild, so these two pointers stay usable for the whole test;
    // the row objects do not.
    auto* fitter = m_list.Content->Owner().GetComponent<Engine::ContentSizeFitter>();
    auto* group = m_list.Content->Owner().GetComponent<Engine::VerticalLayoutGroup>();
    EXPECT_TRUE(fitter->Enabled());
    EXPECT_TRUE(group->Enabled());

    // The layout needs this one frame with its components on; switching them off any sooner would
    // leave the new cells unplaced.
    LateFrame();
    EXPECT_FALSE(fitter->Enabled());
    EXPECT_FALSE(group->Enabled());
    const auto& rows = m_list.Content->Owner().GetTransform().Children();
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(rows[0]->Owner().GetComponent<Engine::HorizontalLayoutGroup>()->Enabled())
        << "the rows made by the rebuild were not there to be collected";

    // Five items in three columns still make two rows, so it is the edit that matters here, not a
    // new number of rows.
    m_list.Element->Write(ListRecord(5));
    EXPECT_TRUE(fitter->Enabled()) << "a rebuild switches them on again";
    LateFrame();
    EXPECT_FALSE(fitter->Enabled());

    // Without an edit nothing is rebuilt, so the components must stay off and the five items stay
    // as they are.
    m_list.Element->Write(ListRecord(5, /*edited*/ false));
    LateFrame();
    EXPECT_FALSE(fitter->Enabled());
    EXPECT_EQ(control.ItemObjects().size(), 5U);
}

TEST_F(GridList, ARisingRefreshValueRebuildsTheLayoutOnceAndLeavesTheFitterOff)
{
    m_list.Registered(Control(3, 0), ListRecord(2));
    // Freezes the layout first, so that the fitter is off before the refresh arrives.
    LateFrame();
    auto* fitter = m_list.Content->Owner().GetComponent<Engine::ContentSizeFitter>();
    (void)m_list.Content->SetSizeDelta({1000, 5});

    // Not edited, so a change of the content's size can only come from the refresh value and not
    // from new rows.
    auto refresh = ListRecord(2, /*edited*/ false);
    refresh._refreshValue = 3;
    m_list.Element->Write(refresh);
    // Checked without another frame: the fitter has been switched on, has run and is off again by
    // the time Write returns.
    EXPECT_FALSE(fitter->Enabled());
    EXPECT_NE(m_list.Content->SizeDelta().y, 5.0f) << "the fitter ran while it was on";

    (void)m_list.Content->SetSizeDelta({1000, 5});
    // The height was put back to 5 by hand, so a second layout pass would overwrite it.
    m_list.Element->Write(refresh);
    EXPECT_EQ(m_list.Content->SizeDelta().y, 5.0f) << "the same value again does nothing";
}

TEST_F(GridList, ANewIdOrderReRegistersTheItemsByPosition)
{
    GroupLog lines(GridListUIControl::kLogGroup);
    auto& control = Control(3, 0);
    // With the Character type a cell's id is built from its entry in the id list rather than from
    // the list's path and the prefix, so a new order can be seen in the ids.
    control.SetPrefab(m_list.RowTemplate(
        "HeroCell", [](Engine::GameObject& row)
        { row.GetComponent<Testing::RowControl>()->SetUIType(Framework::UIControlType::Character); }));
    auto record = ListRecord(4);
    record._idList = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"a", "b", "c", "d"});
    m_list.Registered(control, record);
    // Copied before the reorder, as the handles are compared with the control's list afterwards.
    const auto items = control.ItemObjects();
    ASSERT_EQ(items.size(), 4U);
    ASSERT_EQ(control.InstantiatedObjects().size(), 6U) << "two rows and four items";

    // Not marked as edited: an edit would rebuild the cells and hide whether they were registered
    // anew.
    auto reordered = ListRecord(4, /*edited*/ false);
    reordered._orderHasChanged = true;
    reordered._idList = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"d", "c", "b", "a"});
    m_list.Element->Write(reordered);

    EXPECT_TRUE(lines.Lines.empty());
    // The objects keep their places and take new ids. The first cell stays the first and goes from
    // a to d.
    EXPECT_EQ(control.ItemObjects(), items) << "no object is made or destroyed";
    std::vector<std::string> ids;
    for (const auto* probe : Testing::Probes(control.ItemObjects()))
        ids.push_back(probe->Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"Character_Controller.d_txt_name", "Character_Controller.c_txt_name",
                                             "Character_Controller.b_txt_name", "Character_Controller.a_txt_name"}));
    EXPECT_TRUE(Testing::Probes(control.ItemObjects())[0]->RegisteredFromList());
}

TEST_F(GridList, AnIdOrderOfAnotherLengthWarnsWithTheItemCountAndChangesNothing)
{
    GroupLog lines(GridListUIControl::kLogGroup);
    auto& control = m_list.Registered(Control(3, 0), ListRecord(4));
    // Taken before the write, so that a partial registration with the short list would show as a
    // changed first id.
    const auto before = Testing::Probes(control.ItemObjects())[0]->Id();

    auto reordered = ListRecord(4, /*edited*/ false);
    reordered._orderHasChanged = true;
    reordered._idList = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"a", "b", "c"});
    m_list.Element->Write(reordered);

    // The warning counts the 4 items, not the 6 objects that include the two rows. The ids are
    // matched to items, so rows must not count.
    EXPECT_EQ(lines.Lines, std::vector<std::string>{
                               "New id list has count 3 but there are 4 objects instantiated. The two must match."});
    EXPECT_EQ(Testing::Probes(control.ItemObjects())[0]->Id(), before);
    EXPECT_EQ(control.InstantiatedObjects().size(), 6U);
}

TEST_F(GridList, AClearedListDestroysEveryObject)
{
    auto& control = m_list.Registered(Control(3, 0), ListRecord(4));
    // Neither edited nor merely empty: the clear flag alone has to remove everything.
    auto cleared = ListRecord(0, /*edited*/ false);
    cleared._clearList = true;
    m_list.Element->Write(cleared);
    EXPECT_TRUE(control.InstantiatedObjects().empty());
    EXPECT_TRUE(control.ItemObjects().empty());
    // The row objects must go too, not only the cells in them.
    EXPECT_EQ(ListScene::LiveChildren(m_list.Content->Owner()), 0);
}

} // namespace
} // namespace Ruvadi::UI::Controls

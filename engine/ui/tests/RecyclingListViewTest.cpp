/*
 * Checks a scrolling list that keeps views only for the rows in sight and reuses them as it moves.
 * The fixture builds a 400-pixel view with a scroll rect, the list and a row template; a delegate
 * in the test supplies the row count and sizes, and asks the list for a view whenever a row has to
 * appear. Tests change the delegate's data, call ReloadData so that the list reads it, then
 * compare the indices stamped on the active views with the scroll position.
 */
#include "engine/ui/RecyclingListView.h"

#include "engine/ObjectTemplate.h"
#include "engine/ui/IRecyclingListDelegate.h"
#include "engine/ui/RecyclingListCellView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/tests/UiTestScene.h"

#include <limits>
#include <memory>
#include <set>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

class RowView final : public RecyclingListCellView
{
public:
    // Stays -1 until the delegate stamps a row index on it, so a view that was never filled stands
    // out in the results.
    int Shown = -1;
    int Refreshed = 0;
    void RefreshCellView() override { ++Refreshed; }
};

// Rows of 100 pixels (or sizes per row) whose views show their data index; counts what it was asked.
class Rows final : public IRecyclingListDelegate
{
public:
    // Keeps only a reference, so the template has to outlive the delegate.
    explicit Rows(const ObjectTemplate& row) : m_row(row) {}
    int Count = 0;
    // Left empty, every row is 100 pixels; otherwise it needs at least Count entries, because it
    // is indexed without a check.
    std::vector<float> Sizes;
    int ViewsAsked = 0;

    int GetNumberOfCells(RecyclingListView&) override { return Count; }
    float GetCellViewSize(RecyclingListView&, int dataIndex) override
    {
        return Sizes.empty() ? 100.0f : Sizes[static_cast<std::size_t>(dataIndex)];
    }
    // The list decides whether the view is a pooled one or a new one, so the index has to be
    // stamped on every call: a reused view still carries its former row's number.
    RecyclingListCellView* GetCellView(RecyclingListView& list, int dataIndex, int cellIndex) override
    {
        ++ViewsAsked;
        // The cast relies on the template's rows having a RowView as their cell view.
        auto* view = static_cast<RowView*>(list.GetCellView(m_row));
        // The list does not repeat its data in these tests, so cell and data indices have to
        // agree.
        EXPECT_EQ(dataIndex, cellIndex);
        if (view != nullptr)
            view->Shown = dataIndex;
        return view;
    }

private:
    const ObjectTemplate& m_row;
};

// The row under a scroll position when every row is 100 pixels high.
int IndexAtOrBefore(float position)
{
    // Cutting off the fraction gives the row that contains the position: 370 gives 3, and 300
    // gives 3 as well, since a row starts at its own top edge.
    return static_cast<int>(position / 100.0f);
}

// A 400-pixel-high view at the screen centre over a bare content rect.
class RecyclingListViewTest : public UiTestScene
{
protected:
    void SetUp() override
    {
        UiTestScene::SetUp();
        Canvas& canvas = MakeCanvas();
        RectTransform& view = MakeRect("view", canvas.GetRectTransform());
        (void)view.SetSizeDelta({400, 400});
        Scroll = &view.Owner().AddComponent<ScrollRect>();
        Scroll->SetHorizontal(false);
        // Clamped keeps the content between its ends, which the jump past the last row depends on.
        Scroll->SetMovementType(ScrollRect::MovementType::Clamped);
        Scroll->SetContent(&MakeRect("content", &view));
        List = &view.Owner().AddComponent<RecyclingListView>();
        // The function runs once for each new row object, so the template's instance count tells
        // how many views were really made.
        Row = std::make_shared<ObjectTemplate>("Row",
                                               [](Engine::Runtime& runtime) -> GameObject&
                                               {
                                                   GameObject& row = runtime.CreateObject("Row");
                                                   row.AddComponent<RectTransform>();
                                                   row.AddComponent<RowView>();
                                                   return row;
                                               });
        Data = std::make_unique<Rows>(*Row);
        // The list gets a raw pointer, while the fixture keeps ownership of the delegate.
        List->SetDelegate(Data.get());
        Frame();
    }

    // Returns the row indices in the order of the list's active views and checks on the way that
    // none of their objects is switched off.
    [[nodiscard]] std::vector<int> Shown() const
    {
        std::vector<int> shown;
        for (auto* view : List->ActiveCellViews())
        {
            EXPECT_TRUE(view->Owner().ActiveSelf());
            shown.push_back(static_cast<RowView*>(view)->Shown);
        }
        return shown;
    }

    ScrollRect* Scroll = nullptr;
    RecyclingListView* List = nullptr;
    // Declared before Data, so that it is destroyed after the delegate that refers to it.
    std::shared_ptr<ObjectTemplate> Row;
    std::unique_ptr<Rows> Data;
};

TEST_F(RecyclingListViewTest, OnlyTheRowsInViewHaveViewsPlacedOneAfterAnother)
{
    Data->Count = 1000;
    List->ReloadData(0.0f);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4})); // rows 0..3 fill the view, row 4 touches its end
    EXPECT_EQ(Row->Instances(), 5);
    // The scroll range is the content less the view: 1000 rows of 100 make 100000, minus the 400
    // that are already in sight.
    EXPECT_FLOAT_EQ(List->ScrollSize(), 100'000 - 400);
    EXPECT_FLOAT_EQ(Scroll->Content()->SizeDelta().y, 100'000);
    // Content runs downwards from its top, so row 2 lies at minus 200.
    EXPECT_FLOAT_EQ(List->GetCellViewAtDataIndex(2)->GetRectTransform()->AnchoredPosition().y, -200);
    EXPECT_FLOAT_EQ(List->GetCellViewAtDataIndex(2)->GetRectTransform()->SizeDelta().y, 100);
}

TEST_F(RecyclingListViewTest, ScrollingReusesViewsOfTheTemplateInsteadOfMakingMore)
{
    Data->Count = 1000;
    List->ReloadData(0.0f);
    // Steps of 37 do not divide 100, so the view stops at many different offsets within a row. At
    // 37 it covers 37 to 437, which touches rows 0 to 4.
    for (float position = 0; position < 50'000; position += 37)
        List->SetScrollPosition(position);
    // Some 1350 steps pass about 500 rows, so a list that made a view for each new row would far
    // exceed this limit.
    EXPECT_LE(Row->Instances(), 6);
    const auto shown = Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), IndexAtOrBefore(List->ScrollPosition()));
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], shown[i - 1] + 1);
    for (auto* view : List->ActiveCellViews())
        EXPECT_EQ(view->CellTemplate(), Row.get());
}

TEST_F(RecyclingListViewTest, AReloadKeepsTheNormalisedPositionUnlessToldWhereToGo)
{
    Data->Count = 100;
    List->ReloadData(0.0f);
    List->SetNormalizedScrollPosition(0.5f);
    const float half = List->ScrollPosition();
    EXPECT_FLOAT_EQ(half, (10'000 - 400) * 0.5f);

    List->ReloadData();
    EXPECT_FLOAT_EQ(List->ScrollPosition(), half);
    Data->Count = 50; // fewer rows: the same fraction of a shorter list
    List->ReloadData();
    // The range shrinks from 9600 to 4600, so the position moves from 4800 to 2300 while the
    // fraction stays one half.
    EXPECT_FLOAT_EQ(List->NormalizedScrollPosition(), 0.5f);
    List->ReloadData(0.0f);
    EXPECT_FLOAT_EQ(List->ScrollPosition(), 0);
    EXPECT_EQ(Shown().front(), 0);
    // Each view made is either in use or in the pool; a smaller sum would mean that the reload
    // lost some.
    EXPECT_EQ(List->PooledCellViewCount() + static_cast<int>(Shown().size()), Row->Instances());
}

TEST_F(RecyclingListViewTest, AReloadToFewerRowsPoolsTheRestAndAnEmptyListShowsNothing)
{
    Data->Count = 100;
    List->ReloadData(0.0f);
    Data->Count = 2;
    List->ReloadData(0.0f);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1}));
    EXPECT_EQ(List->PooledCellViewCount(), Row->Instances() - 2);
    Data->Count = 0;
    List->ReloadData();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(List->ScrollSize(), 0);
    // With no range to divide by, the fraction has to be a plain 0 and not the NaN of 0 / 0.
    EXPECT_EQ(List->NormalizedScrollPosition(), 0);
}

TEST_F(RecyclingListViewTest, PaddingSpacingAndRowSizesOfTheirOwn)
{
    ASSERT_TRUE(List->SetPadding(10, 20));
    ASSERT_TRUE(List->SetSpacing(5));
    Data->Count = 3;
    Data->Sizes = {50, 300, 70};
    List->ReloadData(0.0f);
    EXPECT_EQ(*List->GetScrollPositionForDataIndex(0), 10);
    // Row 1 starts after the padding, row 0 and one gap, 10 + 50 + 5 = 65; row 2 follows at 65 +
    // 300 + 5 = 370.
    EXPECT_EQ(*List->GetScrollPositionForDataIndex(1), 65);
    EXPECT_EQ(*List->GetScrollPositionForDataIndex(2), 370);
    EXPECT_FALSE(List->GetScrollPositionForDataIndex(3));
    EXPECT_FLOAT_EQ(Scroll->Content()->SizeDelta().y, 10 + 50 + 5 + 300 + 5 + 70 + 20);
    // Row 2 starts at 370, inside the 400-pixel view, so all three rows have views.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));

    // A size that is not a number, or negative, takes no space.
    Data->Sizes = {50, std::numeric_limits<float>::quiet_NaN(), -5};
    List->ReloadData(0.0f);
    // The gap is still counted after a row without size: 65 + 0 + 5 = 70.
    EXPECT_EQ(*List->GetScrollPositionForDataIndex(2), 70);
    EXPECT_FALSE(List->SetSpacing(-1));
    EXPECT_FALSE(List->SetPadding(std::numeric_limits<float>::infinity(), 0));
}

TEST_F(RecyclingListViewTest, JumpingPutsTheRowAtTheViewOffset)
{
    Data->Count = 100;
    List->ReloadData(0.0f);
    List->JumpToDataIndex(50, 0.5f, 0.5f); // the row's middle at the view's middle
    // Row 50 starts at 5000, its middle is 50 further on, and the view's middle is 200 below its
    // top, which gives 4850.
    EXPECT_FLOAT_EQ(List->ScrollPosition(), 5000 + 50 - 200);
    List->JumpToDataIndex(99); // the last row at the top is past the end: clamped
    // Row 99 starts at 9900, but the range ends at 10000 - 400 = 9600.
    EXPECT_FLOAT_EQ(List->ScrollPosition(), List->ScrollSize());
    const float before = List->ScrollPosition();
    // An index outside the data, on either side, leaves the position alone.
    List->JumpToDataIndex(100);
    List->JumpToDataIndex(-1);
    EXPECT_FLOAT_EQ(List->ScrollPosition(), before);
}

TEST_F(RecyclingListViewTest, TheViewMovingPlacesTheRowsAgain)
{
    Data->Count = 100;
    List->ReloadData(0.0f);
    // The scroll rect moves the content here, not the list's own setter, so the list has to follow
    // a movement it did not start.
    ASSERT_TRUE(Scroll->SetVelocity({0, 3000}));
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_GT(List->ScrollPosition(), 300);
    EXPECT_EQ(Shown().front(), IndexAtOrBefore(List->ScrollPosition()));
}

TEST_F(RecyclingListViewTest, RefreshRedrawsEveryViewInUseAndATemplateWithoutAViewIsRefused)
{
    Data->Count = 3;
    List->ReloadData(0.0f);
    List->RefreshActiveCellViews();
    for (auto* view : List->ActiveCellViews())
        EXPECT_EQ(static_cast<RowView*>(view)->Refreshed, 1);

    // This template builds an object without a cell view, so the list has nothing to hand out and
    // returns null with a line in the log.
    ObjectTemplate bare("Bare", [](Engine::Runtime& runtime) -> GameObject& { return runtime.CreateObject("Bare"); });
    EXPECT_EQ(List->GetCellView(bare), nullptr);
    EXPECT_EQ(LinesContaining("the row template has no cell view"), 1);
}

TEST_F(RecyclingListViewTest, SnappingSettlesOnTheRowUnderTheWatchPointAndSaysSoOnce)
{
    Data->Count = 100;
    List->ReloadData(0.0f);
    // Offsets of zero put the watch point at the view's top and line up the row's top with it.
    ASSERT_TRUE(List->SetSnapWatchOffset(0.0f));
    ASSERT_TRUE(List->SetSnapCellOffset(0.0f));
    ASSERT_TRUE(List->SetSnapTweenSeconds(0.2f));
    std::vector<int> snapped;
    List->OnSnapped().AddListener(
        [&snapped](int cellIndex, int dataIndex)
        {
            EXPECT_EQ(cellIndex, dataIndex);
            snapped.push_back(dataIndex);
        });
    List->SetScrollPosition(1030); // row 10 under the view's top, 30 pixels in
    List->SetSnapping(true);
    Frame();
    EXPECT_TRUE(List->IsSnapTweening());
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_FALSE(List->IsSnapTweening());
    // Row 10 starts at 1000, so the list moves back by the 30 pixels it was past that edge.
    EXPECT_FLOAT_EQ(List->ScrollPosition(), 1000);
    EXPECT_EQ(snapped, (std::vector<int>{10}));
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(snapped.size(), 1u); // at rest: no second event

    // A fast view is left alone until it slows below the threshold.
    ASSERT_TRUE(List->SetSnapVelocityThreshold(50));
    ASSERT_TRUE(Scroll->SetVelocity({0, 5000}));
    Frame();
    EXPECT_FALSE(List->IsSnapTweening());
    // The limit of 300 frames makes a snap that never comes fail the assertion below instead of
    // looping forever.
    for (int i = 0; i < 300 && snapped.size() < 2; ++i)
        Frame();
    ASSERT_EQ(snapped.size(), 2u);
    // Which row it stops at depends on how the view slows down, so the test only asks that the
    // position is the start of the row reported.
    EXPECT_FLOAT_EQ(List->ScrollPosition(), static_cast<float>(snapped.back()) * 100);
    EXPECT_FALSE(List->SetSnapWatchOffset(1.5f));
    EXPECT_FALSE(List->SetSnapTweenSeconds(std::numeric_limits<float>::quiet_NaN()));
}

TEST_F(RecyclingListViewTest, HorizontalRowsRunFromTheLeft)
{
    Scroll->SetHorizontal(true);
    Scroll->SetVertical(false);
    // Set before the reload, which then lays the rows out along x.
    List->SetOrientation(RecyclingListView::Orientation::Horizontal);
    Data->Count = 10;
    List->ReloadData(0.0f);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    List->SetScrollPosition(250);
    // Scrolling right moves the content left, hence the minus sign, while the rows keep their
    // positive places inside it.
    EXPECT_FLOAT_EQ(Scroll->Content()->AnchoredPosition().x, -250);
    EXPECT_EQ(Shown().front(), 2);
    EXPECT_FLOAT_EQ(List->GetCellViewAtDataIndex(3)->GetRectTransform()->AnchoredPosition().x, 300);
}

TEST_F(RecyclingListViewTest, ADelegateThatWentAwayLeavesAnEmptyList)
{
    Data->Count = 10;
    List->ReloadData(0.0f);
    // Without a delegate there is nobody to ask for a count, so the reload has to treat the list
    // as having no rows and release the views shown before.
    List->SetDelegate(nullptr);
    List->ReloadData();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(List->NumberOfCells(), 0);
}

} // namespace
} // namespace Ruvadi::Engine

/*
 * Exercises views that show one entry of a row at a time: pages that are created and destroyed as
 * the selection moves, a row of marks with back and next controls, and tabs laid out as cells of a
 * recycling list. The objects are assembled in code from templates, wired through setters and then
 * given to Initialize, which needs the wiring to be complete. A selection made by Next, Back, an
 * index or a list snap changes the index at once, while the fades between pages need time. That
 * time passes when a test calls Step, so checks placed straight after a selection see both pages
 * with their transitions still running.
 */
#include "contacts/crossgame/MultipleDisplayGuiController.h"
#include "contacts/crossgame/SelectedTabIndicator.h"
#include "contacts/crossgame/TabViewController.h"
#include "contacts/crossgame/tests/GuiFrameworkTestScene.h"
#include "engine/ObjectTemplate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingListCellView.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

using Ruvadi::Engine::GameObject;
using Ruvadi::Engine::ObjectTemplate;

// An empty concrete cell type. The blueprint's initializer receives a RecyclingListCellView, so
// the tab's template must put such a component on its object.
class TabCell final : public Ruvadi::Engine::RecyclingListCellView
{
};

class PagesAndTabs : public Testing::GuiFrameworkScene
{
protected:
    // A page named "Page N" with a fade of 0.25 s in each of its four lists (so which ones play can be told).
    static std::shared_ptr<const ObjectTemplate> PageTemplate(int number)
    {
        // The page number is captured by value because the template is kept and run later, after
        // this function has returned.
        return std::make_shared<ObjectTemplate>(
            "Page",
            [number](Ruvadi::Engine::Runtime& runtime) -> GameObject&
            {
                auto& page = runtime.CreateObject("Page " + std::to_string(number));
                page.AddComponent<Ruvadi::Engine::RectTransform>();
                // A page starts fully transparent, so an opacity of 1 seen in a test must have
                // been set by the controller or by a finished fade.
                auto& group = page.AddComponent<Ruvadi::Engine::CanvasGroup>();
                (void)group.SetAlpha(0.0f);
                auto& item = page.AddComponent<MultipleDisplayItem>();
                item.SetCanvasGroup(&group);
                // Adds a new transition component at each call, so the four lists never share one.
                // That is what lets a test tell the next direction from the back direction,
                // although both fade the same canvas group.
                const auto fade = [&](float from, float to)
                {
                    auto& made = page.AddComponent<AlphaTransition>();
                    made.SetTargetCanvasGroup(&group);
                    made.SetStartAlpha(from);
                    made.SetEndAlpha(to);
                    return MultipleDisplayItem::TransitionList{
                        Ruvadi::Engine::MakeWeakRef(static_cast<GuiTransition*>(&made))};
                };
                item.SetTransitionsInForNext(fade(0.0f, 1.0f));
                item.SetTransitionsOutForNext(fade(1.0f, 0.0f));
                item.SetTransitionsInForBack(fade(0.0f, 1.0f));
                item.SetTransitionsOutForBack(fade(1.0f, 0.0f));
                return page;
            });
    }
    // The pages are parented to the controller's own object, which is why PageNames() can list
    // them by walking that object's children.
    MultipleDisplayGuiController& MakePages(int count)
    {
        GameObject& object = MakeRect("Pages", Root).Owner();
        auto& pages = object.AddComponent<MultipleDisplayGuiController>();
        std::vector<std::shared_ptr<const ObjectTemplate>> templates;
        for (int i = 0; i < count; ++i)
            templates.push_back(PageTemplate(i));
        pages.SetPageTemplates(std::move(templates));
        pages.SetDisplayItemParent(&object.GetTransform());
        return pages;
    }
    // Children already marked as destroyed are skipped, since such an object may still hang in the
    // hierarchy for a while. The names come in child order, with the older page first.
    [[nodiscard]] static std::vector<std::string> PageNames(const MultipleDisplayGuiController& pages)
    {
        std::vector<std::string> names;
        for (const auto* child : pages.Owner().GetTransform().Children())
            if (!child->Owner().IsDestroyed())
                names.push_back(child->Owner().Name());
        return names;
    }
    // Looks at the first transition alone, which is enough as the templates put exactly one into
    // each list. The list must not be empty.
    [[nodiscard]] static bool Plays(const MultipleDisplayItem::TransitionList& transitions)
    {
        return transitions.front().Get()->IsPlaying();
    }

    // Wires the indicator but leaves Initialize to the test, which chooses the number of marks and
    // the start. Back and Next are plain objects kept in the fixture, so that a test can read
    // whether the indicator has them active.
    SelectedTabIndicator& MakeIndicator()
    {
        GameObject& object = MakeRect("Indicator", Root).Owner();
        auto& indicator = object.AddComponent<SelectedTabIndicator>();
        indicator.SetToggleableImageTemplate(
            std::make_shared<ObjectTemplate>("Mark",
                                             [](Ruvadi::Engine::Runtime& runtime) -> GameObject&
                                             {
                                                 auto& mark = runtime.CreateObject("Mark");
                                                 mark.AddComponent<Ruvadi::Engine::RectTransform>();
                                                 auto& image = mark.AddComponent<Ruvadi::Engine::Image>();
                                                 mark.AddComponent<ToggleableImage>().SetCurrentImage(&image);
                                                 return mark;
                                             }));
        indicator.SetProgressImagesParent(&object.GetTransform());
        Back = &MakeRect("Back", Root).Owner();
        Next = &MakeRect("Next", Root).Owner();
        indicator.SetBackButton(Back);
        indicator.SetNextButton(Next);
        return indicator;
    }
    // Writes the row as one digit per mark, so "010" stands for three marks with the second lit. A
    // comparison with such a string also proves that no other mark is on.
    [[nodiscard]] static std::string Marks(const SelectedTabIndicator& indicator)
    {
        std::string marks;
        for (int i = 0; i < indicator.ImageCount(); ++i)
            marks += indicator.ProgressImage(i)->IsOn() ? '1' : '0';
        return marks;
    }

    GameObject* Back = nullptr;
    GameObject* Next = nullptr;
    // Counts calls of the callback given to Initialize, which runs for the first page and again
    // for each accepted change.
    int Updates = 0;
};

TEST_F(PagesAndTabs, InitializeShowsTheStartPageAtFullOpacity)
{
    auto& pages = MakePages(3);
    pages.Initialize([this] { ++Updates; }, 1);
    EXPECT_EQ(pages.SelectedIndex(), 1);
    EXPECT_EQ(Updates, 1);
    ASSERT_NE(pages.CurrentDisplayItem(), nullptr);
    EXPECT_EQ(pages.CurrentDisplayItem()->Owner().Name(), "Page 1");
    // Checked without a Step: the start page appears at full opacity immediately, although its
    // template made it transparent. It is not faded in.
    EXPECT_EQ(pages.CurrentDisplayItem()->CanvasGroup()->Alpha(), 1.0f);
    EXPECT_EQ(PageNames(pages), std::vector<std::string>{"Page 1"});
}

TEST_F(PagesAndTabs, NextPlaysTheNextListsAndDestroysTheOldPageWhenTheyHaveEnded)
{
    auto& pages = MakePages(3);
    pages.Initialize([this] { ++Updates; }, 0);
    MultipleDisplayItem* first = pages.CurrentDisplayItem();
    // Goes through the page and not the controller, which shows that the controller has connected
    // itself to the item it made.
    first->OnNext(); // the page's next control
    MultipleDisplayItem* second = pages.CurrentDisplayItem();
    EXPECT_EQ(pages.SelectedIndex(), 1);
    EXPECT_EQ(Updates, 2);
    EXPECT_EQ(pages.PreviousDisplayItem(), first);
    EXPECT_TRUE(Plays(second->TransitionsInForNext()));
    EXPECT_FALSE(Plays(second->TransitionsInForBack()));
    EXPECT_TRUE(Plays(first->TransitionsOutForNext()));
    EXPECT_FALSE(Plays(first->TransitionsOutForBack()));
    // Both pages exist while the fades run; the outgoing one is needed until its own fade has
    // ended.
    EXPECT_EQ(PageNames(pages), (std::vector<std::string>{"Page 0", "Page 1"}));
    // Runs long enough for the fades to finish. The old page is destroyed by then, so the pointer
    // first is not used after this line.
    Step(4);
    EXPECT_EQ(PageNames(pages), std::vector<std::string>{"Page 1"});
    EXPECT_EQ(pages.PreviousDisplayItem(), nullptr);
    EXPECT_EQ(second->CanvasGroup()->Alpha(), 1.0f);

    second->OnBack();
    EXPECT_EQ(pages.SelectedIndex(), 0);
    EXPECT_TRUE(Plays(pages.CurrentDisplayItem()->TransitionsInForBack()));
    // The page held by second is now the outgoing one. It can still be inspected because no time
    // has passed since OnBack().
    EXPECT_TRUE(Plays(second->TransitionsOutForBack()));
    EXPECT_FALSE(Plays(second->TransitionsOutForNext()));
}

TEST_F(PagesAndTabs, NextOnTheLastPageAndBackOnTheFirstDoNothing)
{
    auto& pages = MakePages(2);
    pages.Initialize([this] { ++Updates; }, 0);
    pages.Back();
    EXPECT_EQ(pages.SelectedIndex(), 0);
    pages.Next();
    Step(4);
    pages.Next();
    pages.SelectIndex(1);
    // Of the calls in this test one changes the page. Back on page 0, Next on page 1, selecting
    // the current index and selecting 7 of 2 pages are ignored, so Updates is 2: one for
    // Initialize and one for the first Next.
    pages.SelectIndex(7);
    EXPECT_EQ(pages.SelectedIndex(), 1);
    EXPECT_EQ(Updates, 2);
    EXPECT_EQ(PageNames(pages), std::vector<std::string>{"Page 1"});
}

TEST_F(PagesAndTabs, TwoQuickSelectionsStillDestroyEveryReplacedPage)
{
    auto& pages = MakePages(3);
    pages.Initialize({}, 0);
    pages.Next();
    // The second move comes before the first fade has ended, so pages 0 and 1 are both on their
    // way out. Remembering just the latest replaced page would leave page 0 behind.
    pages.Next();
    EXPECT_EQ(pages.SelectedIndex(), 2);
    Step(4);
    EXPECT_EQ(PageNames(pages), std::vector<std::string>{"Page 2"});
}

TEST_F(PagesAndTabs, AStartIndexOutsideThePagesShowsNoPageAndSelectsNothing)
{
    auto& pages = MakePages(2);
    // With two pages the valid indices are 0 and 1, so 2 is the first one past the end. It is
    // logged and not clamped to the last page, and the callback does not run.
    pages.Initialize([this] { ++Updates; }, 2);
    EXPECT_EQ(pages.CurrentDisplayItem(), nullptr);
    EXPECT_EQ(Updates, 0);
    EXPECT_EQ(PlatformLines("Page 2 is not one of the 2 pages"), 1);
    pages.Next(); // no page is shown: nothing happens
    EXPECT_TRUE(PageNames(pages).empty());
}

TEST_F(PagesAndTabs, AnIndicatorOfNoImagesIgnoresItsStartingIndex)
{
    auto& indicator = MakeIndicator();
    // The arguments are the number of marks and the starting index. With no marks there is no
    // valid index, so CurrentIndex() stays 0 and both controls are left as they were, active.
    indicator.Initialize(0, 2);
    EXPECT_EQ(indicator.ImageCount(), 0);
    EXPECT_EQ(indicator.CurrentIndex(), 0);
    EXPECT_TRUE(Back->ActiveSelf());
    EXPECT_TRUE(Next->ActiveSelf());
    indicator.SetIndex(1);
    EXPECT_EQ(indicator.CurrentIndex(), 0);
}

TEST_F(PagesAndTabs, TheIndicatorLightsOneMarkAndShowsBackAndNextWithinTheRow)
{
    auto& indicator = MakeIndicator();
    indicator.SetIndex(1); // before Initialize: ignored
    indicator.Initialize(3, 0);
    EXPECT_EQ(Marks(indicator), "100");
    EXPECT_FALSE(Back->ActiveSelf());
    EXPECT_TRUE(Next->ActiveSelf());
    indicator.SetIndex(1);
    EXPECT_EQ(Marks(indicator), "010");
    EXPECT_TRUE(Back->ActiveSelf());
    EXPECT_TRUE(Next->ActiveSelf());
    indicator.SetIndex(2);
    EXPECT_EQ(Marks(indicator), "001");
    EXPECT_FALSE(Next->ActiveSelf());
    // One past the last mark: the call is ignored and the third mark stays lit, without wrapping
    // round to the first.
    indicator.SetIndex(3);
    EXPECT_EQ(Marks(indicator), "001");
    EXPECT_EQ(indicator.CurrentIndex(), 2);
}

// Adds a horizontal list, its tab controller and an indicator on top of the helpers for pages, so
// that one selection can be followed through all three.
class TabView : public PagesAndTabs
{
protected:
    void SetUp() override
    {
        // Must come first, as the rectangles below are made under the Root that the base set-up
        // provides.
        PagesAndTabs::SetUp();
        auto& view = MakeRect("Tabs", Root);
        (void)view.SetSizeDelta({1080, 600});
        auto& scroll = view.Owner().AddComponent<Ruvadi::Engine::ScrollRect>();
        scroll.SetVertical(false);
        scroll.SetMovementType(Ruvadi::Engine::ScrollRect::MovementType::Clamped);
        scroll.SetContent(&MakeRect("Content", &view.Owner()));
        List = &view.Owner().AddComponent<Ruvadi::Engine::RecyclingListView>();
        List->SetOrientation(Ruvadi::Engine::RecyclingListView::Orientation::Horizontal);
        Tabs = &view.Owner().AddComponent<TabViewController>();
        // The list and the indicator are handed over here, before a test calls Initialize, which
        // fills the one and lights the other.
        Tabs->SetScroller(List);
        Indicator = &MakeIndicator();
        Tabs->SetSelectedTabIndicator(Indicator);
    }
    // The name is copied into the initializer, which the controller keeps and calls when the list
    // fills a cell. Each call leaves a line in Filled, such as "friends in Cell 0", tying the
    // blueprint to the cell it was used for.
    TabBlueprint Blueprint(const std::string& name)
    {
        return {.CellTemplate = std::make_shared<ObjectTemplate>("Tab",
                                                                 [](Ruvadi::Engine::Runtime& runtime) -> GameObject&
                                                                 {
                                                                     auto& cell = runtime.CreateObject("Tab");
                                                                     cell.AddComponent<Ruvadi::Engine::RectTransform>();
                                                                     cell.AddComponent<TabCell>();
                                                                     return cell;
                                                                 }),
                .TabInitializer = [this, name](Ruvadi::Engine::RecyclingListCellView& cell)
                {
                    Filled.push_back(name + " in " + cell.Owner().Name());
                }};
    }

    Ruvadi::Engine::RecyclingListView* List = nullptr;
    TabViewController* Tabs = nullptr;
    SelectedTabIndicator* Indicator = nullptr;
    std::vector<std::string> Filled;
};

TEST_F(TabView, EachTabIsACellOfTheViewsWidthNamedByItsIndexAndFilledByItsBlueprint)
{
    Tabs->Initialize({Blueprint("friends"), Blueprint("games")}, 0, 1080.0f);
    EXPECT_EQ(List->NumberOfCells(), 2);
    EXPECT_EQ(Tabs->GetCellViewSize(*List, 1), 1080.0f);
    EXPECT_EQ(Marks(*Indicator), "10");
    // Guards the call of front() below, which is undefined on an empty vector.
    ASSERT_FALSE(Filled.empty());
    EXPECT_EQ(Filled.front(), "friends in Cell 0");
    // The marks are compared with no Step in between: the indicator follows the selection itself,
    // not the end of the list's scrolling.
    Tabs->Next();
    EXPECT_EQ(Marks(*Indicator), "01");
    EXPECT_NE(List->GetCellViewAtDataIndex(1), nullptr);
    EXPECT_EQ(List->GetCellViewAtDataIndex(1)->Owner().Name(), "Cell 1");
    Tabs->Next(); // past the last tab: nothing
    EXPECT_EQ(Marks(*Indicator), "01");
    Tabs->Back();
    EXPECT_EQ(Marks(*Indicator), "10");
}

TEST_F(TabView, ASnapOfTheListSelectsTheSnappedTab)
{
    Tabs->Initialize({Blueprint("friends"), Blueprint("games"), Blueprint("invites")}, 0, 1080.0f);
    // Raises the list's snap event by hand in place of a drag. The controller has to pass the new
    // index on to the indicator, giving "001" for the third of three tabs.
    List->OnSnapped().Invoke(2, 2);
    EXPECT_EQ(Marks(*Indicator), "001");
}

TEST_F(TabView, AWidthThatIsNotAPositiveNumberIsRefused)
{
    Tabs->Initialize({Blueprint("friends")}, 0, 0.0f);
    EXPECT_EQ(List->NumberOfCells(), 0);
    EXPECT_EQ(PlatformLines("A tab width of 0 is refused"), 1);
    // A refused width does not spoil the controller: a second Initialize with a valid one works.
    Tabs->Initialize({Blueprint("friends")}, 0, 500.0f);
    // A refused resize keeps the previous width, so the tabs stay at 500 until the valid 720
    // arrives.
    Tabs->OnScreenResize(-1.0f);
    EXPECT_EQ(Tabs->CellViewWidth(), 500.0f);
    Tabs->OnScreenResize(720.0f);
    EXPECT_EQ(Tabs->GetCellViewSize(*List, 0), 720.0f);
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial::Internal

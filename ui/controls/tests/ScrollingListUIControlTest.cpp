// The scrolling list: rows built, re-used and destroyed from the list element's data, the recycling window over
// pooled rows, snapping onto a target, jumps, re-ordering, the layout refreshes and pull-down-to-refresh.

#include "ui/controls/ScrollingListUIControl.h"

#include "boot/services/PoolObject.h"
#include "boot/services/PoolingManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ObjectCloner.h"
#include "engine/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Finger.h"
#include "engine/ui/GestureSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/tests/ListTestKit.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/manager/EvtUIControlInfoRequest.h"
#include "ui/framework/tests/ControlTestKit.h"
#include "ui/framework/tests/ElementTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::Testing::ControlScene;
using Framework::Testing::GroupLog;
using Mode = ScrollingListUIControl::Mode;
using Strings = std::vector<std::string>;
using Testing::JournalControl;

// The viewport shows five such rows, and the recycling window of 10 is twice the viewport.
constexpr float kRowHeight = 100.0f;
constexpr float kViewportHeight = 500.0f;

std::shared_ptr<const std::vector<std::shared_ptr<Framework::ISubController>>> Rows(int count)
{
    // The sub-controllers are null pointers; the tests need their number alone. The count must not
    // be negative, as it is cast to an unsigned size.
    return std::make_shared<const std::vector<std::shared_ptr<Framework::ISubController>>>(
        static_cast<std::size_t>(count));
}

// Common ground for the tests of the three modes. A test sets the row data, calls List() once,
// then Start(), and from there moves the content or changes the element's data. The element, the
// list and the pool all live in one scene whose clock the test advances by hand.
class ScrollingList : public testing::Test
{
protected:
    ScrollingList()
    {
        // An orthographic camera over the screen: world points are screen pixels.
        auto& cameraObject = m_scene.Object(Engine::Camera::kMainCameraName);
        auto& camera = cameraObject.AddComponent<Engine::Camera>();
        camera.Orthographic = true;
        // Half of the visible height: with the camera at y = 1170 the view runs from 0 to 2340.
        camera.OrthographicSize = 1170.0f;
        cameraObject.GetTransform().LocalPosition = {540.0f, 1170.0f, -10.0f};
        (void)m_pools->Startup(0.0f);
    }
    // Runs before any member is destroyed, so the pool is shut down while the scene and its
    // objects still exist.
    ~ScrollingList() override { (void)m_pools->Shutdown(0.0f); }

    // A list whose viewport (its own rect) is 500 high at the screen's centre, over a content anchored at its top
    // (or left) that a layout group fills with rows 100 long.
    ScrollingListUIControl& List(Mode mode, bool vertical = true, bool fitter = true, bool grid = false)
    {
        // Builds a fresh canvas, list and content and points m_list and m_content at them, so it
        // belongs once in a test, before Start().
        auto& canvas = m_scene.Object("canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& object = m_scene.Object("list", &canvas);
        object.GetTransform().LocalPosition = {540.0f, 1170.0f, 0.0f};
        auto& rect = object.AddComponent<Engine::RectTransform>();
        (void)rect.SetSizeDelta(vertical ? Engine::Vector2{1080.0f, kViewportHeight}
                                         : Engine::Vector2{kViewportHeight, 300.0f});
        auto& contentObject = m_scene.Object("content", &object);
        auto& content = contentObject.AddComponent<Engine::RectTransform>();
        (void)content.SetAnchors(vertical ? Engine::Vector2{0.5f, 1.0f} : Engine::Vector2{0.0f, 0.5f},
                                 vertical ? Engine::Vector2{0.5f, 1.0f} : Engine::Vector2{0.0f, 0.5f});
        (void)content.SetPivot(vertical ? Engine::Vector2{0.5f, 1.0f} : Engine::Vector2{0.0f, 0.5f});
        (void)content.SetSizeDelta(vertical ? Engine::Vector2{1080.0f, 1000.0f} : Engine::Vector2{1000.0f, 300.0f});
        // Stays null for a grid, whose cells carry their own size, so the settings below are
        // skipped for it.
        Engine::HorizontalOrVerticalLayoutGroup* group = nullptr;
        if (grid)
        {
            // A cell is 1000 wide in a content 1080 wide, so just one column fits and the grid
            // behaves like a vertical list with gaps of 10.
            auto& cells = contentObject.AddComponent<Engine::GridLayoutGroup>();
            (void)cells.SetCellSize({1000.0f, kRowHeight});
            (void)cells.SetSpacing({0.0f, 10.0f});
        }
        else if (vertical)
            group = &contentObject.AddComponent<Engine::VerticalLayoutGroup>();
        else
            group = &contentObject.AddComponent<Engine::HorizontalLayoutGroup>();
        if (group != nullptr)
        {
            // With control and expansion off, the group places the rows but leaves their size of
            // 100 alone; the distances the tests compute depend on that.
            group->SetChildControlHeight(false);
            group->SetChildControlWidth(false);
            group->SetChildForceExpandHeight(false);
            group->SetChildForceExpandWidth(false);
        }
        // The fitter makes the content as long as its rows, along the scroll axis alone. Without
        // it the content keeps the size set above, whatever the number of rows.
        if (fitter)
        {
            auto& fit = contentObject.AddComponent<Engine::ContentSizeFitter>();
            if (vertical)
                fit.SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
            else
                fit.SetHorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
        }
        auto& list = object.AddComponent<ScrollingListUIControl>();
        list.SetContent(&content);
        list.SetHorizontal(!vertical);
        list.SetVertical(vertical);
        // Unrestricted movement lets the tests put the content anywhere, even past its ends,
        // without the view pulling it back; without inertia it does not drift on between frames.
        list.SetMovementType(Engine::ScrollRect::MovementType::Unrestricted);
        list.SetInertia(false);
        list.SetMode(mode);
        list.SetSubControllerPrefix("row_");
        // Has to match the controller and name with which m_element is made, or the list finds no
        // element to bind to.
        list.SetId("Quest_Controller.list");
        list.SetPrefab(m_row);
        // The number of rows a recycling list keeps as children at most.
        list.SetWindowSize(10);
        list.SetPoolObjectPrefab(&PoolRow());
        m_list = &list;
        m_content = &content;
        return list;
    }
    Boot::Services::PoolObject& PoolRow()
    {
        // Made on first use and then handed out again, so a test can call this before List() to
        // dress the template that the pool will copy.
        if (m_poolRow == nullptr)
        {
            auto& object = m_scene.Object("SampleRow");
            (void)object.AddComponent<Engine::RectTransform>().SetSizeDelta({kRowHeight, kRowHeight});
            auto& control = object.AddComponent<JournalControl>();
            control.Journal = &m_journal;
            control.SetId("txt_name");
            // The template itself stays inactive; it also sits outside the content, so it does not
            // turn up among the children.
            object.SetActive(false);
            m_poolRow = &object.AddComponent<Boot::Services::PoolObject>("SampleRow", 1.0f);
        }
        return *m_poolRow;
    }
    // The first frame runs the set-up; then the list registers.
    void Start()
    {
        Frame();
        // Being fatal, this ends Start() and not the test that called it.
        ASSERT_TRUE(m_list->Register(false));
    }
    void Frame(double seconds = 0.02)
    {
        // The clock is moved before the tick, so that the tick already sees the new time.
        m_scene.Clock().Advance(seconds);
        m_scene.Runtime().Tick();
    }
    // Hands the element a new vector each time, which counts as an edit even when the number of
    // rows is the same.
    void SetRows(int count) { m_element->SetListData(Rows(count)); }

    [[nodiscard]] std::vector<Engine::GameObject*> Children() const
    {
        // In sibling order, which is the order in which the layout shows the rows.
        std::vector<Engine::GameObject*> children;
        for (auto* child : m_content->Owner().GetTransform().Children())
            children.push_back(&child->Owner());
        return children;
    }
    // The row each child's control shows, from its list-item id "Quest_Controller.list.row_N.txt_name".
    [[nodiscard]] static int ShownRow(const Engine::GameObject& row)
    {
        // Gives -1 for a row without a journal control or with an id that does not come from this
        // list. For a good id the conversion stops at the first character that is no digit:
        // "12.txt_name" gives 12.
        const auto* control = row.GetComponent<JournalControl>();
        const std::string id = control != nullptr ? control->Id() : std::string();
        const std::string prefix = "Quest_Controller.list.row_";
        if (id.rfind(prefix, 0) != 0)
            return -1;
        return std::stoi(id.substr(prefix.size()));
    }
    [[nodiscard]] std::vector<int> ShownRows() const
    {
        std::vector<int> rows;
        for (auto* child : Children())
            rows.push_back(ShownRow(*child));
        return rows;
    }
    // Both ends are included; with `to` below `from` the result is empty, as Range(0, -1) for a
    // list that lost all its rows.
    static std::vector<int> Range(int from, int to)
    {
        std::vector<int> rows;
        for (int r = from; r <= to; ++r)
            rows.push_back(r);
        return rows;
    }
    // The world height of the top edge of the child showing the row (NaN when no child shows it).
    [[nodiscard]] float TopOf(int row) const
    {
        // The not-a-number result makes every near-comparison fail, so a row that has left the
        // window cannot pass unnoticed.
        for (auto* child : Children())
            if (ShownRow(*child) == row)
                return Engine::RectTransform::Of(*child)->GetWorldCorners()[1].y;
        return std::nanf("");
    }
    // Moves the content towards the list's end by `by` and runs a frame (whose late step raises the value change).
    void ScrollTowardsEnd(float by)
    {
        // A vertical list runs downwards, so its content goes up to show later rows; a horizontal
        // one runs to the right, so its content goes left. A negative `by` scrolls back towards
        // the start.
        Engine::Vector2 at = m_content->AnchoredPosition();
        if (m_list->Vertical())
            at.y += by;
        else
            at.x -= by;
        (void)m_content->SetAnchoredPosition(at);
        Frame();
    }
    // Scrolls until the window starts at `start` (one recycling per frame at most), within a bound.
    void ScrollWindowTo(int start)
    {
        // Half a row per frame is less than one recycling step. The bound allows 200 * 50 = 10000
        // units, far more than the rows of these tests need, and the assertion then reports a
        // window that is stuck.
        for (int i = 0; i < 200 && m_list->WindowStart() < start; ++i)
            ScrollTowardsEnd(kRowHeight / 2);
        ASSERT_EQ(m_list->WindowStart(), start);
    }

    // Members are built from top to bottom and destroyed in reverse, and the ones below lean on
    // those above: the pool and the element are made from the scene.
    GroupLog m_log{ScrollingListUIControl::kLogGroup};
    Strings m_journal; // outlives the scene, whose rows write to it as they go
    ControlScene m_scene;
    std::shared_ptr<Framework::Testing::RecordingTriggers> m_triggers =
        std::make_shared<Framework::Testing::RecordingTriggers>();
    // Kept as a member so that the recording triggers stay in place for the whole test.
    Core::Singleton<State::Rules::ITriggerManager>::Restore m_triggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(m_triggers);
    std::shared_ptr<Boot::Services::PoolingManager> m_pools =
        std::make_shared<Boot::Services::PoolingManager>(m_scene.Runtime());
    // Declared after the pool it installs, so it is destroyed before the fixture lets go of that
    // pool.
    Core::Singleton<Boot::Services::IPoolingManager>::Restore m_poolsSwap =
        Core::Singleton<Boot::Services::IPoolingManager>::Temp(m_pools);
    std::shared_ptr<Framework::ListElement> m_element =
        m_scene.Make<Framework::ListElement>("Quest_Controller", "list");
    // The template for LEGACY rows; RECYCLE takes its rows from the pool. Its control has the bare
    // id "txt_name", which the list extends with its own id and the row number, and the shared
    // journal, which gives the order of registrations and disposals across all rows.
    std::shared_ptr<Engine::ObjectTemplate> m_row = std::make_shared<Engine::ObjectTemplate>(
        "Row",
        [this](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& object = runtime.CreateObject("Row");
            (void)object.AddComponent<Engine::RectTransform>().SetSizeDelta({kRowHeight, kRowHeight});
            auto& control = object.AddComponent<JournalControl>();
            control.Journal = &m_journal;
            control.SetId("txt_name");
            return object;
        });
    // These three are plain pointers to objects of the scene, null until PoolRow() and List() have
    // run.
    Boot::Services::PoolObject* m_poolRow = nullptr;
    ScrollingListUIControl* m_list = nullptr;
    Engine::RectTransform* m_content = nullptr;
};

// ---- LEGACY ----

TEST_F(ScrollingList, RegistrationBuildsEveryRowThoughTheRecordSaysNothingWasEdited)
{
    SetRows(3); // the edit pulse is over before the list registers
    // Confirms the starting point: the record the list will read at registration carries no edit
    // flag.
    ASSERT_FALSE(m_element->GetData()._listEdited);
    List(Mode::LEGACY);
    Start();
    EXPECT_TRUE(m_list->IsRegistered());
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m_journal, (Strings{"register Quest_Controller.list.row_0.txt_name from list",
                                  "register Quest_Controller.list.row_1.txt_name from list",
                                  "register Quest_Controller.list.row_2.txt_name from list"}));
    // The build merely queues the refresh of the size fitters; a frame has to pass before it is
    // carried out.
    EXPECT_TRUE(m_list->SizeFitterRefreshPending());
}

TEST_F(ScrollingList, AnUnknownElementLeavesTheListUnboundAndEmpty)
{
    SetRows(3);
    // The element exists under "Quest_Controller.list"; with another id the list must neither bind
    // nor build, though Start() still sees the registration succeed.
    List(Mode::LEGACY).SetId("Quest_Controller.other");
    Start();
    EXPECT_FALSE(m_list->IsRegistered());
    EXPECT_TRUE(Children().empty());
    EXPECT_EQ(m_log.Lines, (Strings{"Could not find element with Id Quest_Controller.other"}));
}

// A change from one row count to another; the name becomes the suffix of the test.
struct ResizeCase
{
    const char* Name;
    int Before;
    int After;
};

void PrintTo(const ResizeCase& c, std::ostream* os)
{
    *os << c.Name;
}

class LegacyResize : public ScrollingList, public testing::WithParamInterface<ResizeCase>
{
};

TEST_P(LegacyResize, RowsAreReusedMadeOnlyWhenMissingAndDestroyedFromTheEnd)
{
    const ResizeCase& c = GetParam();
    SetRows(c.Before);
    List(Mode::LEGACY);
    Start();
    // Kept for comparing identities. Some of these objects may be gone by the time of the
    // comparison, so the pointers must not be followed.
    const std::vector<Engine::GameObject*> before = m_list->RowObjects();
    m_journal.clear();
    SetRows(c.After);
    Frame(); // destruction lands at the frame's end
    const std::vector<Engine::GameObject*> after = m_list->RowObjects();
    ASSERT_EQ(static_cast<int>(after.size()), c.After);
    EXPECT_EQ(ShownRows(), Range(0, c.After - 1));
    // Instances over the whole test: from 2 to 5 makes 2 + 3 = 5, while from 4 to 1 makes none
    // beyond the first 4.
    EXPECT_EQ(m_row->Instances(), std::max(c.Before, c.After)) << "only the missing rows are made";
    // Rows are taken away at the end or added there, so those the two counts share keep both their
    // object and their place.
    for (int r = 0; r < std::min(c.Before, c.After); ++r)
        EXPECT_EQ(after[static_cast<std::size_t>(r)], before[static_cast<std::size_t>(r)]) << "row " << r;
    // Every row was disposed once (the old ones) and registered again with its row number.
    int registered = 0;
    // Splits the journal: lines that start with "register " are counted, and the rest are taken as
    // disposals. From 4 to 1 that is one registration and four disposals, five lines in all.
    for (const auto& line : m_journal)
        registered += line.rfind("register ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(registered, c.After);
    EXPECT_EQ(static_cast<int>(m_journal.size()) - registered, c.Before);
}

INSTANTIATE_TEST_SUITE_P(Table, LegacyResize,
                         testing::Values(ResizeCase{"Fewer", 4, 1}, ResizeCase{"More", 2, 5}, ResizeCase{"Same", 3, 3},
                                         ResizeCase{"None", 3, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ScrollingList, AMissingRowTemplateKeepsTheRowsAndStillQueuesTheParents)
{
    SetRows(2);
    List(Mode::LEGACY);
    Start();
    Frame(); // the registration's queue is flushed
    // The queue has to be empty here, or the pending flag at the end could be left over from the
    // registration.
    ASSERT_FALSE(m_list->SizeFitterRefreshPending());
    const auto rows = m_list->RowObjects();
    // Two rows exist and four are asked for, so the template is needed and found missing. The list
    // reports it and leaves its rows as they are.
    m_list->SetPrefab(nullptr);
    SetRows(4);
    EXPECT_EQ(m_list->RowObjects(), rows);
    EXPECT_EQ(m_log.Lines, (Strings{"Prefab for list with id Quest_Controller.list is null."}));
    EXPECT_TRUE(m_list->SizeFitterRefreshPending()) << "the content's own group and fitter are queued";
}

TEST_F(ScrollingList, TheLateStepFlushesTheQueuedSizeFittersOnce)
{
    SetRows(3);
    List(Mode::LEGACY);
    Start();
    ASSERT_TRUE(m_list->SizeFitterRefreshPending());
    Frame();
    EXPECT_FALSE(m_list->SizeFitterRefreshPending());
    // The fitter has sized the content to its three rows, 300, in place of the 1000 it was created
    // with.
    EXPECT_FLOAT_EQ(m_content->GetRect().height, 3 * kRowHeight);
    // A queued flush leaves the fitter enabled, unlike a rising refresh value, which leaves it
    // disabled.
    EXPECT_TRUE(m_content->Owner().GetComponent<Engine::ContentSizeFitter>()->Enabled());
}

TEST_F(ScrollingList, ForceClearListDestroysTheLegacyRowsLastFirst)
{
    SetRows(3);
    List(Mode::LEGACY);
    Start();
    m_journal.clear();
    m_element->ForceClearList();
    // The rows are destroyed at the end of a frame, so the children can be counted once this one
    // is over.
    Frame();
    EXPECT_TRUE(m_list->RowObjects().empty());
    EXPECT_TRUE(Children().empty());
    // The order is part of the behaviour: the last row is disposed first.
    EXPECT_EQ(m_journal,
              (Strings{"dispose Quest_Controller.list.row_2.txt_name", "dispose Quest_Controller.list.row_1.txt_name",
                       "dispose Quest_Controller.list.row_0.txt_name"}));
}

TEST_F(ScrollingList, AReorderWithAMatchingIdListRegistersTheRowsAgainAndAMismatchChangesNothing)
{
    // The ids given with the data have to be as many as the rows, since a re-order is checked
    // against the number of row objects.
    auto ids = std::make_shared<const Strings>(Strings{"a", "b", "c"});
    m_element->SetListData(Rows(3), ids);
    List(Mode::LEGACY);
    Start();
    const auto rows = m_list->RowObjects();
    m_journal.clear();
    m_element->ReorderList(std::make_shared<const Strings>(Strings{"c", "a", "b"}));
    // Three lines for three rows, where a rebuild of the same size writes six, a disposal and a
    // registration for each. The row objects stay in their places.
    EXPECT_EQ(m_journal.size(), 3u);
    EXPECT_EQ(m_list->RowObjects(), rows);
    EXPECT_TRUE(m_log.Lines.empty());

    m_journal.clear();
    // Two ids for three rows: the re-order is refused before any row is touched, so the journal
    // stays empty.
    m_element->ReorderList(std::make_shared<const Strings>(Strings{"c", "a"}));
    EXPECT_TRUE(m_journal.empty());
    EXPECT_EQ(m_list->RowObjects(), rows);
    EXPECT_EQ(m_log.Lines,
              (Strings{"New id list has count 2 but there are 3 objects instantiated. The two must match."}));
}

TEST_F(ScrollingList, OnlyARisingRefreshValueRebuildsTheLayout)
{
    SetRows(2);
    List(Mode::LEGACY);
    Start();
    Frame();
    auto* fitter = m_content->Owner().GetComponent<Engine::ContentSizeFitter>();
    ASSERT_TRUE(fitter->Enabled());
    // The disabled fitter serves as the sign that a refresh ran. The test switches it on again by
    // hand before each further step, so that a second refresh could be seen.
    m_element->RefreshList(); // 0 -> 1: the refresh leaves the fitter disabled
    EXPECT_FALSE(fitter->Enabled());
    fitter->SetEnabled(true);
    // Registering again reads the record afresh with its refresh value still at 1, which has been
    // handled already.
    ASSERT_TRUE(m_list->Register(false)); // the same value again: no refresh
    EXPECT_TRUE(fitter->Enabled());
    m_element->RefreshList();
    EXPECT_FALSE(fitter->Enabled());
}

struct JumpCase
{
    const char* Name;
    bool Vertical;
    int Count;
    int Index;
    // The step is index / (count - 1), so row 1 of 5 lies at 1 / 4 = 0.25 from the start.
    // Horizontal lists count up from 0 and vertical ones down from 1, which gives 0.75. With one
    // row or none the divisor would not be positive, and the start of the list is expected: 1 or
    // 0.
    float Expected; // along the scroll axis
};

void PrintTo(const JumpCase& c, std::ostream* os)
{
    *os << c.Name;
}

class LegacyJump : public ScrollingList, public testing::WithParamInterface<JumpCase>
{
};

TEST_P(LegacyJump, AJumpSetsTheNormalisedPositionAlongTheAxisAndKeepsTheOther)
{
    const JumpCase& c = GetParam();
    SetRows(c.Count);
    // Without the fitter, as it would shrink the content back to its rows and take away the room
    // to scroll.
    List(Mode::LEGACY, c.Vertical, /*fitter*/ false);
    // Content far larger than the view on both axes, so that every position can be taken.
    (void)m_content->SetSizeDelta({5000.0f, 5000.0f});
    // The vertical cases scroll along both axes, so the test can tell whether a jump also disturbs
    // x.
    m_list->SetHorizontal(true);
    m_list->SetVertical(c.Vertical);
    Start();
    // Neither value is an end of the range or one of the expected results, so a jump that changes
    // nothing, or changes the wrong axis, is noticed.
    const Engine::Vector2 start{0.3f, 0.4f};
    ASSERT_TRUE(m_list->SetNormalizedPosition(start));
    // Capturing starts after the set-up, so lines written by the jump alone are looked at.
    Core::Testing::LogCapture console;
    m_element->JumpToIndex(c.Index);
    const Engine::Vector2 at = m_list->NormalizedPosition();
    // Guards the one-row and no-row cases, where a plain division by count - 1 could give infinity
    // or no number.
    ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    EXPECT_NEAR(c.Vertical ? at.y : at.x, c.Expected, 1e-4);
    EXPECT_NEAR(c.Vertical ? at.x : at.y, c.Vertical ? start.x : start.y, 1e-4);
    EXPECT_TRUE(console.Containing("NormalizedPosition").empty()) << "no refused position";
}

INSTANTIATE_TEST_SUITE_P(Table, LegacyJump,
                         testing::Values(JumpCase{"VerticalRowOneOfFive", true, 5, 1, 0.75f},
                                         JumpCase{"HorizontalRowOneOfFive", false, 5, 1, 0.25f},
                                         JumpCase{"VerticalOneRow", true, 1, 0, 1.0f},
                                         JumpCase{"HorizontalOneRow", false, 1, 0, 0.0f},
                                         JumpCase{"VerticalNoRow", true, 0, 0, 1.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A row control that runs an action of the feature code when it registers.
class TriggerControl final : public Engine::Component, public Framework::IUIControl
{
public:
    // May be empty, in which case the registration does nothing but succeed.
    std::function<void()> OnRegister;
    void Dispose() override {}
    [[nodiscard]] std::string OriginalId() override { return m_id; }
    [[nodiscard]] std::string Id() const override { return m_id; }
    void SetId(std::string id) override { m_id = std::move(id); }
    [[nodiscard]] Framework::UIControlType UIType() const override { return Framework::UIControlType::Default; }
    // Runs the action while the list is still in the middle of registering its rows, which is the
    // moment both tests below are after.
    Core::Result<void> Register(bool) override
    {
        if (OnRegister)
            OnRegister();
        return Core::Result<void>::Ok();
    }
    void Unregister() override {}
    // Stays false whatever happens; the action is run on every call to Register, not just on the
    // first.
    [[nodiscard]] bool IsRegistered() const override { return false; }
    void OverrideSetEnabled(bool, bool, bool, const std::string&) override {}
    void OverrideSetActive(bool, bool) override {}

private:
    std::string m_id = "trigger";
};

TEST_F(ScrollingList, AnEditArrivingDuringARebuildIsBuiltOnceTheRebuildEnds)
{
    SetRows(2);
    List(Mode::LEGACY);
    Start();
    // The first row's registration makes the feature code replace the rows, once.
    bool edited = false;
    // Row 0 is reused by the next rebuild, so the control added to it now is registered along with
    // it then.
    m_list->RowObjects()[0]->AddComponent<TriggerControl>().OnRegister = [&]
    {
        // Without this guard every rebuild would register the row, raise another edit and so ask
        // for the next rebuild without end.
        if (!edited)
        {
            edited = true;
            SetRows(4);
        }
    };
    // Starts a rebuild for 3 rows; while row 0 registers, the data changes to 4. That edit has to
    // wait for the running rebuild and then be applied, all before this call returns.
    SetRows(3);
    EXPECT_TRUE(edited);
    EXPECT_EQ(m_list->RowObjects().size(), 4u) << "the edit made during the rebuild is the one shown";
    // The stored data and the shown rows must agree on the later edit.
    EXPECT_EQ(m_list->ListData()._count, 4);
    EXPECT_EQ(ShownRows(), Range(0, 3));
}

TEST_F(ScrollingList, TheRowsRegisterBeforeTheListJoinsTheUIManager)
{
    std::vector<std::size_t> managerRegistrationsSeen;
    SetRows(2);
    List(Mode::LEGACY);
    // Replaces the fixture's template before Start(), so that both rows carry the control with the
    // action.
    m_list->SetPrefab(std::make_shared<Engine::ObjectTemplate>(
        "Row",
        [&](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& object = runtime.CreateObject("Row");
            object.AddComponent<Engine::RectTransform>();
            object.AddComponent<TriggerControl>().OnRegister = [&]
            {
                // Notes how many controls the manager knew of when this row registered. Two zeros
                // mean that the list itself had not joined by then; its own entry is the only one
                // afterwards.
                managerRegistrationsSeen.push_back(m_scene.Manager().Registrations.size());
            };
            return object;
        }));
    Start();
    EXPECT_EQ(managerRegistrationsSeen, (std::vector<std::size_t>{0, 0}));
    EXPECT_EQ(m_scene.Manager().Registrations, (Strings{"Quest_Controller.list"}));
}

TEST_F(ScrollingList, AnswersInformationRequestsForItsIdAndKeepsAnActiveOverrideThroughUpdates)
{
    SetRows(2);
    List(Mode::LEGACY);
    Start();
    // Two requests go out on the same channel, the first for another id; exactly one answer may be
    // queued.
    for (const char* id : {"Quest_Controller.other", "Quest_Controller.list"})
        Core::StaticCh<Framework::EvtUIControlInfoRequest>::Send(Framework::EvtUIControlInfoRequest(id, false, 0));
    EXPECT_EQ(m_scene.Manager().Queued.size(), 1u) << "answered for its own id only";

    // The first argument switches the override on and the second is the active state it forces.
    // Switching it off below gives the state back to the record, so the second false is then
    // without effect.
    m_list->OverrideSetActive(true, false);
    EXPECT_FALSE(m_list->Owner().ActiveSelf());
    SetRows(3);
    EXPECT_FALSE(m_list->Owner().ActiveSelf()) << "the override holds over the record's active flag";
    // An inactive list still follows its data: the third row is built while it is hidden.
    EXPECT_EQ(m_list->RowObjects().size(), 3u);
    m_list->OverrideSetActive(false, false);
    EXPECT_TRUE(m_list->Owner().ActiveSelf());
}

// One setting of the bubbling flag and whether the outer list should snap once the inner drag has
// ended.
struct BubbleCase
{
    const char* Name;
    bool Bubbling;
    bool OuterSnapsAfterEnd;
};

void PrintTo(const BubbleCase& c, std::ostream* os)
{
    *os << c.Name;
}

class DragBubbling : public ScrollingList, public testing::WithParamInterface<BubbleCase>
{
};

TEST_P(DragBubbling, DragsGoOnToTheEnclosingListOnlyWhenBubblingIsSet)
{
    auto& outerObject = m_scene.Object("outer");
    outerObject.AddComponent<Engine::RectTransform>();
    auto& outer = outerObject.AddComponent<ScrollingListUIControl>();
    auto& between = m_scene.Object("between", &outerObject); // the nearest list above, not only the parent
    between.AddComponent<Engine::RectTransform>();
    auto& innerObject = m_scene.Object("inner", &between);
    innerObject.AddComponent<Engine::RectTransform>();
    auto& inner = innerObject.AddComponent<ScrollingListUIControl>();
    inner.SetAllowEventBubbling(GetParam().Bubbling);
    Engine::PointerEventData data;
    // The end of a drag starts the snapping of the list that gets it. No frame is run in this
    // test, so the two flags show directly which lists were told.
    inner.OnEndDrag(data);
    EXPECT_TRUE(inner.Snapping());
    EXPECT_EQ(outer.Snapping(), GetParam().OuterSnapsAfterEnd);
    // A begin cancels the snapping again. With bubbling set, this clears the outer list too, which
    // was snapping until now.
    inner.OnBeginDrag(data);
    EXPECT_FALSE(inner.Snapping());
    EXPECT_FALSE(outer.Snapping());
}

INSTANTIATE_TEST_SUITE_P(Table, DragBubbling,
                         testing::Values(BubbleCase{"Bubbling", true, true}, BubbleCase{"NotBubbling", false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- RECYCLE ----

TEST_F(ScrollingList, ARecycledListShowsItsWindowAndMovesItDownTheRows)
{
    // More rows than the window of 10 holds, so there is something to recycle.
    SetRows(25);
    List(Mode::RECYCLE, true, /*fitter*/ false);
    Start();
    EXPECT_EQ(Children().size(), 10u);
    EXPECT_EQ(ShownRows(), Range(0, 9));
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(Children()[static_cast<std::size_t>(k)]->Name(), "Pool" + std::to_string(k));
    // After five steps the first five objects have gone round to the end, so the children still
    // number ten and show rows 5 to 14.
    ScrollWindowTo(5);
    EXPECT_EQ(Children().size(), 10u);
    EXPECT_EQ(ShownRows(), Range(5, 14));
    // Rows 5-9 are the objects processing named; rows 10-14 came by recycling and keep the names they had.
    for (int k = 0; k < 10; ++k)
    {
        const std::string name = Children()[static_cast<std::size_t>(k)]->Name();
        if (k < 5)
        {
            EXPECT_EQ(name, "Pool" + std::to_string(5 + k));
        }
        else
        {
            // The child at k = 5 shows row 10 but is not called "Pool10": recycling gives an
            // object a new row number and leaves its name alone.
            EXPECT_NE(name, "Pool" + std::to_string(5 + k));
        }
    }
    EXPECT_TRUE(m_log.Lines.empty());
}

// The pool copies its row template with ObjectCloner: a pooled row shows what the template's image, text and
// layout carry without a screen dressing it as it wakes.
TEST_F(ScrollingList, PooledRowsCarryTheTemplatesImageTextAndLayout)
{
    const Engine::Color colour{0.2f, 0.4f, 0.8f, 1.0f};
    // PoolRow() hands out one and the same template, so what is added here is in place before the
    // list makes its first copy.
    Engine::GameObject& row = PoolRow().Owner();
    (void)row.AddComponent<Engine::Image>().SetColor(colour);
    (void)row.AddComponent<Engine::LayoutElement>().SetPreferredHeight(kRowHeight);
    auto& label = m_scene.Object("Label", &row);
    label.AddComponent<Engine::RectTransform>();
    label.AddComponent<Engine::Text>().SetText("Row");

    SetRows(25);
    List(Mode::RECYCLE, true, /*fitter*/ false);
    Start();
    ASSERT_EQ(Children().size(), 10u);
    for (auto* child : Children())
    {
        const auto* image = child->GetComponent<Engine::Image>();
        ASSERT_NE(image, nullptr) << child->Name();
        EXPECT_EQ(image->Color(), colour) << child->Name();
        const auto* layout = child->GetComponent<Engine::LayoutElement>();
        ASSERT_NE(layout, nullptr) << child->Name();
        EXPECT_EQ(layout->PreferredHeight(), kRowHeight) << child->Name();
        // Copying must take the template's child object along, and just once.
        ASSERT_EQ(child->GetTransform().Children().size(), 1u) << child->Name();
        const auto* text = child->GetTransform().Children().front()->Owner().GetComponent<Engine::Text>();
        ASSERT_NE(text, nullptr) << child->Name();
        EXPECT_EQ(text->GetText(), "Row") << child->Name();
    }
}

// The row's view controls copy themselves into every pooled row: each keeps its element name, which the list turns
// into the row's list-item id, and binds to that row's elements; recycling binds them to the next rows' elements.
TEST_F(ScrollingList, PooledRowsKeepTheirViewControlsWithTheirIdsAndTheListRegistersThem)
{
    Engine::GameObject& row = PoolRow().Owner();
    // Adds a named child with a rectangle under the template row; a view control is then put on
    // each.
    const auto child = [this, &row](const char* name) -> Engine::GameObject&
    {
        auto& object = m_scene.Object(name, &row);
        object.AddComponent<Engine::RectTransform>();
        return object;
    };
    child("Icon").AddComponent<BasicImageUIControl>().SetId("img_icon");
    Engine::GameObject& label = child("Label");
    // The text sits on the same object as its control, which is where the check further down reads
    // it.
    label.AddComponent<Engine::Text>();
    label.AddComponent<BasicTextUIControl>().SetId("txt_label");
    Engine::GameObject& go = child("Go");
    go.AddComponent<Engine::Image>();
    go.AddComponent<BasicButtonUIControl>().SetId("btn_go");
    std::vector<std::string> pressed;
    // Keeps the elements alive for the whole test, as the row data itself holds null
    // sub-controllers.
    std::vector<std::shared_ptr<const void>> elements; // the rows' elements, as their sub-controllers hold them
    // Rows 0 to 14 are all that the window touches: 0 to 9 at first and 5 to 14 at the end.
    for (int r = 0; r < 15; ++r)
    {
        const std::string item = "list.row_" + std::to_string(r);
        elements.push_back(m_scene.Make<Framework::ImageElement>("Quest_Controller", item + ".img_icon", "", 1.0f));
        elements.push_back(
            m_scene.Make<Framework::TextElement>("Quest_Controller", item + ".txt_label", "Row " + std::to_string(r)));
        // The action takes a copy of `item`, which ends with each pass of the loop, and a
        // reference to `pressed`, which outlives it.
        elements.push_back(m_scene.Make<Framework::ButtonElement>(
            "Quest_Controller", item + ".btn_go", "Go", "", [&pressed, item] { pressed.push_back(item); }, nullptr));
    }
    SetRows(25);
    List(Mode::RECYCLE, true, /*fitter*/ false);
    Start();

    // Checks all ten children against rows `first` to `first + 9`: the ids, the registration and
    // the text that row's element supplied. A failed assertion leaves this lambda and not the
    // test.
    const auto expectRows = [this](int first)
    {
        const auto children = Children();
        ASSERT_EQ(children.size(), 10u);
        for (int k = 0; k < 10; ++k)
        {
            Engine::GameObject& pooled = *children[static_cast<std::size_t>(k)];
            const std::string item = "Quest_Controller.list.row_" + std::to_string(first + k);
            // Inactive objects are searched too, so the result does not hang on whether the pooled
            // row happens to be active.
            const auto* icon = pooled.GetComponentInChildren<BasicImageUIControl>(Engine::IncludeInactive::Yes);
            const auto* text = pooled.GetComponentInChildren<BasicTextUIControl>(Engine::IncludeInactive::Yes);
            const auto* button = pooled.GetComponentInChildren<BasicButtonUIControl>(Engine::IncludeInactive::Yes);
            ASSERT_TRUE(icon != nullptr && text != nullptr && button != nullptr) << "child " << k;
            EXPECT_EQ(icon->Id(), item + ".img_icon");
            EXPECT_EQ(text->Id(), item + ".txt_label");
            EXPECT_EQ(button->Id(), item + ".btn_go");
            EXPECT_TRUE(icon->IsRegistered() && text->IsRegistered() && button->IsRegistered()) << item;
            EXPECT_EQ(text->Owner().GetComponent<Engine::Text>()->GetText(), "Row " + std::to_string(first + k));
        }
    };
    expectRows(0);
    ScrollWindowTo(5);
    // Rows 10 to 14 are shown by objects that showed 0 to 4 before, so old ids or texts would be
    // found here.
    expectRows(5);
    // The button of the window's first child is row 5's.
    auto* first = Children().front()->GetComponentInChildren<Engine::Button>(Engine::IncludeInactive::Yes);
    ASSERT_NE(first, nullptr);
    // The press goes through the button itself, so it shows that the control is bound to row 5's
    // action and not to that of the row it came from.
    first->Press();
    EXPECT_EQ(pressed, (Strings{"list.row_5"}));
}

TEST_F(ScrollingList, ScrollingBackMovesTheWindowUpOneRowAtATimeKeepingTheRowsInPlace)
{
    SetRows(25);
    List(Mode::RECYCLE, true, /*fitter*/ false);
    Start();
    ScrollWindowTo(5);
    // Each frame moves the content 50 down; a recycling step in it moves no row on the screen.
    int recycled = 0;
    for (int i = 0; i < 200 && m_list->WindowStart() > 0; ++i)
    {
        const int start = m_list->WindowStart();
        // Row 7 is in the window throughout, whether that starts at 5 (rows 5 to 14) or at 0 (rows
        // 0 to 9), so its place can be followed across every step.
        const float before = TopOf(7);
        ScrollTowardsEnd(-kRowHeight / 2);
        // The recycling happens in the first frame; the second lets the layout settle, without
        // which the measured place would not yet count the row put in front.
        Frame(); // laid out after the step
        if (m_list->WindowStart() == start - 1)
        {
            ++recycled;
            // The row moves by the 50 of the scroll and by nothing else: the row added at the top
            // and the shift of the content have to cancel out.
            EXPECT_NEAR(TopOf(7), before - kRowHeight / 2, 0.01f) << "window start " << start;
        }
        else
        {
            // The window start may stay or drop by one; a fall of two in a frame fails here.
            ASSERT_EQ(m_list->WindowStart(), start) << "one row per value change at most";
        }
    }
    EXPECT_EQ(recycled, 5);
    EXPECT_EQ(ShownRows(), Range(0, 9));
}

TEST_F(ScrollingList, ADragGoesOnFromTheMovedContentAfterARecycling)
{
    SetRows(25);
    List(Mode::RECYCLE, true, /*fitter*/ false);
    Start();
    Frame();
    // The press position equals the position at the begin, so the drag starts without an offset.
    Engine::PointerEventData data;
    data.Position = {540.0f, 1000.0f};
    data.PressPosition = data.Position;
    m_list->OnBeginDrag(data);
    // The row under the finger follows it, recycling or not.
    int recycled = 0;
    for (int i = 0; i < 30; ++i)
    {
        const int start = m_list->WindowStart();
        // Row 9 is the last of the first window and moves towards its front as the list recycles,
        // so it can be measured all along this drag of 30 * 20 = 600 units.
        const float before = TopOf(9);
        data.Delta = {0.0f, 20.0f};
        // Position and Delta are moved by the same amount, as for a real finger.
        data.Position.y += 20.0f;
        m_list->OnDrag(data);
        Frame(); // the late step: a value change, maybe a recycling
        Frame(); // laid out
        // If the list went on from the content position it remembered at the begin, the row would
        // jump by a row's height after the first recycling.
        EXPECT_NEAR(TopOf(9), before + 20.0f, 0.01f) << "step " << i;
        recycled += m_list->WindowStart() - start;
    }
    m_list->OnEndDrag(data);
    EXPECT_GE(recycled, 2) << "the drag recycled on its way";
    EXPECT_EQ(ShownRows(), Range(m_list->WindowStart(), m_list->WindowStart() + 9));
}

TEST_F(ScrollingList, ARecycledListNoLongerThanItsWindowNeverRecycles)
{
    // Exactly the window size: every row already has its object, so the boundary case must not
    // recycle even after 30 * 50 = 1500 units of scrolling.
    SetRows(10);
    List(Mode::RECYCLE, true, /*fitter*/ false);
    Start();
    for (int i = 0; i < 30; ++i)
        ScrollTowardsEnd(kRowHeight / 2);
    EXPECT_EQ(m_list->WindowStart(), 0);
    EXPECT_EQ(ShownRows(), Range(0, 9));
}

// Start is where the window stands before the data shrinks to After rows; FirstRow and Children
// describe the window expected afterwards.
struct ShrinkCase
{
    const char* Name;
    int Start;
    int After;
    int FirstRow;
    int Children;
};

void PrintTo(const ShrinkCase& c, std::ostream* os)
{
    *os << c.Name;
}

class RecycleShrink : public ScrollingList, public testing::WithParamInterface<ShrinkCase>
{
};

TEST_P(RecycleShrink, EveryChildShowsAnExistingRowAfterTheDataShrinks)
{
    const ShrinkCase& c = GetParam();
    SetRows(25);
    List(Mode::RECYCLE, true, /*fitter*/ false);
    Start();
    ScrollWindowTo(c.Start);
    // The window is pulled back just far enough to stay within the data. From 5 with 12 rows left,
    // the last full window starts at 12 - 10 = 2 and shows rows 2 to 11. With 6 rows left there is
    // no full window, so it starts at 0 with six children.
    SetRows(c.After);
    // Looked at without a frame in between, so the surplus rows have to leave the content at once.
    EXPECT_EQ(static_cast<int>(Children().size()), c.Children);
    EXPECT_EQ(ShownRows(), Range(c.FirstRow, c.FirstRow + c.Children - 1));
    EXPECT_EQ(m_list->WindowStart(), c.FirstRow);
    for (int row : ShownRows())
        EXPECT_LT(row, c.After);
}

INSTANTIATE_TEST_SUITE_P(Table, RecycleShrink,
                         testing::Values(ShrinkCase{"ToSixAtStart", 0, 6, 0, 6},
                                         ShrinkCase{"ToSixFromFive", 5, 6, 0, 6},
                                         ShrinkCase{"ToTwelveFromFive", 5, 12, 2, 10}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ScrollingList, ARecycledListThatGrowsAppendsOnlyTheNewRows)
{
    SetRows(3);
    List(Mode::RECYCLE, true, /*fitter*/ false);
    Start();
    const auto first = Children();
    // Cleared after the first three rows registered, so the journal holds what the growth alone
    // causes. The kept rows are neither disposed nor registered again, unlike in LEGACY.
    m_journal.clear();
    SetRows(5);
    ASSERT_EQ(Children().size(), 5u);
    EXPECT_EQ(ShownRows(), Range(0, 4));
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(Children()[k], first[k]);
    EXPECT_EQ(m_journal, (Strings{"register Quest_Controller.list.row_3.txt_name from list",
                                  "register Quest_Controller.list.row_4.txt_name from list"}));
    // Added rows are named by their number, following on from the first three.
    EXPECT_EQ(Children()[3]->Name(), "Pool3");
    EXPECT_EQ(Children()[4]->Name(), "Pool4");
}

TEST_F(ScrollingList, ARecycledListIgnoresJumpsAndKeepsItsChildrenOnAClear)
{
    SetRows(25);
    List(Mode::RECYCLE, true, /*fitter*/ false);
    Start();
    const Engine::Vector2 at = m_list->NormalizedPosition();
    // Row 12 exists in the data but has no object at this point; the position must stay exactly as
    // it was.
    m_element->JumpToIndex(12);
    EXPECT_EQ(m_list->NormalizedPosition(), at);
    m_element->ForceClearList();
    // Gives a delayed destruction the chance to happen, so that ten children afterwards really
    // means none were cleared.
    Frame();
    EXPECT_EQ(Children().size(), 10u);
}

TEST_F(ScrollingList, AFlexibleGridIsReportedAndRecyclesByItsCellSizeWithoutSpacing)
{
    SetRows(25);
    List(Mode::RECYCLE, true, /*fitter*/ false, /*grid*/ true);
    Start();
    // The report does not stop the list: the grid is still recycled below.
    EXPECT_EQ(m_log.Lines, (Strings{"Recycling is not supported for flexible constraint grids"}));
    // One column of cells 100 high, 10 apart: a recycling step moves the content by the cell alone.
    for (int i = 0; i < 200 && m_list->WindowStart() == 0; ++i)
    {
        // The place the content would have after the coming scroll of 50 if nothing were recycled.
        const float before = m_content->AnchoredPosition().y + kRowHeight / 2;
        ScrollTowardsEnd(kRowHeight / 2);
        if (m_list->WindowStart() == 1)
        {
            // One step takes off 100, the height of the cell, and not 110 with the gap.
            EXPECT_FLOAT_EQ(m_content->AnchoredPosition().y, before - kRowHeight);
        }
    }
    EXPECT_EQ(m_list->WindowStart(), 1);
    EXPECT_EQ(ShownRows(), Range(1, 10));
}

// ---- SNAP ----

class SnapList : public ScrollingList
{
protected:
    // Five cards 100 wide in a horizontal view 500 wide whose centre is the snap target; with no shift card 2 sits
    // on it.
    void Build(int cards, float shift)
    {
        // The data and the snap action are in place before the list starts. Every reported row is
        // appended, so a row reported twice would show.
        SetRows(cards);
        m_element->SetOnSnappedItemAction([this](int index) { m_snapped.push_back(index); });
        List(Mode::SNAP, /*vertical*/ false);
        auto& target = m_scene.Object("target");
        target.GetTransform().LocalPosition = {540.0f, 1170.0f, 0.0f};
        m_list->SetSnapTarget(&target.GetTransform());
        m_list->SetSnappingSpeed(10.0f);
        Start();
        // The shift is relative to the laid-out position, so the layout has to be done first. With
        // a content 500 long the card centres lie at 50, 150, 250, 350 and 450, and the target at
        // 250.
        Frame(); // laid out
        Engine::Vector2 at = m_content->AnchoredPosition();
        at.x += shift;
        (void)m_content->SetAnchoredPosition(at);
    }
    // The event's content does not matter here; the call is what starts the snapping.
    void EndDrag()
    {
        Engine::PointerEventData data;
        m_list->OnEndDrag(data);
    }
    // Frames until the snap ends, within a bound.
    void FramesUntilSnapped()
    {
        // 500 frames of 0.02 s are 10 s, and a snap that does not end by then fails the assertion.
        for (int i = 0; i < 500 && m_list->Snapping(); ++i)
            Frame();
        ASSERT_FALSE(m_list->Snapping());
    }
    std::vector<int> m_snapped;
};

TEST_F(SnapList, TheNearestCardIsMovedOntoTheTargetOnceTheViewIsSlowAndReportedOnce)
{
    // All cards stand 30 to the right, so card 2 is 30 from the target and its neighbours are 70
    // and 130 away.
    Build(5, 30.0f);
    const float shifted = m_content->AnchoredPosition().x;
    EndDrag();
    ASSERT_TRUE(m_list->Snapping());
    // The limit is 0.05 * 1080 = 54, so at 100 the list has to wait.
    ASSERT_TRUE(m_list->SetVelocity({100.0f, 0.0f})); // above 5 % of the 1080 wide screen
    Frame();
    EXPECT_FLOAT_EQ(m_content->AnchoredPosition().x, shifted) << "no snapping while the view is fast";
    EXPECT_TRUE(m_list->Snapping());
    FramesUntilSnapped();
    // The content goes back by the 30 it was shifted, within one unit, as the approach ends close
    // to the goal and not exactly on it.
    EXPECT_NEAR(m_content->AnchoredPosition().x, shifted - 30.0f, 1.0f);
    EXPECT_EQ(m_list->Velocity(), Engine::Vector2());
    // Further frames after the end, to show that the arrival is not reported again.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(m_snapped, (std::vector<int>{2}));
}

TEST_F(SnapList, OfTwoCardsAtTheSameDistanceTheLowerRowWins)
{
    // Shifted by 50, card 1 stands at 200 and card 2 at 300, each 50 from the target at 250. The
    // tie goes to card 1.
    Build(5, 50.0f);
    EndDrag();
    FramesUntilSnapped();
    EXPECT_EQ(m_snapped, (std::vector<int>{1}));
}

TEST_F(SnapList, WithNoCardsTheSnapEndsAtOnceWithTheViewStopped)
{
    Build(0, 0.0f);
    EndDrag();
    // 20 is below the limit of 54.
    ASSERT_TRUE(m_list->SetVelocity({20.0f, 0.0f})); // slow enough to start the phase
    // With inertia on, the view could keep its speed, so a velocity of zero below is owed to the
    // end of the snap.
    m_list->SetInertia(true);
    Frame();
    EXPECT_FALSE(m_list->Snapping());
    EXPECT_EQ(m_list->Velocity(), Engine::Vector2());
    // There was no card to arrive, so no row number may be reported.
    EXPECT_TRUE(m_snapped.empty());
}

TEST_F(SnapList, AJumpSnapsToItsRowAndAJumpToNoRowIsRefused)
{
    Build(5, 0.0f);
    // Five rows have the indices 0 to 4, so 7 is refused with a log line and the list does not
    // start to snap.
    m_element->JumpToIndex(7);
    EXPECT_FALSE(m_list->Snapping());
    EXPECT_EQ(m_log.Lines,
              (Strings{"Jump to index 7 in list with id Quest_Controller.list names no row object (5 rows); no snap"}));
    m_element->JumpToIndex(4);
    EXPECT_TRUE(m_list->Snapping());
    FramesUntilSnapped();
    EXPECT_EQ(m_snapped, (std::vector<int>{4}));
    // Card 4 has its centre at 450 and the target is at 250, so the content goes 200 to the left.
    EXPECT_NEAR(m_content->AnchoredPosition().x, -200.0f, 1.0f);
}

// ---- Pull-down-to-refresh ----

class PullToRefresh : public ScrollingList
{
protected:
    PullToRefresh()
    {
        // Eight rows make a content of 800 in a view of 500, which leaves 300 to scroll and gives
        // the normalised positions a proper range.
        SetRows(8);
        m_element->SetRefreshAction([this] { ++m_refreshes; });
        List(Mode::LEGACY);
        // The refresh mode and the icon's template are set before Start(), since the icon is
        // expected to exist, hidden, once the list is set up.
        m_list->SetPullDownToRefresh(ScrollingListUIControl::Refresh::ENABLED);
        m_list->SetRefreshIconPrefab(std::make_shared<Engine::ObjectTemplate>(
            "RefreshIcon",
            [](Engine::Runtime& runtime) -> Engine::GameObject&
            {
                auto& icon = runtime.CreateObject("RefreshIcon");
                (void)icon.AddComponent<Engine::RectTransform>().SetSizeDelta({60.0f, 60.0f});
                return icon;
            }));
        Start();
        Frame(); // the content takes its 800
    }
    // Pulls the content down from the list's top and runs a frame.
    void Pull(float by)
    {
        (void)m_content->SetAnchoredPosition({0.0f, -by});
        // The pull is an absolute place and not a step, so Pull(0) puts the list back at its top.
        // In normalised terms a pull of 100 is 1 + 100 / 300, about 1.33, and one of 400 about
        // 2.33; the threshold lies between them.
        Frame();
    }
    Engine::GestureSystem& Gestures() { return m_scene.Runtime().Extension<Engine::GestureSystem>(); }
    void Finger(bool down)
    {
        // A default finger is enough, because the tests care about the touch going down or up and
        // not about where it is.
        Engine::Finger finger;
        if (down)
            Gestures().OnFingerDown().Invoke(finger);
        else
            Gestures().OnFingerUp().Invoke(finger);
    }
    [[nodiscard]] bool IconShown() const
    {
        // Covers both an icon that was not created and one that is inactive.
        return m_list->RefreshIcon() != nullptr && m_list->RefreshIcon()->ActiveSelf();
    }

    int m_refreshes = 0;
};

TEST_F(PullToRefresh, TheIconWaitsBelowTheListHidden)
{
    ASSERT_NE(m_list->RefreshIcon(), nullptr);
    EXPECT_FALSE(IconShown());
    const auto* rect = Engine::RectTransform::Of(*m_list->RefreshIcon());
    // 30 is half of the icon's height of 60, so its upper edge lies a further 75 below the anchor.
    EXPECT_EQ(rect->AnchoredPosition(), (Engine::Vector2{0.0f, -(30.0f + 75.0f)}));
    // The icon hangs on the list's own object and not on the content, so it is neither laid out as
    // a row nor moved by the pull.
    EXPECT_EQ(&m_list->RefreshIcon()->GetTransform().Parent()->Owner(), &m_list->Owner());
}

TEST_F(PullToRefresh, APullPastTheThresholdWithoutAFingerDoesNotArm)
{
    Pull(400.0f);
    // Proves the pull was long enough, so that the missing finger is the one reason for not
    // arming.
    ASSERT_GE(m_list->VerticalNormalizedPosition(), ScrollingListUIControl::REFRESH_SCROLL_THRESHOLD);
    EXPECT_FALSE(m_list->RefreshArmed());
    Finger(false);
    EXPECT_EQ(m_refreshes, 0);
    EXPECT_FALSE(IconShown());
}

TEST_F(PullToRefresh, AFingerUpBeforeTheThresholdDoesNotFire)
{
    Finger(true);
    Pull(100.0f);
    // The counterpart of the test above: the finger is down, but the pull of 100 is too short.
    ASSERT_LT(m_list->VerticalNormalizedPosition(), ScrollingListUIControl::REFRESH_SCROLL_THRESHOLD);
    Finger(false);
    EXPECT_EQ(m_refreshes, 0);
    EXPECT_FALSE(IconShown());
}

TEST_F(PullToRefresh, AnArmedReleaseRefreshesOnceAndTheIconStaysUntilTheRefreshFinishes)
{
    // The finger has to be down before the pull, as the list arms during the frame that Pull()
    // runs.
    Finger(true);
    Pull(400.0f);
    EXPECT_TRUE(m_list->RefreshArmed());
    EXPECT_TRUE(IconShown());
    // The release is what fires the refresh. It also disarms the list, while the icon stays to
    // show that the work is going on.
    Finger(false);
    EXPECT_EQ(m_refreshes, 1);
    EXPECT_FALSE(m_list->RefreshArmed());
    EXPECT_TRUE(IconShown());
    Finger(false);
    EXPECT_EQ(m_refreshes, 1) << "a second release without a pull does nothing";
    // Going back to the top does not hide the icon; that is left to FinishRefreshing() on the
    // element.
    Pull(0.0f);
    EXPECT_TRUE(IconShown());
    m_element->FinishRefreshing();
    EXPECT_FALSE(IconShown());
}

} // namespace
} // namespace Ruvadi::UI::Controls

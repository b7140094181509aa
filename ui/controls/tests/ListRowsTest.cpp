// The row helpers the list controls share: ids and registration of the controls in a row, disposal and destruction
// of rows, the queue of size-fitter rebuilds and the layout refresh.

#include "ui/controls/ListRows.h"

#include "core/LogGroup.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ObjectRef.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/IRowList.h"
#include "ui/controls/tests/ListTestKit.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::Testing::ControlScene;
using Framework::Testing::GroupLog;
using Strings = std::vector<std::string>;

// Runs the row helpers on live engine objects and judges them by what they leave behind.
// JournalControls placed in the rows write each registration and disposal to one shared journal,
// so a test can compare the whole sequence of calls with a literal, while refusals are read from
// the captured log group. The layout tests build columns whose fitted height is a known multiple
// of 80, so a rect's height tells whether a rebuild ran with its fitter enabled.
constexpr const char* kGroup = "test.list_rows";

using Testing::JournalControl;

class ListRows : public testing::Test
{
protected:
    // The journal has to be set before anything registers or disposes the control, as
    // JournalControl writes through the pointer unchecked. The first non-empty id given also
    // becomes the original id; a later SetId changes only the current one.
    JournalControl& Control(Engine::GameObject& object, std::string id)
    {
        auto& control = object.AddComponent<JournalControl>();
        control.Journal = &m_journal;
        control.SetId(std::move(id));
        return control;
    }
    // A row with a control on itself, one on an inactive child and one without an id.
    Engine::GameObject& Row(const std::string& name)
    {
        auto& row = m_scene.Object(name);
        Control(row, "txt_name");
        auto& hidden = m_scene.Object(name + " hidden", &row);
        Control(hidden, "img_icon");
        // Inactive rows and children still count: the tests expect this control to be registered
        // like the visible one.
        hidden.SetActive(false);
        Control(row, "");
        return row;
    }
    Engine::RectTransform& Rect(const std::string& name, Engine::RectTransform* parent = nullptr)
    {
        auto& object = m_scene.Object(name, parent != nullptr ? &parent->Owner() : nullptr);
        return object.AddComponent<Engine::RectTransform>();
    }
    // A column of rows 80 high that sizes itself to them when its fitter runs.
    Engine::RectTransform& Column(const std::string& name, Engine::RectTransform* parent, int rows)
    {
        Engine::RectTransform& column = Rect(name, parent);
        auto& group = column.Owner().AddComponent<Engine::VerticalLayoutGroup>();
        // Without forced expansion the rows keep their preferred 80, so a column of 3 fits to 240.
        group.SetChildForceExpandHeight(false);
        column.Owner().AddComponent<Engine::ContentSizeFitter>().SetVerticalFit(
            Engine::ContentSizeFitter::FitMode::PreferredSize);
        // With zero rows the column still has its group and fitter, which is enough for the tests
        // that only look at what gets queued.
        for (int i = 0; i < rows; ++i)
            (void)Rect(name + " row " + std::to_string(i), &column)
                .Owner()
                .AddComponent<Engine::LayoutElement>()
                .SetPreferredHeight(80);
        return column;
    }

    // Trace level lets the per-row messages of DestroyRows through, which the destruction test
    // counts.
    const Core::LogGroup& m_log = Core::LogGroup::Create(kGroup, Core::LogLevel::Trace);
    GroupLog m_lines{kGroup};
    Strings m_journal; // outlives the scene, whose rows write to it as they go
    ControlScene m_scene;
};

TEST_F(ListRows, EveryControlWithAnIdTakesTheListItemIdAndRegistersFromTheList)
{
    auto& row = Row("row");
    // The new id joins the list's id, the prefix with the row number, and the control's own id:
    // "Quest.list_rewards" + "sub_2" + "txt_name". Of the row's three controls the one without an
    // id is skipped, hence a count of 2.
    const int registered = RegisterRowControls(row, 2, "sub_", "Quest.list_rewards", std::make_shared<const Strings>(),
                                               /*registerFromList*/ true, m_log);
    EXPECT_EQ(registered, 2);
    EXPECT_EQ(m_journal, (Strings{"register Quest.list_rewards.sub_2.txt_name from list",
                                  "register Quest.list_rewards.sub_2.img_icon from list"}));
    EXPECT_TRUE(m_lines.Lines.empty());
}

// A list nested in a row: it names its own rows.
class NestedList final : public Engine::Component, public IRowList
{
};

TEST_F(ListRows, AListNestedInTheRowIsRenamedButItsRowsAreLeftToIt)
{
    auto& row = m_scene.Object("row");
    Control(row, "txt_name");
    auto& inner = m_scene.Object("characters", &row);
    // The marker sits on the same object as the "characters" control. That control belongs to the
    // outer row and is renamed; only what lies below it is left alone.
    inner.AddComponent<NestedList>();
    Control(inner, "characters");
    auto& innerRow = m_scene.Object("slot 0", &inner);
    auto& slotButton = Control(innerRow, "main_btn");
    // This second SetId leaves "main_btn" as the original id. If the outer walk reached the
    // button, it would become "Away.list.away_mission_0.main_btn" and the check on its id would
    // fail.
    slotButton.SetId("Away.list.away_mission_0.characters.am_char_slot_0.main_btn"); // as the inner list named it
    // Placed behind the nested list to show that the walk passes over that subtree and carries on
    // with its siblings.
    auto& after = m_scene.Object("after", &row);
    Control(after, "img_reward");

    // Twice, as a rebuild that keeps its rows registers them again.
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_EQ(RegisterRowControls(row, 0, "away_mission_", "Away.list", nullptr, true, m_log), 3);
    EXPECT_EQ(slotButton.Id(), "Away.list.away_mission_0.characters.am_char_slot_0.main_btn");
    EXPECT_EQ(slotButton.Registrations, 0);
    const Strings once{"register Away.list.away_mission_0.txt_name from list",
                       "register Away.list.away_mission_0.characters from list",
                       "register Away.list.away_mission_0.img_reward from list"};
    // Both passes must give the same ids, so they are built from the original id. Built from the
    // current one, the second pass would put the "Away.list.away_mission_0." prefix on twice.
    Strings twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(m_journal, twice);
}

TEST_F(ListRows, AnIdMakerGivesOtherFormsAndAnEmptyIdLeavesTheControlUnregistered)
{
    auto& row = Row("row");
    const RowControlIdMaker carousel = [](Framework::IUIControl& control, int rowNumber)
    {
        if (control.Id() == "img_icon")
            return std::string();
        return "Roster.list.top_" + std::to_string(rowNumber) + "." + control.Id();
    };
    // Only txt_name counts: the maker returns an empty id for img_icon, and the control without an
    // id must be dropped before the maker's answer is used, or it would register as
    // "Roster.list.top_7.". With registerFromList false the journal line has no "from list"
    // ending.
    EXPECT_EQ(RegisterRowControls(row, 7, carousel, false, m_log), 1);
    EXPECT_EQ(m_journal, (Strings{"register Roster.list.top_7.txt_name"}));
}

TEST_F(ListRows, ARefusedRegistrationIsLoggedAndTheOthersGoOn)
{
    auto& row = m_scene.Object("row");
    Control(row, "txt_a").Refuse = true;
    Control(row, "txt_b");
    EXPECT_EQ(RegisterRowControls(row, 0, "sub_", "Quest.list", nullptr, true, m_log), 1);
    // The journal holds both attempts, because a control notes the call before it refuses; the
    // returned count covers only the one that succeeded.
    EXPECT_EQ(m_journal.size(), 2u);
    ASSERT_EQ(m_lines.Lines.size(), 1u);
    EXPECT_EQ(m_lines.Lines[0], "Quest.list.sub_0.txt_a: refused");
}

TEST_F(ListRows, DestroyingRowsGoesFromTheLastDisposingEachTree)
{
    std::vector<Engine::ObjectRef> rows;
    for (int i = 0; i < 3; ++i)
    {
        auto& row = m_scene.Object("row " + std::to_string(i));
        Control(row, "r" + std::to_string(i));
        auto& inner = m_scene.Object("inner", &row);
        Control(inner, "inner" + std::to_string(i));
        inner.SetActive(false);
        rows.emplace_back(&row);
    }
    // DestroyRows empties the vector it is given, so copies of the references are kept to ask
    // afterwards whether the objects are gone.
    std::vector<Engine::ObjectRef> kept = rows;
    // Destroying through the runtime does not dispose the controls, which is why the journal below
    // has no entry for r1 or inner1.
    m_scene.Runtime().Destroy(*rows[1].Get()); // gone already: skipped
    Core::Testing::LogCapture console;
    DestroyRows(rows, m_log, "Destroyed list object ");
    EXPECT_TRUE(rows.empty());
    // Rows go last to first, but within a row the control on the row itself is disposed before
    // those on its children, inactive ones included.
    EXPECT_EQ(m_journal, (Strings{"dispose r2", "dispose inner2", "dispose r0", "dispose inner0"}));
    const Strings traces = console.Containing("Destroyed list object ");
    ASSERT_EQ(traces.size(), 2u);
    // The number in the message is the row's position in the vector, so the skipped row leaves a
    // gap: 2, then 0.
    EXPECT_NE(traces[0].find("Destroyed list object 2"), std::string::npos);
    EXPECT_NE(traces[1].find("Destroyed list object 0"), std::string::npos);
    for (const auto& row : kept)
        EXPECT_EQ(row.Get(), nullptr);
}

TEST_F(ListRows, TheQueueKeepsOneEntryPerFitterInTheOrderFirstQueued)
{
    Engine::RectTransform& a = Column("a", nullptr, 1);
    Engine::RectTransform& b = Column("b", nullptr, 1);
    Engine::RectTransform& other = Rect("other");
    auto* fitterA = a.Owner().GetComponent<Engine::ContentSizeFitter>();
    auto* fitterB = b.Owner().GetComponent<Engine::ContentSizeFitter>();
    fitterA->SetEnabled(false); // as a refreshed list leaves them: the flush enables them for its rebuild
    fitterB->SetEnabled(false);
    SizeFitterQueue queue;
    EXPECT_TRUE(queue.Empty());
    queue.Queue(fitterA, other);
    queue.Queue(fitterB, b);
    // If the first pairing with "other" survived, the flush would rebuild the wrong rect and a
    // would not reach 80. QueueIfAbsent does the opposite and keeps the existing pairing, so b is
    // still rebuilt as itself.
    queue.Queue(fitterA, a); // replaces, keeping its place
    EXPECT_FALSE(queue.QueueIfAbsent(fitterB, other));
    EXPECT_EQ(queue.Size(), 2u);
    queue.Flush();
    EXPECT_TRUE(queue.Empty());
    EXPECT_FLOAT_EQ(a.GetRect().height, 80);
    EXPECT_FLOAT_EQ(b.GetRect().height, 80);
    EXPECT_FALSE(fitterA->Enabled()) << "flipped back";
    EXPECT_FALSE(fitterB->Enabled());
}

TEST_F(ListRows, AFlushRebuildsWithTheFitterFlippedAndSkipsWhatHasGone)
{
    Engine::RectTransform& column = Column("column", nullptr, 3);
    Engine::RectTransform& gone = Column("gone", nullptr, 1);
    auto* fitter = column.Owner().GetComponent<Engine::ContentSizeFitter>();
    fitter->SetEnabled(false); // enabled for the rebuild only
    SizeFitterQueue queue;
    // The doomed entry is queued first, so a flush that gave up at a destroyed fitter would never
    // reach the column behind it.
    queue.Queue(gone.Owner().GetComponent<Engine::ContentSizeFitter>(), gone);
    queue.Queue(fitter, column);
    m_scene.Runtime().Destroy(gone.Owner());
    queue.Flush();
    EXPECT_FLOAT_EQ(column.GetRect().height, 3 * 80);
    EXPECT_FALSE(fitter->Enabled());
    EXPECT_TRUE(queue.Empty());
}

TEST_F(ListRows, ParentLayoutGroupsAreQueuedUpToTheFirstWithoutAFitter)
{
    // The chain is top > bare > middle > content. Starting at content, the walk queues it, finds
    // middle already queued, and ends at bare, so top stays out.
    Engine::RectTransform& top = Column("top", nullptr, 0);
    Engine::RectTransform& bare = Rect("bare", &top);
    bare.Owner().AddComponent<Engine::VerticalLayoutGroup>(); // no fitter: the walk stops here
    Engine::RectTransform& middle = Column("middle", &bare, 0);
    middle.Owner().SetActive(false);
    Engine::RectTransform& content = Column("content", &middle, 2);
    SizeFitterQueue queue;
    queue.Queue(middle.Owner().GetComponent<Engine::ContentSizeFitter>(), middle);
    EXPECT_TRUE(queue.QueueParentLayoutGroups(content));
    EXPECT_EQ(queue.Size(), 2u) << "content and middle; middle once; top not reached";
    // These two calls probe membership: false means content is already queued, true means top was
    // not. The second adds top, so the size has to be checked before it.
    EXPECT_FALSE(queue.QueueIfAbsent(content.Owner().GetComponent<Engine::ContentSizeFitter>(), content));
    EXPECT_TRUE(queue.QueueIfAbsent(top.Owner().GetComponent<Engine::ContentSizeFitter>(), top));

    SizeFitterQueue none;
    // A rect with no layout group or fitter gives the walk nothing to queue, and the result is
    // false.
    EXPECT_FALSE(none.QueueParentLayoutGroups(Rect("plain")));
    EXPECT_TRUE(none.Empty());
}

TEST_F(ListRows, RefreshingTheLayoutFitsTheContentAndLeavesTheFitterDisabled)
{
    Engine::RectTransform& column = Column("column", nullptr, 2);
    auto* fitter = column.Owner().GetComponent<Engine::ContentSizeFitter>();
    fitter->SetEnabled(false);
    RefreshLayout(fitter, column);
    EXPECT_FLOAT_EQ(column.GetRect().height, 160);
    EXPECT_FALSE(fitter->Enabled());

    Engine::RectTransform& unfitted = Column("unfitted", nullptr, 1);
    unfitted.Owner().GetComponent<Engine::ContentSizeFitter>()->SetEnabled(false);
    // The height is read rather than assumed, and the last check makes sure it was not 80 to begin
    // with; otherwise an unchanged height would prove nothing.
    const float before = unfitted.GetRect().height;
    RefreshLayout(nullptr, unfitted); // no fitter: the rebuild alone, which leaves the height to the rect
    EXPECT_FLOAT_EQ(unfitted.GetRect().height, before);
    EXPECT_NE(before, 80);
}

} // namespace
} // namespace Ruvadi::UI::Controls

// The list without a scroll view: rows reused by position on every update, edited or not, the surplus destroyed
// from the end, a missing row template, re-ordering, and the size-fitter rebuilds flushed in the late step.

#include "ui/controls/NonScrollingListUIControl.h"

#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/tests/ListTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::Testing::GroupLog;
using Testing::ListRecord;
using Testing::ListScene;

// Drives a registered list by writing ListRecords to its element, then looks at the row objects,
// their ids and the queue of pending rebuilds. Rows are updated within the write itself, whereas
// the size-fitter rebuilds wait for the late step, which LateFrame runs. Control() has to come
// first in a test, as it builds the list and sets m_content and m_fitter.
class NonScrollingList : public testing::Test
{
protected:
    NonScrollingListUIControl& Control(int rows, bool withTemplate = true)
    {
        auto& canvas = m_list.Scene.Object("canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& object = m_list.Scene.Object("list", &canvas);
        object.AddComponent<Engine::RectTransform>();
        auto& control = object.AddComponent<NonScrollingListUIControl>();
        auto& content = m_list.Scene.Object("content", &object);
        m_content = &content.AddComponent<Engine::RectTransform>();
        content.AddComponent<Engine::VerticalLayoutGroup>();
        m_fitter = &content.AddComponent<Engine::ContentSizeFitter>();
        m_fitter->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
        control.SetContent(m_content, m_fitter);
        if (withTemplate)
            control.SetLayoutItem(m_list.RowTemplate("Reward"));
        // Prefix and id must be in place before Register, which builds the first rows from them:
        // row 2 gets "Roster_Controller.list_heroes" + "reward_2" + "txt_name", joined by dots.
        control.SetSubControllerPrefix("reward_");
        control.SetId("Roster_Controller.list_heroes");
        // Written before registering, so the rows already exist when this helper returns and each
        // has been registered once.
        m_list.Element->Write(ListRecord(rows));
        EXPECT_TRUE(control.Register(false));
        return control;
    }
    // The ids come in row order, so tests index the result by row number.
    static std::vector<std::string> Ids(const NonScrollingListUIControl& control)
    {
        std::vector<std::string> ids;
        for (const auto* probe : Testing::Probes(control.InstantiatedObjects()))
            ids.push_back(probe->Id());
        return ids;
    }
    static int Registrations(const Testing::RowControl& probe) { return probe.Registrations; }
    void LateFrame()
    {
        m_list.Scene.Clock().Advance(0.02);
        m_list.Scene.Runtime().Tick();
    }

    // Declared before m_list and so destroyed after it: the capture is still there while the scene
    // is torn down.
    GroupLog m_lines{NonScrollingListUIControl::kLogGroup};
    ListScene m_list;
    Engine::RectTransform* m_content = nullptr;
    Engine::ContentSizeFitter* m_fitter = nullptr;
};

TEST_F(NonScrollingList, AnUpdateThatIsNotAnEditStillRebuildsOnTheSameObjects)
{
    auto& control = Control(3);
    // A copy taken before the second write, so the later comparison is between old and new
    // objects.
    const auto rows = control.InstantiatedObjects();
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(Ids(control)[2], "Roster_Controller.list_heroes.reward_2.txt_name");

    m_list.Element->Write(ListRecord(3, /*edited*/ false));

    EXPECT_EQ(control.InstantiatedObjects(), rows) << "reused by position";
    const auto probes = Testing::Probes(rows);
    for (const auto* probe : probes)
    {
        // One registration comes from Control(), the other from the write above.
        EXPECT_EQ(Registrations(*probe), 2) << "registered again";
        EXPECT_TRUE(probe->RegisteredFromList());
        EXPECT_GE(probe->Cleanups, 1) << "disposed before";
    }
}

TEST_F(NonScrollingList, FewerRowsDestroyTheSurplusFromTheEndAndMoreMakeOnlyTheMissingOnes)
{
    auto& control = Control(4);
    // The copied references outlive the list's own entries and read null once their objects are
    // destroyed.
    const auto four = control.InstantiatedObjects();

    m_list.Element->Write(ListRecord(2, false));
    ASSERT_EQ(control.InstantiatedObjects().size(), 2U);
    EXPECT_EQ(control.InstantiatedObjects()[0], four[0]);
    EXPECT_EQ(control.InstantiatedObjects()[1], four[1]);
    EXPECT_EQ(four[2].Get(), nullptr);
    EXPECT_EQ(four[3].Get(), nullptr);

    // Growing from 2 to 3 keeps rows 0 and 1 and makes one new row, which takes its id from its
    // position.
    m_list.Element->Write(ListRecord(3, false));
    ASSERT_EQ(control.InstantiatedObjects().size(), 3U);
    EXPECT_EQ(control.InstantiatedObjects()[1], four[1]);
    // Counted on the content itself: destroyed rows must not linger there as children beside the
    // three in use.
    EXPECT_EQ(ListScene::LiveChildren(m_content->Owner()), 3);
    EXPECT_EQ(Ids(control)[2], "Roster_Controller.list_heroes.reward_2.txt_name");
}

TEST_F(NonScrollingList, AMissingTemplateWarnsAndKeepsTheRowsBuiltSoFar)
{
    auto& control = Control(2);
    control.SetLayoutItem(nullptr);
    // Drains the rebuild queued when the first two rows were built. Without this frame the queue
    // would still hold that entry, and the check that it is empty would say nothing about the
    // write below.
    LateFrame();
    m_list.Element->Write(ListRecord(4, false));

    EXPECT_EQ(m_lines.Lines, std::vector<std::string>{"prefab for list Roster_Controller.list_heroes is null"});
    EXPECT_EQ(control.InstantiatedObjects().size(), 2U);
    EXPECT_TRUE(control.PendingRefreshes().Empty()) << "the parent layout groups are not queued";
}

TEST_F(NonScrollingList, ARebuildQueuesTheContentsFitterOnceAndTheLateStepFlushesIt)
{
    auto& control = Control(2);
    EXPECT_EQ(control.PendingRefreshes().Size(), 1U);
    // This second rebuild comes before any late step, so it meets the entry left by the first one
    // and the size stays at 1.
    auto refresh = ListRecord(2, false);
    refresh._refreshValue = 1;
    m_list.Element->Write(refresh);
    EXPECT_EQ(control.PendingRefreshes().Size(), 1U) << "each fitter at most once";

    (void)m_content->SetSizeDelta({0, 5});
    // The height of 5 set just above is a marker. Fitting the content overwrites it, so any other
    // value shows that the flush did the rebuild and did not merely drop the entry.
    LateFrame();
    EXPECT_TRUE(control.PendingRefreshes().Empty());
    EXPECT_NE(m_content->SizeDelta().y, 5.0f) << "the content was rebuilt";
}

TEST_F(NonScrollingList, ReOrderingReRegistersEveryRowOrWarnsWhenTheLengthsDiffer)
{
    auto& control = Control(2);
    const auto probes = Testing::Probes(control.InstantiatedObjects());

    // Three ids against two instantiated rows: the re-order is refused with a warning, and the
    // registration count stays at the 1 from Control().
    auto mismatch = ListRecord(3, false);
    mismatch._orderHasChanged = true;
    mismatch._idList = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"a", "b", "c"});
    m_list.Element->Write(mismatch);
    EXPECT_EQ(m_lines.Lines, std::vector<std::string>{"New list Roster_Controller.list_heroes has count 3 but there "
                                                      "are 2 objects instantiated. The two must match."});
    EXPECT_EQ(Registrations(*probes[0]), 1);

    // With two ids for two rows each row is registered once more, from 1 to 2. The rows are kept,
    // so the probes fetched at the start can still be read.
    auto matching = ListRecord(2, false);
    matching._orderHasChanged = true;
    matching._idList = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"b", "a"});
    m_list.Element->Write(matching);
    EXPECT_EQ(Registrations(*probes[0]), 2);
    EXPECT_EQ(Registrations(*probes[1]), 2);
    EXPECT_EQ(control.InstantiatedObjects().size(), 2U);
}

TEST_F(NonScrollingList, AClearedListDestroysItsRowsAndTheCleanUpDestroysThemToo)
{
    auto& control = Control(2);
    auto cleared = ListRecord(0, false);
    cleared._clearList = true;
    m_list.Element->Write(cleared);
    EXPECT_TRUE(control.InstantiatedObjects().empty());

    // Rows are built again after the clear, which shows the list still takes updates and gives
    // Unregister something to destroy.
    m_list.Element->Write(ListRecord(2, false));
    const auto rows = control.InstantiatedObjects();
    control.Unregister();
    EXPECT_TRUE(control.InstantiatedObjects().empty());
    EXPECT_EQ(rows[0].Get(), nullptr);
}

} // namespace
} // namespace Ruvadi::UI::Controls

// The list that hands drags to the views around it: rows registered as list rows, rebuilt only on an edit, the
// hand-over on the list itself, and the missing canvas.

#include "ui/controls/ScrollRectExListUIControl.h"

#include "engine/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/tests/ListTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Testing::ListRecord;
using Testing::ListScene;

// An enclosing view's stand-in that notes the drags it is handed.
class EnclosingView final : public Engine::Component,
                            public Engine::IBeginDragHandler,
                            public Engine::IDragHandler,
                            public Engine::IEndDragHandler
{
public:
    // Holds the deltas of all three handlers in the order they arrive, so the first entry is the
    // begin and the last is the end; an empty vector means that nothing was handed over.
    std::vector<Engine::Vector2> Deltas;
    void OnBeginDrag(Engine::PointerEventData& data) override { Deltas.push_back(data.Delta); }
    void OnDrag(Engine::PointerEventData& data) override { Deltas.push_back(data.Delta); }
    void OnEndDrag(Engine::PointerEventData& data) override { Deltas.push_back(data.Delta); }
};

class HandOverList : public testing::Test
{
protected:
    // Meant to be called once per test: it adds an EnclosingView to the list's parent and points
    // m_enclosing at it. The control must already have a parent, since Parent() is dereferenced
    // without a check.
    ScrollRectExListUIControl& Control()
    {
        auto& control = m_list.View<ScrollRectExListUIControl>();
        m_enclosing = &control.Owner().GetTransform().Parent()->Owner().AddComponent<EnclosingView>();
        control.SetPrefab(m_list.RowTemplate("Card"));
        control.SetSubControllerPrefix("card_");
        // With vertical scrolling off, a mostly vertical drag runs across the list's axis, which
        // is the case the hand-over is about.
        control.SetVertical(false);
        return control;
    }
    static Engine::PointerEventData Event(Engine::Vector2 delta)
    {
        // The position is the same for every event, so the tests steer the list through Delta
        // alone.
        Engine::PointerEventData data;
        data.Position = {540, 960};
        data.Delta = delta;
        return data;
    }

    ListScene m_list;
    // Null until Control() has run; the object it points to belongs to the scene.
    EnclosingView* m_enclosing = nullptr;
};

// The first record carries no edit and still yields three rows, because registration builds them
// regardless. After that, the edit flag decides whether a written record rebuilds the rows.
TEST_F(HandOverList, RowsAreRegisteredAsListRowsAndRebuiltOnlyOnAnEdit)
{
    auto& control = m_list.Registered(Control(), ListRecord(3, /*edited*/ false));
    const auto rows = control.InstantiatedObjects();
    ASSERT_EQ(rows.size(), 3U);
    const auto probes = Testing::Probes(rows);
    // The id is put together from the list's id, the prefix with the row's index, and the id set
    // in the row template: "list_heroes" + "card_" + 1 + "txt_name".
    EXPECT_EQ(probes[1]->Id(), "Roster_Controller.list_heroes.card_1.txt_name");
    EXPECT_TRUE(probes[1]->RegisteredFromList());

    // The count goes from 3 to 5 but the record is not marked as edited, so the very same row
    // objects must still be there.
    m_list.Element->Write(ListRecord(5, false));
    EXPECT_EQ(control.InstantiatedObjects(), rows);
    m_list.Element->Write(ListRecord(5));
    EXPECT_EQ(control.InstantiatedObjects().size(), 5U);
    // Counting the children under the content as well shows that no row of the first build is left
    // beside the five.
    EXPECT_EQ(ListScene::LiveChildren(m_list.Content->Owner()), 5);
}

TEST_F(HandOverList, AMostlyVerticalDragOnTheHorizontalListGoesToTheEnclosingViewWithoutItsX)
{
    auto& control = m_list.Registered(Control(), ListRecord(3));
    // Must be set before the begin, as its effect is expected on every event handed over, the
    // first included.
    control.HandOver().disableRouteToParentX = true;
    // |30| along y exceeds |4| along x, so the drag is given away here. The later events are
    // mostly horizontal and still follow it: the choice made at the begin holds until the end.
    auto begin = Event({4, 30});
    control.OnBeginDrag(begin);
    auto step = Event({30, 4});
    control.OnDrag(step);
    auto end = Event({30, 4});
    control.OnEndDrag(end);

    EXPECT_FALSE(control.IsDragging());
    // An assertion rather than an expectation, because Deltas[0] is read below.
    ASSERT_EQ(m_enclosing->Deltas.size(), 3U) << "from the begin to the end";
    for (const auto& delta : m_enclosing->Deltas)
        EXPECT_EQ(delta.x, 0.0f);
    // Only x is cleared, from 4 to 0; y arrives as it was sent.
    EXPECT_EQ(m_enclosing->Deltas[0].y, 30.0f);
}

// |-30| along the list's own axis exceeds |4| across it, so the list keeps the drag and the
// enclosing view hears nothing of it.
TEST_F(HandOverList, AMostlyHorizontalDragStaysAndEndsWithFourTimesTheVelocity)
{
    auto& control = m_list.Registered(Control(), ListRecord(3));
    auto begin = Event({-30, 4});
    control.OnBeginDrag(begin);
    ASSERT_TRUE(control.IsDragging());
    // Set by hand between begin and end, with no drag step, so the end has a known speed to
    // multiply: -250 * 4 = -1000.
    ASSERT_TRUE(control.SetVelocity({-250, 0}));
    auto end = Event({-30, 0});
    control.OnEndDrag(end);

    EXPECT_TRUE(m_enclosing->Deltas.empty());
    EXPECT_EQ(control.Velocity().x, -1000.0f);
}

TEST_F(HandOverList, ARisingRefreshValueRebuildsTheContentsLayoutOnce)
{
    m_list.Registered(Control(), ListRecord(2));
    m_list.Content->Owner().AddComponent<Engine::HorizontalLayoutGroup>().SetChildForceExpandWidth(false);
    // The refresh records are not marked as edited, so the rows are not rebuilt and this pointer
    // stays good for the whole test. The odd x of -777 serves as a marker: a layout pass
    // overwrites it, and it survives when none runs.
    auto* first = m_list.Content->Owner().GetTransform().Children()[0]->Owner().GetComponent<Engine::RectTransform>();
    (void)first->SetAnchoredPosition({-777, 0});

    auto refresh = ListRecord(2, /*edited*/ false);
    // The value rises while the edit flag stays off, so whatever moves the row comes from the
    // refresh and not from a rebuild.
    refresh._refreshValue = 2;
    m_list.Element->Write(refresh);
    EXPECT_NE(first->AnchoredPosition().x, -777.0f) << "laid out at once";

    (void)first->SetAnchoredPosition({-777, 0});
    // The marker was put back first; it stays because 2 is not higher than the 2 already seen.
    m_list.Element->Write(refresh);
    EXPECT_EQ(first->AnchoredPosition().x, -777.0f) << "the same value again does nothing";
}

TEST(HandOverListCanvas, WithoutACanvasTheListStillRegistersAndBuilds)
{
    ListScene list;
    // Created without a parent, so there is no canvas above the control from which it could get a
    // camera.
    auto& object = list.Scene.Object("bare");
    object.AddComponent<Engine::RectTransform>();
    auto& control = object.AddComponent<ScrollRectExListUIControl>();
    auto& content = list.Scene.Object("content", &object);
    control.SetContent(&content.AddComponent<Engine::RectTransform>());
    control.SetPrefab(list.RowTemplate("Card"));
    // The control is built by hand here, so it needs the id that the row ids of the other tests
    // begin with.
    control.SetId("Roster_Controller.list_heroes");
    list.Registered(control, ListRecord(2));
    EXPECT_EQ(control.InstantiatedObjects().size(), 2U);
    // The missing camera shows up as null and does not stop the rows from being built.
    EXPECT_EQ(control.WorldCamera(), nullptr);
}

} // namespace
} // namespace Ruvadi::UI::Controls

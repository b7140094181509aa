// The functions of a point of interest: one row per list row, the label's side alternating from the left.

#include "ui/controls/PoiFunctionListUIControl.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/PoiFunctionListItemContainer.h"
#include "ui/controls/tests/ListTestKit.h"

#include <gtest/gtest.h>

#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Testing::ListRecord;
using Testing::ListScene;

// Registers lists of rows against test records and looks at the rows that come out: their label
// sides, their ids and their end. This probe stands in for the row container and records each side
// it is given, in place of the base behaviour. Prefab, prefix and content are set on the control
// before it is registered, because registration builds the rows. The teardown tests keep weak
// handles to the rows and expect them to be empty once the list is gone.
class LabelProbe final : public Controls::PoiFunctionListItemContainer
{
public:
    std::vector<bool> Sides;
    void Setup(bool labelOnLeft) override { Sides.push_back(labelOnLeft); }
};

TEST(PoiFunctionList, RowsAlternateTheLabelsSideFromTheLeft)
{
    ListScene list;
    auto& control = list.View<PoiFunctionListUIControl>();
    control.SetPrefab(list.RowTemplate("Function", [](Engine::GameObject& row) { row.AddComponent<LabelProbe>(); }));
    control.SetSubControllerPrefix("fn_");
    list.Registered(control, ListRecord(3));

    std::vector<bool> sides;
    for (const auto& row : control.InstantiatedObjects())
    {
        const auto* probe = row.Get()->GetComponent<LabelProbe>();
        // Exactly one entry: a row set up twice would fail here even if the side were right.
        ASSERT_EQ(probe->Sides.size(), 1U);
        sides.push_back(probe->Sides[0]);
    }
    // Rows 0 and 2 have the label on the left, row 1 on the right.
    EXPECT_EQ(sides, (std::vector<bool>{true, false, true}));
    // A row's id part is the prefix followed by its index from 0, so the second row is "fn_1"
    // between the list's id and the control's own. Without a prefix, as in the next test, it is
    // just "1".
    EXPECT_EQ(Testing::Probes(control.InstantiatedObjects())[1]->Id(), "Roster_Controller.list_heroes.fn_1.txt_name");
}

TEST(PoiFunctionList, ARowWithoutAContainerIsStillBuiltAndNamed)
{
    ListScene list;
    auto& control = list.View<PoiFunctionListUIControl>();
    control.SetPrefab(list.RowTemplate("Plain"));
    list.Registered(control, ListRecord(2));
    ASSERT_EQ(control.InstantiatedObjects().size(), 2U);
    EXPECT_EQ(Testing::Probes(control.InstantiatedObjects())[1]->Id(), "Roster_Controller.list_heroes.1.txt_name");
}

TEST(PoiFunctionList, AMissingElementLeavesTheListUnboundAndEmpty)
{
    ListScene list;
    auto& control = list.View<PoiFunctionListUIControl>();
    control.SetPrefab(list.RowTemplate("Function"));
    control.SetId("Roster_Controller.list_missing");
    // Register returns true even though no element has this id; IsRegistered is what tells whether
    // the control was bound.
    EXPECT_TRUE(control.Register(false));

    EXPECT_FALSE(control.IsRegistered());
    EXPECT_TRUE(control.InstantiatedObjects().empty());
    EXPECT_EQ(ListScene::LiveChildren(list.Content->Owner()), 0);
}

TEST(PoiFunctionList, DestroyingTheListTakesItsRowsWithIt)
{
    ListScene list;
    auto& control = list.View<PoiFunctionListUIControl>();
    control.SetPrefab(list.RowTemplate("Function"));
    list.Registered(control, ListRecord(3));
    // Copied before the destruction, since the control and its own list of rows are gone
    // afterwards.
    const auto rows = control.InstantiatedObjects();
    auto& view = control.Owner();

    list.Scene.Runtime().Destroy(view);

    for (const auto& row : rows)
        EXPECT_EQ(row.Get(), nullptr);
}

TEST(PoiFunctionList, DestroyingTheListDestroysRowsKeptOutsideItsTree)
{
    ListScene list;
    auto& control = list.View<PoiFunctionListUIControl>();
    auto& elsewhere = list.Scene.Object("elsewhere");
    // The rows now live under an unrelated object, so destroying the list's tree does not reach
    // them and the control has to destroy them itself.
    control.SetContent(&elsewhere.AddComponent<Engine::RectTransform>());
    control.SetPrefab(list.RowTemplate("Function"));
    list.Registered(control, ListRecord(2));
    const auto rows = control.InstantiatedObjects();
    ASSERT_EQ(ListScene::LiveChildren(elsewhere), 2);

    list.Scene.Runtime().Destroy(control.Owner());

    EXPECT_EQ(ListScene::LiveChildren(elsewhere), 0);
    for (const auto& row : rows)
        EXPECT_EQ(row.Get(), nullptr);
}

} // namespace
} // namespace Ruvadi::UI::Controls

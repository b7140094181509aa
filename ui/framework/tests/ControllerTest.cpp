// The controller's element table (entries by element id, repeats kept, removal of the first entry that is the element
// itself) and the sub-controllers' elements listed in their parent's table.

#include "core/IUpdateManager.h"
#include "core/Singleton.h"
#include "ui/framework/api/IUIElement.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/controllers/BaseSubController.h"
#include "ui/framework/controllers/UIManagerExtensions.h"
#include "ui/framework/elements/IElementRegistry.h"
#include "ui/framework/tests/ControllerTestKit.h"
#include "ui/framework/tests/ElementTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Testing::TestController;
using Testing::TextData;
using Testing::TextElement;

// An entry of the table that is nothing but its id, and may tell when it goes.
class Entry final : public IElementId
{
public:
    // The callback is optional; entries made without one simply go silently.
    explicit Entry(std::string id, std::function<void()> onDestroyed = {})
        : m_id(std::move(id)), m_onDestroyed(std::move(onDestroyed))
    {
    }
    ~Entry() override
    {
        // Calling an empty std::function throws, and an exception leaving a destructor ends the
        // program, so the check is needed for entries without a callback.
        if (m_onDestroyed)
            m_onDestroyed();
    }
    [[nodiscard]] const std::string& Id() const override { return m_id; }
    // The tests hand entries straight to the controller with AddElement, so registration through a
    // registry plays no part and is answered with false.
    bool RegisterElement() override { return false; }
    void UnregisterElement() override {}

private:
    std::string m_id;
    std::function<void()> m_onDestroyed;
};

TEST(BaseController, ListsEachElementUnderItsOwnIdAndKeepsRepeats)
{
    TestController controller("Store_Controller");
    const auto title = std::make_shared<Entry>("txt_title");
    const auto other = std::make_shared<Entry>("txt_title");
    const auto icon = std::make_shared<Entry>("r3.icon");
    // The address is taken before anything is added and compared afterwards, so a table returned
    // by value or replaced on a change would be noticed.
    const IController::ElementMap* table = &controller.Elements();

    controller.AddElement(title);
    controller.AddElement(title);
    controller.AddElement(other);
    controller.AddElement(icon);
    // A null element is ignored: it has no id to be listed under, and the table still has just its
    // two lists afterwards.
    controller.AddElement(nullptr);

    EXPECT_EQ(&controller.Elements(), table) << "the table itself, not a copy";
    EXPECT_EQ(controller.Id(), "Store_Controller");
    ASSERT_EQ(controller.Elements().size(), 2U);
    EXPECT_EQ(controller.Elements().count("Store_Controller"), 0U);
    // The lists compare pointers, so this proves both the order of addition and that title and
    // other stay apart although their ids are equal.
    EXPECT_EQ(controller.Elements().at("txt_title"), (IController::ElementList{title, title, other}));
    // An id with a dot in it is one plain key and is not split.
    EXPECT_EQ(controller.Elements().at("r3.icon"), (IController::ElementList{icon}));
}

// Sequences of additions and removals of the entries a, b (both "txt_body") and c ("btn_ok", never added).
struct RemovalCase
{
    const char* Name = "";
    std::string Added;   // in order
    std::string Removed; // in order
    std::string Left;    // what stays under "txt_body", in order
};

class BaseControllerRemoval : public testing::TestWithParam<RemovalCase>
{
};

TEST_P(BaseControllerRemoval, TakesOutTheFirstEntryThatIsTheElementItself)
{
    TestController controller("Store_Controller");
    // The entries a and b are different objects with the same id, so a removal that compared ids
    // would take out the wrong one in cases such as "ab" without b.
    const std::map<char, std::shared_ptr<Entry>> entries{{'a', std::make_shared<Entry>("txt_body")},
                                                         {'b', std::make_shared<Entry>("txt_body")},
                                                         {'c', std::make_shared<Entry>("btn_ok")}};
    for (const char name : GetParam().Added)
        controller.AddElement(entries.at(name));
    for (const char name : GetParam().Removed)
        controller.RemoveElement(*entries.at(name));

    // Builds the expected list from the same objects, so the comparison below is by identity and
    // order. An empty Left gives an empty list.
    IController::ElementList left;
    for (const char name : GetParam().Left)
        left.push_back(entries.at(name));
    ASSERT_EQ(controller.Elements().count("txt_body"), 1U) << "a list stays, also when empty";
    EXPECT_EQ(controller.Elements().at("txt_body"), left);
    EXPECT_EQ(controller.Elements().count("btn_ok"), 0U) << "removing creates no list";
}

// In "aba" without a, the first a goes and "ba" is left. With "aaa" removed, the first two
// removals take both a's and the third finds none, so b stays. The names become test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BaseControllerRemoval,
                         testing::Values(RemovalCase{"RemovingTheSecondMakesTheFirstCurrent", "ab", "b", "a"},
                                         RemovalCase{"RemovingTheFirstLeavesTheSecondCurrent", "ab", "a", "b"},
                                         RemovalCase{"ADoublyListedElementLosesItsFirstEntry", "aba", "a", "ba"},
                                         RemovalCase{"RepeatedUnregistrationLeavesTheOtherElement", "aba", "aaa", "b"},
                                         RemovalCase{"RemovingTwiceChangesNothingMore", "ab", "bb", "a"},
                                         RemovalCase{"AnElementNeverAddedChangesNothing", "a", "bc", "a"},
                                         RemovalCase{"TheLastRemovalLeavesAnEmptyList", "a", "aa", ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

// An element's destructor may look into the controller, so the list must already be consistent
// when the last reference is dropped.
TEST(BaseController, AnElementWhoseLastEntryGoesIsDestroyedAfterTheTableIsWhole)
{
    TestController controller("Store_Controller");
    const auto kept = std::make_shared<Entry>("txt_body");
    std::vector<std::size_t> listedWhenDestroyed;
    // The callback runs inside RemoveElement and reads the very list that is being changed.
    auto going = std::make_shared<Entry>(
        "txt_body", [&] { listedWhenDestroyed.push_back(controller.Elements().at("txt_body").size()); });
    // Taken before the pointer is moved away. From the next line on the table is the only owner,
    // so this reference is valid only until the removal below destroys the entry.
    const IElementId& goingRef = *going;
    controller.AddElement(std::move(going));
    controller.AddElement(kept);

    controller.RemoveElement(goingRef);

    // One value means one destruction, and its 1 means the list had already shrunk from two
    // entries when the destructor ran.
    EXPECT_EQ(listedWhenDestroyed, (std::vector<std::size_t>{1}));
    EXPECT_EQ(controller.Elements().at("txt_body"), (IController::ElementList{kept}));
}

// A list row: its elements are named by the row's id and listed under the parent's controller id.
class RewardRow final : public BaseSubController
{
public:
    // The base is built first and takes over the id, which leaves the parameter moved from. The
    // element's name therefore comes from ElementId, which works on the base's id:
    // "list_rewards.row3" with "icon" gives "list_rewards.row3.icon".
    RewardRow(std::string id, const std::string& controllerId)
        : BaseSubController(std::move(id)), Icon(MakeElement<TextElement>(ElementId("icon"), controllerId))
    {
    }
    // Only counts the call; the icon stays registered and alive.
    void Dispose() override { ++Disposed; }

    std::shared_ptr<TextElement> Icon;
    int Disposed = 0;
};

class SubControllerElements : public testing::Test
{
protected:
    // Empties the registry while it is still the one in the locator, before the members and their
    // swaps are undone.
    void TearDown() override { m_ui->Clear(); }

    std::shared_ptr<Testing::ReadableFrameLoop> m_loop = std::make_shared<Testing::ReadableFrameLoop>();
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(m_loop);
    std::shared_ptr<Testing::RecordingUIManager> m_ui = std::make_shared<Testing::RecordingUIManager>();
    Core::Singleton<IElementRegistry>::Restore m_registrySwap = Core::Singleton<IElementRegistry>::Temp(m_ui);
};

TEST_F(SubControllerElements, AreListedInTheParentAndFoundByTheThreePartId)
{
    const auto store = m_ui->AddController("Store_Controller");
    RewardRow row("list_rewards.row3", store->Id());

    EXPECT_EQ(row.Id(), "list_rewards.row3");
    EXPECT_EQ(row.Icon->Id(), "list_rewards.row3.icon");
    EXPECT_EQ(store->Elements().at("list_rewards.row3.icon"), (IController::ElementList{row.Icon}));
    // The part before the first dot is the controller's id and all the rest is the element's key
    // in that controller's table, dots included.
    EXPECT_EQ(
        UIManagerExtensions::GetElement<IUIElement<TextData>>(m_ui.get(), "Store_Controller.list_rewards.row3.icon"),
        row.Icon);
}

TEST_F(SubControllerElements, ARowRecreatedUnderItsIdSupersedesTheOldOnesElementsWhichStayListed)
{
    const auto store = m_ui->AddController("Store_Controller");
    auto first = std::make_unique<RewardRow>("list_rewards.row0", store->Id());
    // A second handle to the icon, so the test can still reach it once the row is destroyed.
    const std::shared_ptr<TextElement> oldIcon = first->Icon;
    first->Dispose();
    first.reset();
    const RewardRow second("list_rewards.row0", store->Id());

    // Neither disposing nor destroying the first row took its icon out of the list. The lookup by
    // id returns the last entry, which is the new row's icon.
    EXPECT_EQ(store->Elements().at("list_rewards.row0.icon"), (IController::ElementList{oldIcon, second.Icon}));
    EXPECT_EQ(
        UIManagerExtensions::GetElement<IUIElement<TextData>>(m_ui.get(), "Store_Controller.list_rewards.row0.icon"),
        second.Icon);

    // The old element's unregistration leaves the new one current.
    oldIcon->UnregisterElement();
    // The repeated call finds no entry of the old icon any more and must not take the new one,
    // which has the same id.
    oldIcon->UnregisterElement();
    EXPECT_EQ(store->Elements().at("list_rewards.row0.icon"), (IController::ElementList{second.Icon}));
}

TEST_F(SubControllerElements, FloatUntilTheParentRegistersAndMoveIntoItsTable)
{
    const RewardRow row("tabs.tab1", "Vault_Controller");
    // No controller with this id exists yet, so making the row is enough to put its icon among the
    // floating elements.
    ASSERT_EQ(m_ui->Floating, (std::vector<std::shared_ptr<IElementId>>{row.Icon}));

    const auto vault = m_ui->AddController("Vault_Controller");

    EXPECT_TRUE(m_ui->Floating.empty());
    EXPECT_EQ(vault->Elements().at("tabs.tab1.icon"), (IController::ElementList{row.Icon}));
}

} // namespace
} // namespace Ruvadi::UI::Framework

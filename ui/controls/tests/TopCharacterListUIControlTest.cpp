// The character carousel's list: at most ten containers, the list's last row selected, the carousel's id form, the
// select-index events for its id, and the items gone while the object is disabled.

#include "ui/controls/TopCharacterListUIControl.h"

#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Vector3.h"
#include "ui/controls/TopCharacterContainer.h"
#include "ui/controls/tests/ListTestKit.h"
#include "ui/framework/api/EvtSelectIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::Testing::GroupLog;
using Testing::ListRecord;
using Testing::ListScene;

// A carousel item that keeps how it was registered.
class CarouselItem final : public Controls::TopCharacterContainer
{
public:
    int Index = -1;
    bool Selected = false;
    int Registrations = 0;
    ModeEnum Mode = ModeEnum::HIDDEN;
    // The probe control's id when the item was registered, before the list named it.
    std::string ControlIdAtRegister;

    void SetMode(ModeEnum mode) override { Mode = mode; }
    void Register(int index, bool selected) override
    {
        Index = index;
        Selected = selected;
        ++Registrations;
        SetMode(selected ? ModeEnum::SELECTED : ModeEnum::STANDBY);
        ControlIdAtRegister = Owner().GetComponent<Testing::RowControl>()->Id();
    }
    [[nodiscard]] Engine::Vector3 StartingLocation() const override { return Owner().GetTransform().Position(); }
};

class Carousel : public testing::Test
{
protected:
    TopCharacterListUIControl& Control(int rows)
    {
        auto& control = m_list.View<TopCharacterListUIControl>();
        control.SetPrefab(
            m_list.RowTemplate("Character", [](Engine::GameObject& row) { row.AddComponent<CarouselItem>(); }));
        control.SetSubControllerPrefix("ch_");
        return m_list.Registered(control, ListRecord(rows));
    }
    static std::vector<CarouselItem*> Items(const TopCharacterListUIControl& control)
    {
        std::vector<CarouselItem*> items;
        for (const auto& row : control.InstantiatedObjects())
            items.push_back(row.Get()->GetComponent<CarouselItem>());
        return items;
    }
    static void Select(std::string id, int index)
    {
        Core::StaticCh<Framework::EvtSelectIndex>::Send(Framework::EvtSelectIndex(std::move(id), index));
    }

    GroupLog m_lines{TopCharacterListUIControl::kLogGroup};
    ListScene m_list;
};

TEST_F(Carousel, TwelveRowsMakeTenContainersAndNoneIsSelected)
{
    auto& control = Control(12);
    const auto items = Items(control);
    ASSERT_EQ(items.size(), 10U);
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->Registrations, 1);
        EXPECT_EQ(items[i]->Index, static_cast<int>(i));
        EXPECT_FALSE(items[i]->Selected);
    }
}

TEST_F(Carousel, ThreeRowsSelectTheThird)
{
    const auto items = Items(Control(3));
    ASSERT_EQ(items.size(), 3U);
    EXPECT_FALSE(items[0]->Selected);
    EXPECT_FALSE(items[1]->Selected);
    EXPECT_TRUE(items[2]->Selected);
    EXPECT_EQ(items[2]->Mode, Controls::TopCharacterContainer::ModeEnum::SELECTED);
}

TEST_F(Carousel, ItemsAreRegisteredBeforeTheirControlsAreNamedInTheCarouselsForm)
{
    auto& control = Control(2);
    const auto probes = Testing::Probes(control.InstantiatedObjects());
    EXPECT_EQ(Items(control)[1]->ControlIdAtRegister, "txt_name");
    EXPECT_EQ(probes[1]->Id(), "Roster_Controller.list_heroes.ch_1.txt_name");
    EXPECT_FALSE(probes[1]->RegisteredFromList());
}

TEST_F(Carousel, AnIndexOutsideTheItemsIsReportedAndChangesNothing)
{
    auto& control = Control(3);
    const auto rows = control.InstantiatedObjects();

    struct Case
    {
        int Index;
        bool Reported;
    };
    for (const Case c : {Case{0, false}, Case{2, false}, Case{3, true}, Case{12, true}, Case{-1, true}})
    {
        SCOPED_TRACE(c.Index);
        m_lines.Lines.clear();
        Select("Roster_Controller.list_heroes", c.Index);
        if (c.Reported)
        {
            EXPECT_EQ(m_lines.Lines, std::vector<std::string>{
                                         "List with id: Roster_Controller.list_heroes was asked to select an index "
                                         "out range. Index: " +
                                         std::to_string(c.Index)});
        }
        else
        {
            EXPECT_TRUE(m_lines.Lines.empty());
        }
        EXPECT_EQ(control.InstantiatedObjects(), rows);
        for (const auto* item : Items(control))
            EXPECT_EQ(item->Registrations, 1);
    }
}

TEST_F(Carousel, AnotherListsIndexIsIgnored)
{
    Control(3);
    Select("Roster_Controller.list_other", 99);
    EXPECT_TRUE(m_lines.Lines.empty());
}

TEST_F(Carousel, AMissingElementIsNotReported)
{
    auto& control = m_list.View<TopCharacterListUIControl>();
    control.SetId("Roster_Controller.list_missing");
    EXPECT_TRUE(control.Register(false));
    EXPECT_FALSE(control.IsRegistered());
    EXPECT_TRUE(m_lines.Lines.empty());
}

TEST_F(Carousel, DisablingDestroysTheItemsAndAnEditBringsThemBack)
{
    auto& control = Control(3);
    control.Owner().SetActive(false);
    EXPECT_TRUE(control.InstantiatedObjects().empty());
    EXPECT_EQ(ListScene::LiveChildren(m_list.Content->Owner()), 0);

    control.Owner().SetActive(true);
    m_list.Element->Write(ListRecord(3, /*edited*/ false));
    EXPECT_TRUE(control.InstantiatedObjects().empty()) << "an update without an edit builds nothing";
    m_list.Element->Write(ListRecord(3));
    EXPECT_EQ(control.InstantiatedObjects().size(), 3U);
}

TEST_F(Carousel, AnUpdateWithoutAnEditLeavesTheActiveStateAlone)
{
    auto& control = Control(3);
    auto hidden = ListRecord(3, /*edited*/ false);
    hidden._isActive = false;
    m_list.Element->Write(hidden);
    EXPECT_TRUE(control.Owner().ActiveSelf());
    EXPECT_EQ(control.InstantiatedObjects().size(), 3U);
}

} // namespace
} // namespace Ruvadi::UI::Controls
